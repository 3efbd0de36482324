// The board of the day under a clock that cannot be trusted: a date always plays the same board,
// a date's reward is paid once with its best score, and moving the clock pays no date twice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/DailyBoard.h"
#include "core/DailyBoardList.h"
#include "core/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestWorld.h"

namespace {
constexpr int kReward = 30;

// The parsed value is dereferenced without a check, so each text passed in has to be a date that
// ParseDay accepts.
int64_t Day(const char* text) {
    return *WallClock::ParseDay(text);
}

int Coins() {
    return SaveKeys::Read(SaveKeys::TOTAL_COIN);
}
}  // namespace

// The index is the number of days since kFirstDay modulo the list's length, wrapped so that it
// stays in range for dates before that day. 2028-02-29 is day 424, and 424 - 365 = 59; 2026-12-31
// is day -1 and gives 364, where C++'s % alone would leave -1.
TEST(DailyBoardTest, ADatePlaysTheSameBoardOfTheListOnEveryRun) {
    EXPECT_EQ(DailyBoard::kFirstDay, WallClock::DayFromCivil(2027, 1, 1));
    // Counted by hand from 2027-01-01 over a list of 365.
    const struct {
        const char* date;
        size_t index;
    } cases[] = {{"2027-01-01", 0},   {"2027-01-04", 3},   {"2027-12-31", 364}, {"2028-01-01", 0},
                 {"2028-02-29", 59},  {"2028-03-01", 60},  {"2038-01-19", 21},  {"2038-01-20", 22},
                 {"2026-12-31", 364}, {"2000-01-01", 358}, {"2199-12-31", 41}};
    DailyBoardList list;
    // Each layout carries its own position in its name, so the text alone shows which entry For
    // picked.
    for (int i = 0; i < 365; ++i)
        list.Boards.push_back({"levels/daily/b" + std::to_string(i), DotType::PINK, 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DailyBoard::IndexFor(Day(c.date), 365), c.index);
        EXPECT_EQ(list.For(Day(c.date))->Layout, "levels/daily/b" + std::to_string(c.index));
    }
    // An empty list has no length to wrap by; the lookup answers null, which a caller has to test
    // for.
    EXPECT_EQ(DailyBoardList{}.For(Day("2027-01-04")), nullptr);
}

// Each case: wins in turn, each on the clock's date with its chains; what each pays and the
// date's best after it.
struct Wins {
    const char* name;
    std::vector<std::pair<const char*, int>> wins;
    std::vector<int> paid;
    std::vector<int> bests;
};

// The lowest chain count is the best: 12, 9, 14 leaves 9. Coins are paid only for a date later
// than the last one paid, so in the forward and back case 2027-01-05 gets nothing after
// 2027-01-09, though it was not played before, and its best of 11 is still kept.
TEST(DailyBoardTest, ClockMovesPayEachDateOnceAndKeepItsBest) {
    const Wins cases[] = {
        {"replays the same date",
         {{"2027-01-04", 12}, {"2027-01-04", 9}, {"2027-01-04", 14}},
         {30, 0, 0},
         {12, 9, 9}},
        {"next date", {{"2027-01-04", 12}, {"2027-01-05", 15}}, {30, 30}, {12, 15}},
        {"back a date", {{"2027-01-04", 12}, {"2027-01-03", 10}}, {30, 0}, {12, 10}},
        {"forward and back",
         {{"2027-01-04", 12}, {"2027-01-09", 12}, {"2027-01-05", 11}, {"2027-01-10", 13}},
         {30, 30, 0, 30},
         {12, 12, 11, 13}},
        {"2038 and a leap day",
         {{"2038-01-19", 8}, {"2038-01-20", 8}, {"2040-02-29", 8}},
         {30, 30, 30},
         {8, 8, 8}},
    };
    for (const Wins& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case: 2027-01-04 opens several cases and pays 30 in each, which needs a
        // store with no earlier reward.
        TestWorld world;
        for (size_t i = 0; i < c.wins.size(); ++i) {
            SCOPED_TRACE(i);
            const int before = Coins();
            const DailyBoard::Result result =
                DailyBoard::Finish(Day(c.wins[i].first), c.wins[i].second, kReward);
            // The two answers are separate: a replay or an earlier date pays 0 coins and still
            // counts as stored.
            EXPECT_TRUE(result.stored);
            EXPECT_EQ(result.coins, c.paid[i]);
            EXPECT_EQ(Coins() - before, c.paid[i]);
            EXPECT_EQ(DailyBoard::Best(Day(c.wins[i].first)), c.bests[i]);
            EXPECT_TRUE(DailyBoard::RewardTaken(Day(c.wins[i].first)));
        }
    }
}

