// The board's answer to a released chain: obstacles hit, candies broken or flown to the goal
// counter, then falls, diagonal slides and the refill.
#include <algorithm>

#include "candy/DotTouchIO.h"
#include "candy/DotsGrid.h"
#include "candy/MatchGameManager.h"
#include "candy/UnlockableItem.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Motion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"

namespace Dazzlet {

namespace {
// Used only to decide whether a press dims the board. HitObstaclesNextTo keeps its own narrower
// test, because stone is an obstacle here but takes no hits there.
bool IsObstacle(DotType kind) {
    return kind == DotType::BREAKABLE || kind == DotType::PIGGY || kind == DotType::STONE;
}
}  // namespace

// The hint goes away on any press, even on nothing or on an obstacle; only a press on another kind
// goes on to dim the pieces that differ from it.
void DotsGrid::OnSelectionStart(Dot* dot) {
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) manager->HideHint();
    if (!dot || IsObstacle(dot->dotType())) return;
    for (const Ref<Dot>& p : dots) {
        if (p && p->dotType() != dot->dotType()) p->Disable();
    }
}

// Reads the chain length from the live connections, which ClearSelectedDots empties; called after
// it, every release would count as a failed chain and ask for the hint again.
void DotsGrid::OnSelectionEnd() {
    const size_t chain = connectionSystem ? connectionSystem->activeConnections.size() : 0;
    if (chain < 2) {
        if (MatchGameManager* manager = MatchGameManager::Instance.Get()) manager->stopTutorial = false;
        // A chain of 0 or 1 breaks nothing, so the hint is scheduled again, but only until the
        // first real chain sets NoMoreTut.
        if (!NoMoreTut) Invoke("initTutorial", 1);
    } else {
        NoMoreTut = true;
    }
    for (const Ref<Dot>& p : dots) {
        if (p) p->Enable();
    }
}

// Breaks the released chain, hitting the obstacles beside each piece before the piece itself goes.
// The refill is not run by the ordinary branch: its last piece schedules ReAlignAll, while a goal
// candy leaves it to FlyToGoal.
void DotsGrid::ClearSelectedDots() {
    if (!connectionSystem || connectionSystem->activeConnections.size() < 2) return;
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    if (manager) manager->Seize_Input();

    std::vector<Ref<Dot>> chain = connectionSystem->activeConnections;
    if (connectionSystem->isSquare) {
        // A closed chain takes every piece of its kind.
        chain.clear();
        // The rebuilt list follows creation order, not the order of the drag, so the flight delays
        // and the choice of the last piece follow it too.
        for (const Ref<Dot>& p : dots) {
            if (p && p->dotType() == connectionSystem->currentType) chain.push_back(p);
        }
    }

    const int n = static_cast<int>(chain.size());
    int goalFlying = 0;
    for (int i = 0; i < n; ++i) {
        Dot* c = chain[static_cast<size_t>(i)].Get();
        if (!c) continue;
        UnlockableItem* goal = manager ? manager->Unlockable.Get() : nullptr;
        // Runs once per chain piece, so an obstacle touching three of them is hit three times,
        // unless an earlier hit already emptied it.
        HitObstaclesNextTo(c);
        const bool last = i == n - 1;
        if (goal && c->dotType() == goal->RequiredCandyType) {
            if (UIDotPrefab) ++goalFlying;  // without a copy it counts at once
            FlyToGoal(c, i, last);
        } else {
            c->DecreaseLife();
            ++EmptyDotCount;
            // The short delay lets this method finish first, so the chain is counted and the board
            // stored with its holes before the refill fills them.
            if (last) Invoke("ReAlignAll", 0.05f);
        }
    }
    connectionSystem->activeConnections.clear();
    if (manager) manager->CountChain();
    // The board as the chain left it goes in with the coins its piggies pay, before any coin lands.
    if (manager) manager->StoreBoard(goalFlying);
}

