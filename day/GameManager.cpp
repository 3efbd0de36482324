/*
 * Runs the day loop: a type is picked, its puzzle played, the win stored and an item chosen; once
 * every type of the day is open, a kiss, the day-complete menu and a stream lead to the next day.
 * Events of the interface, the puzzles and the stream drive it, subscribed in Start.
 * currentItemType names the type in hand and m_openPuzzle the session being played, while
 * m_dailyOpen and m_encoreOpen send that session's end to EndDailyBoard or EndEncore instead of
 * the day's own path. Writes that belong together share one Prefs::Transaction.
 */
#include "day/GameManager.h"

#include <fmt/format.h>

#include <climits>

#include "avatar/CamaraManager.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "candy/MatchGameManager.h"
#include "core/DailyBoardList.h"
#include "core/DataManager.h"
#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "core/ItemTypeHelper.h"
#include "core/PuzzleSession.h"
#include "core/StreamData.h"
#include "core/Wallet.h"
#include "day/Encore.h"
#include "merge/MergeGameManager.h"
#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "services/AnalyticsManager.h"
#include "services/DelayAction.h"
#include "stream/StreamSelectionMenu.h"
#include "stream/StreamView.h"
#include "ui/DailyBoardPanel.h"
#include "ui/DialogManager.h"
#include "ui/UIManager.h"
#include "widgets/LevelProgression.h"

// Optional() belongs to the field just before it, here levelData and EncoreCoins, so a new field
// must not be put in between.
MAKEOVER_COMPONENT(GameManager, Component) {
    type.Field("Player", &GameManager::Player)
        .Field("Room", &GameManager::Room)
        .Field("StreamView", &GameManager::StreamView)
        .Field("levelData", &GameManager::levelData)
        .Optional()  // the current day's, chosen when the day starts
        .Field("streamRate", &GameManager::streamRate)
        .Field("streamCount", &GameManager::streamCount)
        .Field("EncoreCoins", &GameManager::EncoreCoins)
        .Optional()
        .Method("OnIntroDone", &GameManager::OnIntroDone)
        .Method("NextLevel", &GameManager::NextLevel);
}

using Dazzlet::MatchGameManager;
using MergeGame::MergeGameManager;

namespace {
UIManager* Ui() {
    return UIManager::Instance.Get();
}
DataManager* Data() {
    return DataManager::Instance.Get();
}
// Gives null without a player or an item controller, so callers test the result before they use
// it.
ItemHolder* HolderOf(const Ref<PlayerController>& player, ItemType type) {
    return player && player->ItemController ? player->ItemController->GetItemHolder(type) : nullptr;
}
ItemHolder* HolderOf(const Ref<RoomController>& room, ItemType type) {
    return room && room->ItemController ? room->ItemController->GetItemHolder(type) : nullptr;
}
void CameraTo(ViewType view) {
    if (CamaraManager* camera = CamaraManager::Instance.Get()) camera->SetCameraView(view, 0);
}
// Bought, or free from the start: the stored override (or the authored price) is 0.
bool IsOwned(const ItemData& item) {
    return Prefs::GetInt(SaveKeys::ItemPrice(item.ItemType, item.ItemIndex), item.Price) <= 0;
}
constexpr const char* kWeekCompleteText = "day.week_complete";
}  // namespace

int GameManager::CurrentLevel() {
    // Clamped to the days there are: a damaged save never shows a day before the first or after the last.
    DataManager* data = Data();
    // The upper bound is the number of days, not the last index: with 7 days the counter runs from
    // 0 to 7, and 7 is how IsWeekComplete knows that no day is left.
    _currentLevel = SaveKeys::Read(currentLevelHashKey, data ? data->LevelDataCount() : INT_MAX);
    return _currentLevel;
}

// Stores the value as given; the range is applied when CurrentLevel reads it back.
void GameManager::SetCurrentLevel(int value) {
    _currentLevel = value;
    Prefs::SetInt(currentLevelHashKey, value);
}

int GameManager::TotalLevel() const {
    return SaveKeys::Read(totalLevelHashKey);
}

void GameManager::SetTotalLevel(int value) {
    Prefs::SetInt(totalLevelHashKey, value);
}

// Pads to two digits: 7 gives "07", while 123 stays "123".
std::string GameManager::LevelText(int level) {
    return fmt::format("{:02d}", level);
}

void GameManager::Start() {
    Application::targetFrameRate = 60;
    if (UIManager* ui = Ui()) {
        ui->OnGameStart.Subscribe(this, &GameManager::OnGameStart);
        ui->OnItemOpen.Subscribe(this, &GameManager::OnItemOpen);
        ui->OnItemUnlock.Subscribe(this, &GameManager::OnItemUnlock);
        ui->OnItemSelected.Subscribe(this, &GameManager::OnItemSelected);
        ui->OnDoneButtonClicked.Subscribe(this, &GameManager::OnDoneButtonClicked);
        ui->OnPuzzleBack.Subscribe(this, &GameManager::OnPuzzleBack);
        ui->OnItemRowClose.Subscribe(this, &GameManager::OnItemRowClose);
    }
    // Both puzzle kinds are wired alike, so their wins reach one handler, which tells them apart
    // by the open session and the two flags. The transaction function captures nothing and so does
    // not depend on this manager's lifetime.
    auto own = [this](PuzzleSession* session) {
        session->OnRequiredItemTargetComplete.Subscribe(this, &GameManager::OnRequiredItemTargetComplete);
        // What a puzzle stores while played is one transaction of the day's.
        session->transaction = [](const PuzzleSession::Writes& writes) { Prefs::Transaction(writes); };
    };
    if (MatchGameManager* match = MatchGameManager::Instance.Get()) own(match);
    if (MergeGameManager* merge = MergeGameManager::Instance.Get()) own(merge);
    if (DailyBoardPanel* daily = DailyBoardPanel::Instance.Get())
        daily->OnPlay.Subscribe(this, &GameManager::OnDailyBoard);
    if (StreamView) {
        StreamView->OnHideStream.Subscribe(this, &GameManager::OnHideStream);
        StreamView->OnStreamClosed.Subscribe(this, &GameManager::OnOnStreamClosed);
    }
    // Until the intro dialogue is done the menu stays hidden; OnIntroDone brings it up.
    if (!DialogManager::isDone()) MainMenuSetActive(false);
}

