// The file store: its file, crash safety, and what happens to files it cannot use.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestParts.h"
#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Counts only main files. A moved journal keeps the same prefix, as in
// "prefs.sqlite.corrupt-X-wal", so without the suffix test one move could show up as two entries.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite.corrupt-") && !companion) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the callers that index into the result a
    // stable order.
    std::sort(found.begin(), found.end());
    return found;
}

// The log capture is shared by the whole process, so it is emptied before each test and switched
// off after it. That is what lets a test state an exact number of error lines.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetCapture(false); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : Log::Captured()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    TempFolder folder;
    // Built from folder, so it must stay declared below it: members are initialised in the order
    // of their declaration.
    fs::path file = folder.Path() / "prefs.sqlite";
};

TEST_F(SqliteStoreTest, KeepsValuesInItsFileAcrossReopen) {
    const fs::path saveFolder = folder.Path() / "not" / "yet" / "there";
    {
        // The inner scope closes the store before the raw queries look at the file. None of the
        // three nested folders exists yet, so the store has to make them itself.
        SqliteStore store(saveFolder);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("qev_MakeOverCurrentLevel", 4);
        store.SetString("BodyPartData", "{\"ShortIndex\":-1}");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    const fs::path saved = saveFolder / "prefs.sqlite";
    // SQLite keeps the text of a CREATE TABLE as it was written, so even a change of spacing in
    // the schema fails here.
    EXPECT_EQ(RawQuery(saved, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    EXPECT_EQ(RawQuery(saved, "PRAGMA journal_mode"), "wal");
    // The value column is declared without a type, so SQLite converts nothing: an int stays an
    // integer and a string stays text. A declared type could turn one into the other.
    EXPECT_EQ(RawQuery(saved, "SELECT typeof(value) FROM prefs WHERE key = 'qev_MakeOverCurrentLevel'"),
              "integer");
    EXPECT_EQ(RawQuery(saved, "SELECT typeof(value) FROM prefs WHERE key = 'BodyPartData'"), "text");

    SqliteStore reopened(saveFolder);
    EXPECT_EQ(reopened.GetInt("qev_MakeOverCurrentLevel"), 4);
    EXPECT_EQ(reopened.GetString("BodyPartData"), "{\"ShortIndex\":-1}");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, KilledWriterLosesNothingItWrote) {
    constexpr int kKeys = 2000;
    constexpr int kKillAfter = 700;
    // The pipe carries the index of each finished write from child to parent. All 2000 indexes
    // take 8000 bytes, which fit in a Linux pipe's default buffer, so the child does not stall
    // when the parent stops reading at 700.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each write is acknowledged once SetInt returns; the parent kills us mid-stream.
        close(acks[0]);
        SqliteStore store(folder.Path());
        for (int i = 0; i < kKeys; ++i) {
            store.SetInt(fmt::format("key{}", i), i * 3);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        // Waiting here keeps the store open. Leaving the block would run its destructor and close
        // the file in good order, which is the very thing this test must avoid.
        for (;;) pause();
    }
    // The parent gives up its own write end, so that read returns 0 if the child dies early. With
    // it open the loop below would wait for ever.
    close(acks[1]);
    int acknowledged = 0;
    int index = 0;
    while (acknowledged < kKillAfter && read(acks[0], &index, sizeof index) == sizeof index) ++acknowledged;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    // Shows that the kill ended the child, and not an earlier _exit(2) from a failed
    // acknowledgement.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(acknowledged, kKillAfter);
    // SQLite folds the journal into the file and deletes it when the last connection closes
    // normally, so a -wal still present means that no such close took place.
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite-wal"))
        << "the store was not closed, its journal stays";

    SqliteStore reopened(folder.Path());
    // Only acknowledged keys are checked; the child may have written more. The default -1 can't
    // equal any i * 3, so a missing key fails: key5 must give 15.
    for (int i = 0; i < acknowledged; ++i)
        ASSERT_EQ(reopened.GetInt(fmt::format("key{}", i), -1), i * 3) << i;
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, KilledTransactionLeavesNoneOfIt) {
    {
        // Commits the 100 coins and closes before the fork, because an SQLite connection must not
        // be carried over into a child process.
        SqliteStore store(folder.Path());
        store.SetInt("coins", 100);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteStore store(folder.Path());
        store.BeginTransaction();
        store.SetInt("PriceSHOE_index_0", 0);
        for (int i = 0; i < 500; ++i) store.SetInt(fmt::format("filler{}", i), i);
        store.SetInt("coins", 40);
        char done = 1;
        // The byte goes out after the last write of the transaction, so the kill lands when all
        // the changes are made and none is committed.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore reopened(folder.Path());
    // The child had set 40 inside its transaction. Reading 100 with the price and the last filler
    // absent shows that the first, the middle and the last write were all dropped together.
    EXPECT_EQ(reopened.GetInt("coins"), 100);
    EXPECT_FALSE(reopened.HasKey("PriceSHOE_index_0"));
    EXPECT_FALSE(reopened.HasKey("filler499"));
    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, OneStorePerFolderAtATime) {
    auto first = std::make_unique<SqliteStore>(folder.Path());
    first->SetInt("coins", 20);
    // Both stores live in one process, so the lock must hold between two opens of the same process
    // too. A lock owned by the process as a whole would let this second one in.
    SqliteStore second(folder.Path());
    EXPECT_TRUE(second.InUse());
    EXPECT_FALSE(first->InUse());
    EXPECT_EQ(second.GetInt("coins", -1), -1) << "a store in use reads nothing";
    second.SetInt("coins", 999);
    EXPECT_EQ(first->GetInt("coins"), 20) << "and writes nothing";
    const auto errors = Errors();
    // One line from the open alone: the refused read and write above add none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], fmt::format("Failed to open saved state '{}': another running game is using it.",
                                     file.string()));

    first.reset();
    SqliteStore after(folder.Path());
    EXPECT_FALSE(after.InUse());
    EXPECT_EQ(after.GetInt("coins"), 20);
}

// Expects a folder already holding 70 coins and the HairIndex record, in a place that can't be
// written. Failures are gathered in an int, not in gtest assertions, because the result is handed
// back through the callable given to InPrivateMounts. The log is cleared here so that the count of
// lines covers this store only.
int CannotSaveButReadsTheSave(const fs::path& folder) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    SqliteStore store(folder);
    int bad = Check(store.IsPersistent() && store.CannotSave(), "the intact save is used, not saved to");
    bad |= Check(store.GetInt("coins") == 70, "coins read back");
    bad |= Check(store.GetString("BodyPartData") == "{\"HairIndex\":2}", "record read back");
    // This run goes on seeing its own changes.
    for (int i = 0; i < 40; ++i) store.SetInt("coins", 80 + i);
    // The loop's last value is 80 + 39 = 119. Forty failed saves in a row also give the store
    // every chance to log more than its one line.
    bad |= Check(store.GetInt("coins") == 119, "this run's writes are seen");
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.level == LogLevel::Error;
    bad |= Check(lines == 1, "one error line, not one per write");
    bad |= Check(Log::Contains("progress cannot be saved"), "the line says progress cannot be saved");
    return bad;
}

TEST_F(SqliteStoreTest, ReadOnlySaveIsReadAsItIsAndNeverReplaced) {
    {
        SqliteStore store(folder.Path());
        store.SetInt("coins", 70);
        store.SetString("BodyPartData", "{\"HairIndex\":2}");
    }
    InPrivateMounts([&] {
        const char* f = folder.Path().c_str();
        // Two calls are needed: Linux ignores the read-only flag on the call that creates a bind
        // mount, and applies it only on a remount.
        if (mount(f, f, nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, f, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return 77;
        return CannotSaveButReadsTheSave(folder.Path());
    });
    SqliteStore reopened(folder.Path());
    // Still 70 and not 119, so the changes of the read-only run stayed in its memory.
    EXPECT_EQ(reopened.GetInt("coins"), 70);
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

TEST_F(SqliteStoreTest, FullDiskSaveIsReadAsItIsAndNeverReplaced) {
    InPrivateMounts([&] {
        const char* f = folder.Path().c_str();
        if (mount("tmpfs", f, "tmpfs", 0, "size=512k") != 0) return 77;
        {
            // The save is written and closed while there is still room; the filler then takes the
            // rest of the 512k, block by block, until a write fails.
            SqliteStore store(folder.Path());
            store.SetInt("coins", 70);
            store.SetString("BodyPartData", "{\"HairIndex\":2}");
        }
        {
            std::ofstream filler(folder.Path() / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) {
            }
        }
        int bad = CannotSaveButReadsTheSave(folder.Path());
        // Checked from inside the callable, because the save lives on the tmpfs mounted over the
        // folder and not in the folder beneath it.
        return bad | Check(MovedAside(folder.Path()).empty(), "nothing moved aside");
    });
}

TEST_F(SqliteStoreTest, DamagedPageIsMovedAsideAndTheRestKept) {
    constexpr int kKeys = 400;
    // Pads the number with zeros to 120 characters, so that each key has its own value and a
    // mix-up would show. 400 of them make 48,000 bytes, more than eleven pages of 4096, which
    // keeps the page count above 8.
    auto value = [](int i) { return fmt::format("{:0>120}", i); };
    {
        SqliteStore store(folder.Path());
        for (int i = 0; i < kKeys; ++i) store.SetString(fmt::format("key{}", i), value(i));
    }
    const int pages = std::stoi(RawQuery(file, "PRAGMA page_count"));
    ASSERT_GT(pages, 8);
    {
        // Scribble over one page in the middle, as a torn write or bad sector would.
        std::fstream raw(file, std::ios::in | std::ios::out | std::ios::binary);
        // With 14 pages this seeks to 7 * 4096 = 28672, the start of the eighth page. The first
        // page, with the file header and the schema, stays whole, so the file still looks like a
        // database.
        raw.seekp(static_cast<std::streamoff>(pages / 2) * 4096);
        const std::string junk(4096, '\x5a');
        raw.write(junk.data(), junk.size());
    }

    auto store = std::make_unique<SqliteStore>(folder.Path());
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string got = store->GetString(fmt::format("key{}", i), "lost");
        // Losing a key is allowed, but returning a wrong value for it is not.
        if (got == "lost") continue;
        ASSERT_EQ(got, value(i)) << "a kept value is the value written";
        ++kept;
    }
    EXPECT_GT(kept, kKeys / 2);
    store->SetString("after", "works");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "said once, not on every read";
    EXPECT_NE(errors[0].find("is damaged: moved it aside to"), std::string::npos) << errors[0];
    ASSERT_EQ(MovedAside(folder.Path()).size(), 1u);
    store.reset();

    // Queried after the store is closed, so this judges the new file with its journal folded in.
    // The reopen below must add no second error line.
    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
    SqliteStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetString("after"), "works");
    EXPECT_EQ(Errors().size(), 1u);
}

// One way for a file to be unusable. The maker is a plain function pointer, so its lambda can't
// capture anything, and the reason must match the store's message word for word.
struct BrokenFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* why;
};
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

const BrokenFile kBrokenFiles[] = {
    {"Garbage",
     [](const fs::path& f) {
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "not a database, just some text\n";
         WriteBytes(f, junk);
         // += adds the suffix to the file name itself, where /= would have made a path inside it.
         // It works on a copy, so f is unchanged.
         WriteBytes(fs::path(f) += "-wal", "a journal that belongs to the garbage");
     },
     "file is not a database"},
    {"OtherDatabase",
     [](const fs::path& f) {
         RawQuery(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3)");
     },
     "it holds other tables and no prefs table"},
    {"OtherDatabaseWithUnfoldedJournal",
     [](const fs::path& f) {
         // Leaves its last write in the -wal only, as a killed writer would.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(
             db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('kept')",
             nullptr, nullptr, nullptr);
         // The last close would normally fold the journal into the file and delete it. With this
         // switch the note stays in the -wal, so a move that took only the main file would lose
         // it.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         sqlite3_close(db);
     },
     "it holds other tables and no prefs table"},
    {"WrongPrefsColumns",
     [](const fs::path& f) {
         // The table has the right name but its key is not PRIMARY KEY NOT NULL and its value has
         // a declared type, so a check of the table's name alone would accept it.
         RawQuery(f, "CREATE TABLE prefs(key TEXT, value INTEGER); INSERT INTO prefs VALUES('a', 1)");
     },
     "its prefs table does not have the columns (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"},
};

class UnusableFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(UnusableFileTest, IsMovedAsideAndAFreshStoreIsUsed) {
    GetParam().make(file);
    // The bytes of file and journal are taken before the store opens, since opening moves both.
    const std::string original = ReadBytes(file);
    const bool hadJournal = fs::exists(fs::path(file) += "-wal");
    const std::string journal = hadJournal ? ReadBytes(fs::path(file) += "-wal") : "";

    auto store = std::make_unique<SqliteStore>(folder.Path());
    EXPECT_TRUE(store->IsPersistent());
    const auto moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original) << "the moved file keeps its bytes";
    if (hadJournal) {
        // The journal must carry the moved file's full name plus "-wal". SQLite looks for it under
        // that name, so the pair can still be opened as one database.
        EXPECT_EQ(ReadBytes(fs::path(moved[0]) += "-wal"), journal) << "and so does its journal";
    }
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              fmt::format("Failed to open saved state '{}': {}. Moved it aside to '{}' and started fresh.",
                          file.string(), GetParam().why, moved[0].string()));

    store->SetInt("coins", 25);
    EXPECT_EQ(store->GetInt("coins"), 25);
    store.reset();
    SqliteStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("coins"), 25);
    EXPECT_EQ(Errors().size(), 1u) << "the fresh store opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, EveryMovedFileIsKept) {
    // Twice within the same second: the second move must not land on the first.
    WriteBytes(file, std::string(1000, 'a'));
    { SqliteStore store(folder.Path()); }
    WriteBytes(file, std::string(1000, 'b'));
    { SqliteStore store(folder.Path()); }
    const auto moved = MovedAside(folder.Path());
    // Had the second move landed on the first, one file would be left. The two contents differ, so
    // the next check also shows that it isn't one file kept twice.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(ReadBytes(moved[0]), ReadBytes(moved[1]));
}

TEST_F(SqliteStoreTest, UnusableFolderKeepsThisRunInMemory) {
    // The save folder is a plain file, so nothing can be created in it.
    const fs::path notAFolder = folder.Path() / "plain-file";
    WriteBytes(notAFolder, "x");
    SqliteStore store(notAFolder);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coins", 7);
    EXPECT_EQ(store.GetInt("coins"), 7);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Only the start and the end of the line are compared; the reason between them is left open.
    EXPECT_TRUE(
        errors[0].starts_with(fmt::format("Failed to open saved state '{}': ", store.FilePath().string())));
    EXPECT_TRUE(errors[0].ends_with("This run's progress is kept in memory only.")) << errors[0];
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}
}  // namespace
