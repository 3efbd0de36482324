#include "platform/store/SqliteStore.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

struct SqliteStore::OpenFailure {
    std::string why;
    // The file itself is unusable (garbage, not ours); a busy or unreachable store is never moved.
    bool moveAside = false;
};

namespace {
constexpr const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

bool IsBadFile(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

// Resets a kept statement when the call is done with it, so no read stays open between calls.
class Using {
public:
    explicit Using(sqlite3_stmt* statement) : statement_(statement) {}
    ~Using() { sqlite3_reset(statement_); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Keys only ever reach SQL as bound parameters.
int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:%Y%m%d-%H%M%S}", utc);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// SQLite handed a file that is not a database may delete the journal beside it, so look first.
bool LooksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return true;
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    if (!in.read(header, sizeof header)) {
        if (!in.eof()) return true;  // unreadable: let the open report why
    } else if (std::memcmp(header, "SQLite format 3", sizeof header) == 0) {
        return true;
    }
    return false;
}

// Renames the file and its companions to a free name beside it. A companion left behind would be
// replayed into the fresh store, so failing to move one fails the whole move.
bool MoveAside(const fs::path& path, fs::path& aside, std::string& why) {
    std::error_code ec;
    const fs::path base = WithSuffix(path, ".corrupt-" + Timestamp());
    aside = base;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));
    fs::rename(path, aside, ec);
    if (ec) {
        why = fmt::format("Could not move it aside to '{}' ({})", aside.string(), ec.message());
        return false;
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(path, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            why = fmt::format("Moved it aside to '{}' but not '{}' ({})", aside.string(), from.string(),
                              ec.message());
            return false;
        }
    }
    return true;
}
}  // namespace

SqliteStore::SqliteStore(const fs::path& folder) : path_(folder / kFileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string pathText = path_.string();
    OpenFailure failure;
    if (!LooksLikeDatabase(path_)) {
        failure = {"file is not a database", true};
    } else if (Open(pathText, failure)) {
        persistent_ = true;
        return;
    }

    std::string outcome;
    fs::path aside;
    if (failure.moveAside && fs::exists(fs::symlink_status(path_, ec)) && MoveAside(path_, aside, outcome)) {
        OpenFailure fresh;
        if (Open(pathText, fresh)) {
            persistent_ = true;
            Log::ErrorF("Failed to open saved state '{}': {}. Moved it aside to '{}' and started fresh.",
                        pathText, failure.why, aside.string());
            return;
        }
        outcome = fmt::format("Moved it aside to '{}', but a fresh store failed too ({})", aside.string(),
                              fresh.why);
    }
    std::string tail = "this run's progress is kept in memory only";
    if (outcome.empty()) {
        tail[0] = 'T';
    } else {
        tail = outcome + "; " + tail;
    }
    Log::ErrorF("Failed to open saved state '{}': {}. {}.", pathText, failure.why, tail);
    OpenFailure memory;
    Open(":memory:", memory);
}

SqliteStore::~SqliteStore() {
    Close();
}

bool SqliteStore::Open(const std::string& target, OpenFailure& failure) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        failure.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        failure.moveAside = IsBadFile(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Nothing is written before the schema is checked, and closing a rejected file must not fold its
    // journal into it, so a file that is not ours keeps its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool ok = CheckSchema(failure) && Exec("PRAGMA journal_mode=WAL", failure) &&
              Exec("PRAGMA synchronous=NORMAL", failure) &&
              Prepare("SELECT value FROM prefs WHERE key = ?1", get_, failure) &&
              Prepare(
                  "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                  set_, failure) &&
              Prepare("DELETE FROM prefs WHERE key = ?1", delete_, failure) &&
              Prepare("DELETE FROM prefs", deleteAll_, failure);
    if (!ok) {
        Close();
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqliteStore::CheckSchema(OpenFailure& failure) {
    sqlite3_stmt* tables = nullptr;
    if (!Prepare("SELECT name FROM sqlite_master WHERE type = 'table'", tables, failure)) return false;
    int tableCount = 0;
    bool hasPrefs = false;
    int rc;
    while ((rc = sqlite3_step(tables)) == SQLITE_ROW) {
        ++tableCount;
        const unsigned char* name = sqlite3_column_text(tables, 0);
        if (name && std::string_view(reinterpret_cast<const char*>(name)) == "prefs") hasPrefs = true;
    }
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) {
        failure.why = sqlite3_errmsg(db_);
        failure.moveAside = IsBadFile(rc);
        return false;
    }
    if (!hasPrefs) {
        if (tableCount == 0) return Exec(kSchema, failure);
        failure.why = "it holds other tables and no prefs table";
        failure.moveAside = true;
        return false;
    }

    sqlite3_stmt* columns = nullptr;
    if (!Prepare("PRAGMA table_info(prefs)", columns, failure)) return false;
    // (name, declared type, not null, primary key) of each column, in order.
    std::string found;
    while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(columns, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        found += fmt::format("{}|{}|{}|{};", text(1), text(2), sqlite3_column_int(columns, 3),
                             sqlite3_column_int(columns, 5));
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) {
        failure.why = sqlite3_errmsg(db_);
        failure.moveAside = IsBadFile(rc);
        return false;
    }
    if (found != "key|TEXT|1|1;value||1|0;") {
        failure.why =
            "its prefs table does not have the columns (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
        failure.moveAside = true;
        return false;
    }
    return true;
}

bool SqliteStore::Exec(const char* sql, OpenFailure& failure) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return true;
    failure.why = error ? error : sqlite3_errstr(rc);
    failure.moveAside = IsBadFile(rc);
    sqlite3_free(error);
    return false;
}

bool SqliteStore::Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc == SQLITE_OK) return true;
    failure.why = sqlite3_errmsg(db_);
    failure.moveAside = IsBadFile(rc);
    return false;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

