// The game played by itself (`makeover --autoplay`), headless, from a fresh install: all its days
// straight through, and its first week cut off every 60 s of game time and started again, and
// killed after every win and at random moments: however it is stopped, the week earns exactly its
// coins.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {
// The move bounds of docs/design.md.
constexpr int kCandyMoves = 30;
constexpr int kMergeMoves = 20;
constexpr int kAllDays = 32;
constexpr int kWeekDays = 8;  // the restarts play the first week

struct Row {
    std::string row, type, puzzle;
    int day = 0, moves = 0, earned = 0, spent = 0, coins = 0, bought = 0, owned = 0, followers = 0;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Entries of each day, from the day files.
int Entries(int day) {
    const std::string text =
        Read(fs::path(MAKEOVER_SOURCE_DIR) / "content/data/days" / fmt::format("day_{:02d}.json", day - 1));
    int n = 0;
    for (size_t at = text.find("\"ItemTypeData\""); at != std::string::npos;
         at = text.find("\"ItemTypeData\"", at + 1))
        ++n;
    return n;
}

// The looks the days offer, each once: the catalogue a player can own.
int LooksOnSale() {
    std::set<std::string> looks;
    for (int day = 1; day <= kAllDays; ++day) {
        const std::string text = Read(fs::path(MAKEOVER_SOURCE_DIR) / "content/data/days" /
                                      fmt::format("day_{:02d}.json", day - 1));
        for (size_t at = text.find("\"data/items/"); at != std::string::npos;
             at = text.find("\"data/items/", at + 1))
            looks.insert(text.substr(at, text.find('"', at + 1) - at));
    }
    return static_cast<int>(looks.size());
}

class Week {
public:
    // `days`: the run stops once that many days are played.
    explicit Week(int days = kAllDays, unsigned seed = 1) : days(days), seed(seed) {
        folder = fs::temp_directory_path() / ("week-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        std::ofstream(folder / "play.txt") << "autoplay report.csv " << days << "\n";
    }
    ~Week() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // One run of the game on the save; its exit code. The end of its error output is kept.
    int Play(const std::string& extra = "") {
        const std::string cmd = "cd '" + folder.string() + "' && '" + MAKEOVER_EXE + "' --headless --seed " +
                                std::to_string(seed) + " --save-dir save --script play.txt " + extra +
                                " >/dev/null 2>err.txt";
        const int status = std::system(cmd.c_str());
        const std::string err = Read(folder / "err.txt");
        errTail = err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        std::istringstream in(Read(folder / "report.csv"));
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            std::vector<std::string> f;
            std::stringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
            if (f.size() < 12) f.resize(12, "0");
            Row r;
            r.row = f[0];
            r.day = std::stoi(f[1]);
            r.type = f[2];
            r.puzzle = f[3];
            r.moves = std::stoi(f[4]);
            r.earned = std::stoi(f[6]);
            r.spent = std::stoi(f[7]);
            r.coins = std::stoi(f[8]);
            r.bought = std::stoi(f[9]);
            r.owned = std::stoi(f[10]);
            r.followers = std::stoi(f[11]);
            rows.push_back(r);
        }
        return rows;
    }
    // The saved coins and followers match the report's last row.
    void ExpectSaveMatches(const Row& last) const {
        SqliteStore store(folder / "save");
        EXPECT_EQ(store.GetInt("MatchGameManager_TotalCoin", 0), last.coins);
        EXPECT_EQ(store.GetInt("FOLLOWER_NUMBER", 100), last.followers);
        EXPECT_EQ(store.GetInt("qev_MakeOverCurrentLevel", 0), days);
    }