// The day is chosen and the saved look put on before the menu appears with its view of the whole
// room. The progress is shown with no duration or delay, unlike after a new day.
void GameManager::OnIntroDone() {
    LoadLevel();
    LoadSaveData();
    MainMenuSetActive(true);
    CalculateStreamRate(-1);
    if (UIManager* ui = Ui(); ui && ui->LevelProgression) ui->LevelProgression->Show(WeekPoint(), 0, 0);
}

// Chooses levelData from the stored counter. With 7 days the counters 0 to 6 pick their own day,
// and 7 falls back to index 6, so levelData still has a day to name after the week. The type
// buttons are filled only while the day is open; a completed day is left for OnGameStart to end.
void GameManager::LoadLevel() {
    isNewDay = false;
    if (Player) Player->ResetPosition(true);
    CameraTo(ViewType::ROOM);
    DataManager* data = Data();
    if (!data) return;
    if (CurrentLevel() < data->LevelDataCount()) {
        levelData = data->GetLevelData(CurrentLevel());
        if (levelData && !levelData->IsLevelCompleted() && Ui())
            Ui()->SetItemTypeButton(levelData->GetItemTypeDatas());
    } else {
        // Every day is done: the last one stays current.
        levelData = data->GetLevelData(CurrentLevel() - 1);
    }
}

// Puts the saved look back on, going through the item types in the order of their values. The
// cleaning types show dirty or clean by their record's IsUnlock, the others by the index in the
// avatar or room record. CLOTH_CLEAR is the last value visited, so its garments go on after those
// set by earlier types; a type added behind it would not be reached.
void GameManager::LoadSaveData() {
    DataManager* data = Data();
    if (!data) return;
    for (int value = static_cast<int>(ItemType::NONE); value <= static_cast<int>(ItemType::CLOTH_CLEAR);
         ++value) {
        const auto type = static_cast<ItemType>(value);
        std::shared_ptr<ItemTypeData> rec = data->GetItemTypeData(type);
        if (!rec) continue;
        if (type == ItemType::ROOM_CLEAR) {
            // A holder was found, so Room is set and needs no test of its own in here. The dirt
            // and the light follow the same flag: dirt on show means light off.
            if (ItemHolder* dirt = HolderOf(Room, ItemType::ROOM_CLEAR)) {
                dirt->gameObject()->SetActive(!rec->IsUnlock);
                if (rec->IsUnlock) {
                    Room->EnableLight();
                } else {
                    Room->DisableLight();
                }
            }
        } else if (type == ItemType::CLOTH_CLEAR) {
            std::shared_ptr<ItemData> shirt, shorts;
            // The first shirt and the first shorts of the list count; later ones are passed over.
            for (const auto& item : data->DefaultItemData) {
                if (!item) continue;
                if (!shirt && item->ItemType == ItemType::SHIRT) shirt = item;
                if (!shorts && item->ItemType == ItemType::SHORT) shorts = item;
            }
            // Before the cleaning is won the default garments go on and are not cleared. The other
            // branch also runs when the player or one of the two garments is missing, which is why
            // it tests each of them again.
            if (!rec->IsUnlock && shirt && shorts && Player) {
                Player->UpdateItem(shirt->ItemType, shirt->ItemIndex);
                Player->UpdateItem(shorts->ItemType, shorts->ItemIndex);
            } else {
                // Won but closed before Done: no garment was saved, so she wears the defaults, clean.
                if (Player) {
                    const PlayerItemData saved = Player->PlayerItemData();
                    if (shirt && saved.GetData(ItemType::SHIRT) < 0)
                        Player->UpdateItem(shirt->ItemType, shirt->ItemIndex);
                    if (shorts && saved.GetData(ItemType::SHORT) < 0)
                        Player->UpdateItem(shorts->ItemType, shorts->ItemIndex);
                }
                if (ItemHolder* h = HolderOf(Player, ItemType::SHIRT)) h->Clear(0, 0);
                if (ItemHolder* h = HolderOf(Player, ItemType::SHORT)) h->Clear(0, 0);
            }
        } else if (type == ItemType::FACE_CLEAR) {
            std::shared_ptr<ItemData> face;
            for (const auto& item : data->DefaultItemData) {
                if (item && item->ItemType == ItemType::FACE) {
                    face = item;
                    break;
                }
            }
            // Until the face job is won she looks upset and wears the first default face. The
            // holder is cleared otherwise, also when no default face is listed.
            if (!rec->IsUnlock && face && Player) {
                Player->AnimationPlay(AnimationType::UPSET);
                Player->UpdateItem(face->ItemType, face->ItemIndex);
            } else if (ItemHolder* h = HolderOf(Player, ItemType::FACE)) {
                h->Clear(0, 0);
            }
        } else {
            // Both records are asked for each type that is not a cleaning job. An index below 0
            // means nothing is saved there, and what is on show stays.
            if (Player) {
                const int index = Player->PlayerItemData().GetData(type);
                if (index >= 0) Player->UpdateItem(type, index);
            }
            if (Room) {
                const int index = Room->RoomItemData().GetData(type);
                if (index >= 0) Room->UpdateItem(type, index);
            }
        }
    }
}

