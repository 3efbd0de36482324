// The chain rules both boards share, played with each board's rules on one small board of plain
// pieces: where the boards agree the chains come out the same, where they differ as each intends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GridCoordinates.h"
#include "board/PieceChain.h"
#include "candy/ConnectionSystem.h"
#include "merge/ConnectionSystem.h"

namespace {

// A bare piece for the chain tests. It has no scene object behind it, only the kind and cell that
// the chain rules read.
struct TestPiece : Object {
    int kind = 0;  // 0 may not start a chain
    GridCoordinates coordinates;
    // Only marks the piece as destroyed. The memory stays with the board map in Play, so a pointer
    // or Ref to it can still be checked afterwards.
    void Destroy() { MarkDestroyed(); }
};

// Ties PieceChain to TestPiece while keeping a real board's own rules object, so a change to
// either board's rules shows up in these tests. Each rules object yields a separate PieceChain
// type.
template <const ChainRules& Rules>
struct TestBoard {
    using Piece = TestPiece;
    using Kind = int;
    static constexpr ChainRules rules = Rules;
    static int KindOf(const TestPiece& p) { return p.kind; }
    static bool CanStart(const TestPiece& p) { return p.kind != 0; }
};
using CandyRules = TestBoard<Dazzlet::CandyChain::rules>;
using MergeRules = TestBoard<MergeGame::MergeChain::rules>;

// Drawn top row first, kind 1 = A, 2 = B, 0 = none:
//   A A B B
//   A A B 0
//   A B A A
constexpr int kKinds[3][4] = {{1, 2, 1, 1}, {1, 1, 2, 0}, {1, 1, 2, 2}};  // [row][column]

// What happens to the piece at a cell: Enter offers it to the chain, Leave tells the chain it was
// left, and Gone destroys it without telling the chain.
enum class Act { Enter, Leave, Gone };
struct Gesture {
    Act act;
    int column, row;
};
// Takes column before row, with row 0 at the bottom, while kKinds is indexed row first. In(3, 1)
// therefore reads kKinds[1][3], the one piece of kind 0.
Gesture In(int c, int r) {
    return {Act::Enter, c, r};
}
Gesture Out(int c, int r) {
    return {Act::Leave, c, r};
}
using Cells = std::vector<std::pair<int, int>>;

struct Outcome {
    Cells chain;
    bool closed = false;
    int connected = 0;  // DotConnected raised
};

// Plays the gestures in order on a fresh 4 by 3 board and returns what the chain holds at the end,
// so no case sees pieces from another.
template <class Rig>
Outcome Play(const std::vector<Gesture>& gestures, bool mayClose) {
    // Declared before the chain so that the pieces outlive it, since locals are destroyed in
    // reverse order.
    std::map<std::pair<int, int>, std::unique_ptr<TestPiece>> board;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto p = std::make_unique<TestPiece>();
            p->kind = kKinds[r][c];
            p->coordinates = GridCoordinates(static_cast<uint8_t>(c), static_cast<uint8_t>(r));
            board[{c, r}] = std::move(p);
        }
    }
    PieceChain<Rig> chain;
    Outcome out;
    // DotConnected is static, shared by all chains of the same Rig, so the count is right only
    // while no other chain of that Rig is in use.
    auto token = PieceChain<Rig>::DotConnected.Subscribe([&out](TestPiece*) { ++out.connected; });
    for (const Gesture& g : gestures) {
        // A cell outside the board makes at() throw, so a mistyped gesture fails the test instead
        // of being skipped.
        TestPiece* piece = board.at({g.column, g.row}).get();
        if (g.act == Act::Enter) chain.Offer(piece, mayClose);
        if (g.act == Act::Leave) chain.Leave(piece);
        if (g.act == Act::Gone) piece->Destroy();
    }
    // The handler holds a reference to the local out. Left subscribed, it would write to a dead
    // object during the next Play with this Rig.
    PieceChain<Rig>::DotConnected.Unsubscribe(token);
    for (const Ref<TestPiece>& p : chain.activeConnections) {
        // A Ref to a destroyed piece tests false, so lost pieces are left out of the result. A
        // closed candy chain lists its first piece twice, at the front and at the back.
        if (p) out.chain.emplace_back(p->coordinates.column, p->coordinates.row);
    }
    out.closed = chain.isSquare;
    return out;
}

// One row of the table: a single list of gestures with the chain expected from each board, in
// joining order. Only candy has an expected closed flag, because a merge chain must stay open in
// every case.
struct Case {
    std::string what;
    std::vector<Gesture> gestures;
    bool mayClose;
    Cells candy, merge;
    bool candyClosed = false;
};

