#pragma once
// The goal's progress on the merge board, beside the goal picture: a bar that fills as the merges
// still needed for the goal get fewer. Those are counted from the board as it stands, so a merge
// that brings the goal nearer moves the bar and one that does not leaves it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpriteRenderer;

namespace MergeEditor {
class MergeLevelData;
}

namespace MergeGame {

struct GridData;
class MergeGrid;

class MergeGoalProgress : public Component {
public:
    Ref<MergeGrid> Grid;
    Ref<SpriteRenderer> Fill;  // sliced; grows rightwards from `Left`
    float Left = -1.2f;        // the bar's left end, in the parent's units
    float Width = 2.4f;        // the fill's width at the goal
    float Height = 0.3f;

    // The fewest merges that still make a piece of `goalTier` from the pieces of `tiers` (places
    // in the merge order) below it and from the box's pieces of `boxTier` where those fall short.
    static int MergesLeft(std::vector<int> tiers, int goalTier, int boxTier);

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // Starts the bar anew for a board being laid out: what it needs then is the bar's empty end.
    void Restart();
    // 0 when the puzzle opened, 1 when the goal is made.
    float Progress() const { return m_progress; }

private:
    int m_start = -1;  // merges needed when the puzzle opened
    float m_progress = -1;
    void Draw(float progress);
    void OnLaidOut(const MergeEditor::MergeLevelData&) { Restart(); }
    void OnResumed(const GridData&) { Restart(); }
};

}  // namespace MergeGame