void GameManager::OnGameStart(GameState gameState) {
    CurentGameState = gameState;
    switch (gameState) {
        case GameState::MAKEOVER:
            // Has to run before the branches below, which decide by the levelData it picks.
            LoadLevel();
            MainMenuSetActive(false);
            if (IsWeekComplete()) {
                // No day is left to open: a past day's boards and restyling with what she owns are.
                ShowEncore();
            } else if (levelData && levelData->IsLevelCompleted()) {
                // Every type is open but the day was never ended (the app closed before the
                // day-complete button): end it now.
                if (Ui()) {
                    Ui()->UnlockItemMenuShow(false);
                    Ui()->OpenItemButtonsShow(false);
                }
                // The callback holds a Ref rather than a bare this: the manager may be gone by the
                // time the delay is over, and then nothing happens.
                Ref<GameManager> self(this);
                DelayAction::Invoke(
                    [self] {
                        if (self) self->KissStep();
                    },
                    0.5f);
            } else {
                if (levelData && Ui()) Ui()->SetItemTypeButton(levelData->GetItemTypeDatas());
                OpenItemButtonsShow();
            }
            break;
        case GameState::STREAM:
            MainMenuSetActive(false);
            // After the last day a stream goes as well as the round of past boards has gone.
            if (IsWeekComplete()) streamRate = EncoreRate();
            // This menu can be closed, which leads back to HOME.
            StreamSelectionMenuShow(true);
            break;
        case GameState::HOME:
            MainMenuSetActive(true);
            break;
        case GameState::NONE:
            break;
    }
}

// Goes through the data manager's type records instead of levelData's, so the shortcuts are not
// limited to the types of the current day. It switches shortcuts on and never off.
void GameManager::OpenItemButtonsShow() {
    UIManager* ui = Ui();
    if (!ui) return;
    if (DataManager* data = Data()) {
        for (const auto& rec : data->GetAllItemTypeData()) {
            if (rec && rec->IsUnlock) ui->ItemOpenButtonActive(rec->ItemType);
        }
    }
    ui->OpenItemButtonsShow(true);
}

// Clears isNewDay on every call, also when it hides the menu. OnOnStreamClosed therefore has to
// look at the flag before it shows the menu; the other way round, the new day's dialogue would
// never come up.
void GameManager::MainMenuSetActive(bool isActive) {
    isNewDay = false;
    UIManager* ui = Ui();
    if (!ui) return;
    ui->DayCompleteMenuSetActive(false, {}, 0);
    // After the last day the stored counter stays one past it; the menu names the last day and
    // says that the week is complete.
    ui->MainMenuSetActive(isActive, ShownDay(), StreamView::TotalFollower());
    ui->WeekCompleteSetActive(IsWeekComplete());
    if (isActive) {
        ui->HideMessage();
        CameraTo(ViewType::MENU);  // the whole room on show, clear of the menu
    }
}

// The day as the player counts it, from 1. With 7 days, counter 6 shows 7, and counter 7 shows 7
// as well, where adding one would give 8. Data() needs no test here, because IsWeekComplete is
// true only when there is one.
int GameManager::ShownDay() {
    return IsWeekComplete() ? Data()->LevelDataCount() : CurrentLevel() + 1;
}

// Where the progress stands on the week's row of points. With 7 points, day index 9 stands at
// point 2. A complete week gives 7, all points passed, where the remainder would fall back to 0.
// With no points to go by, the plain counter is returned.
int GameManager::WeekPoint() {
    UIManager* ui = Ui();
    const int points =
        ui && ui->LevelProgression ? static_cast<int>(ui->LevelProgression->ProgressionPoints.size()) : 0;
    if (points <= 0) return CurrentLevel();
    return IsWeekComplete() ? points : CurrentLevel() % points;
}

// At least one day is required: with none, the counter 0 would reach the count 0 and pass for a
// finished week.
bool GameManager::IsWeekComplete() {
    DataManager* data = Data();
    return data && data->LevelDataCount() > 0 && CurrentLevel() >= data->LevelDataCount();
}

// Opens the puzzle of one of the day's types, or a past board once the week is over. START is
// reported only while the type is locked, the counterpart of firstWin in
// OnRequiredItemTargetComplete.
void GameManager::OnItemUnlock(ItemType itemType) {
    if (IsWeekComplete()) {
        StartEncore(itemType);
        return;
    }
    currentItemType = itemType;
    std::shared_ptr<ItemTypeData> rec = levelData ? levelData->GetItemTypeData(itemType) : nullptr;
    if (!rec) return;
    if (!rec->IsUnlock) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
            analytics->LevelEvent(LevelStatus::START, LevelText(TotalLevel()), ToString(itemType));
        }
    }
    if (UIManager* ui = Ui()) ui->UnlockItemMenuShow(false);
    ViewType view = ViewType::PUZZLE;
    // Emptied first, so that a puzzle manager that is not there leaves no session open and the
    // back button stays hidden.
    m_openPuzzle.Reset();
    PuzzleGoal goal{rec->DotType, rec->Price, rec->MergeType, rec->Icon, CurrentLevel(), itemType};
    Component* puzzle = nullptr;
    // The merge puzzle needs both a type that is not the avatar's and the merge flag. An avatar
    // type plays the candy puzzle even with the flag set.
    if (!ItemTypeHelper::IsPlayerType(itemType) && rec->IsMergeGameMode) {
        view = ViewType::MERGE;
        puzzle = MergeGameManager::Instance.Get();
    } else {
        puzzle = MatchGameManager::Instance.Get();
    }
    // The cast gives null for a null puzzle too, so this one test covers a missing manager.
    if (auto* session = dynamic_cast<PuzzleSession*>(puzzle)) {
        m_openPuzzle = puzzle;
        session->StartPuzzle(goal);
    }
    if (UIManager* ui = Ui()) ui->PuzzleBackButtonShow(static_cast<bool>(m_openPuzzle));
    CameraTo(view);
}

