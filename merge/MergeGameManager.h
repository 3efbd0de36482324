#pragma once
// Runs one merge puzzle from the day loop's request to the win: the goal panel, the board sliding
// in, laying out the first authored level or the board saved after the last merge, saving after
// every merge, the goal test and the unlocked-item panel. Also owns the tier list, the tier the
// box spawns, the pointing-hand hints and the input gate of the merge puzzle.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ContentEnums.h"
#include "core/PuzzleSession.h"
#include "core/SaveKeys.h"
#include "merge/GridData.h"
#include "merge/MergeLevelData.h"
#include "merge/MergeTheme.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Camera;
class ObjectivePanel;
class ParticleSystem;
class Sprite;
class SpriteRenderer;

namespace MergeGame {

class MergeItem;

struct RequiredMergeItem {
    ::MergeType type = ::MergeType::EMPTY;
    std::shared_ptr<Sprite> sprite;
};

class MergeGameManager : public Component, public PuzzleSession {
public:
    static inline Ref<MergeGameManager> Instance;
    static constexpr const char* GRID_INIT_BOOL = SaveKeys::GRID_INIT_BOOL;
    static constexpr const char* GRID_DATA = SaveKeys::GRID_DATA;
    static constexpr const char* GOAL_MADE = SaveKeys::MERGE_GOAL_MADE;

    std::vector<std::shared_ptr<MergeEditor::MergeLevelData>> AllLevels;  // only [0] is played
    Ref<Camera> RenderCam;  // shows the board; the dragged image follows the pointer through it
    std::shared_ptr<MergeTheme> selectedTheme = MergeTheme::defaultTheme;
    bool seizeInput = false;
    Ref<GameObject> m_PuzzleBoard;
    Ref<GameObject> InCameraPosition;                      // its world y is the board's shown height
    Ref<GameObject> OutOfCameraPosition;                   // and this one's the hidden height
    std::vector<std::shared_ptr<Sprite>> ParticleSprites;  // [0]: stone fragments
    Ref<ObjectivePanel> objectivepanel;
    Ref<ParticleSystem> Confetti;
    Ref<SpriteRenderer> CurrentMergeItemIndicator;  // the floating image of the dragged piece
    Ref<SpriteRenderer> CurrentTargetItem;          // the required kind, shown on the board
    std::vector<::MergeType> AllTypesInSequence;    // two of entry k merge into entry k + 1
    Ref<SpriteRenderer> TutHand;                    // its parent is what moves and scales
    RequiredMergeItem CurrentRequiredItem;
    bool wasGridInitialized = false;
    std::optional<GridData> Grid_data;  // the board as saved after the last merge
    int CurrentLevel = 0;               // index of the tier the box spawns; +2 per goal reached
    bool stopTutorial = false;

    Event<const MergeEditor::MergeLevelData&> OnMatchGridInitialised;
    Event<const GridData&> OnMatchGridResumed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts a puzzle whose goal is to merge two pieces into `type`.
    void Init(::MergeType type);
    void InitialiseGrid(int currentLevel = 0);
    void OnItemMerged(::MergeType mergedType, const std::vector<Ref<MergeItem>>& griddata);
    // The tier the box spawns; clamps CurrentLevel to the last tier.
    ::MergeType GetMinimumType();
    // The break picture of a kind: the stone's fragments, none for every other kind.
    std::shared_ptr<Sprite> GetSpriteOfType(::MergeType type) const;
    std::vector<::MergeType>& GetMergeTypeByAscendingOrder() { return AllTypesInSequence; }
    const RequiredMergeItem& GetCurrentRequiredItem() const { return CurrentRequiredItem; }
    void Seize_Input() { seizeInput = true; }
    void Restore_Input() { seizeInput = false; }
    void ShowPuzzleBoard(bool show, std::function<void()> action = {}, float durationTime = 0);
    // The drag hint: the hand slides along `pos` until a pass begins with stopTutorial set.
    void ShowTutorial(std::vector<vec3> pos);
    // Stops the hint and hides the hand at once (a drag began, the puzzle was won or left).
    void HideHint();
    // The tap hint: the hand pulses on `pos` until a pass begins with stopTutorial set.
    void ShowTapTut(vec3 pos);
    void OnTargetComplete();

    // The player leaves the open puzzle unwon: the board goes away as saved after its last merge
    // and comes back so next time. False (nothing done) once the win is under way.
    bool CanLeave() const override { return !m_left && !m_won && !IsInvoking("OnTargetComplete"); }
    // The goal sequence has run for this puzzle.
    bool IsWon() const override { return m_won; }
    bool Leave() override;
    void StartPuzzle(const PuzzleGoal& goal) override { Init(goal.merge); }
    // The pending-win mark ends with the unlock.
    void StoreWin() override;

    // The editor button: lays out the first level (or the saved board) and slides it in.
    void InitialiseFirstGrid() { InitialiseGrid(0); }

private:
    Transform* HandMover() const;
    void StoreGrid() const;
    int m_session = 0;  // a goal banner of a puzzle that was left does not bring its board in
    bool m_left = false;
    bool m_won = false;
};

}  // namespace MergeGame
