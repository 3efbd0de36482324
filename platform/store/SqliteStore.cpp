/*
 * Keeps string and integer values in one SQLite table and goes on answering from memory when the
 * file cannot be used. The constructor takes a folder lock, checks the file's first bytes, then
 * opens it; a rejected file is renamed and a fresh one created, and the last resort is a database
 * in memory. Reads and writes go through four prepared statements, and a damage code from either
 * triggers a rebuild of the file and one more try. Once a write fails for good, later changes go
 * to an overlay in memory, which Read asks before the database.
 */
#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

// Filled in by the open, schema, exec and prepare helpers when they return false. The text ends up
// in the log, and the flag tells the constructor whether it may rename the file.
struct SqliteStore::OpenFailure {
    std::string why;
    // The file itself is unusable (garbage, not ours); a busy or unreachable store is never moved.
    bool moveAside = false;
};

namespace {
// The value column has no declared type on purpose of storage: SQLite then converts nothing, so
// the text "12" stays TEXT and the number 12 stays INTEGER, which Decode depends on. CheckSchema
// compares against these exact columns, so the two must change together.
constexpr const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// A file that cannot be opened at all (a folder, no permission, a full disk) is not moved: it may
// hold an intact save.
bool IsBadFile(int rc) {
    // Extended result codes keep the primary code in the low byte. For example 779, an extended
    // form of SQLITE_CORRUPT, gives 779 & 0xff = 11, which is SQLITE_CORRUPT itself.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Asked while the store is in use: a true result makes Read and Write attempt Repair, and keeps
// Lookup from logging an error that Repair reports itself.
bool IsDamage(int rc) {
    return IsBadFile(rc);
}

// Resets a kept statement when the call is done with it, so no read stays open between calls.
class Using {
public:
    explicit Using(sqlite3_stmt* statement) : statement_(statement) {}
    // A statement that has been stepped must be reset before it can be bound again. The reset
    // keeps the old bindings, so each use has to bind all its parameters anew.
    ~Using() { sqlite3_reset(statement_); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Keys only ever reach SQL as bound parameters.
int BindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_STATIC means SQLite keeps the pointer and copies nothing, so the key must stay alive
    // and unchanged until the statement has been stepped. The key is parameter ?1 in each
    // statement that takes one.
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, so the names of files moved aside do not jump with the local clock or time zone.
    gmtime_r(&now, &utc);
    return fmt::format("{:%Y%m%d-%H%M%S}", utc);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    // Appends to the file name itself; operator/ would start a new path component instead.
    fs::path result = path;
    result += suffix;
    return result;
}

// SQLite handed a file that is not a database may delete the journal beside it, so look first.
bool LooksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    // A missing or empty file counts as a database because SQLite creates its content on first
    // use. Folders and other special files also pass, so that the open reports the real error.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return true;
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    // The literal has 15 characters plus its terminating zero, which together are the 16 header
    // bytes of a SQLite file. A 10-byte file hits the end of input and is rejected, while a file
    // that cannot be opened fails without reaching the end and passes.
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
    // A rename replaces an existing file without asking, and the timestamp only resolves seconds,
    // so a free name is searched first: the plain name, then "-2", "-3" and so on. symlink_status
    // also sees a dangling link, which exists() on the path would miss.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));
    fs::rename(path, aside, ec);
    if (ec) {
        why = fmt::format("Could not move it aside to '{}' ({})", aside.string(), ec.message());
        return false;
    }
    // SQLite finds companions by database name plus suffix. Keeping that rule for the new name
    // leaves the moved files usable as one set: "prefs.sqlite-wal" follows its database as the new
    // name plus "-wal".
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
    // The lock comes before anything looks at the database file. When another game holds it, the
    // database stays closed and the statements stay null, so reads find nothing in the file and
    // writes land in the overlay.
    if (!Lock(folder)) {
        inUse_ = true;
        Log::ErrorF("Failed to open saved state '{}': another running game is using it.", pathText);
        return;
    }
    OpenFailure failure;
    // Has to run before the first SQLite open, which could already touch files beside a foreign
    // one.
    if (!LooksLikeDatabase(path_)) {
        failure = {"file is not a database", true};
    } else if (OpenFile(failure)) {
        persistent_ = true;
        return;
    }

    std::string outcome;
    fs::path aside;
    // Only a failure marked as a bad file leads to a rename. A failed MoveAside leaves its reason
    // in outcome, and control falls through to the database in memory.
    if (failure.moveAside && fs::exists(fs::symlink_status(path_, ec)) && MoveAside(path_, aside, outcome)) {
        OpenFailure fresh;
        if (Open(pathText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh)) {
            persistent_ = true;
            Log::ErrorF("Failed to open saved state '{}': {}. Moved it aside to '{}' and started fresh.",
                        pathText, failure.why, aside.string());
            return;
        }
        outcome = fmt::format("Moved it aside to '{}', but a fresh store failed too ({})", aside.string(),
                              fresh.why);
    }
    std::string tail = "this run's progress is kept in memory only";
    // With no outcome the tail starts its own sentence in the log, hence the capital; otherwise it
    // follows the outcome after a semicolon.
    if (outcome.empty()) {
        tail[0] = 'T';
    } else {
        tail = outcome + "; " + tail;
    }
    Log::ErrorF("Failed to open saved state '{}': {}. {}.", pathText, failure.why, tail);
    OpenFailure memory;
    // persistent_ stays false here, so CannotSave() reports true although writes to this database
    // succeed.
    Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, memory);
}

SqliteStore::~SqliteStore() {
    // The database closes first, since closing may still write the journal back into the file.
    // Closing the descriptor then drops the lock and lets another process in.
    Close();
    if (lockFd_ >= 0) close(lockFd_);
}

bool SqliteStore::Lock(const fs::path& folder) {
    // The lock belongs to the open file description, so a child process that inherited the
    // descriptor could keep it held after the game ends; O_CLOEXEC prevents that across exec. For
    // the same reason a second store on this folder in the same process is refused too.
    lockFd_ = open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file (read-only folder): nothing could be saved by two games anyway.
    if (lockFd_ < 0) return true;
    // Held until the process ends, however it ends.
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    // errno must be read before close() can change it. Only EWOULDBLOCK means somebody else holds
    // the lock; any other error, such as a file system without flock, lets the store run unlocked.
    const bool held = errno == EWOULDBLOCK;
    if (!held) {
        close(lockFd_);
        lockFd_ = -1;
    }
    return !held;
}

bool SqliteStore::OpenFile(OpenFailure& failure) {
    const std::string pathText = path_.string();
    if (Open(pathText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) return true;
    std::error_code ec;
    // A bad file goes back to the constructor to be moved aside, and a file that does not exist
    // leaves nothing to read.
    if (failure.moveAside || !fs::exists(path_, ec)) return false;
    // The save may be intact on a read-only or full disk: read it as it is, write nothing.
    OpenFailure readOnly;
    // Reading a WAL database normally needs its -shm file, which a read-only folder may not allow
    // SQLite to create. With immutable=1 SQLite skips locking and change detection and can do
    // without it.
    const std::string immutable = "file:" + pathText + "?immutable=1";
    if (Open(pathText, SQLITE_OPEN_READONLY, readOnly) ||
        Open(immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, readOnly)) {
        // Set before any value is written, so Write refuses at once and changes go to the overlay
        // while reads still reach the file.
        cannotSave_ = true;
        Log::ErrorF(
            "Failed to open saved state '{}' for writing: {}. It is read as it is; progress cannot be saved.",
            pathText, failure.why);
        return true;
    }
    return false;
}

// Opens target into db_ and makes it ready for use, or closes it again and explains why in
// failure. SQLite reads the file lazily, so a file that is not a database often passes the open
// call and only fails in CheckSchema.
bool SqliteStore::Open(const std::string& target, int flags, OpenFailure& failure) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle that must be closed. The message belongs
        // to that handle, so it is copied before Close.
        failure.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        failure.moveAside = IsBadFile(rc);
        Close();
        return false;
    }
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Nothing is written before the schema is checked, and closing a rejected file must not fold its
    // journal into it, so a file that is not ours keeps its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool ok = CheckSchema(failure) &&
              (!writable ||
               (Exec("PRAGMA journal_mode=WAL", failure) && Exec("PRAGMA synchronous=NORMAL", failure))) &&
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
    // The file is accepted now, so a normal close may again fold the WAL into it.
    if (writable) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Accepts a file with the expected prefs table and creates that table in a database with no
// tables. Other tables beside a matching prefs table are tolerated, but other tables without it
// mark the file as not ours.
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
    // Stepping is where a damaged file often shows first, so a loop that ends in anything but
    // SQLITE_DONE is an error and not an empty list.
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
        // In the table_info result, columns 1, 2, 3 and 5 are name, type, not-null flag and
        // primary key position; column 4, the default value, is ignored. The expected table yields
        // "key|TEXT|1|1;" followed by "value||1|0;".
        found += fmt::format("{}|{}|{}|{};", text(1), text(2), sqlite3_column_int(columns, 3),
                             sqlite3_column_int(columns, 5));
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) {
        failure.why = sqlite3_errmsg(db_);
        failure.moveAside = IsBadFile(rc);
        return false;
    }
    // Any difference, even an added column, sends the player's file aside, so a schema change
    // needs a migration before this test.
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
    // SQLite allocates the message, so it is copied into the string before being freed; freeing
    // null does nothing.
    failure.why = error ? error : sqlite3_errstr(rc);
    failure.moveAside = IsBadFile(rc);
    sqlite3_free(error);
    return false;
}

