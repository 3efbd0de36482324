/*
 * Runs the board of the day from its menu window through play to the result. Today picks the
 * date's entry, Show fills the window from it, and Play loads the layout, marks the date as being
 * played and raises OnPlay. While that mark, m_playDay, is set, chain counts from the match
 * manager reach the counter and Open does nothing. Finish or Abandon clears it; only Finish stores
 * a score and brings the window back. References to scene objects may be unset, and the code tests
 * each before use.
 */
#include "ui/DailyBoardPanel.h"

#include "candy/M3LevelData.h"
#include "candy/MatchGameManager.h"
#include "core/DailyBoardList.h"
#include "core/DailyCalendar.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

MAKEOVER_COMPONENT(DailyBoardPanel, Component) {
    type.Field("m_OpenButton", &DailyBoardPanel::m_OpenButton)
        .Field("m_Window", &DailyBoardPanel::m_Window)
        .Field("m_CloseButton", &DailyBoardPanel::m_CloseButton)
        .Field("m_PlayButton", &DailyBoardPanel::m_PlayButton)
        .Field("m_PlayLabel", &DailyBoardPanel::m_PlayLabel)
        .Field("m_DateLabel", &DailyBoardPanel::m_DateLabel)
        .Field("m_GoalIcon", &DailyBoardPanel::m_GoalIcon)
        .Field("m_GoalLabel", &DailyBoardPanel::m_GoalLabel)
        .Field("m_RewardLabel", &DailyBoardPanel::m_RewardLabel)
        .Field("m_BestLabel", &DailyBoardPanel::m_BestLabel)
        .Field("m_MessageLabel", &DailyBoardPanel::m_MessageLabel)
        .Field("m_ChainCounter", &DailyBoardPanel::m_ChainCounter)
        .Field("m_ChainLabel", &DailyBoardPanel::m_ChainLabel)
        .Field("Boards", &DailyBoardPanel::Boards)
        .Field("Reward", &DailyBoardPanel::Reward)
        .Method("Open", &DailyBoardPanel::Open)
        .Method("Close", &DailyBoardPanel::Close)
        .Method("Play", &DailyBoardPanel::Play);
}

using Dazzlet::MatchGameManager;

void DailyBoardPanel::Awake() {
    Instance = this;
}

void DailyBoardPanel::OnDestroy() {
    // Clears the shared instance only if it is still this one, so destroying an old panel does not
    // drop a newer one that has taken its place.
    if (Instance.Get() == this) Instance = nullptr;
}

void DailyBoardPanel::Start() {
    if (m_OpenButton) m_OpenButton->onClick.AddListener([this] { Open(); });
    if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
    if (m_PlayButton) m_PlayButton->onClick.AddListener([this] { Play(); });
    // The match manager must have set its Instance by now, because this is the only place the
    // panel subscribes to chain counts.
    if (MatchGameManager* match = MatchGameManager::Instance.Get())
        match->OnChainCounted.Subscribe(this, &DailyBoardPanel::ShowChains);
    if (m_ChainCounter) m_ChainCounter->SetActive(false);
}

// Returns null when there is no clock reading, the date is not believable or no list is set, and
// in those cases `day` is left untouched. It is written before the lookup, so a date without an
// entry still fills it. Callers may pass null for `day`.
const DailyBoardEntry* DailyBoardPanel::Today(int64_t* day) const {
    const std::optional<int64_t> today = WallClock::TodayLocal();
    if (!today || !DailyCalendar::IsBelievable(*today) || !Boards) return nullptr;
    if (day) *day = *today;
    return Boards->For(*today);
}

