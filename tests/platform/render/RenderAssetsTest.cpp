/*
 * Loads sprites, materials and fonts by id through AssetDatabase and checks both the loaded values
 * and the text of each failure. The fixture points the database at a scratch content folder, where
 * tests write their own materials and shaders, and at the build's cooked folder, which supplies
 * real pictures and fonts. The trim test swaps in a cooked folder of its own. Failures are matched
 * by fragments of the message, so rewording an error can break a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/AssetDatabase.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

class RenderAssetsTest : public ::testing::Test {
protected:
    // The folder sits at a fixed place under the temp directory and is not emptied here, so files
    // from an earlier test or run can still be there.
    void SetUp() override {
        content = fs::path(testing::TempDir()) / "render_assets" / "content";
        fs::create_directories(content / "materials");
        db = &AssetDatabase::Of(tw.world());
        db->SetRoots(content, fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it. It creates no folders: the parent must exist.
    void Write(const std::string& file, const std::string& text) { std::ofstream(content / file) << text; }
    // Expects the load to give null and returns the reason, for the caller to search.
    std::string Failure(std::type_index type, const std::string& id) {
        std::string why;
        EXPECT_EQ(db->TryLoad(type, id, why), nullptr) << id;
        return why;
    }

    TestWorld tw;
    fs::path content;
    AssetDatabase* db = nullptr;
};

TEST_F(RenderAssetsTest, PicturesComeFromTheCookedIndexByArtId) {
    auto candy = db->Load<Sprite>("art/candy/candy_red");
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->size, vec2(128, 128));  // authored size, whatever the cooked scale
    EXPECT_EQ(candy->worldSize(), vec2(1.28f, 1.28f));
    // Its region is trimmed to the ink; the whole picture is cooked at the build's 0.5 scale.
    EXPECT_TRUE(candy->trimmed());
    // trim holds fractions of the whole picture, so the region's pixel width divided by its
    // trimmed fraction gives the whole cooked width: 128 * 0.5 = 64.
    EXPECT_FLOAT_EQ(candy->textureRect.width / candy->trim.width, 128 * 0.5f);
    EXPECT_EQ(db->Load<Sprite>("art/candy/candy_red"), candy);  // loaded once
    auto wall = db->Load<Sprite>("art/room/back_wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->pivot, vec2(0.5f, 0));
    EXPECT_TRUE(wall->opaque());
    EXPECT_FALSE(candy->opaque()) << "round, with see-through corners";

    std::string why = Failure(typeid(Sprite), "art/candy/no_such_candy");
    EXPECT_NE(why.find("'art/candy/no_such_candy'"), std::string::npos) << why;
    EXPECT_NE(Failure(typeid(Sprite), "../art/candy/candy_red").find("leaves content/"), std::string::npos);
}

TEST_F(RenderAssetsTest, ATrimmedRegionIsPlacedOnItsWholePictureAndABadTrimIsNamed) {
    // A hand-written index: a 62x59 region 1 px from the left and 2 from the top of a 64x64 picture.
    const fs::path cooked = content.parent_path() / "cooked";
    // A sibling of the scratch content folder, so the build's own index is not overwritten. The
    // atlas picture is copied because the index below names it.
    fs::create_directories(cooked / "art");
    fs::copy_file(fs::path(MAKEOVER_BINARY_DIR) / "cooked" / "art" / "atlas_0.png",
                  cooked / "art" / "atlas_0.png", fs::copy_options::overwrite_existing);
    // The fields all six entries share, left without a closing brace so each can add its own trim
    // or border.
    const std::string entry = R"("atlas":0,"x":2,"y":2,"w":62,"h":59,"width":128,"height":128)";
    std::ofstream(cooked / "art" / "index.json")
        << R"({"scale": 0.5, "atlases": ["atlas_0.png"], "sprites": {)"
        << R"("art/trimmed": {)" << entry << R"(,"trim":[1,2,64,64]},)"
        << R"("art/whole": {)" << entry << R"(},)"
        << R"("art/short": {)" << entry << R"(,"trim":[1,2,64]},)"
        << R"("art/spills": {)" << entry << R"(,"trim":[3,2,64,64]},)"
        << R"("art/words": {)" << entry << R"(,"trim":["left",2,64,64]},)"
        << R"("art/sliced": {)" << entry << R"(,"border":[8,8,8,8],"trim":[1,2,64,64]}}})";
    db->SetRoots(content, cooked);
    auto trimmed = db->Load<Sprite>("art/trimmed");
    ASSERT_NE(trimmed, nullptr);
    // The index counts from the top left, trim from the bottom left. Across, 1 + 62 = 63; down,
    // the region spans 2 to 61, which from the bottom is 64 - 61 = 3 to 64 - 2 = 62.
    EXPECT_EQ(trimmed->trim, Rect::MinMax(1 / 64.0f, 3 / 64.0f, 63 / 64.0f, 62 / 64.0f))
        << "from the bottom left";
    EXPECT_EQ(trimmed->size, vec2(128, 128));
    auto whole = db->Load<Sprite>("art/whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->trimmed()) << "no trim: the region is the whole picture";
    // One has three numbers, one spills over (3 + 62 = 65 in a width of 64), one holds a word, and
    // one has a valid trim but also a border. Each error must name the picture, the index file and
    // the field.
    for (const char* id : {"art/short", "art/spills", "art/words", "art/sliced"}) {
        const std::string why = Failure(typeid(Sprite), id);
        EXPECT_NE(why.find(std::string("picture '") + id + "' in " +
                           (cooked / "art" / "index.json").string() + ": field \"trim\""),
                  std::string::npos)
            << why;
    }
    EXPECT_NE(Failure(typeid(Sprite), "art/sliced").find("nine-slice"), std::string::npos);
}

TEST_F(RenderAssetsTest, MaterialsNameTheirShaderAndPropertiesAndSayWhatIsWrong) {
    fs::create_directories(content / "shaders");
    Write("shaders/flat.vert", "#version 300 es\nvoid main() {}\n");
    Write("shaders/flat.frag", "#version 300 es\nvoid main() {}\n");
    // The leading comment line is deliberate input: material files may hold comments, which plain
    // JSON does not allow. The colour's last two digits are alpha, 0x80 = 128 of 255.
    Write("materials/glow.json",
          "// a comment\n{\"shader\": \"shaders/flat\", \"floats\": {\"_Ratio\": -0.3}, \"colors\": "
          "{\"_Color\": \"#FF000080\"}}");
    auto glow = db->Load<Material>("materials/glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->shader()->id, "shaders/flat");
    EXPECT_FLOAT_EQ(glow->GetFloat("_Ratio"), -0.3f);
    EXPECT_FLOAT_EQ(glow->GetColor("_Color").a, 128.0f / 255);

    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"shader\": \"shaders/missing\"}", "missing.vert"},
        {"{\"shader\": \"../outside\"}", "inside content/"},
        {"{\"floats\": {\"_Ratio\": \"high\"}}", "'floats._Ratio' is not a number"},
        {"{\"colors\": {\"_Color\": \"#GG0000\"}}", "'colors._Color' is not a colour"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own id, so no result can come from a load of an earlier case.
        std::string id = "materials/bad" + std::to_string(n++);
        Write(id + ".json", c.json);
        std::string why = Failure(typeid(Material), id);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.json << " -> " << why;
    }
    EXPECT_NE(Failure(typeid(Material), "materials/none").find("none.json"), std::string::npos);
}

TEST_F(RenderAssetsTest, FontsComeFromTheCookedFolder) {
    auto bold = db->Load<Font>("fonts/Comfortaa-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->GetGlyph('A', 32).advance, 0);
    EXPECT_TRUE(bold->GetGlyph('A', 32).found);
    EXPECT_FALSE(bold->GetGlyph(0x4E2D, 32).found);  // no CJK in this font: drawn as '?'
    // Ids carry no extension; the error names the .ttf file that was looked for.
    EXPECT_NE(Failure(typeid(Font), "fonts/Nope").find("Nope.ttf"), std::string::npos);
}
