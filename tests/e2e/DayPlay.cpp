/*
 * Plays one scripted day in the real executable, may kill it on the way, and judges the save that
 * stays on disk. SeedSave prepares the save folder, RunGame starts the game on it as a child
 * process, and CheckWhatIsLeft then reads the store and restarts the game on the same save. The
 * script, the seeded values and the checks share the same keys and constants, so a change to one
 * usually needs the others to follow.
 */
#include "tests/e2e/DayPlay.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

void SeedSave(const fs::path& saveDir) {
    SqliteStore store(saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("qev_MakeOverCurrentLevel", 1);
    // Index 1 is seeded as done and index 2 is left unset, so CheckWhatIsLeft finds the latter set
    // only if the play itself got that far.
    store.SetInt("level_1_index_1", 1);
    store.SetInt("MatchGameManager_TotalCoin", kStartCoins);
    store.SetInt("FOLLOWER_NUMBER", 150);
    store.SetString("DZLT_gridData", BroomPairBoard());
}

// Builds 36 cells, six to a row: index 7 is column 1, row 1 and index 10 is column 4, row 1, the
// two cells that "drag_merge 1 1 4 1" in kPlay joins.
std::string BroomPairBoard() {
    std::string cells;
    for (int i = 0; i < 36; ++i) {
        const char* kind = i == 7 || i == 10 ? "4" : (i == 0 || i == 35 ? "1" : "0");
        cells += (i ? "," : "") + std::string(kind);
    }
    return "{\"allItems\":[" + cells + "],\"level\":0}";
}

// Moves are column and row pairs, so "drag_cells 4 3 5 4" goes from (4,3) diagonally to (5,4).
// They name fixed cells and hold only while the same boards are dealt; RunGame passes a constant
// seed.
const char* const kPlay =
    "wait 4\n"
    "tap Interface/MainMenu/MakeoverButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 5\n"
    "drag_cells 4 3 5 4\nwait 3\n"
    "drag_cells 0 6 1 7 2 7 3 7 4 7\nwait 3\n"
    "drag_cells 0 4 1 5 2 6\nwait 3\n"
    "drag_cells 1 0 2 1\nwait 3\n"
    "drag_cells 1 6 0 7 1 7 2 7\nwait 3\n"
    "drag_cells 1 6 0 7 1 7\nwait 6\n"
    "tap Interface/GameplayUI/ItemRow/Slots/Viewport/Row/Slot1/Coin\nwait 2\n"
    "tap Interface/GameplayUI/DoneButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n"
    "drag_merge 1 1 4 1\nwait 10\ntap Interface/GameplayUI/DoneButton\nwait 4\n"
    "tap Interface/DayCompleteMenu/NextButton\nwait 1\n"
    "tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 8\n"
    "tap Stream/StreamCanvas/SuccessPanel/Box/Close\nwait 8\n"
    "quit\n";

Killed RunGame(const fs::path& folder, const fs::path& saveDir, const std::string& script, long atWrite,
               std::chrono::milliseconds killAfter, const char* hook) {
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the child starts.
    std::ofstream(folder / "script.txt") << script;
    pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the variable reaches the game but never the test process.
        if (atWrite > 0) setenv(hook, std::to_string(atWrite).c_str(), 1);
        const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(120);
        const std::string save = saveDir.string(), scriptFile = (folder / "script.txt").string();
        execl(MAKEOVER_EXE, MAKEOVER_EXE, "--headless", "--seed", "1", "--save-dir", save.c_str(), "--script",
              scriptFile.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(121);
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        // A child that has already ended stays unreaped until waitpid, so its pid cannot have
        // passed to another process.
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Killed result;
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-only, so a missing file is reported as "cannot open" instead of being created empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
    }
    // SQLite wants the handle closed even when the open failed.
    sqlite3_close(db);
    return result;
}

// Uses EXPECT throughout, since ASSERT cannot return from a function with a result; the checks run
// on and Left is returned even after a failure.
Left CheckWhatIsLeft(const fs::path& folder, const fs::path& saveDir, const std::string& what) {
    SCOPED_TRACE(what);
    Left left;
    const fs::path file = saveDir / SqliteStore::kFileName;
    EXPECT_EQ(IntegrityCheck(file), "ok");
    {
        // The block ends this store's lifetime before the game is started on the same folder.
        SqliteStore store(saveDir);
        left.day = store.GetInt("qev_MakeOverCurrentLevel", -1);
        left.coins = store.GetInt("MatchGameManager_TotalCoin", -1);
        left.candyWon = store.GetInt(kShirtWonKey) != 0;
        left.bought = store.HasKey(kShirtPriceKey);
        left.roomCleaned = store.GetInt("level_1_index_2") != 0;
        EXPECT_TRUE(left.day == 1 || left.day == 2) << "day " << left.day;
        EXPECT_GE(left.coins, 0);
        // Each piggy is stored with its coins, the price at 0 with the coins taken: whole or absent.
        const auto board = nlohmann::json::parse(store.GetString("DZLT_candyBoard", "{}"), nullptr, false);
        EXPECT_TRUE(board.is_object());
        // A missing board parses as "{}" and counts as 0 coins, while an unreadable one gives -1
        // and fails the next check too.
        left.boardCoins = board.is_object() ? board.value("coins", 0) : -1;
        EXPECT_EQ(left.boardCoins, board.is_object() ? board.value("piggies", 0) * kBurst : 0);
        EXPECT_LE(left.boardCoins, kCandyReward);
        if (left.candyWon) {
            EXPECT_EQ(left.boardCoins, kCandyReward);
        }
        // The balance is recomputed from the board and the purchase, so coins paid without their
        // piggy, or a price taken without its key, show up as a mismatch.
        const int coins = kStartCoins + left.boardCoins - (left.bought ? kShirtPrice : 0);
        EXPECT_EQ(left.coins, coins) << left.boardCoins << " from the board"
                                     << (left.bought ? ", bought" : "");
        if (left.bought) {
            EXPECT_EQ(store.GetInt(kShirtPriceKey, -1), 0);
            EXPECT_TRUE(left.candyWon) << "the shirt was bought before its puzzle was won";
        }
        // The day moves on only once its last puzzle is won.
        if (left.day == 2) {
            EXPECT_TRUE(left.roomCleaned);
        }
    }
    // And the game starts again on it, to a screen the player can use.
    const Killed again = RunGame(folder, saveDir, "wait 4\ndump\nquit\n", 0);
    EXPECT_EQ(again.exitCode, 0) << "the game does not start after the kill";
    std::ifstream out(folder / "out.txt");
    std::string line, dump;
    while (std::getline(out, line)) {
        // Keeps the last dump line; with none, the empty string parses as discarded and fails
        // below.
        if (line.starts_with("{\"time\"")) dump = line;
    }
    const auto json = nlohmann::json::parse(dump, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << "no dump after the restart";
    if (!json.is_discarded()) {
        EXPECT_EQ(json["coins"], left.coins);
        EXPECT_NE(json["screen"], "intro") << "a returning player is never sent back to the intro";
    }
    return left;
}
