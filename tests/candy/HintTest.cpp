// The hint: the largest same-coloured group, traced by the hand until the first real chain.
#include <gtest/gtest.h>

#include "tests/candy/PuzzleFixture.h"

using Dazzlet::Dot;

namespace {
constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, O = DotType::ORANGE,
                  K = DotType::PINK, U = DotType::PURPLE, P = DotType::PIGGY;

int Called() {
    int n = 0;
    for (const LogLine& line : Log::Captured()) n += line.text == "Called";
    return n;
}

std::vector<vec3> Positions(PuzzleFixture& f, const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
    std::vector<vec3> out;
    for (auto [c, r] : cells) out.push_back(f.At(c, r)->transform()->position());
    return out;
}
}  // namespace

TEST(HintTest, SearchFindsTheLargestGroupInColumnThenRowOrder) {
    struct Case {
        const char* name;
        int across, up;
        std::vector<DotType> kinds;  // bottom row first
        std::vector<std::pair<uint8_t, uint8_t>> traced;
    };
    const Case cases[] = {
        // One blue between two blues that do not touch each other.
        {"three", 3, 3, {B, G, B, R, B, O, O, U, R}, {{0, 0}, {1, 1}, {2, 0}}},
        {"corner", 2, 2, {R, G, K, R}, {{0, 0}, {1, 1}}},
        {"first of equals", 5, 1, {G, G, R, B, B}, {{0, 0}, {1, 0}}},
        {"none touching", 3, 1, {R, G, R}, {}},
        {"piggies are no group", 3, 1, {P, P, R}, {}},
    };
    for (const Case& c : cases) {
        PuzzleFixture f;
        f.Lay(f.Layout(c.across, c.up, c.kinds));
        EXPECT_EQ(f.grid->GetBiggestAdjacentDotsPos(), Positions(f, c.traced)) << c.name;
    }
}

TEST(HintTest, HandLoopsOverTheGroupUntilASelectionStarts) {
    PuzzleFixture f;
    f.grid->InitLevel(f.Layout(3, 3, {B, G, B, R, B, O, O, U, R}));
    f.w.Step(1.1f);
    EXPECT_EQ(Called(), 0);
    f.w.Step(0.15f);
    ASSERT_EQ(Called(), 1);
    const std::vector<vec3> traced = Positions(f, {{0, 0}, {1, 1}, {2, 0}});
    Transform* hand = f.manager->TutHand->transform()->parent();
    EXPECT_EQ(hand->position(), traced[0]);

    f.w.Step(2.15f);  // faded in, along the path
    EXPECT_NEAR(glm::distance(hand->position(), traced[2]), 0, 1e-3);
    f.w.Step(0.1f);
    EXPECT_EQ(Called(), 2);

    // A press stops it at its next turn.
    f.At(0, 1)->GetComponent<Dazzlet::DotTouchIO>()->OnPointerPress(f.e);
    EXPECT_TRUE(f.manager->stopTutorial);
    f.w.Step(3);
    EXPECT_EQ(Called(), 2);
}

TEST(HintTest, ShortReleaseRestartsTheHintAndARealChainEndsItForTheBoard) {
    PuzzleFixture f;
    f.Lay(f.Layout(3, 3, {B, G, B, R, B, O, O, U, R}));
    f.w.Step(0.5f);
    Log::ClearCaptured();

    f.Drag({f.At(0, 1)});  // a single candy
    EXPECT_FALSE(f.manager->stopTutorial);
    f.Lift();
    f.w.Step(0.9f);
    EXPECT_EQ(Called(), 0);
    f.w.Step(0.1f);
    EXPECT_EQ(Called(), 1);

    f.Drag({f.At(0, 0), f.At(1, 1)});
    EXPECT_TRUE(f.grid->NoMoreTut);
    Log::ClearCaptured();
    f.w.Step(6);
    EXPECT_EQ(Called(), 0);

    f.Drag({f.At(2, 2)});  // short again, but the board is done with hints
    f.w.Step(3);
    EXPECT_EQ(Called(), 0);
}