bool SqliteStore::Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure) {
    // On failure SQLite sets the statement to null, so Close can finalize it regardless of how far
    // Open got.
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc == SQLITE_OK) return true;
    failure.why = sqlite3_errmsg(db_);
    failure.moveAside = IsBadFile(rc);
    return false;
}

// Statements go first because sqlite3_close refuses with SQLITE_BUSY while one is left. Null
// handles are accepted by both calls, so closing twice does no harm, and the cleared pointers tell
// Read and Write that there is nothing to run.
void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::Repair() {
    // After one failed repair the connection is a database in memory, so no further attempt is
    // made. A successful repair leaves the way open for another one later.
    if (repairing_ || repairFailed_ || !db_) return false;
    repairing_ = true;
    const std::string pathText = path_.string();
    // Every row that can still be read, from both ends of the table, so one bad page loses only
    // the values on it.
    struct Row {
        std::string key;
        int type;
        std::int64_t integer;
        double real;
        std::string bytes;
    };
    std::vector<Row> rows;
    std::set<std::string> seen;
    // A scan ends at the first page it cannot read. If rows 40 to 50 of 100 are damaged, the first
    // pass collects 1 to 39 and the second 100 down to 51; the seen set drops keys met twice.
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY rowid",
                            "SELECT key, value FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &scan, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            if (!k || !seen.insert(k).second) continue;
            // The braces evaluate left to right, so the type is read before the integer and real
            // conversions, after which SQLite no longer defines it.
            Row row{k,
                    sqlite3_column_type(scan, 1),
                    sqlite3_column_int64(scan, 1),
                    sqlite3_column_double(scan, 1),
                    {}};
            if (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB) {
                const void* data = row.type == SQLITE_TEXT
                                       ? static_cast<const void*>(sqlite3_column_text(scan, 1))
                                       : sqlite3_column_blob(scan, 1);
                row.bytes.assign(static_cast<const char*>(data),
                                 static_cast<std::size_t>(sqlite3_column_bytes(scan, 1)));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(scan);
    }
    const bool inTransaction = depth_ > 0;
    // The old connection has to be gone before its files are renamed. This also nulls the kept
    // statements, and Open below prepares new ones for the fresh file.
    Close();

    std::string why;
    fs::path aside;
    OpenFailure fresh;
    bool ok =
        MoveAside(path_, aside, why) && Open(pathText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh);
    if (!ok && why.empty()) why = fresh.why;
    if (ok) {
        // The copy runs as one transaction, so the result of its COMMIT decides whether the repair
        // counts.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            Using use(set_);
            BindKey(set_, row.key);
            switch (row.type) {
                case SQLITE_INTEGER:
                    sqlite3_bind_int64(set_, 2, row.integer);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_bind_double(set_, 2, row.real);
                    break;
                case SQLITE_TEXT:
                    sqlite3_bind_text(set_, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                                      SQLITE_STATIC);
                    break;
                default:
                    sqlite3_bind_blob(set_, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                                      SQLITE_STATIC);
                    break;
            }
            sqlite3_step(set_);
        }
        ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) why = sqlite3_errmsg(db_);
        // The rest of a transaction that was open goes on together.
        if (ok && inTransaction) sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    repairing_ = false;
    if (!ok) {
        repairFailed_ = true;
        // Set before returning, so the WriteFailed call that follows in Write stays quiet and the
        // log carries only one message.
        cannotSave_ = true;
        Log::ErrorF("Saved state '{}' is damaged and could not be repaired: {}. Progress cannot be saved.",
                    pathText, why);
        Close();
        OpenFailure memory;
        Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, memory);
        return false;
    }
    Log::ErrorF(
        "Saved state '{}' is damaged: moved it aside to '{}' and kept the {} values that could still be "
        "read.",
        pathText, aside.string(), rows.size());
    return true;
}

