/*
 * Rebuilds a damaged SQLite save from its readable rows and swaps the result in by renames that
 * can be stopped partway. ReadRows collects rows from an open connection, Write turns them into a
 * synced file under the ready name, and Replace moves the old file aside and renames the ready one
 * to the save's path, so Write has to succeed before Replace is called. FinishInterrupted judges
 * from the names it finds on disk how far an earlier run came. The steps of Write and Replace pass
 * through Step, where the fault hooks can stop them.
 */
#include "platform/store/StoreRepair.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>
#include <utility>

#include "platform/store/StoreFaults.h"

namespace fs = std::filesystem;

namespace {
// SQLite finds these files by adding the suffix to the database's own name, so they have to be
// renamed along with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link still counts as taking up
    // the name.
    return fs::exists(fs::symlink_status(path, ec));
}

// UTC keeps the names in time order across clock changes. The result itself holds a dash, as in
// "20240102-030405", which CopiesOf has to step over.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:%Y%m%d-%H%M%S}", utc);
}

// One write of a repair: an injected failure comes before it, the kill hook after it.
template <class F>
bool Step(std::string& why, F&& run) {
    if (StoreFaults::Failing()) {
        why = StoreFaults::kInjected;
        return false;
    }
    if (!run(why)) return false;
    StoreFaults::Wrote();
    return true;
}

// Also used on the folder: a rename survives a power cut for certain once the directory holding
// the name is synced.
bool Sync(const fs::path& path, int flags, std::string& why) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    const bool ok = fd >= 0 && fsync(fd) == 0;
    // The message is built before close, which could change errno.
    if (!ok) why = fmt::format("could not sync '{}' ({})", path.string(), std::strerror(errno));
    if (fd >= 0) close(fd);
    return ok;
}

// An existing file at `to` is replaced silently, so a caller that must keep it has to pick a free
// name first.
bool Rename(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) why = fmt::format("could not rename '{}' to '{}' ({})", from.string(), to.string(), ec.message());
    return !ec;
}

bool Exec(sqlite3* db, const char* sql, std::string& why) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    why = sqlite3_errmsg(db);
    return false;
}

// A path as an SQLite URI file name.
std::string Uri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : path.string()) {
        // These three have a meaning in a URI: an unescaped '?' would end the path and start the
        // query. "a?b" becomes "a%3Fb".
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// The copies moved aside beside `file`, newest first (their names end in the time of the move).
std::vector<fs::path> CopiesOf(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // A copy's journal shares the prefix but is not a database that can be opened.
        if (std::any_of(std::begin(kCompanions), std::end(kCompanions),
                        [&](const char* c) { return name.ends_with(c); }))
            continue;
        copies.push_back(entry.path());
    }
    // "<time>-2" was moved after "<time>" in the same second, "<time>-10" after "<time>-9".
    auto order = [&](const fs::path& copy) {
        const std::string rest = copy.filename().string().substr(prefix.size());
        // The first dash belongs to the timestamp, so the search starts after it.
        // "20240102-030405-10" splits at index 15 into the time and 10; without a counter the
        // number is 1, which sorts just before "-2".
        const std::size_t dash = rest.find('-', rest.find('-') + 1);
        const long n = dash == std::string::npos ? 1 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
        return std::make_pair(rest.substr(0, dash), n);
    };
    std::sort(copies.begin(), copies.end(),
              [&](const fs::path& a, const fs::path& b) { return order(a) > order(b); });
    return copies;
}
}  // namespace

KeyValueStore::Stored StoredRow::AsStored() const {
    using Kind = KeyValueStore::Stored::Kind;
    switch (type) {
        case SQLITE_INTEGER:
            return {Kind::Integer, integer, {}};
        case SQLITE_TEXT:
            // Text over the limit is reported by its size, carried in the integer field, without
            // its bytes.
            if (bytes.size() > KeyValueStore::kMaxTextBytes)
                return {Kind::LongText, static_cast<std::int64_t>(bytes.size()), {}};
            return {Kind::Text, 0, bytes};
        case SQLITE_FLOAT:
            return {Kind::Other, 0, fmt::format("the number {}", real)};
        default:
            return {Kind::Other, 0, fmt::format("a blob of {} bytes", bytes.size())};
    }
}

// Both working names lie beside the save, so the renames stay in one folder and one file system,
// where a rename is atomic.
StoreRepair::StoreRepair(fs::path file)
    : file_(std::move(file)),
      partial_(WithSuffix(file_, ".repair")),
      ready_(WithSuffix(file_, ".repaired")) {}