// Hits each breakable and piggy that counts as a neighbour of one chain piece. Those that end up
// EMPTY are added to EmptyDotCount, so the refill is sized for them as well as for the chain.
void DotsGrid::HitObstaclesNextTo(const Dot* chainDot) {
    for (const Ref<Dot>& ref : dots) {
        Dot* p = ref.Get();
        if (!p || (p->dotType() != DotType::BREAKABLE && p->dotType() != DotType::PIGGY)) continue;
        if (!chainDot->IsValidNeighbor(p, true, false)) continue;
        // The piggy is reported on every hit, not only the last one, and before its life drops, so
        // its position is read while it still stands.
        if (p->dotType() == DotType::PIGGY) {
            if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
                manager->BreakPiggy(p->transform()->position());
            }
        }
        p->DecreaseLife();
        if (p->dotType() != DotType::EMPTY) continue;
        // The obstacle is gone, so the background tile of its cell is switched on; the search
        // stops at the first tile with the same coordinates.
        for (const Ref<Cell>& cell : cells) {
            if (cell && cell->Coordinates == p->coordinates) {
                cell->gameObject()->SetActive(true);
                break;
            }
        }
        ++EmptyDotCount;
    }
}

// Clears the candy at once and sends a copy of its picture to the goal counter. Only the copy made
// for the last piece starts the refill, when it lands, so the board keeps its holes until then.
void DotsGrid::FlyToGoal(Dot* c, int index, bool last) {
    if (DotExtras* extra = c->GetChildComponent()) extra->SetOutline(false);
    std::shared_ptr<Sprite> picture;
    if (DotExtras* extra = c->GetChildComponent(); extra && extra->MainSprite) {
        picture = extra->MainSprite->sprite;
    } else if (GameObject* visual = c->GetChild()) {
        if (auto* image = visual->GetComponent<SpriteRenderer>()) picture = image->sprite;
    }
    // Picture and position are taken before ClearDot, since the copy must show the candy as it
    // was, where it was.
    const vec3 from = c->transform()->position();
    c->ClearDot({}, 0);
    ++EmptyDotCount;

    MatchGameManager* manager = MatchGameManager::Instance.Get();
    UnlockableItem* goal = manager ? manager->Unlockable.Get() : nullptr;
    if (!UIDotPrefab || !goal) {
        // Without a flying copy the candy still counts and the board still refills.
        if (goal) goal->IncreamentAmount();
        if (last) ReAlignAll();
        return;
    }
    GameObject* copy = Instantiate(UIDotPrefab, UIDotParent ? UIDotParent->transform() : nullptr);
    if (!copy) return;
    Transform* t = copy->transform();
    // The copy lives on the interface, whose world is screen pixels: it starts over the cleared cell.
    Camera* camera = manager->RenderCam ? manager->RenderCam.Get() : Camera::main();
    const vec3 onScreen = camera ? camera->WorldToScreenPoint(from) : from;
    t->SetPosition(vec3(onScreen.x, onScreen.y, 0));
    t->SetEulerAngles(vec3(0));
    if (auto* image = copy->GetComponentInChildren<Image>()) image->sprite = picture;

    const vec3 s = t->localScale();
    // The target is read once, now; a counter that moves during the flight is not followed.
    const vec3 target = goal->GetWorldPosition();
    // Copies leave one after another: index 0 at once, index 3 after 0.45. The highest index
    // therefore starts last, which is why its landing can stand for the whole chain.
    const float delay = 0.15f * static_cast<float>(index);
    // The callbacks run long after this method returns, so counter and grid are held as Ref and
    // tested again on landing.
    Ref<UnlockableItem> counter(goal);
    Ref<DotsGrid> grid(this);

    ScaleTo(t, s * 2.0f, 0.2f).SetDelay(delay).OnComplete([t, s] { ScaleTo(t, s * 1.25f, 0.2f); });
    RotateLocalTo(t, vec3(0, 0, 45), 0.3f)
        .SetDelay(delay)
        .OnStart([] {
            if (AudioManager* audio = AudioManager::Instance.Get())
                audio->Play(AudioType::REVEAL, 0.1f, false, 1);
        })
        .OnComplete([t, target, index, last, counter, grid] {
            MoveTo(t, target, Motion::Flight(0.5f))
                .SetEase(Ease::InQuint)
                .OnComplete([t, index, last, counter, grid] {
                    if (counter) counter->IncreamentAmount();
                    ScaleTo(t, vec3(0), 0.5f).OnComplete([t] {
                        // Tweens on the copy are stopped before it is destroyed, so none is left
                        // working on a transform that no longer exists.
                        Tweens::Kill(t);
                        t->gameObject()->SetActive(false);
                        // Spent: a long day of puzzles would otherwise keep every copy.
                        Destroy(t->gameObject());
                    });
                    RotateLocalTo(t, vec3(0), 0.1f);
                    if (AudioManager* audio = AudioManager::Instance.Get()) {
                        // The last argument climbs by 0.1 per candy: 1.0 for index 0, 1.3 for
                        // index 3.
                        audio->Play(AudioType::COLLECT, 0.2f, false, 1 + static_cast<float>(index) / 10);
                    }
                    // The same three steps as ReAlignAll, in the same order; a change to one
                    // belongs in the other.
                    if (last && grid) {
                        grid->RepositionAllDots();
                        if (MatchGameManager* m = MatchGameManager::Instance.Get()) {
                            m->SetSpawnablesByEmptyDotsNumber(grid->EmptyDotCount, 3);
                        }
                        grid->SpawnClearedDots();
                    }
                });
        });
}

