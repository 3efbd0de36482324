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
#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
constexpr int kStartCoins = 100;
constexpr int kBurst = 25;
constexpr int kDayTwoPiggies = 4;  // on content/levels/candy/level_02

// The second day, the shorts opened: the shirt's candy puzzle is played on the day's board.
void SeedSave(const fs::path& saveDir) {
    SqliteStore store(saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("qev_MakeOverCurrentLevel", 1);
    store.SetInt("level_1_index_1", 1);
    store.SetInt("MatchGameManager_TotalCoin", kStartCoins);
}

// The shirt's puzzle as --seed 1 lays it out: the first chain breaks a piggy, the tenth wins.
const char* kOpen =
    "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 5\n";
const char* kChains[] = {"4 3 5 4", "0 6 1 7",        "0 7 1 7",         "0 6 0 7 1 7 2 7 3 7 4 7",
                         "0 6 1 7", "5 7 6 6",        "0 4 1 5 2 6 2 7", "0 1 1 2",
                         "0 0 1 1", "1 7 2 7 3 7 4 7"};

std::string Chains(int from, int to, const char* waitAfterLast) {
    std::string s;
    for (int i = from; i < to; ++i)
        s += fmt::format("drag_cells {}\nwait {}\n", kChains[i], i + 1 == to ? waitAfterLast : "3");
    return s;
}

struct Moment {
    const char* name;
    std::string play;
};

std::vector<Moment> Moments() {
    return {
        {"while the first piggy's coins fly", kOpen + Chains(0, 1, "0.05")},
        {"after the first piggy's coins landed", kOpen + Chains(0, 1, "3")},
        {"mid-puzzle, between piggies", kOpen + Chains(0, 3, "1")},
        {"after the win, before its unlock shows", kOpen + Chains(0, 10, "1.5")},
        {"after a purchase",
         kOpen + Chains(0, 10, "6") + "tap Interface/GameplayUI/ItemRow/Slots/Slot1/Coin\nwait 1\n"},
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
    EXPECT_LE(s.piggies, kDayTwoPiggies);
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
