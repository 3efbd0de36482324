// Dragging a chain over the board: what starts, extends and shortens it, its sounds and haptics,
// the per-frame reset, the input lock, the chain line and the touch ring.
#include <gtest/gtest.h>

#include "candy/ConnectorLines.h"
#include "candy/DotTouchAnimation.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/candy/CandyBoardFixture.h"

using Dazzlet::ConnectionSystem;
using Dazzlet::Dot;
using Dazzlet::DotTouchIO;
using Dazzlet::GridCoordinates;

namespace {
constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, S = DotType::STONE,
                  X = DotType::BREAKABLE, P = DotType::PIGGY;

// Drawn top row first:
//   R B R S
//   B R G X
//   R G B P
struct ChainFixture : CandyBoardFixture {
    ConnectionSystem* chain = nullptr;
    int started = 0, ended = 0;
    PointerEventData e;

    // Lays the board, counts selection events, then lets the pieces land so that each test starts
    // from a board at rest.
    ChainFixture() {
        chain = grid->gameObject()->AddComponent<ConnectionSystem>();
        // The list runs bottom row first, the reverse of the drawing: the first four kinds are the
        // drawing's last line, and (3, 2) is the stone at index 11.
        grid->InitLevel(Layout(4, 3, {R, G, B, P, B, R, G, X, R, B, R, S}));
        // The handlers keep this fixture's address in static events until the next board clears
        // them, so the fixture must not be copied or moved.
        DotTouchIO::SelectionStarted.Subscribe([this](Dot*) { ++started; });
        DotTouchIO::SelectionEnded.Subscribe([this] { ++ended; });
        w.Step(1);  // everything started and landed
        // Clearing after the landing lets tests index plays and impacts from zero.
        sound.Clear();
        haptics.Clear();
    }
    // Looks the piece up by its current coordinates on each call, so keep the pointer to follow
    // one that moves.
    Dot* At(uint8_t c, uint8_t r) { return grid->GetDotAtCoordinate(GridCoordinates(c, r)); }
    DotTouchIO* Io(uint8_t c, uint8_t r) { return At(c, r)->GetComponent<DotTouchIO>(); }
    // These three call the piece's handlers directly and bypass PointerInput, so they do not
    // change the button state that Lift feeds.
    void Press(uint8_t c, uint8_t r) { Io(c, r)->OnPointerPress(e); }
    void Enter(uint8_t c, uint8_t r) { Io(c, r)->OnPointerEnter(e); }
    void Release(uint8_t c, uint8_t r) { Io(c, r)->OnPointerRelease(e); }
    // A snapshot in joining order. It does not follow later changes to the chain.
    std::vector<Dot*> Chain() {
        std::vector<Dot*> out;
        for (auto& d : chain->activeConnections) out.push_back(d.Get());
        return out;
    }
    // The primary button goes down and up again over empty screen.
    void Lift() {
        // Press never reaches PointerInput, so a down has to be fed before the up can count as a
        // release. The step after each feed gives both their own frame.
        PointerInput::FeedDown(PointerInput::kMouse, vec2(5, 5));
        w.Step();
        PointerInput::FeedUp(PointerInput::kMouse, vec2(5, 5));
        w.Step();
    }
};
}  // namespace

TEST(ChainTest, DiagonalSameColourJoinsWithRisingNoteRingNoteAndHaptic) {
    ChainFixture f;
    f.Press(0, 0);
    f.Enter(1, 1);
    EXPECT_EQ(f.started, 1);
    ASSERT_EQ(f.Chain(), (std::vector<Dot*>{f.At(0, 0), f.At(1, 1)}));
    EXPECT_EQ(f.chain->currentType, DotType::RED);
    // The start pitch is only known to lie in a range, so the notes below are compared with the
    // recorded value.
    EXPECT_GE(f.chain->startPitch, 0.9f);
    EXPECT_LE(f.chain->startPitch, 1.4f);
    EXPECT_FALSE(f.chain->isSquare);

    // Each candy: the chain note at volume 0.2 and the ring note at 0.5, pitch 0.3.
    std::vector<std::pair<float, float>> notes;
    // Each candy plays its ring note first, then its chain note: with two candies, indices 0 and 2
    // are ring notes, 1 and 3 chain notes.
    for (const auto& p : f.sound.plays()) notes.emplace_back(p.volume, p.pitch);
    const float base = f.chain->startPitch;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_FLOAT_EQ(notes[0].first, 0.5f);
    EXPECT_FLOAT_EQ(notes[0].second, 0.3f);
    EXPECT_FLOAT_EQ(notes[1].first, 0.2f);
    // The pitch rises by 1/15 per candy, the first included: from a start of 1.2 the notes are
    // about 1.267 and 1.333.
    EXPECT_FLOAT_EQ(notes[1].second, base + 1.0f / 15);
    EXPECT_FLOAT_EQ(notes[3].second, base + 2.0f / 15);
    // Only the first impact is checked, because the throttle may hold back one that follows at
    // once.
    ASSERT_FALSE(f.haptics.impacts().empty());
    EXPECT_EQ(f.haptics.impacts()[0].impact, HapticImpact::Medium);
    EXPECT_TRUE(f.At(1, 1)->GetChildComponent()->outLine->activeSelf());

    // The release goes to the pressed candy, not to the last one joined, and still ends the
    // selection.
    f.Release(0, 0);
    EXPECT_EQ(f.ended, 1);
    EXPECT_FALSE(DotTouchIO::hasSelection);
}