std::vector<StoredRow> StoreRepair::ReadRows(sqlite3* db) {
    std::vector<StoredRow> rows;
    // Lets the backward pass add just the rows the forward pass did not reach. If row 5 of 9
    // cannot be read, the first pass gives 1 to 4 and the second 9 down to 6. A key met twice
    // keeps the value found first.
    std::set<std::string> seen;
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY rowid",
                            "SELECT key, value FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &scan, nullptr) != SQLITE_OK) continue;
        // An error ends the loop just as the end of the table does; that is how a damaged page
        // stops one pass while keeping the rows before it.
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
            if (!k || !seen.insert(k).second) continue;
            // Braced initialisers run left to right, so the type is read before the number
            // conversions, after which SQLite no longer defines it.
            StoredRow row{k,
                          sqlite3_column_type(scan, 1),
                          sqlite3_column_int64(scan, 1),
                          sqlite3_column_double(scan, 1),
                          {}};
            if (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB) {
                const void* data = row.type == SQLITE_TEXT
                                       ? static_cast<const void*>(sqlite3_column_text(scan, 1))
                                       : sqlite3_column_blob(scan, 1);
                // The size is asked for after the pointer, so it describes the form just fetched,
                // and zero bytes inside the value are kept. A null pointer, as for an empty blob,
                // leaves `bytes` empty.
                if (data)
                    row.bytes.assign(static_cast<const char*>(data),
                                     static_cast<std::size_t>(sqlite3_column_bytes(scan, 1)));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(scan);
    }
    return rows;
}

// SQLITE_STATIC makes SQLite keep pointers into `row` rather than copies, so the row must stay
// alive and unchanged until the statement has been stepped.
int StoreRepair::Bind(sqlite3_stmt* statement, const StoredRow& row) {
    int rc = sqlite3_bind_text(statement, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) return rc;
    const int size = static_cast<int>(row.bytes.size());
    switch (row.type) {
        case SQLITE_INTEGER:
            return sqlite3_bind_int64(statement, 2, row.integer);
        case SQLITE_FLOAT:
            return sqlite3_bind_double(statement, 2, row.real);
        case SQLITE_TEXT:
            return sqlite3_bind_text(statement, 2, row.bytes.data(), size, SQLITE_STATIC);
        default:
            // An empty string's data pointer is not null, so an empty blob is bound as a blob of
            // length 0 and not as NULL, which the value column refuses.
            return sqlite3_bind_blob(statement, 2, row.bytes.data(), size, SQLITE_STATIC);
    }
}

bool StoreRepair::Write(const std::vector<StoredRow>& rows, std::string& why) {
    std::error_code ec;
    // A leftover file would already have the table and make CREATE TABLE fail, and a leftover
    // journal could be rolled back into the new file.
    fs::remove(partial_, ec);
    fs::remove(WithSuffix(partial_, "-journal"), ec);
    sqlite3* db = nullptr;
    // A rollback journal and full syncs: the file is whole on disk when its last commit returns.
    bool ok = Step(why, [&](std::string& w) {
        if (sqlite3_open_v2(partial_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            w = db ? sqlite3_errmsg(db) : "out of memory";
            return false;
        }
        return Exec(db, "PRAGMA journal_mode=DELETE", w) && Exec(db, "PRAGMA synchronous=FULL", w) &&
               Exec(db, kSchema, w);
    });
    // All rows go in under one transaction, which counts as a single write for the fault hooks
    // however many rows there are.
    ok = ok && Step(why, [&](std::string& w) {
             sqlite3_stmt* insert = nullptr;
             if (!Exec(db, "BEGIN IMMEDIATE", w)) return false;
             if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert,
                                    nullptr) != SQLITE_OK) {
                 w = sqlite3_errmsg(db);
                 return false;
             }
             bool all = true;
             for (const StoredRow& row : rows) {
                 // A plain INSERT: a repeated key breaks the primary key and fails the whole
                 // write. ReadRows returns unique keys, and rows from elsewhere must be unique
                 // too.
                 if (Bind(insert, row) != SQLITE_OK || sqlite3_step(insert) != SQLITE_DONE) {
                     w = sqlite3_errmsg(db);
                     all = false;
                     break;
                 }
                 sqlite3_reset(insert);
             }
             // Finalized on failure as well, since sqlite3_close refuses a connection that still
             // has statements. Without the COMMIT, closing rolls the inserts back.
             sqlite3_finalize(insert);
             return all && Exec(db, "COMMIT", w);
         });
    sqlite3_close(db);
    // The order matters: the ready name is taken at the next start as proof of a whole file, so
    // the contents are synced before the rename. The folder sync then makes the new name itself
    // durable.
    ok = ok && Step(why, [&](std::string& w) { return Sync(partial_, O_RDONLY, w); }) &&
         Step(why, [&](std::string& w) { return Rename(partial_, ready_, w); }) &&
         Step(why, [&](std::string& w) { return Sync(file_.parent_path(), O_RDONLY | O_DIRECTORY, w); });
    if (!ok) {
        fs::remove(partial_, ec);
        fs::remove(WithSuffix(partial_, "-journal"), ec);
    }
    return ok;
}

