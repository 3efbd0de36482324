// Every saved key against the values a damaged or edited save can hold: each reads as its default
// or the nearest valid value, says so in one line naming the key, and is left in the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "candy/CandyBoardData.h"
#include "core/DailyBoard.h"
#include "core/DailyGift.h"
#include "core/LevelData.h"
#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "core/SaveKeys.h"
#include "merge/GridData.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "tests/core/CatalogueParts.h"
#include "tests/platform/store/TempFolder.h"

namespace {
// Damaged values are written straight into the store's SQLite file and then read back through the
// game's own readers. BadValues lists what to write, while SavedKeys pairs each key with its
// reader, its integer range if it has one, and the result expected when it is absent. The main
// test crosses the two lists, works out the expected text, counts the logged errors and checks
// that the stored value is unchanged. The second test pins the exact wording of three messages.
// Store, log capture and echo are global settings, so both tests put them back at the end.
struct Blob {
    std::string bytes;
};
using Raw = std::variant<std::int64_t, double, std::string, Blob>;

// The name appears in failure traces, and the main test also compares it with "empty", so renaming
// that row changes what is expected of it.
struct BadValue {
    const char* name;
    Raw raw;
};

// Nested(3) gives [[[]]], which is well-formed JSON, so depth is the only thing a parser can
// object to.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

const std::vector<BadValue>& BadValues() {
    // Static, so the large text is built once. The blob needs its explicit length because its
    // first byte is zero. The value 2^32+40 would become a believable 40 if a reader cut it to 32
    // bits.
    static const std::vector<BadValue> values = {
        {"empty", std::string()},
        {"text", std::string("12 coins")},
        {"blob", Blob{std::string("\x00\x01\xff", 3)}},
        {"1e300", 1e300},
        {"minus one", std::int64_t{-1}},
        {"2^31", std::int64_t{1} << 31},
        {"2^32+40", (std::int64_t{1} << 32) + 40},
        {"2^63", 9223372036854775808.0},  // one past the largest integer: stored as a real
        {"-2^63", INT64_MIN},
        {"truncated JSON", std::string(R"({"ShortIndex":1,"FaceInd)")},
        {"wrong JSON type", std::string(R"({"ShortIndex":"one","allItems":{},"DresserIndex":[]})")},
        {"60000-deep nesting", Nested(60000)},
        {"50 MB", std::string(50u << 20, 'x')},
    };
    return values;
}

// Writes a value as a hand-edited or damaged file would hold it, past the store's own writes.
void RawSet(const std::filesystem::path& file, const std::string& key, const Raw& raw) {
    // This is a second connection to the file, beside the one of the store under test. Outside a
    // transaction the insert commits by itself, so the store can see it at once.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* set = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &set, nullptr),
        SQLITE_OK);
    // The key is copied by SQLite, but text and blob values below are bound as static: raw
    // outlives the statement, and this avoids copying 50 MB.
    sqlite3_bind_text(set, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Only the branch for the held type is compiled in each instance. The bind call chosen
            // decides whether SQLite receives an integer, a real, a text or a blob.
            if constexpr (std::is_same_v<T, std::int64_t>) sqlite3_bind_int64(set, 2, v);
            if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(set, 2, v);
            if constexpr (std::is_same_v<T, std::string>)
                sqlite3_bind_text(set, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            if constexpr (std::is_same_v<T, Blob>)
                sqlite3_bind_blob(set, 2, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
        },
        raw);
    EXPECT_EQ(sqlite3_step(set), SQLITE_DONE);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(set);
    sqlite3_close(db);
}

// typeof and length of the stored value: enough to see it was not rewritten.
std::string RawShape(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* get = nullptr;
    // A stored -1 gives integer:2:-1. Taking just 24 characters keeps the 50 MB value out of
    // failure messages, while type and length still reveal a rewrite.
    sqlite3_prepare_v2(db,
                       "SELECT typeof(value) || ':' || length(value) || ':' || substr(value, 1, 24) "
                       "FROM prefs WHERE key = ?1",
                       -1, &get, nullptr);
    sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string shape = "absent";
    // The text belongs to the statement, so it is copied into shape before the finalize below
    // frees it.
    if (sqlite3_step(get) == SQLITE_ROW) shape = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
    sqlite3_finalize(get);
    sqlite3_close(db);
    return shape;
}

// One saved key and the game's reader of it.
struct SavedKey {
    std::string key;
    // For integer keys, the range the reader promises; nullopt for text keys.
    std::optional<SaveKeys::IntKey> range;
    // Called afresh for each check, so it reads from whichever store is installed then. The list
    // itself is built before any store is.
    std::function<std::string()> read;
    // What the reader gives when the key is absent (and so for any unusable value).
    std::string absent;
};

// Serves as both the default and the upper limit of the item price: a saved 2^31 reads as 50, and
// -1 reads as 0.
constexpr int kAuthoredPrice = 50;
constexpr int kDays = 5;

// Built anew on every call, so a price or unlock applied to the records by one read cannot carry
// over into the next.
std::shared_ptr<LevelData> Day() {
    auto day = std::make_shared<LevelData>();
    day->LevelItems.push_back({NewItemType(ItemType::HAIR), {NewItem(ItemType::HAIR, 0, kAuthoredPrice)}});
    return day;
}

std::vector<SavedKey> SavedKeys() {
    std::vector<SavedKey> keys;
    // Walking the game's own list means a newly added integer key is tested without a change here.
    for (const SaveKeys::IntKey& k : SaveKeys::IntKeys()) {
        SaveKeys::IntKey range = k;
        // The day counter is also bounded by the days there are.
        const bool isDay = std::string(k.key) == SaveKeys::CURRENT_LEVEL;
        // The same limit is passed to Read below. A saved 2^31 is therefore expected to read as 5
        // for this key, not as the largest int.
        if (isDay) range.max = kDays;
        const char* key = k.key;
        keys.push_back({key, range,
                        [key, isDay] { return std::to_string(SaveKeys::Read(key, isDay ? kDays : INT_MAX)); },
                        std::to_string(k.defaultValue)});
    }
    // Keys built from parts, read by the catalogue.
    keys.push_back({SaveKeys::LevelUnlock(0, 0), SaveKeys::IntKey{"", 0, INT_MIN, INT_MAX},
                    [] { return Day()->GetItemTypeDatas()[0]->IsUnlock ? "unlocked" : "locked"; }, "locked"});
    // The key name inside the range is left empty because the test uses only the minimum and
    // maximum. The expected default comes from the last field.
    keys.push_back({SaveKeys::ItemPrice(ItemType::HAIR, 0),
                    SaveKeys::IntKey{"", kAuthoredPrice, 0, kAuthoredPrice},
                    [] { return std::to_string(Day()->GetItemDatas(ItemType::HAIR)[0]->Price); },
                    std::to_string(kAuthoredPrice)});
    // The records.
    keys.push_back({SaveKeys::BODY_PART_DATA, std::nullopt, [] { return PlayerItemData::Load().ToJson(); },
                    PlayerItemData{}.ToJson()});
    // Comparing JSON texts lets a whole record be checked against a default-constructed one with
    // the same string comparison as the other keys.
    keys.push_back({SaveKeys::ROOM_ITEM_DATA, std::nullopt, [] { return RoomItemData::Load().ToJson(); },
                    RoomItemData{}.ToJson()});
    keys.push_back({SaveKeys::DAILY_LAST_DATE, std::nullopt,
                    [] {
                        const std::optional<int64_t> day = DailyGift::LastDay();
                        return day ? WallClock::FormatDay(*day) : std::string("none");
                    },
                    "none"});
    keys.push_back({SaveKeys::DAILY_BOARD_LAST_DATE, std::nullopt,
                    [] {
                        const std::optional<int64_t> day = DailyBoard::LastRewardDay();
                        return day ? WallClock::FormatDay(*day) : std::string("none");
                    },
                    "none"});
    // No saved best and a best of 0 both read as "0" here, so this entry cannot tell them apart.
    keys.push_back({DailyBoard::BestKey(DailyBoard::kFirstDay),
                    SaveKeys::IntKey{"", 0, 0, DailyBoard::kMostChains},
                    [] {
                        const std::optional<int> best = DailyBoard::Best(DailyBoard::kFirstDay);
                        return std::to_string(best.value_or(0));
                    },
                    "0"});
    keys.push_back({SaveKeys::GRID_DATA, std::nullopt,
                    [] {
                        // As the merge puzzle reads it: an empty text is no saved grid.
                        std::string saved = Prefs::GetString(SaveKeys::GRID_DATA, "");
                        MergeGame::GridData grid;
                        // The empty check comes first, so an empty text never reaches the parser
                        // and is expected to log nothing. Any other unusable text must be refused
                        // by FromJson.
                        if (saved.empty() || !MergeGame::GridData::FromJson(saved, grid, SaveKeys::GRID_DATA))
                            return std::string("no grid");
                        return grid.ToJson();
                    },
                    "no grid"});
    keys.push_back({SaveKeys::CANDY_BOARD, std::nullopt,
                    [] {
                        // As the candy puzzle reads it: an empty text is no saved board.
                        std::string saved = Prefs::GetString(SaveKeys::CANDY_BOARD, "");
                        Dazzlet::CandyBoardData board;
                        if (saved.empty() ||
                            !Dazzlet::CandyBoardData::FromJson(saved, board, SaveKeys::CANDY_BOARD))
                            return std::string("no board");
                        return board.ToJson();
                    },
                    "no board"});
    return keys;
}

// The integer the value reads as when it is one, as an integer column holds it.
std::optional<std::int64_t> AsInteger(const Raw& raw) {
    // Reals do not count, even whole ones: 2^63 is held as a double and so expects the default,
    // while -2^63 is an integer and expects the nearest valid value.
    if (const auto* i = std::get_if<std::int64_t>(&raw)) return *i;
    return std::nullopt;
}

TEST(BadSavedValuesTest, EveryKeyReadsEveryBadValueAsItsDefaultOrNearestWithOneLine) {
    const auto keys = SavedKeys();
    std::vector<std::string> covered;
    for (const auto& k : keys) covered.push_back(k.key);
    for (const auto& k : SaveKeys::IntKeys())
        EXPECT_NE(std::find(covered.begin(), covered.end(), k.key), covered.end());
    // Text keys are added to SavedKeys by hand, so a key listed by the game but given no reader
    // there fails here.
    for (const char* k : SaveKeys::TextKeys())
        EXPECT_NE(std::find(covered.begin(), covered.end(), k), covered.end());

    for (const BadValue& bad : BadValues()) {
        // Declared before the store, so it is destroyed after it and the folder outlives the open
        // database file.
        TempFolder folder(MemoryBackedTemp());
        auto store = std::make_unique<SqliteStore>(folder.Path());
        const auto file = store->FilePath();
        Prefs::Install(store.get());
        Log::SetCapture(true);
        Log::SetEcho(false);
        for (const SavedKey& key : keys) {
            SCOPED_TRACE(key.key + " holding " + bad.name);
            RawSet(file, key.key, bad.raw);
            const std::string before = RawShape(file, key.key);
            // Drops earlier lines, so those counted below come from this key's reads alone.
            Log::ClearCaptured();

            std::string expected = key.absent;
            bool usable = false;
            const auto integer = AsInteger(bad.raw);
            if (key.range && integer) {
                // Clamping is done in 64 bits. For a range of 0 to 2147483647, 2^32+40 becomes
                // 2147483647 and -1 becomes 0. The value is usable only if clamping left it
                // unchanged.
                const std::int64_t clamped =
                    std::clamp<std::int64_t>(*integer, key.range->min, key.range->max);
                usable = clamped == *integer;
                // Any nonzero value means unlocked. -1 lies within the full int range, so it
                // unlocks without a message, while 2^31 is clamped, still unlocks, and must be
                // reported.
                if (key.key == SaveKeys::LevelUnlock(0, 0)) {
                    expected = clamped != 0 ? "unlocked" : "locked";
                } else {
                    expected = std::to_string(clamped);
                }
            } else if (!key.range && (key.key == SaveKeys::GRID_DATA || key.key == SaveKeys::CANDY_BOARD) &&
                       bad.name == std::string("empty")) {
                usable = true;  // the empty text is that key's default
            }
            // The key is searched for with its quotes, so a longer key that merely contains this
            // one is not counted.
            auto namingLines = [&] {
                int naming = 0;
                for (const auto& line : Log::Captured()) {
                    if (line.level == LogLevel::Error &&
                        line.text.find("'" + key.key + "'") != std::string::npos)
                        ++naming;
                }
                return naming;
            };
            std::string got;
            EXPECT_NO_THROW(got = key.read());
            EXPECT_EQ(got, expected);
            if (usable) {
                // Stricter than the other branch: a usable value may log nothing at all, not just
                // nothing about this key.
                EXPECT_TRUE(Log::Captured().empty());
            } else {
                EXPECT_EQ(namingLines(), 1) << "one line naming the key";
            }
            if (key.range) {
                // Integers are read on every access: the line is not repeated.
                EXPECT_EQ(key.read(), got);
                // The captured lines were not cleared between the two reads, so this is the total
                // for both.
                EXPECT_EQ(namingLines(), usable ? 0 : 1);
            }
            EXPECT_EQ(RawShape(file, key.key), before) << "a read never writes the value back";
            // Each key is tested alone in the file, so a bad value left behind cannot add lines to
            // a later reader's count.
            store->DeleteKey(key.key);
        }
        Log::SetCapture(false);
        Log::SetEcho(true);
        // Prefs was given a bare pointer, so it has to let go before the store is destroyed at the
        // end of this round.
        Prefs::Install(nullptr);
    }
}

TEST(BadSavedValuesTest, NamesWhatIsWrongAndWhatIsUsedInstead) {
    TempFolder folder;
    SqliteStore store(folder.Path());
    // The three writes cover three kinds of damage: an integer out of range, a number of the wrong
    // type, and an integer under a text key.
    RawSet(store.FilePath(), SaveKeys::TOTAL_COIN, std::int64_t{1} << 31);
    RawSet(store.FilePath(), SaveKeys::FOLLOWER_NUMBER, 1e300);
    RawSet(store.FilePath(), SaveKeys::BODY_PART_DATA, std::int64_t{7});
    Prefs::Install(&store);
    Log::SetCapture(true);
    Log::SetEcho(false);
    Log::ClearCaptured();
    EXPECT_EQ(SaveKeys::Read(SaveKeys::TOTAL_COIN), INT_MAX);
    // Unlike the integer above, a real is not clamped, however large it is. The default is used
    // instead.
    EXPECT_EQ(SaveKeys::Read(SaveKeys::FOLLOWER_NUMBER), SaveKeys::FOLLOWER_NUMBER_DEFAULT);
    EXPECT_EQ(PlayerItemData::Load(), PlayerItemData{});
    std::vector<std::string> lines;
    for (const auto& line : Log::Captured()) lines.push_back(line.text);
    // The whole list is compared, so the lines must come in the order of the three reads, with no
    // extra line between them.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Failed to read saved value 'MatchGameManager_TotalCoin': 2147483648 is out of range 0 "
                  "to 2147483647; using 2147483647.",
                  "Failed to read saved value 'FOLLOWER_NUMBER': it should be an integer, not the number "
                  "1e+300; using 100.",
                  "Failed to read saved value 'BodyPartData': it should be a text, not the integer 7; "
                  "using the default.",
              }));
    Log::SetCapture(false);
    Log::SetEcho(true);
    Prefs::Install(nullptr);
}
}  // namespace
