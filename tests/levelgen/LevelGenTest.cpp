// The generator's proposals keep the rules, land near their target, and are files the level
// painter opens again as they were written, refill seed and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "candy/GridBoard.h"
#include "merge/GridBoard.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"
#include "tools/contentcheck/CandyRules.h"
#include "tools/levelgen/CandyGenerator.h"
#include "tools/levelgen/LayoutWriter.h"
#include "tools/levelgen/MergeGenerator.h"

namespace fs = std::filesystem;

namespace {
// Each layout makes a full round trip: it is proposed from a request, written into a scratch
// content folder, opened by the painter through the world's AssetDatabase and compared with the
// proposal. The candy case also rates the reopened layout again and saves it from the painter,
// while requests that cannot be met must come back with found false. The scratch folder is removed
// with its TempContent, so that object has to outlive whatever still reads from it.
struct TempContent {
    // The random suffix keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("levelgen-" + std::to_string(std::random_device{}()));
    TempContent() { fs::create_directories(dir); }
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test program.
    ~TempContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
}  // namespace

TEST(LevelGenTest, ACandyProposalKeepsTheRulesNearsItsTargetAndOpensInThePainterAsWritten) {
    LevelGen::CandyRequest request;
    request.columns = 7;
    request.rows = 7;
    request.crates = 4;
    request.stones = 2;
    request.piggies = 3;
    request.closedChains = true;
    request.goals = {{"shirt", DotType::GREEN, 14}, {"shorts", DotType::PURPLE, 14}};
    request.target = 12;
    request.runs = 8;
    request.tries = 12;
    const LevelGen::CandyProposal proposal = LevelGen::ProposeCandy(request);
    ASSERT_TRUE(proposal.found);
    ContentCheck::Findings broken;
    ContentCheck::CheckCandyLayout(proposal.layout, "proposal", broken);
    EXPECT_TRUE(broken.empty());
    EXPECT_EQ(proposal.rating.lost, 0);
    // With a target of 12 the median may lie from 9 to 15.
    EXPECT_NEAR(proposal.rating.day.median, request.target, 3);
    // With a seed of 0, the comparisons after reopening and resaving could not tell a kept seed
    // from one left at zero.
    ASSERT_NE(proposal.layout.Seed, 0u);

    TempContent content;
    std::string error;
    ASSERT_TRUE(LevelGen::WriteCandyLayout(proposal.layout, content.dir, "levels/candy/proposal", error))
        << error;
    // Declared after content, so the world is destroyed before the folder is deleted.
    TestWorld w;
    AssetDatabase::Of(w.world()).SetRoots(content.dir, content.dir);
    auto* painter = GameObject::New("Painter")->AddComponent<Match3Editor::GridBoard>();
    // The painter takes the bare name, the writer the full id "levels/candy/proposal"; both must
    // lead to the same file.
    ASSERT_TRUE(painter->Open("proposal", error)) << error;
    auto opened = std::dynamic_pointer_cast<Match3Editor::M3LevelData>(painter->LevelToLoad);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Seed, proposal.layout.Seed);
    EXPECT_TRUE(opened->ClosedChains);
    EXPECT_EQ(opened->Target, request.target);
    // Asserted, not just expected, because the loop indexes both lists by the same i.
    ASSERT_EQ(opened->types.size(), proposal.layout.types.size());
    for (size_t i = 0; i < opened->types.size(); ++i)
        EXPECT_EQ(opened->types[i].myType, proposal.layout.types[i].myType) << i;
    // The seed holds: the file plays as the proposal was rated.
    EXPECT_EQ(ContentCheck::RateDay(*opened, request.goals, request.runs, request.bound).shippedChains,
              proposal.rating.shippedChains);
    // Saved again from the painter, the seed and the rule stay.
    ASSERT_TRUE(painter->Save(true, error)) << error;
    // A separate database has to read the resaved file itself and cannot hand back an object the
    // painter's world already holds.
    AssetDatabase again;
    again.SetRoots(content.dir, content.dir);
    auto resaved = std::dynamic_pointer_cast<Match3Editor::M3LevelData>(
        again.TryLoad(typeid(Match3Editor::M3LevelData), "levels/candy/proposal", error));
    ASSERT_NE(resaved, nullptr) << error;
    EXPECT_EQ(resaved->Seed, proposal.layout.Seed);
    EXPECT_TRUE(resaved->ClosedChains);
    EXPECT_EQ(resaved->Target, request.target);
}

TEST(LevelGenTest, AMergeProposalReachesItsGoalNearTheTargetAndOpensInThePainter) {
    using M = MergeType;
    LevelGen::MergeRequest request;
    // The goal, LAMP, is the last of these eight tiers.
    request.tiers = {M::GLOVES, M::CLEANER,         M::BROOM, M::VACUME,
                     M::BUCKET, M::WASHING_MACHINE, M::CHAIR, M::LAMP};
    request.goal = M::LAMP;
    request.target = 9;
    request.runs = 6;
    const LevelGen::MergeProposal proposal = LevelGen::ProposeMerge(request);
    ASSERT_TRUE(proposal.found);
    // With a target of 9 the median may lie from 7 to 11.
    EXPECT_NEAR(proposal.median, request.target, 2);
    EXPECT_LE(proposal.most, request.bound);

    TempContent content;
    std::string error;
    ASSERT_TRUE(LevelGen::WriteMergeLayout(proposal.layout, content.dir, "levels/merge/proposal", error))
        << error;
    TestWorld w;
    AssetDatabase::Of(w.world()).SetRoots(content.dir, content.dir);
    auto* painter = GameObject::New("Painter")->AddComponent<MergeEditor::GridBoard>();
    ASSERT_TRUE(painter->Open("proposal", error)) << error;
    ASSERT_EQ(painter->ROW, 6);
    // Cells are stored row by row, six to a row: i = 8 is column 2, row 1.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(painter->KindAt(i % 6, i / 6),
                  static_cast<int>(proposal.layout.types[static_cast<size_t>(i)].myType));
}

TEST(LevelGenTest, AGoalOffTheTierListOrOutOfReachFindsNothing) {
    using M = MergeType;
    // LAMP is missing from the three tiers, so no merge along them can produce it.
    LevelGen::MergeRequest request;
    request.tiers = {M::GLOVES, M::CLEANER, M::BROOM};
    request.goal = M::LAMP;
    EXPECT_FALSE(LevelGen::ProposeMerge(request).found);

    LevelGen::CandyRequest candy;
    candy.columns = 5;
    candy.rows = 5;
    // 900 reds are asked of a 5 by 5 board, which has 25 cells; two runs and two tries keep the
    // hopeless search short.
    candy.goals = {{"too much", DotType::RED, 900}};
    candy.runs = 2;
    candy.tries = 2;
    EXPECT_FALSE(LevelGen::ProposeCandy(candy).found);
}