bool StoreRepair::Replace(fs::path& aside, std::string& why) {
    bool present = Exists(file_);
    // A move stopped halfway can leave a journal with no save beside it. It still has to go before
    // the new file arrives, or SQLite would apply it to that file.
    for (const char* companion : kCompanions) present = present || Exists(WithSuffix(file_, companion));
    // When nothing was there, `aside` is left as the caller passed it, which FinishInterrupted
    // uses to choose its message.
    if (present && !MoveAside(file_, aside, why)) return false;
    return Step(why, [&](std::string& w) { return Rename(ready_, file_, w); }) &&
           Step(why, [&](std::string& w) { return Sync(file_.parent_path(), O_RDONLY | O_DIRECTORY, w); });
}

bool StoreRepair::MoveAside(const fs::path& path, fs::path& aside, std::string& why) {
    const fs::path base = WithSuffix(path, ".corrupt-" + Timestamp());
    aside = base;
    for (int n = 2; Exists(aside); ++n) aside = WithSuffix(base, fmt::format("-{}", n));
    // The main file goes first and may already be gone, in which case just its companions are
    // moved. If the process stops after this rename, FinishInterrupted finds the companions
    // without their file and pairs them with the newest copy.
    if (Exists(path) && !Step(why, [&](std::string& w) { return Rename(path, aside, w); })) {
        why = fmt::format("Could not move it aside: {}", why);
        return false;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(path, companion);
        if (!Exists(from)) continue;
        // The suffix goes after the copy's full name, so SQLite still finds the journal when the
        // copy is opened.
        if (!Step(why, [&](std::string& w) { return Rename(from, WithSuffix(aside, companion), w); })) {
            why = fmt::format("Moved it aside to '{}' but not '{}': {}", aside.string(), from.string(), why);
            return false;
        }
    }
    return true;
}

std::string StoreRepair::FinishInterrupted() {
    std::error_code ec;
    std::string done;
    if (Exists(partial_)) {
        // Stopped while writing: the damaged file is still in place and is repaired again when met.
        fs::remove(partial_, ec);
        fs::remove(WithSuffix(partial_, "-journal"), ec);
    }
    if (Exists(ready_)) {
        fs::path aside;
        std::string why;
        if (!Replace(aside, why))
            return fmt::format(
                "Failed to finish the repair of saved state '{}' that an earlier run began: {}.",
                file_.string(), why);
        // Nothing lay at the save's path, as when the earlier run stopped between moving the
        // damaged file away and the last rename.
        if (aside.empty())
            return fmt::format("Saved state '{}': put in place the repair an earlier run had written.",
                               file_.string());
        return fmt::format(
            "Saved state '{}': put in place the repair an earlier run had written; the damaged file is at "
            "'{}'.",
            file_.string(), aside.string());
    }
    // With the save present, any companions are its own and must stay for SQLite to use on
    // opening.
    if (Exists(file_)) return done;
    // A journal without its file would be replayed into a fresh store; it belongs with the newest copy.
    const std::vector<fs::path> copies = CopiesOf(file_);
    for (const char* companion : kCompanions) {
        const fs::path orphan = WithSuffix(file_, companion);
        if (!Exists(orphan)) continue;
        fs::path to;
        // The copy must not have a companion of this kind yet, because the rename would overwrite
        // it.
        if (!copies.empty() && !Exists(WithSuffix(copies.front(), companion))) {
            to = WithSuffix(copies.front(), companion);
        } else {
            // The name still ends in the companion's suffix, so CopiesOf does not take it for a
            // database.
            to = WithSuffix(WithSuffix(file_, ".corrupt-" + Timestamp() + "-orphan"), companion);
        }
        std::string why;
        if (Rename(orphan, to, why)) {
            done = fmt::format("Saved state '{}': moved '{}', left without its file, to '{}'.",
                               file_.string(), orphan.string(), to.string());
        } else {
            done = fmt::format("Failed to open saved state '{}': '{}' is left without its file and {}.",
                               file_.string(), orphan.string(), why);
        }
    }
    return done;
}

std::vector<StoredRow> StoreRepair::RowsOfNewestCopy(fs::path& copy) const {
    for (const fs::path& candidate : CopiesOf(file_)) {
        std::vector<StoredRow> rows;
        // The first way lets SQLite use the copy's journal. If it yields no rows, the second reads
        // the main file alone, without locks or journals.
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            sqlite3* db = nullptr;
            const std::string uri = Uri(candidate, query);
            if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK) {
                sqlite3_stmt* schema = nullptr;
                bool ours = false;
                if (sqlite3_prepare_v2(
                        db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                        &schema, nullptr) == SQLITE_OK &&
                    sqlite3_step(schema) == SQLITE_ROW) {
                    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
                    // SQLite keeps the CREATE statement as it was written, so the text must match
                    // exactly. Changing kSchema, even its spacing, would make existing copies be
                    // passed over.
                    ours = sql && std::strcmp(sql, kSchema) == 0;
                }
                sqlite3_finalize(schema);
                if (ours) rows = ReadRows(db);
            }
            // Needed after a failed open too, which can still hand back a connection.
            sqlite3_close(db);
            if (!rows.empty()) break;
        }
        // A copy that gives no rows is passed over for an older one, and `copy` is set just when
        // rows are returned.
        if (!rows.empty()) {
            copy = candidate;
            return rows;
        }
    }
    return {};
}