// Fills the whole window from the current date. `result` is null when the player opens it from the
// menu and set after a win; it affects only the message at the bottom.
void DailyBoardPanel::Show(const DailyBoard::Result* result) {
    int64_t day = 0;
    const DailyBoardEntry* entry = Today(&day);
    // Without an entry everything about the board is hidden and only the message remains. The same
    // calls show the parts again once there is one, so each Show starts from a known state.
    if (m_PlayButton) m_PlayButton->gameObject()->SetActive(entry != nullptr);
    if (m_GoalIcon) m_GoalIcon->gameObject()->SetActive(entry != nullptr);
    for (Label* label : {m_DateLabel.Get(), m_GoalLabel.Get(), m_RewardLabel.Get(), m_BestLabel.Get()}) {
        if (label) label->gameObject()->SetActive(entry != nullptr);
    }
    if (!entry) {
        if (m_MessageLabel) m_MessageLabel->SetText(Texts::Get("daily.board_no_clock"));
        return;
    }
    if (m_DateLabel) m_DateLabel->SetText(WallClock::FormatDay(day));
    if (m_GoalIcon) {
        MatchGameManager* match = MatchGameManager::Instance.Get();
        // Without a match manager or a selected theme the icon gets no sprite, rather than keeping
        // one from an earlier Show.
        m_GoalIcon->sprite =
            match && match->selectedTheme ? match->selectedTheme->GetSpriteForType(entry->Goal) : nullptr;
    }
    if (m_GoalLabel)
        m_GoalLabel->SetText(Texts::Format("daily.board_goal", {{"amount", Texts::Number(entry->Amount)}}));
    if (m_RewardLabel)
        m_RewardLabel->SetText(DailyBoard::RewardTaken(day)
                                   ? Texts::Get("daily.board_reward_taken")
                                   : Texts::Format("daily.board_reward", {{"coins", Texts::Number(Reward)}}));
    // An empty value means no score for this date yet. It decides both the best line and whether
    // the button offers to play or to play again.
    const std::optional<int> best = DailyBoard::Best(day);
    if (m_BestLabel)
        m_BestLabel->SetText(best ? Texts::Format("daily.board_best", {{"chains", Texts::Number(*best)}})
                                  : Texts::Get("daily.board_no_best"));
    if (m_PlayLabel) m_PlayLabel->SetText(Texts::Get(best ? "daily.board_play_again" : "daily.board_play"));
    if (!m_MessageLabel) return;
    if (!result) {
        m_MessageLabel->SetText(Texts::Get("daily.board_hint"));
    } else if (!result->stored) {
        m_MessageLabel->SetText(
            Texts::Format("daily.board_won", {{"chains", Texts::Number(result->chains)}}));
    } else {
        // Coins come before a new best: a win that earns 30 coins and also sets a best shows the
        // reward text. All three keys are given both values, so one Format call serves them.
        const char* key = result->coins > 0 ? "daily.board_won_reward"
                          : result->newBest ? "daily.board_won_best"
                                            : "daily.board_won";
        m_MessageLabel->SetText(Texts::Format(
            key, {{"chains", Texts::Number(result->chains)}, {"coins", Texts::Number(result->coins)}}));
    }
}

// Counts that arrive while no board of the day is being played are ignored, so other matches leave
// the label alone.
void DailyBoardPanel::ShowChains(int chains) {
    if (m_ChainLabel && Playing())
        m_ChainLabel->SetText(Texts::Format("daily.board_chains", {{"chains", Texts::Number(chains)}}));
}

void DailyBoardPanel::Open() {
    // Keeps the window from covering a board in progress. Finish clears the mark first and shows
    // the window itself.
    if (Playing()) return;
    Show(nullptr);
    if (m_Window) m_Window->SetActive(true);
}

void DailyBoardPanel::Close() {
    if (m_Window) m_Window->SetActive(false);
}

bool DailyBoardPanel::IsOpen() const {
    return m_Window && m_Window->activeSelf();
}

void DailyBoardPanel::Play() {
    int64_t day = 0;
    const DailyBoardEntry* entry = Today(&day);
    if (!entry || Playing()) return;
    World* world = World::CurrentOrNull();
    auto layout = world ? AssetDatabase::Of(*world).Load<Match3Editor::M3LevelData>(entry->Layout) : nullptr;
    // Nothing has changed yet at this point, so after a failed load the window stays open and no
    // board counts as being played.
    if (!layout) return;  // the load said why
    Log::DebugF("Board of the day {}: {}, {} {}.", WallClock::FormatDay(day), entry->Layout, entry->Amount,
                ToString(entry->Goal));
    Close();
    // Must be set before ShowChains, which does nothing unless Playing() is true and would
    // otherwise leave the last board's count in place. Listeners of OnPlay also find the board
    // already marked as played.
    m_playDay = day;
    if (m_ChainCounter) m_ChainCounter->SetActive(true);
    ShowChains(0);
    // `entry` points to data reached through Boards; the copy keeps the goal valid for the
    // listeners whatever happens to that list during the call.
    const DailyBoardEntry played = *entry;
    OnPlay.Invoke(layout, played);
}

void DailyBoardPanel::Finish(int chains) {
    // Wins on boards not started from this panel end here, as does a second call for the same
    // board, so a score is stored once for each Play.
    if (!m_playDay) return;
    // The date is copied out because the reset on the next line clears it.
    const int64_t day = *m_playDay;
    m_playDay.reset();
    if (m_ChainCounter) m_ChainCounter->SetActive(false);
    const DailyBoard::Result result = DailyBoard::Finish(day, chains, Reward);
    Log::DebugF("Board of the day {} won in {} chains: best {}, {} coins.", WallClock::FormatDay(day), chains,
                result.best, result.coins);
    // Comes after DailyBoard::Finish so that the best score and the reward line are read with this
    // win counted.
    Show(&result);
    if (m_Window) m_Window->SetActive(true);
}

// Leaves the window closed, and does no harm when no board is being played. The next Play starts
// again from 0 chains.
void DailyBoardPanel::Abandon() {
    m_playDay.reset();
    if (m_ChainCounter) m_ChainCounter->SetActive(false);
}
