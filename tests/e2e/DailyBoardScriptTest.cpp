// The board of the day through the real executable and scene: played from the main menu on a set
// clock, won by chains the candy model says deal the shipped board, it pays its reward once a date
// with its best score, leaves the day's board and progress as they were, and a kill at any store
// write of its win pays it once or not yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <sqlite3.h>

#include "autoplay/CandyModel.h"
#include "autoplay/CandySolver.h"
#include "core/DailyBoard.h"
#include "platform/core/WallClock.h"
#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
constexpr int kStartCoins = 50;
constexpr int kReward = 30;
const char* kDayBoard = R"({"day":0,"columns":2,"rows":1,"cells":[1,8],"lives":[1,1],"piggies":0,"coins":0})";

nlohmann::json ReadContent(const std::string& id) {
    std::ifstream in(std::string(MAKEOVER_SOURCE_DIR) + "/content/" + id + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false, true);
}

DotType Kind(const std::string& name) {
    for (int v = 0; v <= static_cast<int>(DotType::STONE); ++v) {
        if (ToString(static_cast<DotType>(v)) == name) return static_cast<DotType>(v);
    }
    return DotType::EMPTY;
}

struct Played {
    std::string script;
    int chains = 0;
};

// Opens the date's board from the menu and wins it; the first `wasted` chains go to another
// colour, so a replay without them sets a better best.
Played WinScript(const std::string& date, int wasted) {
    const nlohmann::json list = ReadContent("levels/daily/boards");
    const size_t index = DailyBoard::IndexFor(*WallClock::ParseDay(date), list["Boards"].size());
    const nlohmann::json& entry = list["Boards"][index];
    const nlohmann::json layout = ReadContent(entry["Layout"].get<std::string>());
    std::vector<DotType> kinds;
    for (const auto& cell : layout["types"]) kinds.push_back(Kind(cell["myType"].get<std::string>()));
    const DotType goal = Kind(entry["Goal"].get<std::string>());
    const bool loops = layout.value("ClosedChains", false);
    Autoplay::CandyModel model(layout["ROW"].get<int>(), layout["COL"].get<int>(), kinds,
                               layout["Seed"].get<uint32_t>(), loops);
    Played played;
    played.script =
        "tap Interface/MainMenu/DailyBoardButton\nwait 0.5\ntap "
        "Interface/DailyBoardPanel/Window/Panel/Play\nwait 7\n";
    int collected = 0;
    const DotType other = goal == DotType::BLUE ? DotType::RED : DotType::BLUE;
    while (collected < entry["Amount"].get<int>() && played.chains < 60) {
        const auto chain =
            Autoplay::PickCandyChain(model.Board(), played.chains < wasted ? other : goal, loops);
        if (chain.empty()) break;
        played.script += "drag_cells";
        for (const auto& cell : chain)
            played.script += " " + std::to_string(cell.column) + " " + std::to_string(cell.row);
        played.script += "\nwait 4\n";  // a closed chain takes a while to fall and refill
        collected += model.Play(chain, goal).collected;
        ++played.chains;
    }
    played.script += "wait 3\ndump\ntap Interface/DailyBoardPanel/Window/Panel/Close\nwait 0.5\n";
    return played;
}

