// A seeded run is repeatable: the same script with the same seed through the built game leaves the
// same saved state, board and screen; another seed drops the box's pieces elsewhere.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
// A returning player on the second day, on the merge board: three pieces from the box (each drops
// on a free cell the seeded generator picks), then two gloves merged, which stores the board.
const char* kScript =
    "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n"
    "tap_box\nwait 0.3\ntap_box\nwait 0.3\ntap_box\nwait 0.3\n"
    "drag_merge 2 0 5 5\nwait 0.5\ndump\nscreenshot end.png\nquit\n";

// What a run leaves, in comparable parts.
struct Outcome {
    std::string saved;   // every stored key and value, by key
    std::string board;   // the board and the screen from the dump
    std::string screen;  // the screenshot's bytes
};

std::string SavedState(const GameRun& run) {
    std::string out;
    sqlite3* db = nullptr;
    const std::string file = (run.saveDir / "prefs.sqlite").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs ORDER BY key", -1, &rows, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                out += reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                out += "=";
                out += reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                out += "\n";
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out;
}

Outcome Play(uint32_t seed) {
    GameRun run;
    {
        SqliteStore store(run.saveDir);
        store.SetInt("IntroSequenceDone", 1);
        store.SetInt("qev_MakeOverCurrentLevel", 1);
        store.SetInt("level_1_index_0", 1);
        store.SetInt("level_1_index_1", 1);
    }
    Outcome o;
    EXPECT_EQ(run.Play(kScript, {"--seed", std::to_string(seed)}), 0) << run.err;
    auto dumps = run.Dumps();
    EXPECT_EQ(dumps.size(), 1u) << run.out;
    if (dumps.size() == 1) o.board = dumps[0]["board"].dump() + " " + dumps[0]["screen"].dump();
    o.saved = SavedState(run);
    std::ifstream png(run.folder / "end.png", std::ios::binary);
    o.screen.assign(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
    return o;
}
}  // namespace

TEST(DeterminismTest, SameSeedSameGameAnotherSeedAnotherBoard) {
    const Outcome first = Play(7);
    ASSERT_FALSE(first.saved.empty());
    ASSERT_NE(first.board.find("\"merge\""), std::string::npos) << first.board;
    ASSERT_NE(first.saved.find("DZLT_gridData="), std::string::npos) << first.saved;
    ASSERT_FALSE(first.screen.empty());

    const Outcome again = Play(7);
    EXPECT_EQ(again.saved, first.saved);
    EXPECT_EQ(again.board, first.board);
    EXPECT_TRUE(again.screen == first.screen) << "the screenshots differ";

    const Outcome other = Play(8);
    EXPECT_NE(other.board, first.board);
    EXPECT_NE(other.saved, first.saved);
}