// Null means that no puzzle is open; the daily and past boards start only then.
PuzzleSession* GameManager::OpenPuzzle() const {
    return dynamic_cast<PuzzleSession*>(m_openPuzzle.Get());
}

void GameManager::OnDailyBoard(std::shared_ptr<Match3Editor::M3LevelData> layout,
                               const DailyBoardEntry& entry) {
    MatchGameManager* match = MatchGameManager::Instance.Get();
    // One session fits in m_openPuzzle, so a board of the day is refused while another puzzle is
    // open.
    if (!match || !layout || OpenPuzzle()) return;
    MainMenuSetActive(false);
    m_openPuzzle = match;
    // Set before the board starts, so that its end, by a win or by the back button, goes to
    // EndDailyBoard and stores nothing of the day.
    m_dailyOpen = true;
    match->StartDaily(std::move(layout), entry.Goal, entry.Amount);
    if (UIManager* ui = Ui()) {
        // The puzzle's own bar (back, coins) without the day's item types.
        if (ui->GameplayUI) ui->GameplayUI->SetActive(true);
        ui->UnlockItemMenuShow(false);
        ui->OpenItemButtonsShow(false);
        ui->PuzzleBackButtonShow(true);
    }
    CameraTo(ViewType::PUZZLE);
}

// Clears the flag and the session before the menu and the panel are called, so a new board asked
// for from there passes the test in OnDailyBoard. The panel gets the number of chains on a win
// only.
void GameManager::EndDailyBoard(bool won) {
    MatchGameManager* match = MatchGameManager::Instance.Get();
    const int chains = match ? match->Chains() : 0;
    m_dailyOpen = false;
    m_openPuzzle.Reset();
    if (UIManager* ui = Ui()) ui->PuzzleBackButtonShow(false);
    if (Player) Player->ResetPosition(true);
    CameraTo(ViewType::ROOM);
    MainMenuSetActive(true);
    if (DailyBoardPanel* daily = DailyBoardPanel::Instance.Get()) {
        if (won)
            daily->Finish(chains);
        else
            daily->Abandon();
    }
}

// The screen after the last day. The cards are empty when no day has a candy puzzle to play again,
// and then the message stands in their place. The shortcuts are shown either way, so restyling
// stays open.
void GameManager::ShowEncore() {
    UIManager* ui = Ui();
    DataManager* data = Data();
    if (!ui) return;
    const auto cards = data ? Encore::Cards(*data) : std::vector<std::shared_ptr<ItemTypeData>>{};
    // The note says what is left; with past boards to play, their cards say it in its place.
    if (cards.empty()) {
        ui->ItemTypeListShow(false);
        ui->ShowMessage(Texts::Get(kWeekCompleteText), 0);
    } else {
        ui->SetItemTypeButton(cards);
        ui->HideMessage();
    }
    OpenItemButtonsShow();
}

// The won share of the round that is up: 2 of 3 cards won give about 0.67. With no cards it is -1,
// the same value CalculateStreamRate(-1) leaves.
float GameManager::EncoreRate() {
    DataManager* data = Data();
    const auto cards = data ? Encore::Cards(*data) : std::vector<std::shared_ptr<ItemTypeData>>{};
    if (cards.empty()) return -1;
    int won = 0;
    for (const auto& card : cards) won += card->IsUnlock ? 1 : 0;
    return static_cast<float>(won) / static_cast<float>(cards.size());
}

void GameManager::StartEncore(ItemType itemType) {
    DataManager* data = Data();
    MatchGameManager* match = MatchGameManager::Instance.Get();
    if (!data || !match || OpenPuzzle()) return;
    const int day = Encore::Day(*data);
    std::shared_ptr<ItemTypeData> card;
    // A card already won, or a type that is not up, finds nothing here and no board starts. Should
    // two open cards share the type, the later one is played, and Encore::StoreWin marks both.
    for (const auto& c : Encore::Cards(*data)) {
        if (c->ItemType == itemType && !c->IsUnlock) card = c;
    }
    // The boards in AllLevels are a list apart from the days, so the day's index is checked
    // against that list before it is used.
    if (!card || day < 0 || static_cast<size_t>(day) >= match->AllLevels.size() || !match->AllLevels[day])
        return;
    currentItemType = itemType;
    m_openPuzzle = match;
    m_encoreOpen = true;
    // The past day's layout from its own refill seed; the day's board is left as saved.
    match->StartDaily(match->AllLevels[day], card->DotType, card->Price);
    if (UIManager* ui = Ui()) {
        ui->UnlockItemMenuShow(false);
        ui->HideMessage();
        ui->PuzzleBackButtonShow(true);
    }
    CameraTo(ViewType::PUZZLE);
}

void GameManager::EndEncore(bool won) {
    m_encoreOpen = false;
    m_openPuzzle.Reset();
    UIManager* ui = Ui();
    if (ui) ui->PuzzleBackButtonShow(false);
    DataManager* data = Data();
    // Left unwon, or with no data to store the win in, the round stays as it was and its cards
    // come back.
    if (!won || !data) {
        if (Player) Player->ResetPosition(true);
        CameraTo(ViewType::ROOM);
        ShowEncore();
        return;
    }
    // The reward and the win go in together: a restart never pays a board twice.
    bool closed = false;
    Prefs::Transaction([&] {
        Wallet::Pay(std::max(0, EncoreCoins));
        closed = Encore::StoreWin(*data, currentItemType);
    });
    // Kept for FinishRow: the row opened below comes first, and only when it is finished does the
    // closed round lead on to a stream.
    m_encoreRoundDone = closed;
    if (MatchGameManager* match = MatchGameManager::Instance.Get())
        match->OnCoinIncrease.Invoke(EncoreCoins, match->TotalCoinAmount());
    if (Player) Player->ResetPosition(false);
    // Her row of that type, to spend the coins on.
    OnItemOpen(currentItemType);
}