TEST(PieceChainTest, BothBoardsAgreeWhereTheirRulesAreCommonAndDifferAsIntended) {
    const Gesture lost{Act::Gone, 0, 0};
    // The loop of four shows the difference best. Candy grows through (0,1), (0,2), (1,2), (1,1),
    // and the second (0,1) is added as a fifth entry that closes it. Merge keeps the first piece
    // and swaps its target each time, so it ends as (0,1), (1,1), and the repeated first changes
    // nothing.
    const std::vector<Case> cases = {
        {"a piece that may not start one starts no chain", {In(3, 1), In(2, 0)}, true, {{2, 0}}, {{2, 0}}},
        {"a touching piece of the kind joins",
         {In(0, 0), In(0, 1)},
         true,
         {{0, 0}, {0, 1}},
         {{0, 0}, {0, 1}}},
        {"a touching piece of another kind does not", {In(0, 0), In(1, 0)}, true, {{0, 0}}, {{0, 0}}},
        {"a far piece of the kind joins only a merge",
         {In(0, 0), In(2, 0)},
         true,
         {{0, 0}},
         {{0, 0}, {2, 0}}},
        {"a third piece grows a candy chain, replaces the merge target",
         {In(0, 0), In(0, 1), In(1, 1)},
         true,
         {{0, 0}, {0, 1}, {1, 1}},
         {{0, 0}, {1, 1}}},
        {"the previous piece again takes the last off a candy chain",
         {In(0, 0), In(0, 1), In(1, 1), In(0, 1)},
         true,
         {{0, 0}, {0, 1}},
         {{0, 0}, {0, 1}}},
        {"back onto the first: a step back for candy, a repeat for merge",
         {In(0, 0), In(0, 1), In(0, 0)},
         true,
         {{0, 0}},
         {{0, 0}, {0, 1}}},
        {"leaving the target takes it off only a merge chain",
         {In(0, 0), In(0, 1), Out(0, 1)},
         true,
         {{0, 0}, {0, 1}},
         {{0, 0}}},
        {"leaving the first piece changes nothing",
         {In(0, 0), In(0, 1), Out(0, 0)},
         true,
         {{0, 0}, {0, 1}},
         {{0, 0}, {0, 1}}},
        {"a loop of four closes a candy chain onto its first",
         {In(0, 1), In(0, 2), In(1, 2), In(1, 1), In(0, 1)},
         true,
         {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {0, 1}},
         {{0, 1}, {1, 1}},
         true},
        {"nor where the layout forbids it",
         {In(0, 1), In(0, 2), In(1, 2), In(1, 1), In(0, 1)},
         false,
         {{0, 1}, {0, 2}, {1, 2}, {1, 1}},
         {{0, 1}, {1, 1}}},
        {"nor round three",
         {In(0, 1), In(0, 2), In(1, 2), In(0, 1)},
         true,
         {{0, 1}, {0, 2}, {1, 2}},
         {{0, 1}, {1, 2}}},
        {"a closed chain takes nothing more; a step back opens it",
         {In(0, 1), In(0, 2), In(1, 2), In(1, 1), In(0, 1), In(0, 0), In(1, 1)},
         true,
         {{0, 1}, {0, 2}, {1, 2}, {1, 1}},
         {{0, 1}, {1, 1}}},
        {"a chain whose first piece is gone grows no more", {In(0, 0), lost, In(0, 1)}, true, {}, {}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure below, which would otherwise not tell which
        // row broke.
        SCOPED_TRACE(c.what);
        const Outcome candy = Play<CandyRules>(c.gestures, c.mayClose);
        const Outcome merge = Play<MergeRules>(c.gestures, c.mayClose);
        EXPECT_EQ(candy.chain, c.candy);
        EXPECT_EQ(merge.chain, c.merge);
        EXPECT_EQ(candy.closed, c.candyClosed);
        EXPECT_FALSE(merge.closed);
    }
}

TEST(PieceChainTest, EveryPieceThatJoinsIsAnnouncedAndNothingElse) {
    // Candy: four and the closing first again. Merge: the first and five targets, not the repeat.
    const std::vector<Gesture> loop = {In(0, 1), In(0, 2), In(1, 2), In(1, 1), In(0, 1), In(3, 0), In(0, 0)};
    EXPECT_EQ(Play<CandyRules>(loop, true).connected, 5);
    EXPECT_EQ(Play<MergeRules>(loop, true).connected, 6);
    // The piece of kind 0 cannot start and raises nothing, (1,0) starts the chain and raises one,
    // and leaving it raises nothing more.
    EXPECT_EQ(Play<CandyRules>({In(3, 1), In(1, 0), Out(1, 0)}, true).connected, 1);
}

}  // namespace
