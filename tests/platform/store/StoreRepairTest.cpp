// A damaged save repaired while the repair is killed or starved of space at each of its writes, a
// damage met inside a transaction, and a start that finds what an interrupted repair left: the
// player never ends with less than was readable, and never with half of a change.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFaults.h"
#include "platform/store/StoreRepair.h"
#include "tests/platform/store/StoreTestParts.h"
#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr int kKeys = 400;
constexpr const char* kDay = "qev_MakeOverCurrentLevel";
constexpr const char* kCoins = "MatchGameManager_TotalCoin";
constexpr const char* kPrice = "PriceSHIRT_index_1";

std::string Value(int i) {
    return fmt::format("{:0>120}", i);
}

void WriteSave(const fs::path& folder) {
    // The store closes on return, which folds the journal into prefs.sqlite. Callers rely on that:
    // they copy this one file and take it for the whole save.
    SqliteStore store(folder);
    store.SetInt(kDay, 8);
    store.SetInt(kCoins, 75);
    for (int i = 0; i < kKeys; ++i) store.SetString(fmt::format("key{}", i), Value(i));
}

// Day 8, 75 coins and 400 values, one page in the middle scribbled over as a torn write would.
void WriteDamagedSave(const fs::path& folder) {
    WriteSave(folder);
    const fs::path file = folder / SqliteStore::kFileName;
    const int pages = std::stoi(RawQuery(file, "PRAGMA page_count"));
    std::fstream raw(file, std::ios::in | std::ios::out | std::ios::binary);
    // The page is picked by halving the page count, as 14 / 2 = 7, so the junk starts at byte
    // 28672. The first page is spared, and the damage is met only when a read reaches it.
    raw.seekp(static_cast<std::streamoff>(pages / 2) * 4096);
    const std::string junk(4096, '\x5a');
    raw.write(junk.data(), junk.size());
}

using Values = std::map<std::string, std::string>;

// Every value the store answers, read as the game would, key by key.
Values ReadAll(SqliteStore& store) {
    // Day and coins are always in the map, as "-1" when missing, while a lost key is left out. A
    // whole save thus gives 402 entries and an empty one 2. Asking for every key also leads the
    // store to the damaged page, which is how the tests set off a repair.
    Values values{{kDay, std::to_string(store.GetInt(kDay, -1))},
                  {kCoins, std::to_string(store.GetInt(kCoins, -1))}};
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = fmt::format("key{}", i);
        std::string got = store.GetString(key, "lost");
        if (got != "lost") values[key] = std::move(got);
    }
    return values;
}

int ErrorLines() {
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.level == LogLevel::Error;
    return lines;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    // Clears the target first, so that no journal, copy or half-made repair from the previous
    // round remains in it.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Works out once per test what an undisturbed repair saves, and keeps it as the reference for the
// disturbed ones. Only copies are opened as stores after the damage; the damaged folder itself
// stays as it is, so each round starts from the same bytes.
class StoreRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCaptured();
        WriteDamagedSave(damaged);
        CopyFolder(damaged, folder.Path() / "reference");
        SqliteStore store(folder.Path() / "reference");
        reference = ReadAll(store);
        ASSERT_FALSE(store.CannotSave());
        ASSERT_EQ(reference[kDay], "8");
        ASSERT_EQ(reference[kCoins], "75");
        // The reference must hold more than 200 and fewer than 402 entries: enough to be worth
        // keeping, yet with something lost, which proves that the page was really hit.
        ASSERT_GT(reference.size(), kKeys / 2u);
        ASSERT_LT(reference.size(), kKeys + 2u) << "the damage lost nothing: no test of a repair";
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetCapture(false); }

    TempFolder folder;
    fs::path damaged = folder.Path() / "damaged";
    fs::path save = folder.Path() / "save";
    Values reference;
};