    int days;
    unsigned seed;
    fs::path folder;
    std::string errTail;
};

// The last day's row closes the report, or a run started after it (on the next day) found it done.
bool WeekDone(const std::vector<Row>& rows, int days) {
    if (rows.empty()) return false;
    const Row& last = rows.back();
    return (last.row == "day" && last.day == days) || (last.row == "resume" && last.day == days + 1);
}

// What every report of `days` days holds, however often the run was restarted.
void ExpectAWholeWeek(const std::vector<Row>& rows, int days) {
    ASSERT_FALSE(rows.empty());
    std::map<int, std::set<std::string>> won;
    int storedDay = 1;
    for (const Row& r : rows) {
        EXPECT_GE(r.coins, 0) << r.row << " of day " << r.day;
        EXPECT_GE(r.day, storedDay) << "the day went back at a " << r.row << " row";
        if (r.row == "resume") storedDay = r.day;
        if (r.row != "puzzle") continue;
        EXPECT_TRUE(won[r.day].insert(r.type).second) << r.type << " of day " << r.day << " was won twice";
        EXPECT_LE(r.moves, r.puzzle == "merge" ? kMergeMoves : kCandyMoves) << r.type << " of day " << r.day;
    }
    // A win stored in a run's very last frame is reported by the next run's start only.
    for (const Row& r : rows) {
        std::stringstream types(r.row == "resume" ? r.type : "");
        for (std::string t; std::getline(types, t, '+');) won[r.day].insert(t);
    }
    EXPECT_TRUE(WeekDone(rows, days)) << rows.back().row << " of day " << rows.back().day;
    for (int d = 1; d <= days; ++d) EXPECT_EQ(static_cast<int>(won[d].size()), Entries(d)) << "day " << d;
}
}  // namespace

// Every day from a fresh install in one go: the move bounds, the coins row by row, and every look
// on sale owned at the end.
void ExpectTheWholeGame(Week& week) {
    ASSERT_EQ(week.Play(), 0) << week.errTail;
    const std::vector<Row> rows = week.Rows();
    ExpectAWholeWeek(rows, kAllDays);
    // Played in one go, every day has its row and the coins add up row by row.
    std::vector<int> days, expected;
    for (int d = 1; d <= kAllDays; ++d) expected.push_back(d);
    int earned = 0, spent = 0, puzzleSpent = 0;
    for (const Row& r : rows) {
        if (r.row == "puzzle") puzzleSpent += r.spent;
        if (r.row != "day") continue;
        days.push_back(r.day);
        earned += r.earned;
        spent += r.spent;
        EXPECT_EQ(r.coins, earned - spent) << "day " << r.day;
    }
    EXPECT_EQ(days, expected);
    // What the rows that a win opened bought is on the puzzles' rows.
    EXPECT_EQ(puzzleSpent, spent);
    for (const Row& r : rows) {
        // Several moves each: no puzzle is won in one drag.
        if (r.row != "puzzle") continue;
        EXPECT_GE(r.moves, r.puzzle == "merge" ? 3 : 2) << r.type << " of day " << r.day;
    }
    EXPECT_EQ(rows.back().owned, LooksOnSale()) << "bought " << rows.back().bought;
    week.ExpectSaveMatches(rows.back());
}

TEST(AutoplayWeekTest, AFreshInstallPlaysEveryDayWithinTheMoveBoundsAndOwnsEveryLook) {
    Week week;
    ExpectTheWholeGame(week);
}

// The long run: the same on twenty seeds (the streams' outcomes and the box's drops differ).
TEST(AutoplayWeekTest, TwentySeeds) {
    if (!std::getenv("MAKEOVER_AUTOPLAY_SEEDS")) GTEST_SKIP() << "the long run sets MAKEOVER_AUTOPLAY_SEEDS";
    const int seeds = std::max(1, std::atoi(std::getenv("MAKEOVER_AUTOPLAY_SEEDS")));
    for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        Week week(kAllDays, static_cast<unsigned>(seed));
        ExpectTheWholeGame(week);
    }
}

TEST(AutoplayWeekTest, ARestartInTheMiddleOfEachDayResumesWhereItStopped) {
    Week week(kWeekDays);
    for (int run = 0; run < 80; ++run) {
        ASSERT_EQ(week.Play("--seconds 60"), 0) << "run " << run << "\n" << week.errTail;
        if (WeekDone(week.Rows(), kWeekDays)) break;
    }
    const std::vector<Row> rows = week.Rows();
    ExpectAWholeWeek(rows, kWeekDays);
    // Each start names the day's puzzles already won: exactly those reported before it, and none
    // of them is played again; every day has a start after one of its wins.
    std::map<int, std::set<std::string>> won;
    std::set<int> resumedMidDay;
    for (const Row& r : rows) {
        if (r.row == "puzzle") {
            EXPECT_FALSE(won[r.day].count(r.type)) << r.type << " of day " << r.day << " was played again";
            won[r.day].insert(r.type);
        }
        if (r.row != "resume") continue;
        std::set<std::string> opened;
        std::stringstream types(r.type);
        for (std::string t; std::getline(types, t, '+');) opened.insert(t);
        for (const std::string& t : won[r.day]) EXPECT_TRUE(opened.count(t)) << t << " of day " << r.day;
        for (const std::string& t : opened) won[r.day].insert(t);
        if (!opened.empty()) resumedMidDay.insert(r.day);
    }
    for (int d = 1; d <= kWeekDays; ++d)
        EXPECT_TRUE(resumedMidDay.count(d)) << "no restart in the middle of day " << d;
    week.ExpectSaveMatches(rows.back());
}