int SqliteStore::Lookup(const std::string& key) {
    int rc = BindKey(get_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::ErrorF("Failed to read saved state '{}' (key '{}'): {}.", path_.string(), key,
                    sqlite3_errmsg(db_));
    }
    return rc;
}

// Outside a transaction each statement runs in autocommit mode: one write, one transaction.
void SqliteStore::Finish(sqlite3_stmt* statement, const char* action, const std::string& key, int rc) {
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return;
    Log::ErrorF("Failed to {} saved state '{}' (key '{}'): {}.", action, path_.string(), key,
                sqlite3_errmsg(db_));
}

KeyValueStore::Stored SqliteStore::Read(const std::string& key) {
    if (!get_) return {};
    Using use(get_);
    if (Lookup(key) != SQLITE_ROW) return {};
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER:
            return {Stored::Kind::Integer, sqlite3_column_int64(get_, 0), {}};
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(get_, 0));
            // A text too long for any saved value is only measured, never copied.
            if (size > kMaxTextBytes) return {Stored::Kind::LongText, static_cast<std::int64_t>(size), {}};
            return {Stored::Kind::Text, 0, std::string(text, size)};
        }
        case SQLITE_FLOAT:
            return {Stored::Kind::Other, 0, fmt::format("the number {}", sqlite3_column_double(get_, 0))};
        default:
            return {Stored::Kind::Other, 0, fmt::format("a blob of {} bytes", sqlite3_column_bytes(get_, 0))};
    }
}

bool SqliteStore::HasKey(const std::string& key) {
    if (!get_) return false;
    Using use(get_);
    return Lookup(key) == SQLITE_ROW;
}

void SqliteStore::SetInt(const std::string& key, int value) {
    if (!set_) return;
    Using use(set_);
    int rc = BindKey(set_, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, value);
    Finish(set_, "write", key, rc);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    if (!set_) return;
    Using use(set_);
    int rc = BindKey(set_, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }
    Finish(set_, "write", key, rc);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (!delete_) return;
    Using use(delete_);
    Finish(delete_, "delete from", key, BindKey(delete_, key));
}

void SqliteStore::DeleteAll() {
    if (!deleteAll_) return;
    Using use(deleteAll_);
    int rc = sqlite3_step(deleteAll_);
    if (rc != SQLITE_DONE)
        Log::ErrorF("Failed to clear saved state '{}': {}.", path_.string(), sqlite3_errmsg(db_));
}

bool SqliteStore::Run(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::ErrorF("Failed to {} saved state '{}': {}.", sql, path_.string(),
                    error ? error : sqlite3_errstr(rc));
    }
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void SqliteStore::BeginTransaction() {
    if (depth_++ > 0 || !db_) return;
    doomed_ = false;
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it halfway.
    Run("BEGIN IMMEDIATE");
}

void SqliteStore::EndTransaction(bool commit) {
    if (depth_ == 0) return;
    if (!commit) doomed_ = true;
    if (--depth_ > 0 || !db_ || sqlite3_get_autocommit(db_)) return;
    if (!doomed_ && Run("COMMIT")) return;
    // A failed COMMIT (full disk, read-only file) leaves the transaction open: undo it whole.
    if (!sqlite3_get_autocommit(db_)) Run("ROLLBACK");
}