TEST_F(StoreRepairTest, KilledAtEveryWriteOfARepairNothingReadableIsLost) {
    int kills = 0;
    // Each round kills the child one write later than the last, on a fresh copy. The loop ends
    // when a child gets through with fewer than n writes; 100 is only an upper bound.
    for (long n = 1; n < 100; ++n) {
        CopyFolder(damaged, save);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("MAKEOVER_STORE_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
            // Must follow setenv and come before the store is opened, so that writes made while
            // opening are counted as well.
            StoreFaults::Reset();
            Log::SetEcho(false);
            SqliteStore store(save);
            ReadAll(store);
            // Leaves without closing the store, so the writes of a normal close are not among
            // those tried.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // the repair wrote fewer than n times
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << n;
        ++kills;
        {
            // Plays the next start after the kill. Whatever the child left, the values must equal
            // the reference exactly: fewer would be a loss, and different ones a mix of old and
            // new.
            SqliteStore store(save);
            EXPECT_EQ(ReadAll(store), reference) << "killed at write " << n;
            EXPECT_FALSE(store.CannotSave()) << "killed at write " << n;
        }
        EXPECT_EQ(RawQuery(save / SqliteStore::kFileName, "PRAGMA integrity_check"), "ok") << "write " << n;
        // A fault at one write would most likely show at the following ones too, so the first
        // failing n is enough.
        if (HasFailure()) break;
    }
    // Protects the test from passing emptily: if the repair no longer ran, or its writes were no
    // longer counted, the loop would end early without an error.
    EXPECT_GE(kills, 8) << "a repair writes its file, syncs it, and renames three times at least";
    std::printf("killed at %d writes of a repair, %zu values kept each time\n", kills, reference.size());
}

// Writes a file that leaves `blocks` blocks free on the file system of `file`.
void FillLeaving(const fs::path& file, unsigned long blocks) {
    struct statvfs disk {};
    statvfs(file.parent_path().c_str(), &disk);
    // With 200 blocks free and 3 to leave, it writes 197. The comparison comes first because the
    // numbers are unsigned: 2 - 3 would wrap to a huge count and fill the disk.
    const unsigned long fill = disk.f_bavail > blocks ? disk.f_bavail - blocks : 0;
    std::ofstream out(file, std::ios::binary);
    const std::string block(disk.f_bsize, 'f');
    for (unsigned long i = 0; i < fill && out.write(block.data(), block.size()); ++i) {
    }
}

TEST_F(StoreRepairTest, FullDiskAtEveryWriteOfARepairKeepsWhatWasReadable) {
    InPrivateMounts([&] {
        const fs::path disk = folder.Path() / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return 77;
        const fs::path onDisk = disk / "save", filler = disk / "filler";
        int bad = 0, starved = 0;
        // Starts with no free block and allows one more each round, so that the repair runs out of
        // space a little later every time.
        for (unsigned long free = 0; free < 256 && !bad; ++free) {
            // The order matters: the old filler goes first or the copy would not fit, and the new
            // one comes after the copy so that it measures the space really left for the repair.
            fs::remove(filler);
            CopyFolder(damaged, onDisk);
            FillLeaving(filler, free);
            Log::ClearCaptured();
            bool fitted = false;
            {
                SqliteStore store(onDisk);
                const std::string at = fmt::format("{} blocks free", free);
                bad |= Check(ReadAll(store) == reference, at + ": every readable value is read");
                // The repair had room if the store can still save. If it hadn't, the store must
                // still answer everything readable, from memory.
                fitted = !store.CannotSave();
                if (!fitted) {
                    bad |= Check(ErrorLines() == 1, at + ": one error line");
                    bad |= Check(Log::Contains("progress cannot be saved"),
                                 at + ": it says progress cannot be saved");
                    // This run goes on in memory.
                    store.SetInt(kCoins, 95);
                    bad |= Check(store.GetInt(kCoins) == 95, at + ": a later write is seen");
                }
            }
            fs::remove(filler);
            // Opens what the starved run left, now with room. The 95 coins were kept in memory
            // only, so the reference with its 75 is expected again.
            SqliteStore again(onDisk);
            bad |= Check(ReadAll(again) == reference, fmt::format("{} blocks free, then room again", free));
            bad |= Check(!again.CannotSave(), "with room the save is written again");
            // Once the repair fits, more space would only repeat the same result.
            if (fitted) break;
            ++starved;
        }
        std::printf("the repair failed for want of space %d times\n", starved);
        std::fflush(stdout);
        // Without this the test would also pass if the first round had already fitted and no
        // shortage had been tried.
        return bad | Check(starved >= 3, "the repair was starved at a few of its writes");
    });
}

TEST_F(StoreRepairTest, DamageMetInsideATransactionNeverCommitsHalfOfIt) {
    // A purchase: the price to 0, then the coins taken; the damage is met between the two.
    auto buy = [&](SqliteStore& store) {
        store.BeginTransaction();
        store.SetInt(kPrice, 0);
        // Reads across the damaged page while the transaction is open, so the repair has to happen
        // with the new price written and the coins not yet taken.
        ReadAll(store);
        store.SetInt(kCoins, 35);
    };
    for (const char* end : {"committed", "undone", "killed"}) {
        SCOPED_TRACE(end);
        CopyFolder(damaged, save);
        Values expected = reference;
        // Compared as text; two plain char pointers would be compared by address.
        if (end == std::string("killed")) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Log::SetEcho(false);
                SqliteStore store(save);
                buy(store);
                char done = 1;
                // Tells the parent that the whole purchase is written but not ended, so the kill
                // can't come before the damage has been met.
                if (write(ready[1], &done, 1) != 1) _exit(2);
                for (;;) pause();
            }
            char done = 0;
            ASSERT_EQ(read(ready[0], &done, 1), 1);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(ready[0]);
            close(ready[1]);
        } else {
            SqliteStore store(save);
            buy(store);
            EXPECT_EQ(store.GetInt(kPrice, -1), 0) << "the transaction sees its own writes";
            // A second connection sees only what is committed. No row here means that the repair
            // did not carry the unfinished price into the new file.
            EXPECT_EQ(RawQuery(save / SqliteStore::kFileName,
                               fmt::format("SELECT count(*) FROM prefs WHERE key = '{}'", kPrice)),
                      "0")
                << "and nothing of it is stored before its end";
            const bool commit = end == std::string("committed");
            store.EndTransaction(commit);
            if (commit) expected[kCoins] = "35";
        }
        SqliteStore reopened(save);
        EXPECT_EQ(ReadAll(reopened), expected);
        // ReadAll doesn't include the price, so it is checked here against the coins: 0 only
        // together with 35 coins, and absent in the undone and killed cases, where they stay at
        // 75.
        EXPECT_EQ(reopened.GetInt(kPrice, -1), expected[kCoins] == "35" ? 0 : -1)
            << "the price with its coins";
    }
}

