#pragma once
// The board of the day's panel: opened by its button on the main menu, it shows the date's board
// (its goal), its reward (or that it is taken) and the best score so far, and plays it (OnPlay,
// which the day loop answers). While the board is played it shows the chain counter; after a win
// it stores the score (DailyBoard::Finish) and opens again with how it went. Without a clock the
// game believes there is no board, and the panel says so.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/DailyBoard.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class DailyBoardList;
struct DailyBoardEntry;
class Image;
class Label;
namespace Match3Editor {
class M3LevelData;
}

class DailyBoardPanel : public Component {
public:
    static inline Ref<DailyBoardPanel> Instance;

    Ref<Button> m_OpenButton;
    Ref<GameObject> m_Window;
    Ref<Button> m_CloseButton;
    Ref<Button> m_PlayButton;
    Ref<Label> m_PlayLabel;  // PLAY, or PLAY AGAIN once today has a best
    Ref<Label> m_DateLabel;
    Ref<Image> m_GoalIcon;
    Ref<Label> m_GoalLabel;
    Ref<Label> m_RewardLabel;
    Ref<Label> m_BestLabel;
    Ref<Label> m_MessageLabel;
    Ref<GameObject> m_ChainCounter;  // shown while the board is played
    Ref<Label> m_ChainLabel;
    std::shared_ptr<DailyBoardList> Boards;
    int Reward = 30;  // coins, the first win of each date

    // Raised by Play with the board's layout and goal; the day loop opens the candy puzzle on it.
    Event<std::shared_ptr<Match3Editor::M3LevelData>, const DailyBoardEntry&> OnPlay;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void Play();
    // The board was won in `chains`: stores it for the date it was started on and opens the panel
    // with the result.
    void Finish(int chains);
    // The board was left unwon: nothing is stored.
    void Abandon();
    bool Playing() const { return m_playDay.has_value(); }

    // Today's entry and its date; none without a believed clock or a list.
    const DailyBoardEntry* Today(int64_t* day = nullptr) const;

private:
    void Show(const DailyBoard::Result* result);
    void ShowChains(int chains);
    std::optional<int64_t> m_playDay;  // the date of the board being played
};
