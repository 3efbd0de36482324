/*
 * Pins down how records declared with MAKEOVER_JSON_RECORD turn into JSON text and back. Sample
 * records cover enums, nested records, vectors and a narrow integer. The tests compare exact
 * output, round trips, defaults for absent fields, and the error reported for bad text. Log
 * capture is part of most checks: a good read logs nothing and a failed one logs exactly one error
 * line.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/Record.h"

namespace {
// Enumerators travel as their numbers, so -4 has to survive as well as the positive values.
enum class Kind { EMPTY = 0, STONE = 1, GLOVES = 2, CLEANER = 3, BROKEN = -4 };

struct GridData {
    std::vector<Kind> allItems;
    int level = 0;
    bool operator==(const GridData&) const = default;
};
MAKEOVER_JSON_RECORD(GridData, allItems, level)

struct Tag {
    std::string label = "none";
    float weight = 1.5f;
    bool operator==(const Tag&) const = default;
};
MAKEOVER_JSON_RECORD(Tag, label, weight)

// Fields deliberately out of alphabetical order.
struct Outfit {
    // Several defaults here are not zero, which tells a field that kept its default from one that
    // was merely zeroed.
    int zeta = -1;
    bool alpha = true;
    Kind kind = Kind::GLOVES;
    std::string name;
    std::vector<int> sizes;
    Tag main;
    std::vector<Tag> tags;
    std::vector<bool> flags;
    double ratio = 0.25;
    // Holds 0 to 255, narrower than a JSON integer: 255 must round-trip, while 256 and -1 must be
    // refused rather than wrapped.
    std::uint8_t column = 0;
    bool operator==(const Outfit&) const = default;
};
MAKEOVER_JSON_RECORD(Outfit, zeta, alpha, kind, name, sizes, main, tags, flags, ratio, column)

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        // The tests count captured lines, so lines left by an earlier test would upset them.
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetCapture(false); }
};

TEST_F(RecordTest, WritesCompactFieldsInDeclarationOrder) {
    GridData grid{{Kind::GLOVES, Kind::EMPTY, Kind::STONE, Kind::CLEANER}, 2};
    EXPECT_EQ(ToJson(grid), R"({"allItems":[2,0,1,3],"level":2})");
    EXPECT_EQ(ToJson(GridData{}), R"({"allItems":[],"level":0})");

    Outfit outfit;
    outfit.kind = Kind::BROKEN;
    outfit.name = "say \"hi\"";
    outfit.sizes = {3, -7};
    // Widened to double, 0.1f would print as 0.10000000149011612; the expected text is the short
    // 0.1. The tag's 2.0f keeps its decimal point.
    outfit.main.weight = 0.1f;
    outfit.tags = {Tag{"a", 2.0f}};
    outfit.flags = {true, false};
    outfit.column = 200;
    EXPECT_EQ(ToJson(outfit), R"({"zeta":-1,"alpha":true,"kind":-4,"name":"say \"hi\"","sizes":[3,-7],)"
                              R"("main":{"label":"none","weight":0.1},"tags":[{"label":"a","weight":2.0}],)"
                              R"("flags":[true,false],"ratio":0.25,"column":200})");
}

TEST_F(RecordTest, ReadsBackWhatItWrote) {
    Outfit outfit;
    outfit.zeta = 42;
    outfit.alpha = false;
    outfit.kind = Kind::CLEANER;
    outfit.name = "caf\xC3\xA9";
    outfit.sizes = {1, 2, 3};
    outfit.main = {"main", -3.25f};
    outfit.tags = {{"x", 0.3f}, {"y", 1e-7f}};
    outfit.flags = {false, true, true};
    // One third has no finite decimal form, so equality holds only if enough digits are written to
    // restore the same double.
    outfit.ratio = 1.0 / 3.0;
    outfit.column = 255;
    Outfit back;
    EXPECT_TRUE(FromJson(ToJson(outfit), back, "outfit"));
    EXPECT_EQ(back, outfit);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(RecordTest, MissingFieldsKeepTheirDefaults) {
    Outfit expected;
    expected.zeta = 5;
    // Defaults apply inside array elements too: the text gives this tag a label only, so its
    // weight stays 1.5.
    expected.tags = {Tag{"only label", 1.5f}};
    // The unknown key is skipped without a log line, and zeta is found although it comes after
    // tags.
    EXPECT_EQ(RecordFromJson<Outfit>(R"({"tags":[{"label":"only label"}],"unknown":[1],"zeta":5})", "outfit"),
              expected);
    EXPECT_EQ(RecordFromJson<Outfit>("{}", "outfit"), Outfit{});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(RecordTest, BadTextGivesTheDefaultRecordAndOneErrorLine) {
    struct Case {
        // The expected reason is matched as a prefix, so a plain "parse error" does not tie the
        // case to the parser's own wording.
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"({"zeta":)", "parse error at line 1, column 9"},
        {"", "parse error"},
        {"not json", "parse error"},
        {"[1,2]", "the text should be an object, not an array"},
        {"7", "the text should be an object, not an integer"},
        {R"({"zeta":"3"})", "field 'zeta' should be an integer, not a string"},
        {R"({"zeta":1.5})", "field 'zeta' should be an integer, not the number 1.5"},
        {R"({"zeta":true})", "field 'zeta' should be an integer, not a boolean"},
        {R"({"zeta":5000000000})", "field 'zeta' is out of range: 5000000000"},
        {R"({"column":256})", "field 'column' is out of range: 256"},
        {R"({"column":-1})", "field 'column' is out of range: -1"},
        {R"({"alpha":1})", "field 'alpha' should be a boolean, not an integer"},
        {R"({"kind":"STONE"})", "field 'kind' should be an integer, not a string"},
        {R"({"name":null})", "field 'name' should be a string, not null"},
        {R"({"sizes":{}})", "field 'sizes' should be an array, not an object"},
        {R"({"sizes":[1,"two"]})", "field 'sizes[1]' should be an integer, not a string"},
        {R"({"main":[]})", "field 'main' should be an object, not an array"},
        {R"({"tags":[{"label":"a"},{"weight":"heavy"}]})",
         "field 'tags[1].weight' should be a number, not a string"},
    };
    for (const Case& c : cases) {
        Log::ClearCaptured();
        Outfit out;
        // The target starts out dirty. A failed read must reset the whole record, not just the
        // field at fault, so a surviving 99 or a leftover tag would show.
        out.zeta = 99;
        out.tags = {Tag{}};
        EXPECT_FALSE(FromJson(c.text, out, "BodyPartData")) << c.text;
        EXPECT_EQ(out, Outfit{}) << c.text;
        ASSERT_EQ(Log::Captured().size(), 1u) << c.text;
        const std::string& line = Log::Captured()[0].text;
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
        // For text "7" the line begins: Failed to read record 'BodyPartData': the text should be
        // an object, not an integer.
        EXPECT_TRUE(line.starts_with(std::string("Failed to read record 'BodyPartData': ") + c.why)) << line;
        EXPECT_TRUE(line.ends_with(".")) << line;
        EXPECT_EQ(RecordFromJson<Outfit>(c.text, "BodyPartData"), Outfit{}) << c.text;
    }
}

TEST_F(RecordTest, InvalidUtf8IsReplacedWhenWriting) {
    // The byte 0xFF never occurs in valid UTF-8. Writing must not throw on it but put U+FFFD in
    // its place, whose bytes are EF BF BD.
    Tag tag{"bad \xFF byte", 1.0f};
    std::string text;
    EXPECT_NO_THROW(text = ToJson(tag));
    EXPECT_EQ(RecordFromJson<Tag>(text, "tag").label, "bad \xEF\xBF\xBD byte");
}
}  // namespace