// Returns SQLite's raw code. On SQLITE_ROW the statement still stands on the row, so the caller
// must decode it before resetting.
int SqliteStore::Lookup(const std::string& key) {
    int rc = BindKey(get_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !IsDamage(rc)) {
        Log::ErrorF("Failed to read saved state '{}' (key '{}'): {}.", path_.string(), key,
                    sqlite3_errmsg(db_));
    }
    return rc;
}

void SqliteStore::WriteFailed(const char* action, const std::string& key) {
    // Said once: every later write would fail the same way.
    if (cannotSave_) return;
    // Nothing sets this back to false: from here on Write returns false at once and the setters
    // use the overlay.
    cannotSave_ = true;
    Log::ErrorF("Failed to {} saved state '{}' (key '{}'): {}. Progress cannot be saved.", action,
                path_.string(), key, sqlite3_errmsg(db_));
}

KeyValueStore::Stored SqliteStore::Read(const std::string& key) {
    // The overlay is newer than the database, so it decides first. If DeleteAll could not be
    // stored and "a" was set afterwards, "a" is found here, while "b" counts as absent even if its
    // row is still in the file.
    if (unsaved_.HasKey(key)) return unsaved_.Read(key);
    if (unsavedDeleted_.contains(key) || unsavedCleared_) return {};
    for (int attempt = 0; attempt < 2 && get_; ++attempt) {
        // The inner scope resets the statement before Repair runs, because Repair finalizes it and
        // a later reset would touch freed memory. The second attempt uses the new get_.
        int rc;
        {
            Using use(get_);
            rc = Lookup(key);
            if (rc == SQLITE_DONE) return {};
            if (rc == SQLITE_ROW) return Decode(get_);
        }
        if (!IsDamage(rc) || !Repair()) return {};
    }
    return {};
}

