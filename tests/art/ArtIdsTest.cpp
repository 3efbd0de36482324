/*
 * Tests the art checks on small fixtures first, then applies them to the real content. The fixture
 * tests pin down the exact reports for known gaps, so a failure there points at the checker and
 * not at the art. The GameArtTest cases compare the content folder with the index in the build
 * folder, so the art has to be cooked before they run. The last one needs no index and only
 * compares SVG names with each other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/art/ArtIdCheck.h"

namespace fs = std::filesystem;
using namespace ArtIdCheck;

namespace {

const fs::path kFixtures = ART_FIXTURES;
const fs::path kContent = fs::path(MAKEOVER_SOURCE_DIR) / "content";
const fs::path kIndex = fs::path(MAKEOVER_BINARY_DIR) / "cooked" / "art" / "index.json";

// Each entry starts with a line break, so the list can follow a message directly.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

TEST(ArtIdCheckTest, ReportsEveryUncookedIdWithItsFileAndPlace) {
    const fs::path content = kFixtures / "refs" / "content";
    auto refs = CollectArtRefs(content);
    auto missing = MissingRefs(refs, LoadIndexIds(kFixtures / "refs" / "index.json"), content);

    // Nested arrays, a key that needs escaping, every referring folder; "sounds/..." and prose
    // that merely starts with "art" are not ids.
    EXPECT_EQ(refs.size(), 7u);
    // Three of the seven references are missing and four resolve. The order is part of the check:
    // scenes come before templates, and within a file the keys are sorted, so "/a~1b" precedes
    // "/kinds".
    EXPECT_EQ(missing, (std::vector<std::string>{
                           "scenes/room.json /objects/1/components/0/sprite: 'art/room/glow_sign_neon'",
                           "templates/candy/piece.json /a~1b: 'art/ui/missing_key'",
                           "templates/candy/piece.json /kinds/0/1: 'art/candy/candy_teal'",
                       }));
}

TEST(ArtIdCheckTest, FindsTheSvgThatDidNotCook) {
    const auto cooked = LoadIndexIds(kFixtures / "refs" / "index.json");
    std::vector<std::string> uncooked;
    for (const auto& id : SvgIds(kFixtures / "refs" / "content"))
        if (!cooked.count(id)) uncooked.push_back(id);
    EXPECT_EQ(uncooked, (std::vector<std::string>{"art/ui/logo"}));
}

TEST(ArtIdCheckTest, ContentWithoutReferringFilesHasNoRefs) {
    // Covers the missing-folder path: none of the referring folders exists, and the result is
    // empty rather than an exception.
    EXPECT_TRUE(CollectArtRefs(kFixtures / "no_such_content").empty());
}

TEST(ArtIdCheckTest, BrokenJsonNamesTheFile) {
    try {
        CollectArtRefs(kFixtures / "broken" / "content");
        // Reached only if nothing was thrown.
        FAIL() << "a file that does not parse was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Failed to read '"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("data/days.json"), std::string::npos) << e.what();
    }
}

TEST(ArtIdCheckTest, IndexWithoutSpritesIsAnError) {
    EXPECT_THROW(LoadIndexIds(kFixtures / "broken" / "content" / "data" / "days.json"), std::runtime_error);
    // Here the file cannot be opened, so the error arises before any parsing.
    EXPECT_THROW(LoadIndexIds(kFixtures / "no_such_index.json"), std::runtime_error);
}

// The game's own content against the art cooked by this build.

TEST(GameArtTest, EveryArtIdNamedByContentIsCooked) {
    auto missing = MissingRefs(CollectArtRefs(kContent), LoadIndexIds(kIndex), kContent);
    EXPECT_TRUE(missing.empty()) << "art ids that are not in " << kIndex << ":" << Lines(missing);
}

TEST(GameArtTest, EverySvgIsCookedOntoAPage) {
    // The index is parsed directly because LoadIndexIds keeps the ids alone, while this test needs
    // the page number and size of each sprite.
    std::ifstream in(kIndex);
    ASSERT_TRUE(in) << kIndex;
    auto index = nlohmann::json::parse(in);
    const auto& sprites = index.at("sprites");
    const auto& atlases = index.at("atlases");

    std::vector<std::string> faults;
    auto svgs = SvgIds(kContent);
    // Guards against a wrong content path, with which the loop would check nothing and pass.
    ASSERT_FALSE(svgs.empty());
    for (const auto& id : svgs) {
        if (!sprites.contains(id)) {
            faults.push_back(id + ": not in the index");
            // The entry must not be read after this: sprites is const, and indexing a const JSON
            // object by an absent key is undefined.
            continue;
        }
        const auto& s = sprites[id];
        const int atlas = s.at("atlas").get<int>();
        // The range is tested before the page is indexed: with two atlases only 0 and 1 get as far
        // as the file check. Page names are relative to the folder of the index.
        if (atlas < 0 || atlas >= int(atlases.size()) ||
            !fs::exists(kIndex.parent_path() / atlases[atlas].get<std::string>()))
            faults.push_back(id + ": its page is missing");
        if (s.at("w").get<int>() < 1 || s.at("h").get<int>() < 1) faults.push_back(id + ": empty region");
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Item buttons show art/<avatar|room>/icons/<variant>: every variant the holders switch has its
// icon, and no icon is left without a variant.
TEST(GameArtTest, EveryItemVariantHasItsIcon) {
    struct Rule {
        const char* variant;  // regex over ids; group 1 is the variant name
        const char* icons;    // icon folder
    };
    // For example, "art/avatar/hair/hair_2_front" captures "hair_2" and expects
    // "art/avatar/icons/hair_2". The inner groups of the clothes rule are non-capturing, so that
    // group 1 is the whole name, as in "shirt_dirty".
    const Rule rules[] = {
        {R"(art/avatar/face/(face_\d+))", "art/avatar/icons/"},
        {R"(art/avatar/hair/(hair_\d+)_front)", "art/avatar/icons/"},
        {R"(art/avatar/clothes/((?:hoodie|shirt|shorts|skirt)_(?:\d+|dirty)))", "art/avatar/icons/"},
        {R"(art/avatar/shoes/(shoes_\d+)_left)", "art/avatar/icons/"},
        {R"(art/room/((?:couch|dresser|light|wallart|window)_\d+))", "art/room/icons/"},
    };
    const auto ids = SvgIds(kContent);
    std::set<std::string> expectedIcons;
    for (const auto& rule : rules) {
        const std::regex pattern(rule.variant);
        int variants = 0;
        for (const auto& id : ids) {
            std::smatch m;
            // The whole id must match, so "art/room/icons/couch_1" is not itself taken for a
            // variant of the room rule.
            if (!std::regex_match(id, m, pattern)) continue;
            ++variants;
            expectedIcons.insert(rule.icons + m[1].str());
        }
        // Counted per rule, so a pattern that stops matching after a rename fails here instead of
        // quietly expecting no icons.
        EXPECT_GE(variants, 4) << rule.variant;
    }
    std::vector<std::string> faults;
    for (const auto& icon : expectedIcons)
        if (!ids.count(icon)) faults.push_back(icon + ": missing");
    const std::regex iconPattern(R"(art/(avatar|room)/icons/.*)");
    // The reverse direction: an icon that no rule produced is reported too. A new kind of item
    // therefore needs a rule above as well as its icons.
    for (const auto& id : ids)
        if (std::regex_match(id, iconPattern) && !expectedIcons.count(id))
            faults.push_back(id + ": no variant");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
