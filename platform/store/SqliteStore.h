#pragma once
// The saved state on disk: prefs.sqlite in the save folder. Each write is its own transaction unless
// it is part of a larger one (BeginTransaction), so a killed process loses nothing it committed and
// keeps no half of a change that belongs together. A file that is not a usable store is moved aside, never
// deleted. One connection, used from one thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;
struct StoredRow;

class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    static constexpr const char* kLockName = "prefs.lock";

    // Creates the folder when missing. One store per folder at a time: while another process has
    // it open, or when no lock on the folder can be taken, InUse() is true and nothing is read or
    // written. A file that cannot be written is read as it is (CannotSave() then). When no file can
    // be used at all, the store keeps this run's values in memory and says so in the log, so the
    // game still runs. Anything at the file's path that is not a regular file is never opened.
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
    // Another running game holds this save folder, or no lock on it could be taken.
    bool InUse() const { return inUse_; }

private:
    struct OpenFailure;
    struct Change {
        enum class Kind { Int, Text, Delete, Clear };
        Kind kind;
        std::string key;
        int integer = 0;
        std::string text;
    };

    bool Lock(const std::filesystem::path& folder, std::string& why);
    bool Open(const std::string& target, int flags, OpenFailure& failure);
    bool OpenFile(OpenFailure& failure);
    bool OpenCopyOfReadOnly(OpenFailure& failure);
    void OpenFailed(const OpenFailure& failure);
    // At start: an empty store beside a copy moved aside by an earlier repair gets that copy's rows.
    void RecoverFromCopy();
    // A damaged page found after opening: what can still be read (never the open transaction's
    // writes) goes to a new file, which replaces the damaged one; then the open transaction is
    // written again, whole. False when that could not be done: the rows are kept in memory.
    bool Repair();
    bool Reopen(std::string& why);
    bool ResumeTransaction(std::string& why);
    bool KeepInMemory(const std::vector<StoredRow>& rows, const std::string& why);
    bool CheckSchema(OpenFailure& failure);
    bool Exec(const char* sql, OpenFailure& failure);
    bool Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure);
    void Close();
    int Lookup(const std::string& key);
    static Stored Decode(sqlite3_stmt* row);
    // Stores the change, or keeps it in memory when it cannot be stored.
    void Make(Change change);
    // False when the change could not be stored.
    bool Store(const Change& change);
    int Step(const Change& change);
    // This run's changes from now on are kept in memory only, with the open transaction's writes, so
    // the game sees a change whole; says so once.
    void StopSaving(const std::string& message);
    void WriteFailed(const char* action, const std::string& key, const std::string& why);
    void Remember(const Change& change);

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
    int folderLockFd_ = -1;
    bool repairing_ = false;
    bool repairFailed_ = false;
    // The writes of the open transaction that reached SQLite, in order: written again after a repair,
    // and kept in memory when the transaction cannot be committed.
    std::vector<Change> pending_;
    // Once writes fail, this run's changes are kept here so the game still sees them.
    MemoryStore unsaved_;
    std::set<std::string> unsavedDeleted_;
    bool unsavedCleared_ = false;
    // A save that could not be repaired: what could still be read, for this run.
    std::map<std::string, Stored> recovered_;
    // A read-only save read through a copy of it and its journal (removed at the end).
    std::filesystem::path readCopy_;
};