KeyValueStore::Stored SqliteStore::Decode(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER:
            return {Stored::Kind::Integer, sqlite3_column_int64(row, 0), {}};
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            // Asked after sqlite3_column_text, so it is the length of the UTF-8 form just
            // returned. Using it keeps zero bytes inside a text.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 0));
            // A text too long for any saved value is only measured, never copied.
            if (size > kMaxTextBytes) return {Stored::Kind::LongText, static_cast<std::int64_t>(size), {}};
            return {Stored::Kind::Text, 0, std::string(text, size)};
        }
        case SQLITE_FLOAT:
            // The setters store only integers and text, so other types come back as a description:
            // 2.5 becomes "the number 2.5".
            return {Stored::Kind::Other, 0, fmt::format("the number {}", sqlite3_column_double(row, 0))};
        default:
            return {Stored::Kind::Other, 0, fmt::format("a blob of {} bytes", sqlite3_column_bytes(row, 0))};
    }
}

bool SqliteStore::HasKey(const std::string& key) {
    return Read(key).kind != Stored::Kind::Absent;
}

// Outside a transaction each statement runs in autocommit mode: one write, one transaction.
bool SqliteStore::Write(sqlite3_stmt* SqliteStore::*statement, const char* action, const std::string& key,
                        const std::function<int(sqlite3_stmt*)>& bind) {
    if (cannotSave_) return false;
    for (int attempt = 0; attempt < 2 && this->*statement; ++attempt) {
        // Read through the member pointer on each attempt, since a repair replaces the statement
        // and a copy from the first attempt would dangle.
        sqlite3_stmt* s = this->*statement;
        int rc;
        {
            Using use(s);
            rc = bind(s);
            if (rc == SQLITE_OK) rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) {
                CountWrite();
                return true;
            }
        }
        if (IsDamage(rc) && Repair()) continue;
        WriteFailed(action, key);
        return false;
    }
    // Reached when there is no statement to run or when damage shows up again on the second try.
    // The caller then keeps the change in memory.
    return false;
}