TEST(ChainTest, SteppingBackOntoThePreviousCandyTakesTheLastOff) {
    ChainFixture f;
    f.Press(0, 0);
    f.Enter(1, 1);
    // Without this wait the light impact of the step back could be swallowed, since the joins have
    // just fired theirs.
    f.w.Step(0.2f);  // past the haptics throttle
    f.haptics.Clear();
    f.Enter(0, 0);
    EXPECT_EQ(f.Chain(), (std::vector<Dot*>{f.At(0, 0)}));
    EXPECT_FALSE(f.At(1, 1)->GetChildComponent()->outLine->activeSelf());
    ASSERT_EQ(f.haptics.impacts().size(), 1u);
    EXPECT_EQ(f.haptics.impacts()[0].impact, HapticImpact::Light);
    f.Enter(0, 0);  // back onto the only candy: nothing to take off
    EXPECT_EQ(f.Chain().size(), 1u);
}

TEST(ChainTest, OtherColoursFarCellsAndRepeatsLeaveTheChainAsItIs) {
    ChainFixture f;
    f.Press(0, 0);
    f.Enter(1, 0);  // green
    // The colour matches, but a row distance of 2 is out of reach.
    f.Enter(0, 2);  // red, two rows up
    EXPECT_EQ(f.Chain().size(), 1u);
    f.Enter(1, 1);
    // Reach is measured from the end of the chain: (2, 2) is two cells from the start but only one
    // from (1, 1).
    f.Enter(2, 2);  // diagonal from the last one
    ASSERT_EQ(f.Chain(), (std::vector<Dot*>{f.At(0, 0), f.At(1, 1), f.At(2, 2)}));
    // In a chain of three only the second candy undoes the last, so entering the first changes
    // nothing.
    f.Enter(0, 0);  // in the chain, not the one before the last
    EXPECT_EQ(f.Chain().size(), 3u);
    f.Enter(1, 1);  // the one before the last: backtrack
    EXPECT_EQ(f.Chain().size(), 2u);
}

TEST(ChainTest, PressOnAnObstacleStartsASelectionButNoChain) {
    // In this order: the stone, the breakable and the piggy of column 3. Each gets a fresh board.
    for (GridCoordinates obstacle : {GridCoordinates(3, 2), GridCoordinates(3, 1), GridCoordinates(3, 0)}) {
        ChainFixture f;
        f.Press(obstacle.column, obstacle.row);
        EXPECT_EQ(f.started, 1);
        EXPECT_TRUE(DotTouchIO::hasSelection);
        EXPECT_TRUE(f.Chain().empty());
        // (2, 1) touches all three obstacles. The chain takes its type from this green candy, not
        // from the pressed piece.
        f.Enter(2, 1);  // the first candy of the drag starts the chain
        EXPECT_EQ(f.Chain(), (std::vector<Dot*>{f.At(2, 1)}));
        EXPECT_EQ(f.chain->currentType, DotType::GREEN);
    }
}

TEST(ChainTest, ChainOfOneIsResetWhenThePointerLifts) {
    ChainFixture f;
    f.Press(0, 0);
    f.Release(0, 0);
    // Ending the selection does not empty the chain. That happens only once the tracker sees the
    // button go up, which Lift provides.
    EXPECT_EQ(f.Chain().size(), 1u);  // nobody consumed it
    f.Lift();
    EXPECT_TRUE(f.Chain().empty());
    EXPECT_FALSE(f.At(0, 0)->GetChildComponent()->outLine->activeSelf());
}