void SeedReturningPlayer(GameRun& run) {
    SqliteStore store(run.saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("MatchGameManager_TotalCoin", kStartCoins);
    // The gift was given on a later date: no gift comes in these runs.
    store.SetString("DZLT_dailyLastDate", "2027-02-01");
    store.SetInt("DZLT_dailyStreakDay", 1);
    // Halfway through the first day: its board, one type open.
    store.SetString("DZLT_candyBoard", kDayBoard);
    store.SetInt("level_0_index_0", 1);
    store.SetInt("qev_MakeOverTotalLevel", 2);
}

// Every stored value but the coins and the board of the day's own.
std::map<std::string, std::string> DayState(GameRun& run) {
    std::map<std::string, std::string> state;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((run.saveDir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (key == "MatchGameManager_TotalCoin" || key.rfind("DZLT_dailyBoard", 0) == 0) continue;
        state[key] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return state;
}
}  // namespace

TEST(DailyBoardScriptTest, OneRewardADateTheBestKeptAndTheDaysBoardUntouched) {
    GameRun run;
    SeedReturningPlayer(run);
    ASSERT_EQ(run.Play("wait 5\nquit\n", {"--clock", "2027-01-04T10:00"}), 0) << run.err;
    const auto before = DayState(run);

    const Played wasteful = WinScript("2027-01-04", 3), keen = WinScript("2027-01-04", 0);
    ASSERT_LT(keen.chains, wasteful.chains);
    ASSERT_EQ(run.Play("wait 5\n" + wasteful.script + keen.script + wasteful.script + "quit\n",
                       {"--clock", "2027-01-04T10:00"}),
              0)
        << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    const int bests[] = {wasteful.chains, keen.chains, keen.chains};
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dumps[i]["screen"], "daily_board");
        EXPECT_EQ(dumps[i]["coins"], kStartCoins + kReward);
        EXPECT_EQ(dumps[i]["daily"]["board"], "levels/daily/daily_004");
        EXPECT_EQ(dumps[i]["daily"]["boardBest"], bests[i]);
        EXPECT_EQ(dumps[i]["daily"]["boardRewarded"], true);
        std::string play;
        for (const auto& e : dumps[i]["elements"])
            if (e["path"] == "Interface/DailyBoardPanel/Window/Panel/Play") play = e["text"];
        EXPECT_EQ(play, "PLAY AGAIN");
    }

    // The clock set back a date plays that date's board and keeps its best, but pays nothing;
    // the next date pays again.
    const Played back = WinScript("2027-01-03", 0), next = WinScript("2027-01-05", 0);
    ASSERT_EQ(run.Play("wait 5\n" + back.script + "quit\n", {"--clock", "2027-01-03T10:00"}), 0) << run.err;
    ASSERT_EQ(run.Play("wait 5\n" + next.script + "quit\n", {"--clock", "2027-01-05T10:00"}), 0) << run.err;
    dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(dumps[0]["coins"], kStartCoins + 2 * kReward);
    EXPECT_EQ(dumps[0]["daily"]["board"], "levels/daily/daily_005");
    EXPECT_EQ(DailyBoard::IndexFor(*WallClock::ParseDay("2027-01-03"), 365), 2u);
    {
        SqliteStore store(run.saveDir);
        EXPECT_EQ(store.GetInt("DZLT_dailyBoardBest_2027-01-03", 0), back.chains);
        EXPECT_EQ(store.GetString("DZLT_dailyBoardLastDate", ""), "2027-01-05");
    }

    // Midnight during play: the win is the board of the date it was started on.
    const Played late = WinScript("2027-01-06", 0);
    ASSERT_EQ(run.Play("wait 5\n" + late.script + "quit\n", {"--clock", "2027-01-06T23:59"}), 0) << run.err;
    dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(dumps[0]["daily"]["today"], "2027-01-07");
    EXPECT_EQ(dumps[0]["daily"]["board"], "levels/daily/daily_007");
    EXPECT_EQ(dumps[0]["daily"]["boardRewarded"], false);
    EXPECT_EQ(dumps[0]["coins"], kStartCoins + 3 * kReward);
    {
        SqliteStore store(run.saveDir);
        EXPECT_EQ(store.GetInt("DZLT_dailyBoardBest_2027-01-06", 0), late.chains);
        EXPECT_EQ(store.GetString("DZLT_dailyBoardLastDate", ""), "2027-01-06");
    }
    EXPECT_EQ(DayState(run), before);
}

TEST(DailyBoardScriptTest, AKillAtAnyWriteOfTheWinPaysItOnceOrNotYet) {
    const std::vector<std::string> clock = {"--clock", "2027-01-04T10:00"};
    const Played keen = WinScript("2027-01-04", 0);
    const std::string look = "wait 5\ntap Interface/MainMenu/DailyBoardButton\nwait 0.5\ndump\nquit\n";
    const std::string win = "wait 5\n" + keen.script + "quit\n";
    const int kills = KillAtEveryStoreWrite(win, clock, SeedReturningPlayer, [&](GameRun& run) {
        // Paid with its best and date, or none of them.
        ASSERT_EQ(run.Play(look, clock), 0) << run.err;
        auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        const bool paid = dumps[0]["coins"] == kStartCoins + kReward;
        EXPECT_TRUE(paid || dumps[0]["coins"] == kStartCoins);
        EXPECT_EQ(dumps[0]["daily"]["boardRewarded"], paid);
        EXPECT_EQ(dumps[0]["daily"]["boardBest"].is_null(), !paid);
        // Played again, the date is paid exactly once over both runs.
        ASSERT_EQ(run.Play(win, clock), 0) << run.err;
        dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["coins"], kStartCoins + kReward);
        EXPECT_EQ(dumps[0]["daily"]["boardBest"], keen.chains);
    });
    // The win writes its coins, its date and its best, and commits them.
    EXPECT_GE(kills, 3);
}
