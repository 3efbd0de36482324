// The file store: its file, crash safety, and what happens to files it cannot use.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Runs SQL on a file with a connection of its own; returns the first column of the last row.
std::string RawQuery(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite.corrupt-") && !companion) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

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
    fs::path file = folder.Path() / "prefs.sqlite";
};

TEST_F(SqliteStoreTest, KeepsValuesInItsFileAcrossReopen) {
    const fs::path saveFolder = folder.Path() / "not" / "yet" / "there";
    {
        SqliteStore store(saveFolder);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("qev_MakeOverCurrentLevel", 4);
        store.SetString("BodyPartData", "{\"ShortIndex\":-1}");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    const fs::path saved = saveFolder / "prefs.sqlite";
    EXPECT_EQ(RawQuery(saved, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    EXPECT_EQ(RawQuery(saved, "PRAGMA journal_mode"), "wal");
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
        for (;;) pause();
    }
    close(acks[1]);
    int acknowledged = 0;
    int index = 0;
    while (acknowledged < kKillAfter && read(acks[0], &index, sizeof index) == sizeof index) ++acknowledged;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(acknowledged, kKillAfter);
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite-wal"))
        << "the store was not closed, its journal stays";

    SqliteStore reopened(folder.Path());
    for (int i = 0; i < acknowledged; ++i)
        ASSERT_EQ(reopened.GetInt(fmt::format("key{}", i), -1), i * 3) << i;
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, KilledTransactionLeavesNoneOfIt) {
    {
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
    EXPECT_EQ(reopened.GetInt("coins"), 100);
    EXPECT_FALSE(reopened.HasKey("PriceSHOE_index_0"));
    EXPECT_FALSE(reopened.HasKey("filler499"));
    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(Errors().empty());
}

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
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         sqlite3_close(db);
     },
     "it holds other tables and no prefs table"},
    {"WrongPrefsColumns",
     [](const fs::path& f) {
         RawQuery(f, "CREATE TABLE prefs(key TEXT, value INTEGER); INSERT INTO prefs VALUES('a', 1)");
     },
     "its prefs table does not have the columns (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"},
};

class UnusableFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(UnusableFileTest, IsMovedAsideAndAFreshStoreIsUsed) {
    GetParam().make(file);
    const std::string original = ReadBytes(file);
    const bool hadJournal = fs::exists(fs::path(file) += "-wal");
    const std::string journal = hadJournal ? ReadBytes(fs::path(file) += "-wal") : "";

    auto store = std::make_unique<SqliteStore>(folder.Path());
    EXPECT_TRUE(store->IsPersistent());
    const auto moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original) << "the moved file keeps its bytes";
    if (hadJournal) {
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
    EXPECT_TRUE(
        errors[0].starts_with(fmt::format("Failed to open saved state '{}': ", store.FilePath().string())));
    EXPECT_TRUE(errors[0].ends_with("This run's progress is kept in memory only.")) << errors[0];
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}
}  // namespace
