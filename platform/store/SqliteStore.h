#pragma once
// The saved state on disk: prefs.sqlite in the save folder. Each write is its own transaction unless
// it is part of a larger one (BeginTransaction), so a killed process loses nothing it committed and
// keeps no half of a change that belongs together. A file that is not a usable store is moved aside, never
// deleted. One connection, used from one thread.
#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Creates the folder when missing. When no file can be used at all, the store keeps this run's
    // values in memory and says so in the log, so the game still runs.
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

    const std::filesystem::path& FilePath() const { return path_; }
    // False when the file could not be used and values last only as long as the process.
    bool IsPersistent() const { return persistent_; }

private:
    struct OpenFailure;

    bool Open(const std::string& target, OpenFailure& failure);
    bool CheckSchema(OpenFailure& failure);
    bool Exec(const char* sql, OpenFailure& failure);
    bool Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure);
    void Close();
    int Lookup(const std::string& key);
    void Finish(sqlite3_stmt* statement, const char* action, const std::string& key, int rc);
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
};