namespace {
// The designed week's coins: every piggy of the eight boards, once (docs/design.md).
constexpr int kWeekCoins = 1075;

// What the save says the week earned: the balance and the prices of every look bought.
int Earned(const fs::path& saveDir) {
    SqliteStore store(saveDir);
    int earned = store.GetInt("MatchGameManager_TotalCoin", 0);
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "content/data/items")) {
        const auto json = nlohmann::json::parse(Read(entry.path()), nullptr, false, true);
        if (!json.is_object()) continue;
        const std::string key = "Price" + json.value("ItemType", std::string()) + "_index_" +
                                std::to_string(json.value("ItemIndex", -1));
        if (store.HasKey(key) && store.GetInt(key, -1) == 0) earned += json.value("Price", 0);
    }
    return earned;
}

int PuzzleRows(const fs::path& report) {
    std::istringstream in(Read(report));
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.starts_with("puzzle,");
    return n;
}

// One run of the week on the save, killed (SIGKILL) once `stop` says so; polled every millisecond.
// True when it was killed, false when it ended by itself.
bool PlayKilled(
    const fs::path& folder,
    const std::function<bool(int puzzlesBefore, int puzzlesNow, std::chrono::milliseconds)>& stop) {
    const int before = PuzzleRows(folder / "report.csv");
    const auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (!freopen("/dev/null", "w", stdout) || !freopen("err.txt", "w", stderr)) _exit(120);
        execl(MAKEOVER_EXE, MAKEOVER_EXE, "--headless", "--seed", "1", "--save-dir", "save", "--script",
              "play.txt", static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const auto ran =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (stop(before, PuzzleRows(folder / "report.csv"), ran)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int Weeks(int fallback) {
    const char* weeks = std::getenv("MAKEOVER_WEEK_KILL_WEEKS");
    return weeks ? std::max(1, std::atoi(weeks)) : fallback;
}
}  // namespace

// Killed as each win is reported and started again, the week still earns exactly its coins: a
// board laid out again after a restart has no piggy that paid already.
TEST(AutoplayWeekTest, KilledAfterEveryWinTheWeekEarnsExactlyItsCoins) {
    Week week(kWeekDays);
    int kills = 0;
    for (int run = 0; run < 80 && !WeekDone(week.Rows(), kWeekDays); ++run) {
        kills += PlayKilled(week.folder, [](int before, int now, auto) { return now > before; });
    }
    EXPECT_TRUE(WeekDone(week.Rows(), kWeekDays));
    EXPECT_GE(kills, 20) << "a kill after nearly every one of the 25 wins";
    EXPECT_EQ(Earned(week.folder / "save"), kWeekCoins);
}

// Killed at seeded random moments, the same. MAKEOVER_WEEK_KILL_WEEKS (the long run) plays more
// weeks, each with seeds of its own.
TEST(AutoplayWeekTest, KilledAtRandomMomentsTheWeekEarnsExactlyItsCoins) {
    const int weeks = Weeks(1);
    for (int w = 0; w < weeks; ++w) {
        const unsigned seed = 20270104 + static_cast<unsigned>(w);
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // A whole week takes a few seconds of real time headless: moments within the first 0.8 s
        // of a run kill nearly every run, so even a fast machine sees many kills a week.
        std::uniform_int_distribution<int> moment(100, 800);
        Week week(kWeekDays);
        int kills = 0;
        for (int run = 0; run < 400 && !WeekDone(week.Rows(), kWeekDays); ++run) {
            const std::chrono::milliseconds at(moment(random));
            kills += PlayKilled(week.folder, [at](int, int, auto ran) { return ran >= at; });
        }
        EXPECT_TRUE(WeekDone(week.Rows(), kWeekDays));
        EXPECT_GE(kills, 5);
        EXPECT_EQ(Earned(week.folder / "save"), kWeekCoins);
        if (HasFailure()) return;
    }
}
