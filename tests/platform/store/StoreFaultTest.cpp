// The file store when a write or a commit fails, when something else stands at its lock's path,
// and when its file is not a regular file.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFaults.h"
#include "tests/platform/store/StoreTestParts.h"
#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kCoins = "MatchGameManager_TotalCoin";
constexpr const char* kPrice = "PriceSHIRT_index_1";

int ErrorLines() {
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.level == LogLevel::Error;
    return lines;
}

// The environment outlives a test, so the fault variable is cleared here as well, in case a test
// ends before its own unsetenv. Otherwise the next test's writes could fail too.
class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    void TearDown() override {
        unsetenv("MAKEOVER_STORE_FAIL_AT_WRITE");
        Log::SetCapture(false);
    }
    TempFolder folder;
    fs::path file = folder.Path() / SqliteStore::kFileName;
};

// A purchase: the price to 0 and the coins taken, in one transaction.
void Buy(KeyValueStore& store) {
    // Nothing here reports a failure: callers learn of it from CannotSave afterwards. Starting
    // from 100 coins, a stored purchase would read price 0 and coins 60, and a dropped one no
    // price and 100.
    store.BeginTransaction();
    store.SetInt(kPrice, 0);
    store.SetInt(kCoins, 60);
    store.EndTransaction(true);
}

TEST_F(StoreFaultTest, AFailedWriteOrCommitKeepsTheWholeChangeInMemoryAndNoneOfItStored) {
    // The purchase's writes: its price, its coins, its commit.
    for (const char* failing : {"1", "2", "3"}) {
        SCOPED_TRACE(fmt::format("write {} fails", failing));
        // Each round has its own folder, so a round can't pass or fail on what the one before it
        // stored.
        TempFolder save;
        const fs::path saved = save.Path() / SqliteStore::kFileName;
        Log::ClearCaptured();
        {
            SqliteStore store(save.Path());
            store.SetInt(kCoins, 100);
            // Set after the 100 coins are stored, with Reset right before the purchase, so that
            // the count starts at the purchase's first write. With "2" the price goes in and the
            // coins fail; with "3" both go in and the commit fails.
            setenv("MAKEOVER_STORE_FAIL_AT_WRITE", failing, 1);
            StoreFaults::Reset();
            Buy(store);
            unsetenv("MAKEOVER_STORE_FAIL_AT_WRITE");
            // The game sees the whole purchase: owned and paid for, never free and never lost.
            EXPECT_EQ(store.GetInt(kPrice, -1), 0);
            EXPECT_EQ(store.GetInt(kCoins), 60);
            EXPECT_TRUE(store.CannotSave());
            store.SetInt(kCoins, 75);
            EXPECT_EQ(store.GetInt(kCoins), 75) << "later changes are kept too";
            EXPECT_EQ(ErrorLines(), 1);
            EXPECT_TRUE(Log::Contains("Progress cannot be saved.")) << Log::Captured().back().text;
            // Asks the file through a second connection while the store is still open: the store
            // answers price 0 from memory, yet the file has no such row.
            EXPECT_EQ(RawQuery(saved, fmt::format("SELECT count(*) FROM prefs WHERE key = '{}'", kPrice)),
                      "0");
        }
        SqliteStore reopened(save.Path());
        // Both the 60 of the purchase and the later 75 were held in memory only, so the next run
        // is back at the 100 stored before the fault.
        EXPECT_EQ(reopened.GetInt(kCoins), 100) << "stored: none of the purchase";
        EXPECT_FALSE(reopened.HasKey(kPrice));
    }
}

