/*
 * Checks how the asset database finds, caches and refuses assets. The tests build a fresh
 * ContentWorld over the fixture folder, load by id and compare pointers, so equal pointers mean
 * the cached object was shared and unequal ones mean a real reload. Failures are checked through
 * the returned reason or through the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFixture.h"
#include "tests/platform/content/ContentTestTypes.h"

// Has no registered loader, so asking for one reaches the refusal that names the type.
class Unloadable : public Asset {};

namespace {
// Counts only lines at Error level, so a test can show that a repeated failure or a TryLoad added
// none.
size_t ErrorCount() {
    size_t n = 0;
    for (const LogLine& line : Log::Captured()) n += line.level == LogLevel::Error;
    return n;
}
}  // namespace

TEST(AssetDatabaseTest, LoadsADataAssetOnceWhateverTypeAsks) {
    ContentWorld w;
    auto mint = w.db.Load<TestItem>("data/items/mint");
    ASSERT_NE(mint, nullptr);
    EXPECT_EQ(mint->Name, "Mint");
    EXPECT_EQ(w.db.Load<TestItem>("data/items/mint"), mint);
    // Asked for as a plain Asset, the id still gives the object first loaded as a TestItem: the
    // cache is not split by the type requested.
    EXPECT_EQ(std::dynamic_pointer_cast<TestItem>(w.db.Load(typeid(Asset), "data/items/mint")), mint);

    // A subtype answers for its base, and the day's entries share the very same records.
    auto berry = w.db.Load<TestItem>("data/items/berry");
    ASSERT_NE(std::dynamic_pointer_cast<TestSpecialItem>(berry), nullptr);
    EXPECT_EQ(w.db.Load<TestSpecialItem>("data/items/berry"), berry);
    auto day = w.db.Load<TestDay>("data/days/day_01");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Entries[0].Item, mint);
    EXPECT_EQ(day->Entries[1].Item, berry);

    // Asking for a narrower type than the file holds fails without spoiling the cached asset.
    EXPECT_EQ(w.db.Load<TestSpecialItem>("data/items/mint"), nullptr);
    EXPECT_TRUE(Log::Contains(
        "Failed to load asset 'data/items/mint.json': it is a TestItem, not a TestSpecialItem."));
    EXPECT_EQ(w.db.Load<TestItem>("data/items/mint"), mint);

    // mint still owns the old object here, so its address cannot be reused and the unequal
    // pointers below prove that the file was loaded again.
    w.db.Clear();
    auto reloaded = w.db.Load<TestItem>("data/items/mint");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, mint);
}

TEST(AssetDatabaseTest, UsesRegisteredLoadersOnceAndLogsEachFailureOnce) {
    ContentWorld w;
    // The counter is static and outlives a single test, so it starts from zero here.
    TestPicture::loads = 0;
    auto blue = w.db.Load<TestPicture>("art/candy/blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->id, "art/candy/blue");
    EXPECT_EQ(w.db.Load<TestPicture>("art/candy/blue"), blue);
    EXPECT_EQ(TestPicture::loads, 1);

    // The first miss runs the loader, taking loads from 1 to 2. The second is answered from the
    // remembered failure, so loads stays at 2 and one error is logged for both.
    EXPECT_EQ(w.db.Load<TestPicture>("art/candy/none"), nullptr);
    EXPECT_EQ(w.db.Load<TestPicture>("art/candy/none"), nullptr);
    EXPECT_EQ(TestPicture::loads, 2);
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(Log::Contains("Failed to load asset 'art/candy/none': no such picture."));

    std::string why;
    // TryLoad hands the reason back in why and logs nothing, which is why the error count below is
    // still 1.
    EXPECT_EQ(w.db.TryLoad(typeid(Unloadable), "art/x", why), nullptr);
    EXPECT_EQ(why, "no loader is registered for Unloadable assets");
    EXPECT_EQ(ErrorCount(), 1u);
}

TEST(AssetDatabaseTest, AcceptsOnlyIdsThatStayInsideContent) {
    struct Case {
        const char* id;
        bool safe;
    };
    // Ids with an empty, "." or ".." part are refused wherever the part stands, as are a leading
    // slash and backslashes. A dot inside a name, as in "a/b.c", is fine.
    const Case cases[] = {
        {"art/candy/blue", true},
        {"data/days/day_01", true},
        {"a", true},
        {"a/b.c", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
    };
    ContentWorld w;
    for (const Case& c : cases) {
        EXPECT_EQ(AssetDatabase::IsSafeId(c.id), c.safe) << c.id;
        // A refused id gives an empty path, so no path outside the content folder is ever built
        // from the table's bad ids.
        EXPECT_EQ(w.db.ContentPath(c.id, ".json").empty(), !c.safe) << c.id;
    }
    EXPECT_EQ(w.db.ContentPath("data/x", ".json"), FixtureContent() / "data/x.json");
}

TEST(AssetDatabaseTest, TextSetInMemoryIsReadInPlaceOfTheFile) {
    ContentWorld w;
    // It stands in for a file that exists, and for one that does not, for every kind of JSON load.
    w.db.SetText("data/items/mint", ".json", R"({"type": "TestItem", "Name": "Fresh Mint"})");
    w.db.SetText("templates/made", ".json", R"({"name": "Made", "components": [{"type": "PieceSprite"}]})");
    w.db.SetText("scenes/Made", ".json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    auto mint = w.db.Load<TestItem>("data/items/mint");
    ASSERT_NE(mint, nullptr);
    EXPECT_EQ(mint->Name, "Fresh Mint");
    auto made = w.db.Load<Prefab>("templates/made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->root()->name(), "Made");
    // Failures name the file as if it were on disk.
    std::string message;
    EXPECT_FALSE(SceneFile::Check(w.world(), "Made", message));
    EXPECT_EQ(message, "Failed to load scene 'scenes/Made.json': A: unknown component 'Nope'.");
    // The text is nine characters long and stops where a value should follow, so the parser
    // reports column 10, just past its end.
    w.db.SetText("data/items/broken", ".json", "{\"type\": ");
    EXPECT_EQ(w.db.Load<TestItem>("data/items/broken"), nullptr);
    EXPECT_TRUE(Log::Contains("Failed to load asset 'data/items/broken.json': line 1, column 10"));
    // Other files are still read from disk.
    ASSERT_NE(w.db.Load<TestItem>("data/items/berry"), nullptr);
}