// One state in which an interrupted run can leave the folder. The makers are plain function
// pointers, so everything they need comes in through the two folders.
struct Leftover {
    const char* name;
    // Makes what an earlier run left in `folder` from a whole save in `good`.
    void (*make)(const fs::path& good, const fs::path& folder);
    bool recovered;  // the whole save's values are read, not the store's own
};
void PrintTo(const Leftover& leftover, std::ostream* out) {
    *out << leftover.name;
}

const Leftover kLeftovers[] = {
    {"EmptyStoreBesideItsCopy",
     [](const fs::path& good, const fs::path& folder) {
         // An earlier version killed after moving the damaged file aside, before its rows were in.
         fs::copy(good / "prefs.sqlite", folder / "prefs.sqlite.corrupt-20261201-120000");
         // Creates a valid store with the right table and no rows. It opens without complaint, so
         // the store must look beyond that and notice the fuller copy beside it.
         RawQuery(folder / "prefs.sqlite", std::string("PRAGMA journal_mode=WAL; ") + StoreRepair::kSchema);
     },
     true},
    {"JournalLeftWithoutItsFile",
     [](const fs::path& good, const fs::path& folder) {
         // Killed between moving the file and moving its journal: the journal must not reach a fresh store.
         pid_t child = fork();
         if (child == 0) {
             // Writes the same values as WriteSave, since the test expects day 8, 75 coins and all
             // 400 keys, but dies before closing so that a journal is left behind.
             SqliteStore store(folder);
             store.SetInt(kDay, 8);
             store.SetInt(kCoins, 75);
             for (int i = 0; i < kKeys; ++i) store.SetString(fmt::format("key{}", i), Value(i));
             raise(SIGKILL);
         }
         waitpid(child, nullptr, 0);
         // Moves the main file alone; its journal stays under the old name. Rows not yet folded in
         // can exist only in that journal, so the full save comes back only if the two are brought
         // together again.
         fs::rename(folder / "prefs.sqlite", folder / "prefs.sqlite.corrupt-20261201-120000");
         (void)good;
     },
     true},
    {"NewFileWholeNotYetInPlace",
     [](const fs::path& good, const fs::path& folder) {
         // The file in place is no database at all, while the one ending in ".repaired" is a whole
         // save, so that one has to be taken.
         WriteBytes(folder / "prefs.sqlite", std::string(8192, 'x'));
         fs::copy(good / "prefs.sqlite", folder / "prefs.sqlite.repaired");
     },
     true},
    {"NewFileHalfWritten",
     [](const fs::path& good, const fs::path& folder) {
         // Here the file in place is whole and the ".repair" beside it holds only the start of a
         // header, so it has to be dropped and not used.
         fs::copy(good / "prefs.sqlite", folder / "prefs.sqlite");
         WriteBytes(folder / "prefs.sqlite.repair", "SQLite format 3");
     },
     true},
    {"StoreInUseBesideACopy",
     [](const fs::path& good, const fs::path& folder) {
         fs::copy(good / "prefs.sqlite", folder / "prefs.sqlite.corrupt-20261201-120000");
         // A single row is the difference from the empty store above: these 5 coins are progress
         // made since, and the fuller copy must not replace them.
         RawQuery(folder / "prefs.sqlite",
                  fmt::format("{}; INSERT INTO prefs VALUES('{}', 5)", StoreRepair::kSchema, kCoins));
     },
     false},
};