// Leave is asked before anything changes, because it may refuse. The two flags come next, since a
// past or daily board uses the same m_openPuzzle but must not bring the current day's types back
// on screen.
void GameManager::OnPuzzleBack() {
    PuzzleSession* session = OpenPuzzle();
    if (!session || !session->Leave()) return;  // the win is under way: its item row follows
    if (m_encoreOpen) {
        EndEncore(false);
        return;
    }
    if (m_dailyOpen) {
        EndDailyBoard(false);
        return;
    }
    m_openPuzzle.Reset();
    if (Player) Player->ResetPosition(true);
    CameraTo(ViewType::ROOM);
    UIManager* ui = Ui();
    if (!ui) return;
    if (levelData) ui->SetItemTypeButton(levelData->GetItemTypeDatas());
    ui->UnlockItemMenuShow(true);
    OpenItemButtonsShow();
}

// The win of whichever puzzle is open. For one of the day's own it stores the win first, then
// either plays a cleaning job's effect or opens the row of the type just won, and completes the
// button last.
void GameManager::OnRequiredItemTargetComplete() {
    if (m_encoreOpen) {
        EndEncore(true);
        return;
    }
    if (m_dailyOpen) {
        EndDailyBoard(true);  // nothing of the day's is stored
        return;
    }
    // Taken before m_openPuzzle is emptied, because the transaction below still calls StoreWin on
    // it.
    PuzzleSession* won = OpenPuzzle();
    m_openPuzzle.Reset();
    UIManager* ui = Ui();
    std::shared_ptr<ItemTypeData> rec = levelData ? levelData->GetItemTypeData(currentItemType) : nullptr;
    // Read before the unlock. A type that was already open reports no COMPLETE and does not raise
    // the level number again.
    const bool firstWin = rec && !rec->IsUnlock;
    if (firstWin) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
            analytics->LevelEvent(LevelStatus::COMPLETE, LevelText(TotalLevel()), ToString(currentItemType));
        }
    }
    // The puzzle's part of the win and its unlock are stored together; the screens move after.
    Prefs::Transaction([&] {
        if (won) won->StoreWin();
        // Leaves only the lambda, so the puzzle's own part is still stored when there is no day.
        if (!levelData) return;
        // Saturates like coins: the win is stored even when the count is at the top.
        if (firstWin && TotalLevel() < INT_MAX) SetTotalLevel(TotalLevel() + 1);
        levelData->UnlockItemType(currentItemType);
    });
    if (ui) ui->PuzzleBackButtonShow(false);
    if (Player) Player->ResetPosition(false);
    if (!levelData) return;
    // No items means nothing to choose, so the win itself starts the effect: OnItemSelected with
    // index -1 ends in ItemClear, which does nothing once the record is unlocked.
    if (levelData->GetItemDatas(currentItemType).empty()) {
        // A cleaning job: its effect runs while the in-memory flag is still false.
        OnItemSelected(currentItemType, -1, false);
        if (ui) ui->UnlockItemMenuShow(true);
    } else {
        if (ui) ui->UnlockItemMenuShow(false);
        OnItemOpen(currentItemType);
    }
    if (ui) ui->UnlockItemButtonComplete(currentItemType);
}

// Opens the row of a type and notes how to undo a choice made in it. m_rowShownIndex is what the
// holder had, m_rowRecordIndex what the current record said, and m_rowOwnedChoice the last owned
// item picked since, -1 for none. TakeOffUnowned and OnItemRowClose go back by these.
void GameManager::OnItemOpen(ItemType itemType) {
    Log::Debug("AnimationPlay IDLE ---------- 3");
    if (Player) {
        Player->AnimationPlay(AnimationType::IDLE);
        Player->ResetPosition(false);
    }
    currentItemType = itemType;
    DataManager* data = Data();
    if (!data) return;
    std::vector<std::shared_ptr<ItemData>> items = data->GetItemDatas(itemType);
    int selected = -1;
    if (!ItemTypeHelper::IsPlayerType(itemType)) {
        if (Room) selected = Room->RoomItemData().GetData(itemType);
    } else if (Player) {
        selected = Player->PlayerItemData().GetData(itemType);
    }
    ItemHolder* holder =
        ItemTypeHelper::IsPlayerType(itemType) ? HolderOf(Player, itemType) : HolderOf(Room, itemType);
    // Noted before an empty place is filled further down, so closing the row empties that place
    // again instead of keeping the piece put there for show.
    m_rowShownIndex = holder ? holder->ItemIndex : -1;
    m_rowRecordIndex = selected;
    m_rowOwnedChoice = -1;
    if (!ItemTypeHelper::IsPlayerType(itemType)) {
        if (Room) m_rowRecordIndex = Room->CurrentItemData.GetData(itemType);
    } else if (Player) {
        m_rowRecordIndex = Player->CurrentItemData.GetData(itemType);
    }
    // A room piece not placed yet would leave its view on a bare wall: the first of the row stands
    // there, marked as on show, until the player chooses (a press on it keeps it).
    const bool bare = !ItemTypeHelper::IsPlayerType(itemType) && !ItemTypeHelper::IsItemClearType(itemType) &&
                      holder && holder->ItemIndex < 0 && !items.empty() && items[0];
    if (bare) {
        selected = items[0]->ItemIndex;
        if (Room) Room->UpdateItem(itemType, selected);
    }
    UIManager* ui = Ui();
    if (ui) {
        ui->HideMessage();
        ui->ShowItemButton(items, selected);
    }
    if (CamaraManager* camera = CamaraManager::Instance.Get()) camera->SetCameraView(itemType);
    // A cleaning job has nothing to choose: its shortcut shows the clean look and Done leads back.
    if (items.empty() && ItemTypeHelper::IsItemClearType(itemType) && ui) {
        if (itemType == ItemType::ROOM_CLEAR) CameraTo(ViewType::ROOM);
        if (ui->m_ItemMenu) ui->m_ItemMenu->SetActive(false);  // an empty row says nothing
        ui->DoneButtonSetActive(0);
    }
}

