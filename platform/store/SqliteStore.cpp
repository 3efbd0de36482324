/*
 * Keeps the saved state in a SQLite file and falls back towards memory when that file cannot be
 * used. The constructor takes the lock, finishes an interrupted repair and opens the file;
 * OpenFailed picks a substitute when that does not work. Each write becomes a Change that goes
 * through Make and Store to a kept statement, and one that cannot be stored goes to the unsaved
 * values, which Read asks before the database. Damage met by a read or a write starts Repair,
 * which rebuilds the file and replays the open transaction from pending_. The first failed write
 * sets cannotSave_, and from then on changes stay in memory.
 */
#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/store/StoreFaults.h"
#include "platform/store/StoreRepair.h"

namespace fs = std::filesystem;

// Filled in by the step that failed and passed up, so that OpenFailed can choose between moving
// the file and leaving it where it is.
struct SqliteStore::OpenFailure {
    std::string why;
    // The file itself is unusable (garbage, not ours); a busy or unreachable store is never moved.
    bool moveAside = false;
};

namespace {
constexpr const char* kInUse = "another running game is using it";

// A file that cannot be opened at all (a folder, no permission, a full disk) is not moved: it may
// hold an intact save.
bool IsBadFile(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Decides whether a failed read or write is worth a repair. A busy store, a full disk or an I/O
// error is not: rebuilding the file would not cure it.
bool IsDamage(int rc) {
    return IsBadFile(rc);
}

// Resets a kept statement when the call is done with it, so no read stays open between calls.
class Using {
public:
    explicit Using(sqlite3_stmt* statement) : statement_(statement) {}
    // Bindings survive a reset, so a statement may still point at a text that is gone; each use
    // binds its parameters again before stepping.
    ~Using() { sqlite3_reset(statement_); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Keys only ever reach SQL as bound parameters.
int BindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_STATIC means SQLite does not copy the text, so the key must outlive the step. The
    // explicit size keeps a key with a zero byte inside whole.
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Appends to the name itself: "a/save" becomes "a/save-wal", where operator/ would give
// "a/save/-wal".
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// SQLite handed a file that is not a database may delete the journal beside it, so look first.
bool LooksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    // A missing or empty file passes because SQLite can start a new database there; anything that
    // is not a regular file is left for the open to judge.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return true;
    std::ifstream in(path, std::ios::binary);
    // The literal has 15 characters and its closing zero, which together are the 16 header bytes
    // compared. A file shorter than that ends the read at eof and counts as no database.
    char header[16] = {};
    if (!in.read(header, sizeof header)) {
        if (!in.eof()) return true;  // unreadable: let the open report why
    } else if (std::memcmp(header, "SQLite format 3", sizeof header) == 0) {
        return true;
    }
    return false;
}

// A journal with content can hold committed changes that have not reached the main file yet, so
// opening without it would show an older state.
bool HasJournal(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    return fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
}
}  // namespace

SqliteStore::SqliteStore(const fs::path& folder) : path_(folder / kFileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string pathText = path_.string();
    std::string why;
    // The lock comes before the steps that may move or write files, since another game could be
    // using them. Returning here leaves no database open: every change then goes to the unsaved
    // values and reads find only those.
    if (!Lock(folder, why)) {
        inUse_ = true;
        Log::ErrorF("Failed to open saved state '{}': {}.", pathText, why);
        return;
    }
    // Finished before the path is examined, because completing a repair may change which file
    // stands there.
    if (const std::string finished = StoreRepair(path_).FinishInterrupted(); !finished.empty()) {
        Log::Error(finished);
    }
    if (const std::string other = RegularFile::WhatElse(path_); !other.empty()) {
        // A FIFO would block the open and a device would be written to: only a regular file is a save.
        OpenFailed({fmt::format("it is {}, not a regular file", other), false});
        return;
    }
    OpenFailure failure;
    if (!LooksLikeDatabase(path_)) {
        failure = {"file is not a database", true};
    } else if (OpenFile(failure)) {
        // Set for a read-only open too; cannotSave_ is what tells the two apart, and it makes
        // RecoverFromCopy return at once.
        persistent_ = true;
        RecoverFromCopy();
        return;
    }
    OpenFailed(failure);
}

void SqliteStore::OpenFailed(const OpenFailure& failure) {
    const std::string pathText = path_.string();
    std::error_code ec;
    std::string outcome;
    fs::path aside;
    // symlink_status looks at the link itself, so a dangling link counts as something that stands
    // in the way.
    if (failure.moveAside && fs::exists(fs::symlink_status(path_, ec)) &&
        StoreRepair::MoveAside(path_, aside, outcome)) {
        OpenFailure fresh;
        if (Open(pathText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh)) {
            persistent_ = true;
            Log::ErrorF("Failed to open saved state '{}': {}. Moved it aside to '{}' and started fresh.",
                        pathText, failure.why, aside.string());
            RecoverFromCopy();
            return;
        }
        outcome = fmt::format("Moved it aside to '{}', but a fresh store failed too ({})", aside.string(),
                              fresh.why);
    }
    std::string tail = "this run's progress is kept in memory only";
    // Without an outcome the tail starts its own sentence and needs a capital; otherwise it
    // follows the outcome after a semicolon.
    if (outcome.empty()) {
        tail[0] = 'T';
    } else {
        tail = outcome + "; " + tail;
    }
    Log::ErrorF("Failed to open saved state '{}': {}. {}.", pathText, failure.why, tail);
    // The in-memory database serves the same statements as a file would. persistent_ stays unset,
    // and if even this open fails, Close has cleared db_ and the unsaved values take over.
    OpenFailure memory;
    Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, memory);
}

SqliteStore::~SqliteStore() {
    // The database is closed before the locks are released, because closing may still fold the
    // journal into the file. The temporary copy can only go once nothing has it open.
    Close();
    std::error_code ec;
    if (!readCopy_.empty()) fs::remove_all(readCopy_, ec);
    if (lockFd_ >= 0) close(lockFd_);
    if (folderLockFd_ >= 0) close(folderLockFd_);
}

bool SqliteStore::Lock(const fs::path& folder, std::string& why) {
    // The folder itself is locked, whatever stands at prefs.lock (a folder, a dangling link, a file of
    // another user); prefs.lock too where it can be, for games that lock only that. Both are held
    // until the process ends, however it ends.
    std::string folderWhy;
    bool folderLocked = false;
    folderLockFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // errno is read straight after open(), before another call can change it. A missing folder is
    // remembered because it excuses the missing lock at the end.
    const bool folderMissing = folderLockFd_ < 0 && (errno == ENOENT || errno == ENOTDIR);
    if (folderLockFd_ >= 0 && flock(folderLockFd_, LOCK_EX | LOCK_NB) == 0) {
        folderLocked = true;
    } else {
        // EWOULDBLOCK means that someone else holds the lock. Other errors only say that the
        // folder cannot be locked, so prefs.lock still gets its chance.
        if (folderLockFd_ >= 0 && errno == EWOULDBLOCK) {
            why = kInUse;
            return false;
        }
        folderWhy = std::strerror(errno);
        if (folderLockFd_ >= 0) close(folderLockFd_);
        folderLockFd_ = -1;
    }
    const fs::path lockPath = folder / kLockName;
    // O_NOFOLLOW refuses a symbolic link at this name, and O_NONBLOCK keeps the open from waiting
    // on a FIFO.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // Taking a lock needs no write access.
    if (lockFd_ < 0 && errno == EACCES) lockFd_ = open(lockPath.c_str(), O_RDONLY | kFlags);
    struct stat st {};
    // Whatever opened but is not a regular file is given up, and the folder lock alone then has to
    // decide.
    if (lockFd_ >= 0 && (fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(lockFd_);
        lockFd_ = -1;
    }
    if (lockFd_ >= 0) {
        // This lock is enough even when the folder could not be locked.
        if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
        const bool held = errno == EWOULDBLOCK;
        close(lockFd_);
        lockFd_ = -1;
        // Holding the folder does not help here: a game that locks only prefs.lock is already
        // running.
        if (held) {
            why = kInUse;
            return false;
        }
    }
    // No folder at all: no save there for two games to share.
    if (folderLocked || folderMissing) return true;
    // Neither lock was obtained and the folder does exist, so sharing cannot be ruled out and the
    // save is not opened.
    why =
        fmt::format("no lock on its folder can be taken ({}), so another game could be using it", folderWhy);
    return false;
}

bool SqliteStore::OpenFile(OpenFailure& failure) {
    const std::string pathText = path_.string();
    if (Open(pathText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) return true;
    std::error_code ec;
    // Bad content would fail a read-only open as well, and a missing file has nothing to read.
    if (failure.moveAside || !fs::exists(path_, ec)) return false;
    // The save may be intact on a read-only or full disk: read it as it is, write nothing.
    OpenFailure readOnly;
    std::string read = "It is read as it is";
    // Three ways to read are tried in order: the file in place, a copy together with its journal,
    // and the file in immutable mode. Each later one runs only if those before it failed.
    bool opened = Open(pathText, SQLITE_OPEN_READONLY, readOnly);
    // Its journal cannot be read where no index beside it can be made: a copy of both can.
    if (!opened && HasJournal(path_)) opened = OpenCopyOfReadOnly(readOnly);
    if (!opened) {
        // immutable=1 makes SQLite treat the file as unchanging, so it needs neither locks nor an
        // index but also ignores the journal. That is why a journal with content is mentioned in
        // the log line.
        const std::string immutable = "file:" + pathText + "?immutable=1";
        opened = Open(immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, readOnly);
        if (opened && HasJournal(path_)) {
            read = fmt::format(
                "It is read without its latest changes, which are in '{}-wal' and cannot be read", pathText);
        }
    }
    // The caller keeps the reason of the writable attempt; what went wrong with the read-only ones
    // is dropped.
    if (!opened) return false;
    cannotSave_ = true;
    Log::ErrorF("Failed to open saved state '{}' for writing: {}. {}; progress cannot be saved.", pathText,
                failure.why, read);
    return true;
}

bool SqliteStore::OpenCopyOfReadOnly(OpenFailure& failure) {
    std::string pattern = (fs::temp_directory_path() / "makeover-save-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in `pattern` with its real name. readCopy_
    // then holds that name so the destructor can delete the folder.
    if (!mkdtemp(pattern.data())) return false;
    readCopy_ = pattern;
    std::error_code ec;
    const fs::path copy = readCopy_ / kFileName;
    fs::copy_file(path_, copy, ec);
    // SQLite finds a journal by the database's name plus "-wal", so both copies must keep matching
    // names.
    if (!ec) fs::copy_file(WithSuffix(path_, "-wal"), WithSuffix(copy, "-wal"), ec);
    // Opened writable so that SQLite can build the index it needs. Nothing the game writes goes
    // there, as OpenFile sets cannotSave_ afterwards.
    if (!ec && Open(copy.string(), SQLITE_OPEN_READWRITE, failure)) return true;
    fs::remove_all(readCopy_, ec);
    readCopy_.clear();
    return false;
}

void SqliteStore::RecoverFromCopy() {
    if (cannotSave_ || !db_) return;
    sqlite3_stmt* any = nullptr;
    // Stays false when the query fails: only a clean SQLITE_DONE without a row proves the table
    // empty, and an unreadable store is not filled from the copy.
    bool empty = false;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs LIMIT 1", -1, &any, nullptr) == SQLITE_OK) {
        empty = sqlite3_step(any) == SQLITE_DONE;
    }
    sqlite3_finalize(any);
    if (!empty) return;
    fs::path copy;
    const std::vector<StoredRow> rows = StoreRepair(path_).RowsOfNewestCopy(copy);
    if (rows.empty()) return;
    // An earlier repair stopped after moving its file aside left this store empty (or a player's
    // folder holds one): the copy has the player's progress.
    const bool injected = StoreFaults::Failing();
    // All rows go in under one transaction, so a failure halfway leaves the store empty and a
    // later start can try again.
    bool ok = !injected && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        Using use(set_);
        ok = StoreRepair::Bind(set_, rows[i]) == SQLITE_OK && sqlite3_step(set_) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before the ROLLBACK below, which would replace the message.
    const std::string why = injected ? StoreFaults::kInjected : sqlite3_errmsg(db_);
    if (ok) {
        StoreFaults::Wrote();
        Log::ErrorF(
            "Saved state '{}' was empty beside '{}', moved aside by an earlier repair: took the {} "
            "values that could be read from it.",
            path_.string(), copy.string(), rows.size());
        return;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Once recovered_ has entries, Read skips the database and answers from them, after the
    // unsaved values.
    for (const StoredRow& row : rows) recovered_[row.key] = row.AsStored();
    StopSaving(
        fmt::format("Saved state '{}' is empty beside '{}', moved aside by an earlier repair, and its {} "
                    "values could not be stored back ({}): they are read from there for this run. "
                    "Progress cannot be saved.",
                    path_.string(), copy.string(), rows.size(), why));
}

bool SqliteStore::Open(const std::string& target, int flags, OpenFailure& failure) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    // A failed open can still leave a handle in db_. Its message is read first, then Close
    // releases it.
    if (rc != SQLITE_OK) {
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
    // The chain stops at the first failing step, which has filled in `failure`. The kept
    // statements come after CheckSchema because they can only be prepared once prefs exists, and
    // CheckSchema creates it in an empty database. WAL mode comes after it too, since switching
    // modes writes to the file.
    bool ok = CheckSchema(failure) &&
              (!writable ||
               (Exec("PRAGMA journal_mode=WAL", failure) && Exec("PRAGMA synchronous=NORMAL", failure) &&
                // A journal whose index cannot be made (a full disk) fails every read: find out now.
                Exec("SELECT count(*) FROM prefs", failure))) &&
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
    // The file is accepted, so closing may fold the journal into it again. A read-only open keeps
    // this off.
    if (writable) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// A database without tables gets the schema, one with other tables but no prefs is rejected, and
// an existing prefs table must match column by column.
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
    // `rc` still holds the result of the last step, so an error that ended the loop early is not
    // mistaken for the end of the list.
    if (rc != SQLITE_DONE) {
        failure.why = sqlite3_errmsg(db_);
        failure.moveAside = IsBadFile(rc);
        return false;
    }
    if (!hasPrefs) {
        if (tableCount == 0) return Exec(StoreRepair::kSchema, failure);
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
        // Columns 1, 2, 3 and 5 of table_info are name, type, not-null and key position; column 4,
        // the default value, is not compared.
        found += fmt::format("{}|{}|{}|{};", text(1), text(2), sqlite3_column_int(columns, 3),
                             sqlite3_column_int(columns, 5));
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) {
        failure.why = sqlite3_errmsg(db_);
        failure.moveAside = IsBadFile(rc);
        return false;
    }
    // The match is exact, so an extra column or a different order fails. `value` must have no
    // declared type: with TEXT, SQLite would turn a stored 5 into '5', and it would no longer read
    // as an integer.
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
    // The message belongs to SQLite's allocator: it is copied into `why` before being freed, and
    // errstr stands in when there is none.
    failure.why = error ? error : sqlite3_errstr(rc);
    failure.moveAside = IsBadFile(rc);
    sqlite3_free(error);
    return false;
}

bool SqliteStore::Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure) {
    // The persistent flag tells SQLite that the statement will be kept for long. On an error
    // SQLite sets the pointer to null, which Close can finalize harmlessly.
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc == SQLITE_OK) return true;
    failure.why = sqlite3_errmsg(db_);
    failure.moveAside = IsBadFile(rc);
    return false;
}

void SqliteStore::Close() {
    // Statements go first, because sqlite3_close refuses while one is left. Clearing the pointers
    // makes a second Close harmless and lets Read, Step and Store see that nothing is open.
    for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// True means that the file was rebuilt and the caller may retry its statement. A failed repair is
// final for this run, since repairFailed_ blocks the next one.
bool SqliteStore::Repair() {
    if (repairing_ || repairFailed_ || !db_) return false;
    repairing_ = true;
    // The open transaction is not part of the save yet: read without it, written again after.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    const std::vector<StoredRow> rows = StoreRepair::ReadRows(db_);
    Close();
    StoreRepair repair(path_);
    std::string why;
    fs::path aside;
    // Each step runs only if the one before it succeeded, so nothing is replaced after a failed
    // Write. `why` then holds the reason of the step that stopped the chain.
    const bool ok =
        repair.Write(rows, why) && repair.Replace(aside, why) && Reopen(why) && ResumeTransaction(why);
    repairing_ = false;
    if (!ok) return KeepInMemory(rows, why);
    Log::ErrorF(
        "Saved state '{}' is damaged: moved it aside to '{}' and kept the {} values that could still be "
        "read.",
        path_.string(), aside.string(), rows.size());
    return true;
}

bool SqliteStore::Reopen(std::string& why) {
    OpenFailure failure;
    if (Open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) return true;
    why = failure.why;
    return false;
}

bool SqliteStore::ResumeTransaction(std::string& why) {
    if (depth_ == 0) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // Replayed in the original order, since a delete of a key followed by a write to it must end
    // with the written value. Step is used rather than Store so that a failure here does not start
    // another repair.
    for (const Change& change : pending_) {
        if (Step(change) != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteStore::KeepInMemory(const std::vector<StoredRow>& rows, const std::string& why) {
    repairFailed_ = true;
    // Closing also abandons a transaction that was being replayed; its changes are still in
    // pending_, and StopSaving moves them to the unsaved values.
    Close();
    for (const StoredRow& row : rows) recovered_[row.key] = row.AsStored();
    StopSaving(
        fmt::format("Saved state '{}' is damaged and could not be repaired: {}. The {} values that could "
                    "still be read are kept for this run; progress cannot be saved.",
                    path_.string(), why, rows.size()));
    return false;
}

// On SQLITE_ROW the statement is left on its row, so the caller must decode it before the reset.
int SqliteStore::Lookup(const std::string& key) {
    int rc = BindKey(get_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    // Damage is not logged here because Repair reports it with its outcome.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !IsDamage(rc)) {
        Log::ErrorF("Failed to read saved state '{}' (key '{}'): {}.", path_.string(), key,
                    sqlite3_errmsg(db_));
    }
    return rc;
}

KeyValueStore::Stored SqliteStore::Read(const std::string& key) {
    // Unsaved values are newer than anything in the file, so they win. Next come unsaved
    // deletions: after an unsaved clear, each key that has not been written since is absent.
    if (unsaved_.HasKey(key)) return unsaved_.Read(key);
    if (unsavedDeleted_.contains(key) || unsavedCleared_) return {};
    // The second attempt happens only after a successful repair.
    for (int attempt = 0; attempt < 2 && get_ && recovered_.empty(); ++attempt) {
        int rc;
        {
            // The inner scope resets the statement before Repair can run, because Repair finalizes
            // it. A row is decoded into its own copy before that reset.
            Using use(get_);
            rc = Lookup(key);
            if (rc == SQLITE_DONE) return {};
            if (rc == SQLITE_ROW) return Decode(get_);
        }
        if (!IsDamage(rc) || !Repair()) break;
    }
    // A save that could not be repaired answers from what could still be read of it.
    auto found = recovered_.find(key);
    return found == recovered_.end() ? Stored{} : found->second;
}

KeyValueStore::Stored SqliteStore::Decode(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER:
            return {Stored::Kind::Integer, sqlite3_column_int64(row, 0), {}};
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            // The size is asked after the text, so it counts the bytes of the UTF-8 form just
            // returned.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 0));
            // A text too long for any saved value is only measured, never copied.
            if (size > kMaxTextBytes) return {Stored::Kind::LongText, static_cast<std::int64_t>(size), {}};
            return {Stored::Kind::Text, 0, std::string(text, size)};
        }
        case SQLITE_FLOAT:
            return {Stored::Kind::Other, 0, fmt::format("the number {}", sqlite3_column_double(row, 0))};
        // Only blobs are left here, since the schema check requires `value` to be NOT NULL.
        default:
            return {Stored::Kind::Other, 0, fmt::format("a blob of {} bytes", sqlite3_column_bytes(row, 0))};
    }
}

// A key with a value of the wrong kind still counts as present, even though GetInt or GetString
// would give the default for it.
bool SqliteStore::HasKey(const std::string& key) {
    return Read(key).kind != Stored::Kind::Absent;
}

int SqliteStore::Step(const Change& change) {
    using Kind = Change::Kind;
    sqlite3_stmt* s = change.kind == Kind::Delete ? delete_ : change.kind == Kind::Clear ? deleteAll_ : set_;
    // No statement exists after a Close. SQLITE_MISUSE does not count as damage, so it starts no
    // repair.
    if (!s) return SQLITE_MISUSE;
    Using use(s);
    // The clearing statement has no parameter, and binding one would fail.
    int rc = change.kind == Kind::Clear ? SQLITE_OK : BindKey(s, change.key);
    if (rc == SQLITE_OK && change.kind == Kind::Int) rc = sqlite3_bind_int(s, 2, change.integer);
    if (rc == SQLITE_OK && change.kind == Kind::Text) {
        rc = sqlite3_bind_text(s, 2, change.text.data(), static_cast<int>(change.text.size()), SQLITE_STATIC);
    }
    return rc == SQLITE_OK ? sqlite3_step(s) : rc;
}

// Outside a transaction each statement runs in autocommit mode: one write, one transaction.
bool SqliteStore::Store(const Change& change) {
    if (cannotSave_) return false;
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        const bool injected = StoreFaults::Failing();
        // An injected fault poses as a full disk, so it takes the path of a failed write and not
        // that of damage.
        const int rc = injected ? SQLITE_FULL : Step(change);
        if (rc == SQLITE_DONE) {
            StoreFaults::Wrote();
            return true;
        }
        // Repair replays pending_, which does not hold this change yet, so the retry applies it
        // exactly once.
        if (!injected && IsDamage(rc) && Repair()) continue;
        using Kind = Change::Kind;
        const char* action = change.kind == Kind::Delete  ? "delete from"
                             : change.kind == Kind::Clear ? "clear"
                                                          : "write";
        // After a failed repair StopSaving has already reported the loss, so this call adds no
        // second line.
        WriteFailed(action, change.kind == Kind::Clear ? "*" : change.key,
                    injected ? StoreFaults::kInjected : sqlite3_errmsg(db_));
        return false;
    }
    return false;
}

void SqliteStore::Make(Change change) {
    if (!Store(change)) {
        // By now a failed Store has moved the earlier changes of the transaction to memory, so
        // this one lands after them and the order is kept.
        Remember(change);
    } else if (depth_ > 0 && db_ && !sqlite3_get_autocommit(db_)) {
        // Kept until the outermost End, for a repair to replay or a failed commit to move to
        // memory.
        pending_.push_back(std::move(change));
    }
}

// A key is either in unsaved_ or in unsavedDeleted_, so each write removes it from the other.
// After a clear, unsavedCleared_ covers every key: writing "gold" as 5 then reads 5, and other
// keys are absent.
void SqliteStore::Remember(const Change& change) {
    switch (change.kind) {
        case Change::Kind::Int:
            unsavedDeleted_.erase(change.key);
            unsaved_.SetInt(change.key, change.integer);
            break;
        case Change::Kind::Text:
            unsavedDeleted_.erase(change.key);
            unsaved_.SetString(change.key, change.text);
            break;
        case Change::Kind::Delete:
            unsaved_.DeleteKey(change.key);
            unsavedDeleted_.insert(change.key);
            break;
        case Change::Kind::Clear:
            unsaved_.DeleteAll();
            unsavedDeleted_.clear();
            unsavedCleared_ = true;
            break;
    }
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Make({Change::Kind::Int, key, value, {}});
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Make({Change::Kind::Text, key, 0, value});
}

void SqliteStore::DeleteKey(const std::string& key) {
    Make({Change::Kind::Delete, key, 0, {}});
}

void SqliteStore::DeleteAll() {
    Make({Change::Kind::Clear, {}, 0, {}});
}

void SqliteStore::StopSaving(const std::string& message) {
    // Said once: every later write would fail the same way.
    if (cannotSave_) return;
    cannotSave_ = true;
    // Nothing of the open transaction is left for SQLite to commit: all of it goes to memory.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Moved in the order they were made, so the last write to a key wins.
    for (const Change& change : pending_) Remember(change);
    pending_.clear();
    Log::Error(message);
}

// `action` completes the sentence, as in "Failed to write saved state"; a key of "*" stands for
// the whole store.
void SqliteStore::WriteFailed(const char* action, const std::string& key, const std::string& why) {
    StopSaving(fmt::format("Failed to {} saved state '{}' (key '{}'): {}. Progress cannot be saved.", action,
                           path_.string(), key, why));
}

void SqliteStore::BeginTransaction() {
    // The unsaved values open their transaction too, so values that reach them halfway through can
    // still be rolled back.
    unsaved_.BeginTransaction();
    // The depth is counted even with no usable database, so that each End finds its Begin. Only
    // the outermost call goes on to SQLite.
    if (depth_++ > 0 || !db_ || cannotSave_) return;
    doomed_ = false;
    pending_.clear();
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it halfway.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        WriteFailed("begin a change in", "*", sqlite3_errmsg(db_));
    }
}

void SqliteStore::EndTransaction(bool commit) {
    // An End without a Begin is ignored, which keeps the depth from going below zero.
    if (depth_ == 0) return;
    // Remembered until the outermost End, so a nested End(false) turns a later End(true) into a
    // rollback.
    if (!commit) doomed_ = true;
    // Autocommit being on means that the SQLite transaction is already gone, for instance rolled
    // back by StopSaving after a failed write.
    if (depth_ == 1 && db_ && !sqlite3_get_autocommit(db_)) {
        if (!doomed_) {
            const bool injected = StoreFaults::Failing();
            if (!injected && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
                pending_.clear();
                StoreFaults::Wrote();
            } else {
                // A failed COMMIT (full disk, I/O error) leaves the transaction open: it is undone on
                // disk and kept whole in memory, so the game never sees half of it.
                WriteFailed("commit", "*", injected ? StoreFaults::kInjected : sqlite3_errmsg(db_));
            }
        }
        // Reached with the transaction still open when it was doomed; after a failed commit
        // StopSaving has normally rolled it back already.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (depth_ == 1) pending_.clear();
    --depth_;
    // Comes last, because a failed commit has just moved the changes into unsaved_, and this End
    // decides whether those values stay.
    unsaved_.EndTransaction(commit);
}
