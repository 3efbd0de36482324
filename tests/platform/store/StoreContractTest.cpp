// What every store must do, run over both the memory and the file store.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/TempFolder.h"

namespace {
// Runs each contract test against a fresh store of type T through the KeyValueStore interface. The
// order of the members matters: Make() uses folder, so folder comes first, and on destruction the
// store closes before its folder goes.
template <class T>
class StoreContract : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = Make();

    std::unique_ptr<KeyValueStore> Make() {
        // Only the matching branch is compiled for a given T, so SqliteStore needs no default
        // constructor and MemoryStore none that takes a path.
        if constexpr (std::is_same_v<T, SqliteStore>) {
            return std::make_unique<SqliteStore>(folder.Path());
        } else {
            return std::make_unique<T>();
        }
    }
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreContract, Stores);

TYPED_TEST(StoreContract, RoundTripsIntsAndStrings) {
    // The fixture is a template, so its members are reached through this.
    KeyValueStore& s = *this->store;
    for (int value : {0, 1, -1, 100, INT_MIN, INT_MAX}) {
        // The default of 7 is not among the values, so a lost write cannot pass as a stored one.
        s.SetInt("number", value);
        EXPECT_EQ(s.GetInt("number", 7), value);
    }
    using namespace std::string_literals;
    // The s suffix keeps the length: "nul\0inside"s holds 10 characters, while a plain literal
    // would be cut to 3 at the zero byte.
    for (const std::string& value :
         {""s, "hello"s, "{\"face\":1}"s, "caf\xC3\xA9 \xF0\x9F\x92\x84"s, "nul\0inside"s}) {
        s.SetString("text", value);
        EXPECT_EQ(s.GetString("text", "default"), value);
    }
}

TYPED_TEST(StoreContract, AbsentKeysAndOtherTypeReadAsDefault) {
    KeyValueStore& s = *this->store;
    EXPECT_EQ(s.GetInt("missing", 100), 100);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetString("missing", "none"), "none");
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_FALSE(s.HasKey("missing")) << "a read must not create the key";

    // Text that looks like a number stays text, and a number is not read as text.
    s.SetString("digits", "12");
    s.SetInt("number", 3);
    // A store that converted the text would return 12 here instead of the default.
    EXPECT_EQ(s.GetInt("digits", -5), -5);
    EXPECT_EQ(s.GetString("number", "dflt"), "dflt");

    // Writing the other type replaces the value and its type.
    s.SetString("number", "now text");
    EXPECT_EQ(s.GetInt("number", -1), -1);
    EXPECT_EQ(s.GetString("number"), "now text");
}

TYPED_TEST(StoreContract, DeletesOneKeyOrAll) {
    KeyValueStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.SetInt("c", 3);
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));

    s.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_EQ(s.GetString("b"), "two");

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // DeleteAll empties the store but leaves it usable.
    s.SetInt("after", 4);
    EXPECT_EQ(s.GetInt("after"), 4);
}

TYPED_TEST(StoreContract, KeysAreStoredLiterally) {
    KeyValueStore& s = *this->store;
    const std::vector<std::string> keys = {
        "plain", "it's", "\"double\"", "x'); DROP TABLE prefs; --", "' OR '1'='1", "%", "_", "",
    };
    // Each key gets its own number, 10 to 17, so two keys treated as one would show up as a wrong
    // value. The empty string counts as an ordinary key.
    for (std::size_t i = 0; i < keys.size(); ++i) s.SetInt(keys[i], static_cast<int>(i) + 10);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i) + 10) << keys[i];
    }
    // Fails if the quote in "x'); DROP TABLE prefs; --" were to end the key early and store it as
    // x.
    EXPECT_FALSE(s.HasKey("x"));
    s.DeleteKey("' OR '1'='1");
    EXPECT_TRUE(s.HasKey("plain")) << "a key's text must not widen a delete";
    EXPECT_FALSE(s.HasKey("' OR '1'='1"));
}

TYPED_TEST(StoreContract, TransactionLandsWholeOrNotAtAll) {
    KeyValueStore& s = *this->store;
    s.SetInt("coins", 100);
    // A purchase: the price goes to 0 and the coins go down, nested inside a larger change.
    Prefs::Install(&s);
    Prefs::Transaction([&] {
        Prefs::SetInt("PriceHAIR_index_3", 0);
        // 100 - 40 = 60. The inner transaction joins the outer one, and its writes are visible to
        // reads before either has finished.
        Prefs::Transaction([&] { Prefs::SetInt("coins", Prefs::GetInt("coins") - 40); });
        EXPECT_EQ(Prefs::GetInt("coins"), 60) << "reads inside see the writes";
    });
    EXPECT_EQ(s.GetInt("coins"), 60);
    EXPECT_EQ(s.GetInt("PriceHAIR_index_3", -1), 0);

    // A change that fails halfway leaves nothing of itself, however deep the failure.
    EXPECT_THROW(Prefs::Transaction([&] {
                     Prefs::SetInt("coins", 0);
                     Prefs::SetString("new", "text");
                     Prefs::DeleteKey("PriceHAIR_index_3");
                     // Thrown at the inner level, the exception passes through both transactions.
                     // The outer changes are undone, the deleted price included, and the caller
                     // still receives it.
                     Prefs::Transaction([] { throw std::runtime_error("interrupted"); });
                 }),
                 std::runtime_error);
    // The fixture is about to destroy this store, so Prefs must stop pointing at it.
    Prefs::Install(nullptr);
    EXPECT_EQ(s.GetInt("coins"), 60);
    EXPECT_FALSE(s.HasKey("new"));
    EXPECT_EQ(s.GetInt("PriceHAIR_index_3", -1), 0);

    // A nested rollback undoes the outer transaction too; the store goes on working afterwards.
    s.BeginTransaction();
    s.SetInt("coins", 1);
    s.BeginTransaction();
    // From here the whole change is doomed. The write of "also" happens while the outer level is
    // still open, so it is discarded too, and ending that level with true cannot commit it: coins
    // stays 60.
    s.EndTransaction(false);
    s.SetInt("also", 2);
    s.EndTransaction(true);
    EXPECT_EQ(s.GetInt("coins"), 60);
    EXPECT_FALSE(s.HasKey("also"));
    s.EndTransaction(true);  // unmatched: ignored
    // Shows the unmatched end did not upset the nesting count: a plain write still takes effect.
    s.SetInt("after", 3);
    EXPECT_EQ(s.GetInt("after"), 3);
}
}  // namespace