// Handles a press on an item, a press on its price (isBuy), and the start of a cleaning effect. An
// item that is not owned can be worn to try it on; paying happens only with isBuy.
void GameManager::OnItemSelected(ItemType itemType, int itemIndex, bool isBuy) {
    // A press on the price of the item on show buys it; only a plain repeat is ignored.
    if (itemType == itemSelectedType && itemIndex == itemSelectedIndex && !isBuy) return;
    UIManager* ui = Ui();
    if (ItemTypeHelper::IsItemClearType(itemType)) {
        if (ui) ui->DoneButtonSetActive(itemType == ItemType::ROOM_CLEAR ? 5.0f : 1.5f);
    } else {
        if (itemType == ItemType::FACE && Player) Player->PlayBrushAnimation();
        if (ui) ui->DoneButtonSetActive(0);
    }
    // Noted before it is known whether the item can be worn, so a purchase that fails below has to
    // clear the two again.
    itemSelectedType = itemType;
    itemSelectedIndex = itemIndex;
    if (Player) Player->ResetPosition(false);
    if (ItemTypeHelper::IsItemClearType(itemType)) {
        ItemClear(itemType);
        return;
    }
    const int balance = Wallet::Balance();
    DataManager* data = Data();
    std::shared_ptr<ItemData> item = data ? data->GetItemData(itemType, itemIndex) : nullptr;
    if (!item) return;
    // Ownership is asked of the store, so a press on the price of an item already bought costs
    // nothing and just puts it on. A balance equal to the price is enough: 40 coins buy an item of
    // 40.
    if (isBuy && !IsOwned(*item)) {
        if (balance < item->Price) {
            Log::Debug("Coin Not Found");
            if (ui)
                ui->ShowMessage(
                    Texts::Format("ui.not_enough_coins", {{"price", Texts::Number(item->Price)}}));
            // Nothing is worn, so a press on the item afterwards tries it on; the row's mark stays on
            // what she wears.
            itemSelectedType = ItemType::NONE;
            itemSelectedIndex = 0;
            const bool player = ItemTypeHelper::IsPlayerType(itemType);
            if (ItemHolder* holder = player ? HolderOf(Player, itemType) : HolderOf(Room, itemType);
                holder && ui)
                ui->MarkItemOnShow(itemType, holder->ItemIndex);
            return;
        }
        Buy(*item);
    }
    // Bought or tried on, she wears it at once.
    if (!ItemTypeHelper::IsPlayerType(itemType)) {
        if (Room) Room->UpdateItem(itemType, itemIndex);
    } else if (Player) {
        Player->UpdateItem(itemType, itemIndex);
    }
    // Buy has stored price 0 by now, so an item just bought counts as owned. Example: she buys
    // item 2, tries on item 5 without paying and presses Done; TakeOffUnowned finds 2 here and
    // puts it back on.
    if (IsOwned(*item)) {
        if (itemType == currentItemType) m_rowOwnedChoice = itemIndex;
    } else if (ui) {
        // Tried on: Done puts it back unless it is bought.
        ui->ShowMessage(Texts::Format("ui.try_on", {{"price", Texts::Number(item->Price)}}));
    }
}

// The caller has already compared the balance with the price, so the result of Take is not looked
// at. Price and coins change in one transaction: a restart finds both or neither.
void GameManager::Buy(ItemData& item) {
    MatchGameManager* match = MatchGameManager::Instance.Get();
    // Copied because item.Price becomes 0 below, while the coin counter still needs the amount
    // paid.
    const int price = item.Price;
    Prefs::Transaction([&] {
        // The override's key holds only the type and the index, so an item listed under another
        // day than the current one is stored as bought too.
        Prefs::SetInt(SaveKeys::ItemPrice(item.ItemType, item.ItemIndex), 0);
        Wallet::Take(price);
    });
    item.Price = 0;
    if (UIManager* ui = Ui()) ui->HideMessage();  // a try-on's offer is taken
    // The counter moves once the purchase is stored.
    if (match) match->OnCoinDecrease.Invoke(price, match->TotalCoinAmount());
    if (UIManager* ui = Ui()) ui->ItemBuy(item.ItemType, item.ItemIndex);
}

// Replaces an item that was only tried on. First choice is the owned item picked in this row, then
// what was on show when it opened. If the place was empty, the first owned item of the type goes
// there, and if none is owned it is empty again. An owned item on show is left alone.
void GameManager::TakeOffUnowned() {
    const ItemType type = currentItemType;
    if (type == ItemType::NONE || ItemTypeHelper::IsItemClearType(type)) return;
    const bool room = !ItemTypeHelper::IsPlayerType(type);
    if (room ? !Room : !Player) return;
    const int worn = room ? Room->CurrentItemData.GetData(type) : Player->CurrentItemData.GetData(type);
    DataManager* data = Data();
    if (!data) return;
    std::shared_ptr<ItemData> item = worn >= 0 ? data->GetItemData(type, worn) : nullptr;
    if (!item || IsOwned(*item)) return;
    // The item on show and the one on record are kept apart because they can differ. The record is
    // set after UpdateItem, so that its value is the one FinishRow saves.
    int shown = m_rowShownIndex;
    int record = m_rowRecordIndex;
    if (m_rowOwnedChoice >= 0) {
        shown = record = m_rowOwnedChoice;
    } else if (shown < 0) {
        for (const auto& candidate : data->GetItemDatas(type)) {
            if (candidate && IsOwned(*candidate)) {
                shown = record = candidate->ItemIndex;
                break;
            }
        }
    }
    if (room) {
        Room->UpdateItem(type, shown);
        Room->CurrentItemData.SetData(type, record);
    } else {
        Player->UpdateItem(type, shown);
        Player->CurrentItemData.SetData(type, record);
    }
}