// The order matters: pieces settle first, then the spawnable list is chosen from EmptyDotCount,
// then the refill uses it. SpawnClearedDots resets the count and clears the list, so neither can
// be read afterwards.
void DotsGrid::ReAlignAll() {
    RepositionAllDots();
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        manager->SetSpawnablesByEmptyDotsNumber(EmptyDotCount, 3);
    }
    SpawnClearedDots();
}

// Candies and piggies move; breakables and stones stay put and hold up what is above them. Each
// successful Fall takes a piece to a lower row and none ever climbs, so the loop must end.
void DotsGrid::RepositionAllDots() {
    IndexByCell();
    bool moved = true;
    while (moved) {
        moved = false;
        for (size_t i = 0; i < dots.size(); ++i) {
            Dot* d = dots[i].Get();
            if (!d) continue;
            const DotType kind = d->dotType();
            if (kind == DotType::EMPTY || kind == DotType::BREAKABLE || kind == DotType::STONE) continue;
            // Straight down comes first, and a piece that fell may still slide in the same turn.
            // Right is tried only when left failed, so left wins when both are open.
            const bool straight = Fall(d, 0);
            const bool left = Fall(d, -1);
            const bool right = !left && Fall(d, 1);
            moved = moved || straight || left || right;
        }
    }
}

// Rebuilds the cell index that Fall reads. Pieces outside the board get no slot, and if two share
// a cell the earlier in creation order keeps it.
void DotsGrid::IndexByCell() {
    m_byCell.assign(static_cast<size_t>(columns) * rows, nullptr);
    for (const Ref<Dot>& ref : dots) {
        Dot* p = ref.Get();
        if (!p || p->coordinates.column >= columns || p->coordinates.row >= rows) continue;
        Dot*& at = m_byCell[static_cast<size_t>(p->coordinates.row) * columns + p->coordinates.column];
        if (!at) at = p;
    }
}

bool DotsGrid::ChekDotFall(Dot* d, int colDiff, bool isDebugging) {
    if (!d) return false;
    if (isDebugging) return FallLogged(d, colDiff);
    // Coordinates may have changed since the last settle, so the index is rebuilt before this
    // single fall.
    IndexByCell();
    return Fall(d, colDiff);
}

// Needs m_byCell to be current and keeps it so. The piece trades coordinates with an empty one, so
// no cell is lost or held twice.
bool DotsGrid::Fall(Dot* d, int colDiff) {
    const int column = d->coordinates.column + colDiff;
    const int row = d->coordinates.row;
    // A row equal to rows is let through: a piece just above the board may fall into it.
    if (column < 0 || column >= columns || row > rows) return false;
    // The lowest empty cell above the highest piece that stands below, in the target column.
    Dot* best = nullptr;
    // Scans down from the row below the piece. With a candy at row 0, empties at 1 and 2 and the
    // piece at row 3, best becomes row 2, then row 1, and row 0 stops the scan. For a slide, the
    // cell directly beside the piece is not looked at.
    for (int r = std::min(row, static_cast<int>(rows)) - 1; r >= 0; --r) {
        Dot* p = m_byCell[static_cast<size_t>(r) * columns + column];
        if (!p || p == d) continue;
        if (p->dotType() != DotType::EMPTY) break;
        best = p;
    }
    if (!best) return false;

    std::swap(d->coordinates, best->coordinates);
    for (Dot* moved : {d, best}) {
        // A piece that came from just above the board leaves its partner with coordinates outside
        // it, which have no slot in the index.
        if (moved->coordinates.column < columns && moved->coordinates.row < rows)
            m_byCell[static_cast<size_t>(moved->coordinates.row) * columns + moved->coordinates.column] =
                moved;
    }
    // The coordinates have already changed; only the picture still travels, so later falls in the
    // same settle work from the final cells.
    d->SetMoveQueue(GetPositionForCoordinates(d->coordinates), 0, {}, 0.15f);
    best->SnapToPosition(GetPositionForCoordinates(best->coordinates));
    return true;
}

