// The save folder as the real executable meets it: one game at a time.
#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

TEST(SaveFolderTest, ASecondGameOnTheSameSaveSaysItIsInUseAndQuits) {
    GameRun run;
    SqliteStore first(run.saveDir);
    first.SetInt("MatchGameManager_TotalCoin", 980);
    EXPECT_EQ(run.Play("wait 8\nquit\n"), 1);
    EXPECT_NE(run.err.find("another running game is using it"), std::string::npos) << run.err;
    EXPECT_EQ(first.GetInt("MatchGameManager_TotalCoin"), 980);
}