TEST(DailyBoardTest, DamagedStoredValuesSaySoAndPayNoDateTwice) {
    TestWorld world;
    Log::SetCapture(true);
    Log::SetEcho(false);
    {
        // A damaged last date: the date's best still says it was paid.
        TestWorld fresh;
        DailyBoard::Finish(Day("2027-01-04"), 12, kReward);
        Prefs::SetString(SaveKeys::DAILY_BOARD_LAST_DATE, "2027-13-04");
        EXPECT_EQ(DailyBoard::LastRewardDay(), std::nullopt);
        EXPECT_TRUE(Log::Contains("'2027-13-04' is not a date"));
        // The last date cannot be read, so the 0 coins here rest on the best of 12 kept for this
        // date; the 10 then replaces it.
        EXPECT_EQ(DailyBoard::Finish(Day("2027-01-04"), 10, kReward).coins, 0);
        EXPECT_EQ(DailyBoard::Best(Day("2027-01-04")), 10);
        EXPECT_EQ(Coins(), kReward);
    }
    // A damaged best reads as none, with a line; the last date says the date was paid.
    Log::SetCapture(true);
    Log::SetEcho(false);
    DailyBoard::Finish(Day("2027-01-04"), 12, kReward);
    Log::ClearCaptured();
    // A negative count is refused on reading. With the best gone, the last date alone marks the
    // day as paid, and the next win of 11 is stored as if it were the first.
    Prefs::SetInt(DailyBoard::BestKey(Day("2027-01-04")), -3);
    EXPECT_EQ(DailyBoard::Best(Day("2027-01-04")), std::nullopt);
    EXPECT_TRUE(Log::Contains(DailyBoard::BestKey(Day("2027-01-04"))));
    EXPECT_TRUE(DailyBoard::RewardTaken(Day("2027-01-04")));
    EXPECT_EQ(DailyBoard::Finish(Day("2027-01-04"), 11, kReward).coins, 0);
    EXPECT_EQ(DailyBoard::Best(Day("2027-01-04")), 11);
    EXPECT_EQ(Coins(), kReward);
    // A clock the game does not believe keeps nothing.
    const DailyBoard::Result far = DailyBoard::Finish(Day("2250-06-01"), 5, kReward);
    EXPECT_FALSE(far.stored);
    EXPECT_EQ(Coins(), kReward);
    EXPECT_FALSE(Prefs::HasKey(DailyBoard::BestKey(Day("2250-06-01"))));
    EXPECT_TRUE(Log::Contains("the board of the day is not kept"));
    Log::SetEcho(true);
    Log::SetCapture(false);
}

// The throw comes after Finish has returned but inside the outer transaction, so the coins, the
// best and the last date have to be undone together. If only the best stayed, the date would count
// as paid with no coins given.
TEST(DailyBoardTest, AWinThatFailsToStorePaysNothingAndKeepsNoBest) {
    TestWorld world;
    EXPECT_THROW(Prefs::Transaction([&] {
                     DailyBoard::Finish(Day("2027-01-04"), 12, kReward);
                     throw std::runtime_error("disk");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(DailyBoard::Best(Day("2027-01-04")), std::nullopt);
    EXPECT_FALSE(DailyBoard::RewardTaken(Day("2027-01-04")));
}

// Each refused entry is removed and adds one problem, in list order. The problems name positions
// in the list as it was written: Boards[3] is reported though only one entry is left.
TEST(DailyBoardTest, AListLeavesOutEntriesThatCannotBePlayedAndSaysWhy) {
    DailyBoardList list;
    list.Boards = {{"levels/daily/a", DotType::PINK, 10},
                   {"", DotType::PINK, 10},
                   {"levels/daily/c", DotType::STONE, 10},
                   {"levels/daily/d", DotType::RED, 0}};
    std::vector<std::string> problems;
    list.CheckFields(problems);
    ASSERT_EQ(list.Boards.size(), 1u);
    EXPECT_EQ(list.Boards[0].Layout, "levels/daily/a");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("Boards[1]: field 'Layout'"), std::string::npos);
    EXPECT_NE(problems[1].find("Boards[2]: field 'Goal' is STONE"), std::string::npos);
    EXPECT_NE(problems[2].find("Boards[3]: field 'Amount' is 0"), std::string::npos);
}
