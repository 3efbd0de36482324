#pragma once
// Replacing a damaged save with the rows that can still be read from it, so that no kill or full disk
// on the way leaves the player with less than was readable. The rows go to a new file beside the save
// (".repair"), which is synced and renamed ".repaired" once whole; only then is the damaged file moved
// aside (".corrupt-<time>") and the new one renamed into its place. A start that finds a whole
// ".repaired" finishes the move; a half-written ".repair" is dropped, the damaged file being still
// in place.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

// One row of the prefs table as SQLite holds it, of any type.
struct StoredRow {
    std::string key;
    int type = 0;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;

    KeyValueStore::Stored AsStored() const;
};

class StoreRepair {
public:
    static constexpr const char* kSchema =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

    explicit StoreRepair(std::filesystem::path file);

    // Every row that can still be read through `db`, from both ends of the table, so one bad page
    // loses only the values on it.
    static std::vector<StoredRow> ReadRows(sqlite3* db);
    // Binds the row's key and value as parameters 1 and 2.
    static int Bind(sqlite3_stmt* statement, const StoredRow& row);

    // Writes the rows to the new file beside the save and makes it durable.
    bool Write(const std::vector<StoredRow>& rows, std::string& why);
    // Moves the damaged file and its companions aside and the written file into place.
    bool Replace(std::filesystem::path& aside, std::string& why);

    // At start, before the save is opened: finishes a repair that was stopped after its new file was
    // whole, drops one stopped before, and pairs a journal left without its file (a move aside that
    // was stopped halfway) with the copy it belongs to. What was done, for the log; empty if nothing.
    std::string FinishInterrupted();

    // The rows of the newest copy moved aside that is a store of ours holding any; `copy` names it.
    std::vector<StoredRow> RowsOfNewestCopy(std::filesystem::path& copy) const;

    // Renames `path` and its companions to a free ".corrupt-<time>" name beside it. A companion left
    // behind would be replayed into a fresh store, so failing to move one fails the whole move.
    static bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside, std::string& why);

private:
    std::filesystem::path file_;
    std::filesystem::path partial_;
    std::filesystem::path ready_;
};
