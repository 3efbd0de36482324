#pragma once
// The saved state on disk: prefs.sqlite in the save folder. Each write is its own transaction unless
// it is part of a larger one (BeginTransaction), so a killed process loses nothing it committed and
// keeps no half of a change that belongs together. A file that is not a usable store is moved aside, never
// deleted. One connection, used from one thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    static constexpr const char* kLockName = "prefs.lock";

    // Creates the folder when missing. One store per folder at a time: while another process has
    // it open, InUse() is true and nothing is read or written. A file that cannot be written is
    // read as it is (CannotSave() then). When no file can be used at all, the store keeps this
    // run's values in memory and says so in the log, so the game still runs.
    explicit SqliteStore(const std::filesystem::path& folder);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Stored Read(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;
    bool CannotSave() const override { return cannotSave_ || !persistent_; }

    const std::filesystem::path& FilePath() const { return path_; }
    // False when the file could not be used and values last only as long as the process.
    bool IsPersistent() const { return persistent_; }
    // Another running game holds this save folder.
    bool InUse() const { return inUse_; }

private:
    struct OpenFailure;

    bool Lock(const std::filesystem::path& folder);
    bool Open(const std::string& target, int flags, OpenFailure& failure);
    bool OpenFile(OpenFailure& failure);
    void WriteFailed(const char* action, const std::string& key);
    // A damaged page found after opening: what can still be read is copied to a fresh file and
    // the damaged one moved aside. False when that could not be done.
    bool Repair();
    bool CheckSchema(OpenFailure& failure);
    bool Exec(const char* sql, OpenFailure& failure);
    bool Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure);
    void Close();
    int Lookup(const std::string& key);
    static Stored Decode(sqlite3_stmt* row);
    // Binds and steps one kept statement; false when the write could not be stored.
    bool Write(sqlite3_stmt* SqliteStore::*statement, const char* action, const std::string& key,
               const std::function<int(sqlite3_stmt*)>& bind);
    MemoryStore& Unsaved(const std::string& key);
    void CountWrite();
    bool Run(const char* sql);

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    // Prepared once and kept for the life of the store.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Transaction nesting: only the outermost pair talks to SQLite.
    int depth_ = 0;
    bool doomed_ = false;
    int lockFd_ = -1;
    bool inUse_ = false;
    bool cannotSave_ = false;
    bool repairing_ = false;
    bool repairFailed_ = false;
    // Once writes fail, this run's changes are kept here so the game still sees them.
    MemoryStore unsaved_;
    std::set<std::string> unsavedDeleted_;
    bool unsavedCleared_ = false;
    long writes_ = 0;
};