TEST_F(StoreFaultTest, AFullDiskAtACommitKeepsTheWholeChangeInMemoryAndNoneOfItStored) {
    InPrivateMounts([&] {
        if (mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=512k") != 0) return 77;
        int bad = 0;
        {
            SqliteStore store(folder.Path());
            store.SetInt(kCoins, 100);
            {
                std::ofstream filler(folder.Path() / "filler", std::ios::binary);
                const std::string block(4096, 'f');
                while (filler.write(block.data(), block.size())) {
                }
            }
            store.BeginTransaction();
            store.SetInt(kPrice, 0);
            // 200,000 characters need about 49 pages of 4096, and the filler has just taken the
            // space for them. The small price and coins rows alone might have fitted into room the
            // journal already had.
            store.SetString("BodyPartData", std::string(200000, 'b'));
            store.SetInt(kCoins, 60);
            store.EndTransaction(true);
            bad |= Check(store.CannotSave(), "the full disk is noticed");
            bad |= Check(store.GetInt(kPrice, -1) == 0 && store.GetInt(kCoins) == 60 &&
                             store.GetString("BodyPartData").size() == 200000,
                         "the whole change is seen");
            bad |= Check(ErrorLines() == 1, "one error line");
        }
        // Gives the space back so that the reopened store is judged by what was stored and not by
        // a disk that is still full. It stays inside the callable, where the tmpfs is mounted.
        fs::remove(folder.Path() / "filler");
        SqliteStore reopened(folder.Path());
        bad |= Check(
            reopened.GetInt(kCoins) == 100 && !reopened.HasKey(kPrice) && !reopened.HasKey("BodyPartData"),
            "none of it is stored");
        return bad;
    });
}

TEST_F(StoreFaultTest, AReadOnlySaveWhoseLatestChangesAreInItsJournalIsReadWithThem) {
    // Day 2 with 100 coins folded into the file; day 3 with 160 only in its journal, as a killed game
    // leaves it; no index beside them, as a copy or a restore leaves them.
    {
        // Closing at the end of this scope folds day 2 and 100 coins into the main file, which
        // leaves the journal to the child alone.
        SqliteStore store(folder.Path());
        store.SetInt("qev_MakeOverCurrentLevel", 2);
        store.SetInt(kCoins, 100);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteStore store(folder.Path());
        store.SetInt("qev_MakeOverCurrentLevel", 3);
        store.SetInt(kCoins, 160);
        // SIGKILL runs no destructor, so the journal is not folded and day 3 with 160 coins stays
        // in the -wal.
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    // Makes sure the later values really sit in the journal; without it the test could pass by
    // reading the main file.
    ASSERT_GT(fs::file_size(folder.Path() / "prefs.sqlite-wal"), 0u);
    // The -shm is SQLite's index of the journal. In a read-only folder it can't be made anew, so a
    // plain open fails, while an open that treats the file as immutable skips the journal and
    // would answer day 2 with 100 coins.
    fs::remove(folder.Path() / "prefs.sqlite-shm");
    InPrivateMounts([&] {
        const char* f = folder.Path().c_str();
        if (mount(f, f, nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, f, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return 77;
        Log::ClearCaptured();
        SqliteStore store(folder.Path());
        int bad = Check(store.GetInt("qev_MakeOverCurrentLevel") == 3 && store.GetInt(kCoins) == 160,
                        "the latest day and coins are read");
        bad |= Check(store.CannotSave() && ErrorLines() == 1 && Log::Contains("progress cannot be saved"),
                     "one line says progress cannot be saved");
        store.SetInt(kCoins, 170);
        return bad | Check(store.GetInt(kCoins) == 170, "this run's changes are seen");
    });
    SqliteStore reopened(folder.Path());
    // The folder can be written again here, and still the 170 of the read-only run is nowhere in
    // it.
    EXPECT_EQ(reopened.GetInt(kCoins), 160) << "the save is as it was";
}

struct LockPath {
    const char* name;
    // Puts something at prefs.lock in `folder`; `outside` is a folder beside it.
    void (*make)(const fs::path& folder, const fs::path& outside);
    // 0 means that the second game keeps the test's own user; any other value needs root, since
    // the child has to switch to it.
    uid_t secondUser;  // the second game runs as this user
};
void PrintTo(const LockPath& lock, std::ostream* out) {
    *out << lock.name;
}

const LockPath kLockPaths[] = {
    {"Nothing", [](const fs::path&, const fs::path&) {}, 0},
    {"Folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f / "prefs.lock"); }, 0},
    {"DanglingLink",
     [](const fs::path& f, const fs::path& outside) {
         // Opening this path with O_CREAT and following the link would make the file "absent"
         // outside the save folder, which the test looks for at the end.
         fs::create_symlink(outside / "absent", f / "prefs.lock");
     },
     0},
    {"LinkToAFileOutside",
     [](const fs::path& f, const fs::path& outside) {
         // The content lets the test see whether the lock wrote through the link or emptied the
         // file behind it.
         WriteBytes(outside / "target", "kept");
         fs::create_symlink(outside / "target", f / "prefs.lock");
     },
     0},
    {"Fifo", [](const fs::path& f, const fs::path&) { mkfifo((f / "prefs.lock").c_str(), 0644); }, 0},
    {"FileOfAnotherUser",
     [](const fs::path& f, const fs::path&) {
         // Left by a game run as root; the next one runs as a player who may write the save folder.
         WriteBytes(f / "prefs.lock", "");
         // The parent folder lets others pass through but not list it, the save folder is open to
         // all, and the lock file is readable by others but writable by its owner alone. So the
         // second user reaches the lock but can't open it for writing.
         fs::permissions(f.parent_path(),
                         fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
         fs::permissions(f, fs::perms::all);
         fs::permissions(f / "prefs.lock", fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
     },
     65534},
};

class LockPathTest : public StoreFaultTest, public ::testing::WithParamInterface<LockPath> {};

TEST_P(LockPathTest, ASecondGameIsRefusedWhateverStandsThere) {
    const fs::path save = folder.Path() / "save", outside = folder.Path() / "outside";
    fs::create_directories(save);
    fs::create_directories(outside);
    GetParam().make(save, outside);
    auto first = std::make_unique<SqliteStore>(save);
    ASSERT_FALSE(first->InUse());
    first->SetInt(kCoins, 160);
    const uid_t user = GetParam().secondUser;
    // The first store has already been tried at this point, so a run without root still checks
    // that the odd lock path doesn't stop a single game.
    if (user != 0 && geteuid() != 0) GTEST_SKIP() << "needs root to run the second game as another user";

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is given up, the process no longer has the right to
        // change its group.
        if (user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(3);
        // If the open blocks, as it can on a FIFO, SIGALRM ends the child after 20 seconds. The
        // parent then sees a child that did not exit by itself, instead of waiting for ever.
        alarm(20);
        // The child inherits the log captured so far; emptying it makes entry 0 the second store's
        // own line.
        Log::ClearCaptured();
        SqliteStore second(save);
        second.SetInt(kCoins, 260);
        const std::string expected =
            fmt::format("Failed to open saved state '{}': another running game is using it.",
                        (save / SqliteStore::kFileName).string());
        // _exit skips the destructors, so the child's inherited copy of the first store is not
        // closed and can't disturb the parent's. 0 means refused with exactly the expected line, 1
        // anything else, and 3 above a failed switch of user.
        _exit(second.InUse() && ErrorLines() == 1 && Log::Captured()[0].text == expected ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the second game hung or died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second game was not refused with the message";
    EXPECT_EQ(first->GetInt(kCoins), 160) << "and wrote nothing";
    EXPECT_FALSE(fs::exists(outside / "absent")) << "nothing is made through a link";
    // Only the entry that links to an existing file makes this target; for the others there is
    // nothing to compare.
    if (fs::exists(outside / "target")) EXPECT_EQ(ReadBytes(outside / "target"), "kept");

    first.reset();
    SqliteStore after(save);
    EXPECT_FALSE(after.InUse());
    EXPECT_EQ(after.GetInt(kCoins), 160);
}

INSTANTIATE_TEST_SUITE_P(Paths, LockPathTest, ::testing::ValuesIn(kLockPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFaultTest, AGameThatLocksOnlyTheLockFileKeepsASecondOneOff) {
    // The lock is taken by hand with flock and no other store is involved, so the new store must
    // respect this file's lock by itself, whatever else it may lock.
    const int fd = open((folder.Path() / SqliteStore::kLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    SqliteStore second(folder.Path());
    EXPECT_TRUE(second.InUse());
    close(fd);
}

TEST_F(StoreFaultTest, ASaveThatIsNotARegularFileIsNeverOpened) {
    // A FIFO would block the open for ever; the run goes on in memory and says why.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        Log::ClearCaptured();
        SqliteStore store(folder.Path());
        store.SetInt(kCoins, 7);
        const bool said = Log::Contains(
            fmt::format("Failed to open saved state '{}': it is a FIFO, not a regular file. This run's "
                        "progress is kept in memory only.",
                        file.string()));
        // All the checks are folded into the exit code, since a gtest failure recorded in the
        // child would not reach the parent.
        _exit(!store.IsPersistent() && store.CannotSave() && store.GetInt(kCoins) == 7 && said ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the store hung on the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_fifo(file)) << "and it is left as it is";
}
}  // namespace