void SqliteStore::SetInt(const std::string& key, int value) {
    bool ok = Write(&SqliteStore::set_, "write", key, [&](sqlite3_stmt* s) {
        int rc = BindKey(s, key);
        return rc == SQLITE_OK ? sqlite3_bind_int(s, 2, value) : rc;
    });
    if (!ok) Unsaved(key).SetInt(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    bool ok = Write(&SqliteStore::set_, "write", key, [&](sqlite3_stmt* s) {
        int rc = BindKey(s, key);
        return rc == SQLITE_OK
                   ? sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC)
                   : rc;
    });
    if (!ok) Unsaved(key).SetString(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    bool ok =
        Write(&SqliteStore::delete_, "delete from", key, [&](sqlite3_stmt* s) { return BindKey(s, key); });
    if (!ok) {
        // The key leaves the overlay and gets a deletion mark, which hides the row that is still
        // in the file.
        unsaved_.DeleteKey(key);
        unsavedDeleted_.insert(key);
    }
}

void SqliteStore::DeleteAll() {
    bool ok = Write(&SqliteStore::deleteAll_, "clear", "*", [](sqlite3_stmt*) { return SQLITE_OK; });
    if (!ok) {
        unsaved_.DeleteAll();
        // The cleared flag already hides each row in the file, so single deletion marks are no
        // longer needed.
        unsavedDeleted_.clear();
        unsavedCleared_ = true;
    }
}

MemoryStore& SqliteStore::Unsaved(const std::string& key) {
    // A new value cancels an earlier deletion mark for the key.
    unsavedDeleted_.erase(key);
    return unsaved_;
}

void SqliteStore::CountWrite() {
    // A test hook: MAKEOVER_STORE_KILL_AT_WRITE=N kills the process right after its Nth stored write,
    // so kill tests can stop it at every write of a play. Each statement counts, inside a transaction
    // too (that kill comes before the commit), and so does each commit.
    static const long killAt = [] {
        const char* at = std::getenv("MAKEOVER_STORE_KILL_AT_WRITE");
        return at ? std::strtol(at, nullptr, 10) : 0L;
    }();
    if (killAt <= 0) return;
    // With N=3, two writes and their commit die right after the commit and both values last; with
    // N=2 the kill comes before the commit and neither does. SIGKILL cannot be caught, so no
    // destructor runs.
    if (++writes_ >= killAt) raise(SIGKILL);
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
    // Comes before the early return so that the overlay sees the same nesting as depth_.
    unsaved_.BeginTransaction();
    if (depth_++ > 0 || !db_ || cannotSave_) return;
    doomed_ = false;
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it halfway.
    Run("BEGIN IMMEDIATE");
}

void SqliteStore::EndTransaction(bool commit) {
    if (depth_ == 0) return;
    unsaved_.EndTransaction(commit);
    // One rolled-back inner level dooms the whole: begin, begin, end(false), end(true) reaches
    // depth 0 with doomed_ set and undoes the outer writes as well.
    if (!commit) doomed_ = true;
    // Autocommit mode means no transaction is open in SQLite, for instance because BEGIN failed or
    // was skipped, so there is nothing to commit or undo.
    if (--depth_ > 0 || !db_ || sqlite3_get_autocommit(db_)) return;
    if (!doomed_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            CountWrite();
            return;
        }
        WriteFailed("commit", "*");
    }
    // A failed COMMIT (full disk, read-only file) leaves the transaction open: undo it whole.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