// Plays the effect only for a type of the current day whose record is still locked. An opened
// shortcut to something already clean plays nothing.
void GameManager::ItemClear(ItemType itemType) {
    std::shared_ptr<ItemTypeData> rec = levelData ? levelData->GetItemTypeData(itemType) : nullptr;
    if (!rec || rec->IsUnlock) return;
    switch (rec->ItemType) {
        case ItemType::CLOTH_CLEAR:
            CameraTo(CamaraManager::ViewFor(itemType));  // she is watched while it plays
            if (ItemHolder* h = HolderOf(Player, ItemType::SHIRT)) h->Clear(1, 0);
            if (ItemHolder* h = HolderOf(Player, ItemType::SHORT)) h->Clear(1, 0);
            if (Player) Player->PlayerAnimation(ItemType::CLOTH_CLEAR, 0, false);
            break;
        case ItemType::FACE_CLEAR:
            CameraTo(CamaraManager::ViewFor(itemType));
            if (ItemHolder* h = HolderOf(Player, ItemType::FACE)) h->Clear(1, 1);
            if (Player) Player->PlayerAnimation(ItemType::FACE_CLEAR, 1.5f, false);
            break;
        case ItemType::ROOM_CLEAR:
            CameraTo(ViewType::ROOM);
            // With a holder found, Room is set too, so the light can be switched on without
            // another test.
            if (ItemHolder* h = HolderOf(Room, ItemType::ROOM_CLEAR)) {
                h->Clear(2, 1);
                Room->EnableLight();
            }
            if (Player) Player->PlayerAnimation(ItemType::ROOM_CLEAR, 1.5f, false);
            break;
        default:
            break;
    }
}

// How long FinishRow waits before the kiss, by the type just finished. The four furniture types
// named here wait longest, cleaning jobs shortest; LIGHT and the avatar's types take the default
// of 0.5.
float GameManager::KissDelay(ItemType itemType) {
    switch (itemType) {
        case ItemType::DRESSER:
        case ItemType::WINDOW:
        case ItemType::COUCH:
        case ItemType::WALLART:
            return 0.8f;
        case ItemType::ROOM_CLEAR:
        case ItemType::FACE_CLEAR:
        case ItemType::CLOTH_CLEAR:
            return 0.3f;
        default:
            return 0.5f;
    }
}

// The order matters: FinishRow saves the current records, so an item only tried on has to be off
// before, or it would be saved as hers.
void GameManager::OnDoneButtonClicked() {
    TakeOffUnowned();
    FinishRow(true);
}

// Closing the row undoes every choice made in it, owned ones included, by putting back the item
// and the record that OnItemOpen noted. A purchase stays stored; only the wearing of it is undone.
// FinishRow then saves the restored record without a reaction from her.
void GameManager::OnItemRowClose() {
    const ItemType type = currentItemType;
    if (type != ItemType::NONE && !ItemTypeHelper::IsItemClearType(type)) {
        if (!ItemTypeHelper::IsPlayerType(type)) {
            if (Room) {
                Room->UpdateItem(type, m_rowShownIndex);
                Room->CurrentItemData.SetData(type, m_rowRecordIndex);
            }
        } else if (Player) {
            Player->UpdateItem(type, m_rowShownIndex);
            Player->CurrentItemData.SetData(type, m_rowRecordIndex);
        }
    }
    // Nothing of the row is worn now, so a press on any of its items next time puts it on.
    itemSelectedType = ItemType::NONE;
    itemSelectedIndex = 0;
    FinishRow(false);
}

// The common end of a row: saves the avatar or the room, lets her react when asked to, and then
// decides what follows. An open day just returns to the room, a completed day or a closed round of
// past boards goes on to the kiss, and after the week the remaining boards are shown again.
void GameManager::FinishRow(bool react) {
    if (Player) Player->ResetPosition(true);
    if (!ItemTypeHelper::IsPlayerType(currentItemType)) {
        if (Room) Room->SaveData();
    } else if (Player) {
        Player->SaveData();
    }
    if (Player && react) {
        if (currentItemType == ItemType::FACE_CLEAR) {
            Player->AnimationPlay(AnimationType::IDLE_MOVE);
        } else if (currentItemType != ItemType::ROOM_CLEAR && currentItemType != ItemType::CLOTH_CLEAR) {
            Player->PlayerAnimation(currentItemType, 0, true);
        }
    }
    CameraTo(ViewType::ROOM);
    // After the week nothing ends a day any more: Done goes back to her shortcuts.
    const bool weekDone = IsWeekComplete();
    const bool dayComplete = !weekDone && levelData && levelData->IsLevelCompleted();
    UIManager* ui = Ui();
    if (dayComplete && ui) ui->UnlockItemMenuShow(false);
    // After the last day a round of past boards, all won, ends as a day does, with a stream.
    const bool roundDone = weekDone && m_encoreRoundDone;
    // Cleared as soon as it is read, so the next row finished does not end the same round once
    // more.
    m_encoreRoundDone = false;
    // Skipped when the round is done: the stored day has moved on by then, and the cards would be
    // the next round's, shown just before the stream.
    if (weekDone && !roundDone) ShowEncore();
    if (roundDone && ui) {
        ui->ItemTypeListShow(false);
        ui->HideMessage();
    }
    if (dayComplete || roundDone) {
        if (ui) ui->OpenItemButtonsShow(false);
        Ref<GameManager> self(this);
        DelayAction::Invoke(
            [self] {
                if (self) self->KissStep();
            },
            KissDelay(currentItemType));
    }
    CalculateStreamRate(-1);
}

// First of three steps chained by callbacks: kiss, day-complete menu, stream. Without a player the
// menu follows directly, so the day still comes to its end.
void GameManager::KissStep() {
    Ref<GameManager> self(this);
    auto menu = [self] {
        if (self) self->MenuStep();
    };
    if (Player) {
        Player->KissAnimationPlay(menu);
    } else {
        menu();
    }
}

