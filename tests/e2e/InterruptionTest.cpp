// The real game interrupted in the middle of a day's candy puzzle: by the back key, by a restart
// and by SIGKILL, at each moment where coins are on the move or just stored. Whatever the player
// did, the coins the day's board has paid are its broken piggies times the burst, the balance is
// what the board paid less what was bought, and playing on afterwards never pays a piggy twice.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/DayPlay.h"
#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
// The piggies on the second day's layout.
int DayTwoPiggies() {
    std::ifstream in(fs::path(MAKEOVER_SOURCE_DIR) / "content/levels/candy/level_02.json");
    std::stringstream text;
    text << in.rdbuf();
    int n = 0;
    for (size_t at = text.str().find("\"PIGGY\""); at != std::string::npos;
         at = text.str().find("\"PIGGY\"", at + 1))
        ++n;
    return n;
}

// The day's play cut after its Nth line that starts with `command` (the shirt's chains, then the
// purchase), that line followed by `wait`.
std::string PlayUntil(const char* command, int nth, const char* wait) {
    std::istringstream in(kPlay);
    std::string script;
    int seen = 0;
    for (std::string line; std::getline(in, line);) {
        script += line + "\n";
        if (line.starts_with(command) && ++seen == nth) return script + "wait " + wait + "\n";
    }
    ADD_FAILURE() << "the day's play has no " << nth << " lines of " << command;
    return script;
}

int Chains() {
    std::istringstream in(kPlay);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.starts_with("drag_cells");
    return n;
}

struct Moment {
    const char* name;
    std::string play;
};

std::vector<Moment> Moments() {
    return {
        {"while the first piggy's coins fly", PlayUntil("drag_cells", 1, "0.05")},
        {"after the first piggy's coins landed", PlayUntil("drag_cells", 1, "3")},
        {"mid-puzzle", PlayUntil("drag_cells", 3, "1")},
        {"after the win, before its unlock shows", PlayUntil("drag_cells", Chains(), "1.5")},
        {"after a purchase",
         PlayUntil("tap Interface/GameplayUI/ItemRow/Slots/Viewport/Row/Slot1/Coin", 1, "1")},
    };
}

enum class Interruption { BACK, RESTART, KILL };

std::string Ending(Interruption how) {
    switch (how) {
        case Interruption::BACK:
            return "back\nwait 3\nquit\n";
        case Interruption::RESTART:
            return "quit\n";
        case Interruption::KILL:
            return "kill\n";
    }
    return {};
}

// The authored prices, from the item files.
int PriceOf(const std::string& type, int index) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "content/data/items")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto json = nlohmann::json::parse(text.str(), nullptr, false, true);
        if (json.is_object() && json.value("ItemType", "") == type && json.value("ItemIndex", -1) == index)
            return json.value("Price", 0);
    }
    return 0;
}

struct Stored {
    int coins = 0;
    int spent = 0;
    int boardDay = -1;
    int piggies = 0;
    int boardCoins = 0;
    bool shirtWon = false;
};

Stored Read(const fs::path& saveDir) {
    Stored s;
    SqliteStore store(saveDir);
    s.coins = store.GetInt("MatchGameManager_TotalCoin", -1);
    s.shirtWon = store.GetInt("level_1_index_0") != 0;
    const auto board = nlohmann::json::parse(store.GetString("DZLT_candyBoard", "{}"), nullptr, false);
    if (board.is_object()) {
        s.boardDay = board.value("day", -1);
        s.piggies = board.value("piggies", 0);
        s.boardCoins = board.value("coins", 0);
    }
    // Every item bought: its price override stored as 0.
    std::vector<std::string> bought;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((saveDir / SqliteStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key FROM prefs WHERE key LIKE 'Price%' AND value = 0",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &bought, nullptr);
    }
    sqlite3_close(db);
    const std::regex price("Price([A-Z_]+)_index_([0-9]+)");
    for (const std::string& key : bought) {
        std::smatch m;
        if (std::regex_match(key, m, price)) s.spent += PriceOf(m[1].str(), std::stoi(m[2].str()));
    }
    return s;
}

void ExpectPaidOnce(const Stored& s, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(s.boardDay, 1);
    EXPECT_EQ(s.boardCoins, s.piggies * kBurst);
    EXPECT_LE(s.piggies, DayTwoPiggies());
    EXPECT_EQ(s.coins, kStartCoins + s.boardCoins - s.spent);
}
}  // namespace

TEST(InterruptionTest, BackRestartAndKillAtEveryMomentOfCoinsNeverPayAPiggyTwice) {
    GameRun run;
    for (const Moment& moment : Moments()) {
        for (Interruption how : {Interruption::BACK, Interruption::RESTART, Interruption::KILL}) {
            const char* names[] = {"back", "restart", "kill"};
            const std::string what = fmt::format("{} {}", names[static_cast<int>(how)], moment.name);
            SCOPED_TRACE(what);
            fs::remove_all(run.saveDir);
            SeedSave(run.saveDir);
            const int code = run.Play(moment.play + Ending(how));
            if (how != Interruption::KILL) {
                EXPECT_EQ(code, 0) << run.err;
            }
            const Stored left = Read(run.saveDir);
            ExpectPaidOnce(left, "as the interruption left it");
            EXPECT_GE(left.piggies, 1) << "the first chain's piggy is kept";
            // With the shirt won only the merge puzzle is left of the day: nothing more to pay.
            if (left.shirtWon) continue;
            // Playing on (the self-playing run, for most of a minute of the day) pays only the
            // piggies still on the board.
            ASSERT_EQ(run.Play("autoplay\n", {"--seconds", "45"}), 0) << run.err;
            const Stored after = Read(run.saveDir);
            ExpectPaidOnce(after, "after playing on");
            EXPECT_GE(after.piggies, left.piggies);
            if (HasFailure()) return;
        }
    }
}