TEST(ChainTest, SeizedInputIgnoresPressAndReleaseButNotTheNextEntries) {
    ChainFixture f;
    f.manager->seizeInput = true;
    f.Press(0, 0);
    EXPECT_FALSE(DotTouchIO::hasSelection);
    f.manager->seizeInput = false;
    f.Press(0, 0);
    f.manager->seizeInput = true;
    // The locked release is dropped, so the selection outlives it. The lift below still empties
    // the chain, because that reset does not depend on the lock.
    f.Release(0, 0);
    EXPECT_TRUE(DotTouchIO::hasSelection);
    EXPECT_EQ(f.ended, 0);
    f.Lift();
    EXPECT_TRUE(f.Chain().empty());

    f.manager->seizeInput = false;
    f.Enter(1, 1);  // the old selection still runs: the entry counts, the press starts nothing
    // A press during a running selection raises no second start, so the count stays at 1 from the
    // earlier press.
    f.Press(1, 1);
    EXPECT_EQ(f.started, 1);
    EXPECT_EQ(f.Chain(), (std::vector<Dot*>{f.At(1, 1)}));
    f.Release(1, 1);
    EXPECT_EQ(f.ended, 1);
}

TEST(ChainTest, WithoutAChainTrackerAPressIsIgnored) {
    ChainFixture f;
    // This drops the tracker's subscription while the start counter keeps its own, so a count of 0
    // shows that the press was refused before any event.
    DotTouchIO::DotSelected.Clear();
    f.Press(0, 0);
    EXPECT_FALSE(DotTouchIO::hasSelection);
    EXPECT_EQ(f.started, 0);
}

TEST(ChainTest, LinesLinkTheChainAndReachThePointer) {
    ChainFixture f;
    GameObject* camObject = GameObject::New("RenderCam");
    // With the camera centred on x and y 0, the middle of the screen maps to the board's origin,
    // which gives the pointer end of the last line a known place.
    camObject->transform()->SetPosition(vec3(0, 0, -10));
    f.manager->RenderCam = camObject->AddComponent<Camera>();
    auto* lines = GameObject::New("Lines")->AddComponent<Dazzlet::ConnectorLines>();
    lines->linePrefab = f.Load<Prefab>("templates/candy/chain_line");
    // The pool is filled during this frame, before any chain exists: five lines wait inactive.
    f.w.Step();
    ASSERT_EQ(lines->pool->countInactive(), 5);

    PointerInput::FeedMove(PointerInput::kMouse, vec2(Screen::width / 2.0f, Screen::height / 2.0f));
    f.Press(0, 0);
    f.Enter(1, 1);
    f.Enter(2, 2);
    f.w.Step();
    // Three candies need two links plus one line from the last candy to the pointer.
    ASSERT_EQ(lines->activeLines.size(), 3u);
    auto near = [](vec3 a, vec3 b) { return glm::length(a - b) < 1e-3f; };
    for (int i = 0; i < 2; ++i) {
        LineRenderer* line = lines->activeLines[i].Get();
        EXPECT_TRUE(near(line->positions[0], f.Chain()[i]->transform()->position())) << i;
        EXPECT_TRUE(near(line->positions[1], f.Chain()[i + 1]->transform()->position())) << i;
        EXPECT_EQ(line->startColor, Color(1, 1, 1, 1));
    }
    LineRenderer* last = lines->activeLines[2].Get();
    EXPECT_TRUE(near(last->positions[0], f.At(2, 2)->transform()->position()));
    EXPECT_TRUE(near(last->positions[1], vec3(0, 0, 0)));  // screen centre on the board's plane

    f.Enter(1, 1);  // backtrack: one segment goes back to the pool, cleared
    // Fetched before the step, because the line at the front of the list is the one handed back.
    // Afterwards index 0 is a different line.
    LineRenderer* first = lines->activeLines[0].Get();
    f.w.Step();
    ASSERT_EQ(lines->activeLines.size(), 2u);
    EXPECT_EQ(first->startColor, Color(0, 0, 0, 0));
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST(ChainTest, RingOfTheJoiningCandySwellsAndFadesThenResets) {
    ChainFixture f;
    auto ring = [&](uint8_t c, uint8_t r) {
        return f.At(c, r)->GetComponentInChildren<Dazzlet::DotTouchAnimation>();
    };
    f.Press(0, 0);
    // 0.25 s falls in the middle of the swell. The later step brings the total to 0.55 s, when the
    // ring is back to full alpha and scale 1.
    f.w.Step(0.25f);
    EXPECT_GT(ring(0, 0)->transform()->localScale().x, 1.2f);
    EXPECT_LT(ring(0, 0)->sprite->color.a, 0.9f);
    // A red candy that has not joined keeps its ring untouched.
    EXPECT_EQ(ring(1, 1)->transform()->localScale(), vec3(1));
    f.w.Step(0.3f);
    EXPECT_EQ(ring(0, 0)->sprite->color.a, 1);
    EXPECT_EQ(ring(0, 0)->transform()->localScale(), vec3(1));
}