// The inspector's fall test: the same answer, saying what it sees on the way.
bool DotsGrid::FallLogged(Dot* d, int colDiff) {
    const int column = d->coordinates.column;
    const int row = d->coordinates.row;
    Dot* best = nullptr;
    // Stays -1 when nothing blocks the column, so every empty candidate below then passes.
    int highestBlocker = -1;
    std::vector<Dot*> candidates;
    for (const Ref<Dot>& ref : dots) {
        Dot* p = ref.Get();
        if (!p || p == d) continue;
        const int pc = p->coordinates.column;
        const int pr = p->coordinates.row;
        if (pc - column != colDiff || pr > row || (colDiff == 0 && pr == row)) continue;
        const bool empty = p->dotType() == DotType::EMPTY;
        if (empty) Log::DebugF("Empty Dot at {} , {}", pc, pr);
        if (pr >= row) continue;
        if (empty) {
            Log::DebugF("Found Empty Dot at {} , {}", pc, pr);
            candidates.push_back(p);
        } else {
            Log::DebugF("Found Blocked Dot at {} , {}", pc, pr);
            highestBlocker = std::max(highestBlocker, pr);
        }
    }
    for (Dot* e : candidates) {
        if (e->coordinates.row < highestBlocker) continue;
        if (!best || e->coordinates.row < best->coordinates.row) best = e;
    }
    if (!best) return false;

    std::swap(d->coordinates, best->coordinates);
    d->SetMoveQueue(GetPositionForCoordinates(d->coordinates), 0, {}, 0.15f);
    best->SnapToPosition(GetPositionForCoordinates(best->coordinates));
    return true;
}

// Alternates spawning and settling: new pieces appear above the others, fall, and the empties they
// trade places with rise to be filled in the next pass. Each pass but the last uses up at least
// one piece's single spawn, so the loop ends.
void DotsGrid::SpawnClearedDots() {
    // A piece spawns once per refill, so a cell that cannot take a new kind cannot hold it forever.
    m_spawned.assign(dots.size(), 0);
    bool any = true;
    while (any) {
        any = false;
        // An empty cell refills once no piece stands on a higher row.
        int top = -1;
        for (const Ref<Dot>& ref : dots) {
            if (Dot* p = ref.Get(); p && p->dotType() != DotType::EMPTY)
                top = std::max<int>(top, p->coordinates.row);
        }
        for (size_t i = 0; i < dots.size(); ++i) {
            Dot* e = dots[i].Get();
            if (!e || e->dotType() != DotType::EMPTY || m_spawned[i]) continue;
            if (top > e->coordinates.row) continue;
            if (e->isLerping) {
                // Cleared in the middle of a fall: drop what it still had to play so the new kind
                // comes now, from the list this refill chose.
                Tweens::Kill(e->transform());
                e->AllPositionstoGotoAct.clear();
                e->isLerping = false;
            }
            // Marked by index in dots, so the mark stays with the piece when settling changes its
            // coordinates.
            m_spawned[i] = 1;
            e->Spawn(GetPositionForCoordinates(e->coordinates), 0, 3, DotType::EMPTY);
            // Raises the limit within the pass. If a spawn at row 5 takes, an empty at row 3 waits
            // until the new candy has fallen. A piece still EMPTY raises nothing.
            if (e->dotType() != DotType::EMPTY) top = std::max<int>(top, e->coordinates.row);
            any = true;
        }
        RepositionAllDots();
    }
    EmptyDotCount = 0;
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        manager->ClearSpawnablesList();
        manager->StoreBoard();  // refilled: a restart finds the same candies
    }
}

void DotsGrid::OnComplete() {
    // Input is held at once, while the pieces are cleared only after the delay.
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) manager->seizeInput = true;
    Invoke("ClearDots", 1);
}

// Performs the fall, not just the test. With no piece set, ChekDotFall returns false and the log
// says False.
void DotsGrid::CheckIndividualDot() {
    const bool found = ChekDotFall(individualDotToCheck.Get(), individualCollumToCheck, true);
    Log::DebugF("Found Dot ? - {}", found ? "True" : "False");
}

}  // namespace Dazzlet