class InterruptedRepairTest : public ::testing::TestWithParam<Leftover> {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetCapture(false); }
    TempFolder folder;
};

TEST_P(InterruptedRepairTest, StartFindsWhatWasLeftAndLosesNothing) {
    const fs::path good = folder.Path() / "good", save = folder.Path() / "save";
    WriteSave(good);
    fs::create_directories(save);
    GetParam().make(good, save);
    // Making the leftovers opens stores and may log; cleared here, the count of lines below covers
    // only the start under test.
    Log::ClearCaptured();
    auto store = std::make_unique<SqliteStore>(save);
    EXPECT_FALSE(store->CannotSave());
    const Values values = ReadAll(*store);
    if (GetParam().recovered) {
        EXPECT_EQ(values.size(), kKeys + 2u);
        EXPECT_EQ(store->GetInt(kDay), 8);
        EXPECT_EQ(store->GetInt(kCoins), 75);
        EXPECT_EQ(store->GetString("key399"), Value(399));
    } else {
        // The two entries are the ones ReadAll always adds: day as "-1" and coins as "5". Any key
        // taken from the copy would raise the count.
        EXPECT_EQ(values.size(), 2u) << "a store in use is never overwritten by a copy";
        EXPECT_EQ(store->GetInt(kCoins), 5);
    }
    EXPECT_LE(ErrorLines(), 2) << "what was found and what was done";
    // Both working files must be gone after the start, or a later start could take them for the
    // remains of another repair.
    for (const char* left : {"prefs.sqlite.repair", "prefs.sqlite.repaired"})
        EXPECT_FALSE(fs::exists(save / left)) << left;
    // Writes, closes and opens again, to show that the recovered values are a store that can be
    // saved to, and that the next start doesn't go back to the old copy with its 75 coins.
    store->SetInt(kCoins, 76);
    store.reset();
    store = std::make_unique<SqliteStore>(save);
    EXPECT_EQ(store->GetInt(kCoins), 76) << "and it is the save from now on";
    EXPECT_EQ(RawQuery(save / "prefs.sqlite", "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Leftovers, InterruptedRepairTest, ::testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
