#include "candy/MatchGameManager.h"

#include <algorithm>
#include <climits>

#include "candy/DotsGrid.h"
#include "candy/UICoinSpawner.h"
#include "candy/UnlockableItem.h"
#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "services/DelayAction.h"
#include "widgets/ObjectivePanel.h"

namespace Dazzlet {

// Restore_Input and CompletionAction are also passed as strings to Invoke further down, so a
// rename has to change both places.
MAKEOVER_COMPONENT(MatchGameManager, Component) {
    type.Field("AllLevels", &MatchGameManager::AllLevels)
        .Field("RenderCam", &MatchGameManager::RenderCam)
        .Field("selectedTheme", &MatchGameManager::selectedTheme)
        .Field("m_PuzzleBoard", &MatchGameManager::m_PuzzleBoard)
        .Field("InCameraPosition", &MatchGameManager::InCameraPosition)
        .Field("OutOfCameraPosition", &MatchGameManager::OutOfCameraPosition)
        .Field("Unlockable", &MatchGameManager::Unlockable)
        .Field("CoinSpawner", &MatchGameManager::CoinSpawner)
        .Field("ParticleSprites", &MatchGameManager::ParticleSprites)
        .Field("objectivepanel", &MatchGameManager::objectivepanel)
        .Field("Confetti", &MatchGameManager::Confetti)
        .Field("TutHand", &MatchGameManager::TutHand)
        .Method("Restore_Input", &MatchGameManager::Restore_Input)
        .Method("CompletionAction", &MatchGameManager::CompletionAction)
        .Method("InitialiseGrid", &MatchGameManager::InitialiseFirstGrid);
}

// The first manager to wake keeps the slot, and OnDestroy clears it just for that one, so
// destroying a duplicate does not unset the live instance.
void MatchGameManager::Awake() {
    if (!Instance) Instance = this;
}

void MatchGameManager::Start() {
    ShowPuzzleBoard(false, {}, 0);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(AudioType::BGMUSIC, 0.3f, true, 1);
}

void MatchGameManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void MatchGameManager::Init(DotType type, int amount, std::shared_ptr<Sprite> item, int dayIndex) {
    Log::DebugF("  MatchGameManager : dayIndex : {}", dayIndex);
    stopTutorial = false;
    m_left = false;
    m_won = false;
    m_chains = 0;
    const int session = ++m_session;
    m_boardShown = !m_PuzzleBoard;  // under the goal banner the board waits away
    ObjectivePanel* panel = objectivepanel.Get();
    if (!panel) {
        OnGoalShown(type, amount, std::move(item), dayIndex);
        return;
    }
    std::shared_ptr<Sprite> candy = selectedTheme ? selectedTheme->GetSpriteForType(type) : nullptr;
    Ref<MatchGameManager> self(this);
    panel->ShowGoal(
        candy, amount,
        [self, type, amount, item, dayIndex, session] {
            if (self && self->m_session == session) self->OnGoalShown(type, amount, item, dayIndex);
        },
        1.5f);
}

void MatchGameManager::StartPuzzle(const PuzzleGoal& goal) {
    m_daily = false;
    m_dailyLayout.reset();
    m_goalItem = goal.item;
    Init(goal.candy, goal.amount, goal.picture, goal.day);
}

void MatchGameManager::StartDaily(std::shared_ptr<Match3Editor::M3LevelData> layout, DotType goal,
                                  int amount) {
    m_daily = true;
    m_dailyLayout = std::move(layout);
    m_goalItem = ItemType::NONE;
    LastBoardIndex = -1;  // whatever the grid shows now, the day's board is laid out again after
    Init(goal, amount, selectedTheme ? selectedTheme->GetSpriteForType(goal) : nullptr, -1);
}

void MatchGameManager::CountChain() {
    ++m_chains;
    OnChainCounted.Invoke(m_chains);
}

void MatchGameManager::OnGoalShown(DotType type, int amount, std::shared_ptr<Sprite> item, int dayIndex) {
    SetCurrentItem(type, amount, std::move(item));
    // The same puzzle opened again on the day's board goes on with the candies it had collected; a
    // goal already full (a restart before its unlock was stored) is won once the board is in.
    CandyBoardData saved;
    if (UnlockableItem* counter = Unlockable.Get(); counter && m_goalItem != ItemType::NONE &&
                                                    LoadBoard(dayIndex, saved) &&
                                                    saved.goalItem == static_cast<int>(m_goalItem)) {
        counter->SetCollected(saved.goalCount);
        if (saved.goalCount >= counter->RequiredAmount) {
            Ref<UnlockableItem> goal(counter);
            DelayAction::Invoke(
                [goal] {
                    if (goal) goal->IncreamentAmount();
                },
                1.2f);
        }
    }
    Ref<MatchGameManager> self(this);
    ShowPuzzleBoard(
        false,
        [self, dayIndex] {
            if (!self) return;
            if (self->m_daily) {
                // Its own layout from its own refill seed, and no day's board to store it as.
                self->m_boardDay = -1;
                self->m_owed = 0;
                self->m_owedPiggies = 0;
                if (self->m_dailyLayout && self->OnMatchGridInitialised.HasSubscribers()) {
                    self->m_refill.Reseed(self->m_dailyLayout->Seed);
                    self->OnMatchGridInitialised.Invoke(self->m_dailyLayout);
                }
                return;
            }
            // The board stays on screen from one puzzle of the day to the next; a new day, or a
            // puzzle left, lays it out again as saved.
            if (self->LastBoardIndex != dayIndex) {
                self->LastBoardIndex = dayIndex;
                self->InitialiseGrid(self->LastBoardIndex);
            }
            Log::DebugF("  InitialiseGrid : LastBoardIndex : {}", self->LastBoardIndex);
        },
        0);
    ShowPuzzleBoard(true, {}, 1);
}

void MatchGameManager::InitialiseGrid(int currentLevel) {
    if (currentLevel < 0) return;
    m_owed = 0;
    m_owedPiggies = 0;
    const size_t index =
        static_cast<size_t>(currentLevel) < AllLevels.size() ? static_cast<size_t>(currentLevel) : 0;
    const Match3Editor::M3LevelData* layout = index < AllLevels.size() ? AllLevels[index].get() : nullptr;
    CandyBoardData saved;
    if (OnMatchGridResumed.HasSubscribers() && LoadBoard(currentLevel, saved)) {
        m_boardDay = currentLevel;
        m_boardPiggies = saved.piggies;
        m_boardCoins = saved.coins;
        // A saved board goes on with refills that follow from the layout and the board alone.
        m_refill.Reseed(RefillDeck::ResumedSeed(layout ? layout->Seed : 0, saved.cells));
        OnMatchGridResumed.Invoke(saved);
        if (DotsGrid* grid = Board.Get(); grid && grid->connectionSystem)
            grid->connectionSystem->canClose = layout && layout->ClosedChains;
        return;
    }
    if (!OnMatchGridInitialised.HasSubscribers() || AllLevels.empty()) return;
    m_boardDay = currentLevel;
    m_boardPiggies = 0;
    m_boardCoins = 0;
    // The refills of the board start over with its layout, so its candies come the same way each time.
    m_refill.Reseed(AllLevels[index] ? AllLevels[index]->Seed : 0);
    OnMatchGridInitialised.Invoke(AllLevels[index]);
}

bool MatchGameManager::LoadBoard(int day, CandyBoardData& out) {
    const std::string text = Prefs::GetString(SaveKeys::CANDY_BOARD, "");
    // A damaged record is logged and left in the store until the first chain replaces it.
    if (text.empty() || !CandyBoardData::FromJson(text, out, SaveKeys::CANDY_BOARD)) return false;
    return out.day == day;
}

void MatchGameManager::StoreBoard(int goalFlying) {
    const int owed = m_owed;
    const int piggies = m_owedPiggies;
    m_owed = 0;
    m_owedPiggies = 0;
    DotsGrid* grid = Board.Get();
    CandyBoardData board;
    if (grid && m_boardDay >= 0 && grid->rows > 0 && grid->columns > 0) {
        board = grid->Snapshot();
        board.day = m_boardDay;
        m_boardPiggies += piggies;
        m_boardCoins = static_cast<int>(std::clamp<int64_t>(int64_t{m_boardCoins} + owed, 0, INT_MAX));
        board.piggies = m_boardPiggies;
        board.coins = m_boardCoins;
        // Candies still flying after a Back count too: they were collected.
        if (m_goalItem != ItemType::NONE && Unlockable) {
            board.goalItem = static_cast<int>(m_goalItem);
            board.goalCount = Unlockable->currentAmount + std::max(0, goalFlying);
        }
    }
    if (owed == 0 && board.day < 0) return;
    Store([&] {
        if (owed != 0) Wallet::Pay(owed);
        if (board.day >= 0) Prefs::SetString(SaveKeys::CANDY_BOARD, board.ToJson());
    });
}

int MatchGameManager::Burst() const {
    return CoinSpawner ? std::max(0, CoinSpawner->amount) : 0;
}

void MatchGameManager::BreakPiggy(vec3 pos) {
    if (m_daily) return;  // the board of the day pays its reward alone
    const int burst = Burst();
    m_owed = static_cast<int>(std::min<int64_t>(int64_t{m_owed} + burst, INT_MAX));
    ++m_owedPiggies;
    m_inFlight = static_cast<int>(std::min<int64_t>(int64_t{m_inFlight} + burst, INT_MAX));
    SpawnCoinAtPos(pos);
}

void MatchGameManager::SetCurrentItem(DotType type, int amount, std::shared_ptr<Sprite> item) {
    if (Unlockable) Unlockable->SetRequirements(type, amount, std::move(item));
}

int MatchGameManager::TotalCoin() const {
    return Wallet::Balance();
}

void MatchGameManager::SetTotalCoin(int value) {
    Prefs::SetInt(SaveKeys::TOTAL_COIN, value);
}

void MatchGameManager::IncreamentCoin(int amount) {
    if (m_inFlight <= 0 || amount <= 0) return;
    const int landed = std::min(amount, m_inFlight);
    m_inFlight -= landed;
    OnCoinIncrease.Invoke(landed, TotalCoinAmount());
}

int MatchGameManager::TotalCoinAmount() const {
    return static_cast<int>(std::clamp<int64_t>(int64_t{TotalCoin()} - m_inFlight, 0, INT_MAX));
}

void MatchGameManager::SubtractCoin(int amount) {
    Wallet::Pay(-amount);  // never below 0
    OnCoinDecrease.Invoke(amount, TotalCoinAmount());
}

void MatchGameManager::SpawnCoinAtPos(vec3 pos) {
    if (CoinSpawner) CoinSpawner->SpawnCoins(vec3(pos.x, pos.y, 0));
}

// The lock lifts by itself after 1.5 seconds, which outlasts the 1.25 second wait before
// CompletionAction on a win.
void MatchGameManager::Seize_Input() {
    seizeInput = true;
    Invoke("Restore_Input", 1.5f);
}

void MatchGameManager::Restore_Input() {
    seizeInput = false;
}

void MatchGameManager::ShowPuzzleBoard(bool show, std::function<void()> action, float durationTime) {
    GameObject* marker = show ? InCameraPosition.Get() : OutOfCameraPosition.Get();
    if (!m_PuzzleBoard || !marker) {
        if (action) action();
        return;
    }
    // Once a puzzle has begun, its board away or on its way (peeking in view) takes no touches.
    if (m_session > 0) m_boardShown = false;
    Ref<MatchGameManager> self(this);
    MoveYTo(m_PuzzleBoard->transform(), marker->transform()->position().y, durationTime)
        .SetEase(Ease::InOutBack)
        .OnComplete([self, show, action = std::move(action)] {
            if (self && show) self->m_boardShown = true;
            if (action) action();
        });
}

void MatchGameManager::SetSpawnablesByEmptyDotsNumber(int number, int offset) {
    m_refill.Plan(SpawnableDotTypes, number, offset,
                  Unlockable ? Unlockable->RequiredCandyType : DotType::EMPTY);
}

DotType MatchGameManager::GetReasonableDotType() const {
    return m_refill.Draw(SpawnableDotTypes);
}

std::shared_ptr<Sprite> MatchGameManager::GetSpriteOfType(DotType type) const {
    int index = -1;
    switch (type) {
        case DotType::BLUE:
            index = 0;
            break;
        case DotType::GREEN:
            index = 1;
            break;
        case DotType::ORANGE:
            index = 2;
            break;
        case DotType::PINK:
            index = 3;
            break;
        case DotType::PURPLE:
            index = 4;
            break;
        case DotType::RED:
            index = 5;
            break;
        case DotType::PIGGY:
            index = 6;
            break;
        case DotType::BREAKABLE:
            index = 7;
            break;
        default:
            return nullptr;
    }
    // A shorter list is allowed: with six pictures the colours have one, and PIGGY and BREAKABLE
    // give null.
    if (index >= static_cast<int>(ParticleSprites.size())) return nullptr;
    return ParticleSprites[static_cast<size_t>(index)];
}

void MatchGameManager::ShowTutorial(std::vector<vec3> pos) {
    if (pos.size() < 2 || stopTutorial) return;
    // A new loop replaces one still on its path, so the hand never runs two loops at once.
    HintTurn(std::move(pos), ++m_hintLoop);
}

void MatchGameManager::HintTurn(std::vector<vec3> pos, uint64_t loop) {
    if (pos.size() < 2 || stopTutorial || loop != m_hintLoop || !TutHand) return;
    Log::Debug("Called");
    SpriteRenderer* hand = TutHand.Get();
    Transform* mover = hand->transform()->parent() ? hand->transform()->parent() : hand->transform();
    Tweens::Kill(hand);
    Tweens::Kill(mover);
    hand->color.a = 0;
    mover->SetPosition(pos[0]);
    Ref<MatchGameManager> self(this);
    FadeTo(hand, 1, 0.2f).OnComplete([self, hand, mover, pos, loop] {
        MoveAlongPath(mover, pos, 2, PathType::Linear, 10).OnComplete([self, hand, pos, loop] {
            FadeTo(hand, 0, 0.1f).OnComplete([self, pos, loop] {
                if (self) self->HintTurn(pos, loop);
            });
        });
    });
}

// stopTutorial stays set until Init clears it, so later ShowTutorial calls do nothing for the rest
// of the puzzle. Raising the loop number also stales any turn still waiting to repeat.
void MatchGameManager::HideHint() {
    stopTutorial = true;
    ++m_hintLoop;
    if (!TutHand) return;
    SpriteRenderer* hand = TutHand.Get();
    Tweens::Kill(hand);
    if (Transform* mover = hand->transform()->parent()) Tweens::Kill(mover);
    hand->color.a = 0;
}

void MatchGameManager::OnTargetComplete() {
    // Candies of a left puzzle still flying to the counter win nothing.
    if (m_left || m_won) return;
    // Set before anything else, so a second call returns early and Leave refuses from here on.
    m_won = true;
    HideHint();
    Seize_Input();
    Invoke("CompletionAction", 1.25f);
    if (Confetti) Confetti->Play();
}

void MatchGameManager::CompletionAction() {
    ShowPuzzleBoard(false, {}, 1);
    Ref<MatchGameManager> self(this);
    auto done = [self] {
        // Its coins and board are stored already; the day loop stores the unlock.
        if (self) self->OnRequiredItemTargetComplete.Invoke();
    };
    if (!objectivepanel || m_daily) {  // no item type to show: the daily panel says how it went
        done();
        return;
    }
    objectivepanel->ShowItemUnlocked(Unlockable ? Unlockable->GetItemSprite() : nullptr, done, 1.5f);
}

bool MatchGameManager::Leave() {
    if (!CanLeave()) return false;
    ++m_session;
    m_left = true;
    HideHint();
    if (objectivepanel && objectivepanel->Rect) {
        Tweens::Kill(objectivepanel->Rect.Get());
        objectivepanel->Rect->SetAnchoredPosition(objectivepanel->StartPosition);
    }
    if (m_PuzzleBoard) Tweens::Kill(m_PuzzleBoard->transform());
    ShowPuzzleBoard(false, {}, 0.5f);
    if (Unlockable) Unlockable->ShowItem(false, {}, 0.5f);
    LastBoardIndex = -1;  // the next puzzle lays the board out again as saved
    // The coins still flying were paid with their piggies: the counter shows them now.
    if (m_inFlight > 0) {
        const int shown = m_inFlight;
        m_inFlight = 0;
        OnCoinIncrease.Invoke(shown, TotalCoinAmount());
    }
    return true;
}

}  // namespace Dazzlet
