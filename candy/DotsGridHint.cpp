// The hint's search: the largest group of same-coloured candies within two steps of a seed.
#include <algorithm>

#include "candy/DotsGrid.h"
#include "candy/MatchGameManager.h"

namespace Dazzlet {

namespace {
bool IsCandy(DotType kind) {
    return kind != DotType::EMPTY && kind != DotType::BREAKABLE && kind != DotType::PIGGY &&
           kind != DotType::STONE;
}
}  // namespace

void DotsGrid::initTutorial() {
    if (MatchGameManager* manager = MatchGameManager::Instance.Get())
        manager->ShowTutorial(GetBiggestAdjacentDotsPos());
}

// Scans the whole board instead of looking cells up by coordinates, so one call costs a full pass
// over dots. Empty slots are skipped, and a null argument gives an empty list.
std::vector<Dot*> DotsGrid::GetAllValidNeighbours(const Dot* dot) const {
    std::vector<Dot*> out;
    if (!dot) return out;
    for (const Ref<Dot>& p : dots) {
        if (p && p->dotType() == dot->dotType() && dot->IsValidNeighbor(p.Get(), false, true))
            out.push_back(p.Get());
    }
    return out;
}

// Tries each candy as a seed and widens its group by exactly one more round: the loop walks group
// while additions go to grown, so second-round finds are not expanded. In a line of five where
// each touches just the next, the middle seed finds all five and an end seed three.
std::vector<vec3> DotsGrid::GetBiggestAdjacentDotsPos() const {
    std::vector<Dot*> best;
    for (const Ref<Dot>& ref : dots) {
        Dot* seed = ref.Get();
        if (!seed || !IsCandy(seed->dotType())) continue;
        std::vector<Dot*> group = GetAllValidNeighbours(seed);
        if (group.empty()) continue;
        group.push_back(seed);
        std::vector<Dot*> grown = group;
        for (Dot* member : group) {
            for (Dot* q : GetAllValidNeighbours(member)) {
                if (std::find(grown.begin(), grown.end(), q) == grown.end()) grown.push_back(q);
            }
        }
        // The strict comparison keeps the earliest seed on a tie.
        if (grown.size() > best.size()) best = std::move(grown);
    }
    // Row first, then column: the second sort is stable, so equal columns keep their row order.
    // Cells (2,0), (1,3), (1,1) as (column,row) end as (1,1), (1,3), (2,0).
    std::stable_sort(best.begin(), best.end(),
                     [](const Dot* a, const Dot* b) { return a->coordinates.row < b->coordinates.row; });
    std::stable_sort(best.begin(), best.end(), [](const Dot* a, const Dot* b) {
        return a->coordinates.column < b->coordinates.column;
    });
    std::vector<vec3> positions;
    positions.reserve(best.size());
    for (const Dot* d : best) positions.push_back(d->transform()->position());
    return positions;
}

}  // namespace Dazzlet