// The next step is handed to the menu as a callback, so the stored day does not move until the
// menu calls it. If the app closes before that, OnGameStart finds the day completed and starts the
// chain again.
void GameManager::MenuStep() {
    Ref<GameManager> self(this);
    if (UIManager* ui = Ui()) {
        ui->DayCompleteMenuSetActive(
            true,
            [self] {
                if (self) self->StreamStep();
            },
            0.5f);
    }
}

// NextLevel raises the stored counter but leaves levelData on the day just ended, so the rate for
// this stream still counts that day's types. After a closed round the counter is at its end and
// stays there.
void GameManager::StreamStep() {
    CurentGameState = GameState::STREAM;
    if (UIManager* ui = Ui()) ui->DayCompleteMenuSetActive(false, {}, 0);
    CalculateStreamRate(1);
    StreamSelectionMenuShow();
    NextLevel();
}

// Moves to the next day and starts its stream count from 0. With 7 days, counter 6 becomes 7 and
// then stays; isNewDay is set only when the counter moves, so no dialogue for a new day follows a
// later stream.
void GameManager::NextLevel() {
    if (DataManager* data = Data(); data && CurrentLevel() < data->LevelDataCount()) {
        streamCount = 0;
        isNewDay = true;
        const int next = CurrentLevel() + 1;
        Prefs::Transaction([&] { SetCurrentLevel(next); });
    }
    CalculateStreamRate(0);
}

// Only the sign of the argument counts. A negative one is stored as it is, while 0 and 1 alike
// give the share of the day's types that are open: 3 of 4 give 0.75. Without a day or types the
// earlier rate stays.
void GameManager::CalculateStreamRate(float _streamRate) {
    if (_streamRate < 0) {
        streamRate = _streamRate;
        return;
    }
    if (!levelData) return;
    const auto types = levelData->GetItemTypeDatas();
    if (types.empty()) return;
    int unlocked = 0;
    for (const auto& rec : types) {
        if (rec && rec->IsUnlock) ++unlocked;
    }
    streamRate = static_cast<float>(unlocked) / static_cast<float>(types.size());
}

void GameManager::StreamSelectionMenuShow(bool closable) {
    DataManager* data = Data();
    UIManager* ui = Ui();
    if (!data || !ui || !ui->StreamSelectionMenu) return;
    std::vector<std::shared_ptr<StreamData>> list;
    for (StreamType type : {StreamType::HIPHOP_DANCING, StreamType::SALSA_DANCING, StreamType::SILLY_DANCING,
                            StreamType::RUMBA_DANCING}) {
        list.push_back(data->GetStreamData(type));
    }
    // Two of the four dances are dropped at random, which leaves two to choose from. The size is
    // read anew on each pass, as the list is one shorter the second time.
    for (int i = 0; i < 2; ++i) list.erase(list.begin() + Random::Range(0, static_cast<int>(list.size())));
    Ref<GameManager> self(this);
    // Stays empty unless the menu may be closed, as when it was opened from OnGameStart.
    std::function<void()> close;
    if (closable) {
        close = [self] {
            if (self) self->OnGameStart(GameState::HOME);
        };
    }
    ui->StreamSelectionMenu->Show(
        list,
        [self](StreamType type) {
            if (self) self->StartStream(type);
        },
        close);
}

// Each further stream of a day goes less well. The lowered rate is kept, so from 1, with nothing
// setting it anew in between, the streams get 1, then 0.75, then 0.25.
void GameManager::StartStream(StreamType type) {
    streamRate = streamRate - 0.25f * static_cast<float>(streamCount);
    if (StreamView) StreamView->StartStream(streamRate);
    CameraTo(ViewType::LIVE);  // she steps aside for the comments
    PlayStreamAnimation(type);
    if (UIManager* ui = Ui(); ui && ui->StreamSelectionMenu) ui->StreamSelectionMenu->Hide();
    // Raised after the rate was worked out, so the first stream of a day loses nothing.
    streamCount = streamCount + 1;
}

void GameManager::PlayStreamAnimation(StreamType type) {
    DataManager* data = Data();
    std::shared_ptr<StreamData> stream = data ? data->GetStreamData(type) : nullptr;
    if (stream && Player) Player->AnimationPlay(stream->AnimationType);
}

// Both ways into a stream, OnGameStart and StreamStep, set the STREAM state, so the dance ends
// with its closing move only there.
void GameManager::OnHideStream() {
    CameraTo(ViewType::ROOM);
    if (CurentGameState == GameState::STREAM && Player) Player->AnimationPlay(AnimationType::DANCE_END);
}

void GameManager::OnOnStreamClosed(bool isCompleted) {
    Log::Debug(std::string("OnStreamClosed :  ") + (isCompleted ? "True" : "False"));
    Ref<GameManager> self(this);
    // The shared last step, run at once or after the dialogue. It holds a Ref, because the
    // dialogue may finish when the manager is already gone.
    auto then = [self](float duration, float delay) {
        if (!self) return;
        self->MainMenuSetActive(true);
        if (UIManager* ui = Ui(); ui && ui->LevelProgression) {
            ui->LevelProgression->Show(self->WeekPoint(), duration, delay);
        }
    };
    // Without a new day the menu comes back at once and the progress is shown without a duration.
    // Otherwise NextLevel has already raised the counter, so the dialogue asked for is the new
    // day's, and the progress follows when it ends.
    if (!isNewDay) {
        then(0, 0);
    } else if (DialogManager::Instance) {
        DialogManager::Instance->ShowDayDialog(CurrentLevel(), [then] { then(0.5f, 0.3f); });
    } else {
        then(0.5f, 0.3f);  // no dialogue to show: straight on to the new day
    }
}
