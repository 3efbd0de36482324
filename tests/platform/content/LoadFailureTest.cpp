/*
 * Feeds a table of broken content to the scene, data and template loaders and checks that each
 * case logs exactly one error with the exact expected text and leaves the world as it was. A row
 * carries its files, a function that does the load, and the message. The test body writes the
 * files to a temporary folder, points a ContentWorld at it, runs the function, and then looks at
 * the log, the Awake counter and the scenes. The load functions themselves expect a null result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/SceneFile.h"
#include "tests/platform/content/ContentFixture.h"
#include "tests/platform/content/ContentTestTypes.h"

namespace {
using Files = std::vector<std::pair<std::string, std::string>>;

// One row of the table. Rows are filled by position, so the order of the members here must match
// the rows below.
struct FailureCase {
    // Names both the test case and its temporary folder, so it must be unique in the table and use
    // only letters, digits and underscores, as googletest demands of parameter names.
    const char* label;
    // Pairs of a path relative to the content folder and the text to put there. It is empty where
    // the point is a file that does not exist or a name that is refused before a file is needed.
    Files files;
    // Loads what the case is about; a scene case names the scene.
    std::function<void(ContentWorld&)> load;
    // Compared whole, so changed wording in a loader shows up here. Places are given as object
    // path, component, then field: "A/B, component 'Spinner', field 'm_Sped'". Array positions
    // count from 0, so 'm_Cells[1]' is the second entry, while a child without a name counts from
    // 1, so "(child 2)" is the second child.
    std::string message;
    // Left null by the data and template cases, which skips the check that no scene of this name
    // remains.
    const char* scene = nullptr;
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

// Returns a function to run later, inside the test body. It keeps only the pointer, so name must
// live until then; the string literals in the table do.
std::function<void(ContentWorld&)> LoadScene(const char* name) {
    return [name](ContentWorld& w) { EXPECT_EQ(SceneFile::Load(w.world(), name), nullptr); };
}
// T is the type asked for, which need not be the one in the file: "DataUnknownType" asks for a
// TestDay while its file names "Nope". As with LoadScene, the id is kept as a pointer and must
// outlive the table.
template <class T>
std::function<void(ContentWorld&)> LoadAsset(const char* id) {
    return [id](ContentWorld& w) { EXPECT_EQ(w.db.Load<T>(id), nullptr); };
}

// Builds a row for a scene called "Bad". The caller gives only the inside of the "objects" array,
// which may hold several objects separated by commas, and the part of the message after the file
// name. Cases that need other files, such as a data asset the scene refers to, pass them in more.
FailureCase SceneCase(const char* label, const std::string& objects, const std::string& message,
                      Files more = {}) {
    more.emplace_back("scenes/Bad.json", "{\"objects\": [" + objects + "]}");
    // The common prefix is added here: "A: unknown component 'Nope'." becomes "Failed to load
    // scene 'scenes/Bad.json': A: unknown component 'Nope'." Rows that break the file's outer
    // syntax or use another scene name spell out the full message instead.
    return {label, std::move(more), LoadScene("Bad"), "Failed to load scene 'scenes/Bad.json': " + message,
            "Bad"};
}

// A valid item, so the case using it can fail only because the field wants a TestDay.
const std::string kMint = R"({"type": "TestItem", "Name": "Mint"})";

class LoadFailureTest : public ::testing::TestWithParam<FailureCase> {};
}  // namespace

// The order matters: the files must exist before the load, the counters must be zeroed before it,
// and the log is read while the world is still alive.
TEST_P(LoadFailureTest, LogsOneMessageAndLeavesNothingBehind) {
    const FailureCase& c = GetParam();
    auto dir = std::filesystem::temp_directory_path() / (std::string("content_tests_") + c.label);
    // The folder name depends only on the label, so a run that stopped early leaves files this one
    // would find. A leftover scene could, for example, make a case about a missing file load
    // something.
    std::filesystem::remove_all(dir);
    for (const auto& [path, text] : c.files) {
        std::filesystem::create_directories((dir / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the loader opens the file.
        std::ofstream(dir / path) << text;
    }
    {
        // The inner block ends the world's life before the folder it reads from is deleted.
        ContentWorld w(dir);
        // The counters are static and carry over from earlier cases and tests.
        Calls::Reset();
        c.load(w);
        std::vector<std::string> errors;
        for (const LogLine& line : Log::Captured()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        // Comparing whole lists checks the number as well as the text: a second error, such as one
        // from a nested asset also logging for itself, fails the case.
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
        // No component may wake in a scene that is going to be refused. In "DanglingReference" the
        // Board on A and the Spinner on B are both built before the bad reference is found, and
        // still neither may have run Awake.
        EXPECT_EQ(Calls::awake, 0);
        // Only the templates' (empty) holder may stay.
        for (const auto& s : w.world().scenes()) {
            // The scene that holds templates may keep one object; every other scene, including the
            // one the world started with, must have none.
            EXPECT_LE(s->objectCount(), s->name() == Prefab::kSceneName ? 1u : 0u) << s->name();
        }
        // Beyond having no objects, the failed scene itself must be gone, so that looking it up by
        // name finds nothing.
        if (c.scene) {
            EXPECT_EQ(w.world().FindScene(c.scene), nullptr);
        }
        // A failed load must not switch scenes: the active one is still the scene the test world
        // began with.
        EXPECT_EQ(w.world().activeScene(), &w.scene());
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadFailureTest,
    ::testing::Values(
        SceneCase("UnknownComponent", R"({"name": "A", "components": [{"type": "Nope"}]})",
                  "A: unknown component 'Nope'."),
        SceneCase(
            "UnknownField",
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Spinner", "m_Sped": 1}]}]})",
            "A/B, component 'Spinner', field 'm_Sped': Spinner has no such field (its fields: m_Speed)."),
        SceneCase(
            "UnknownObjectKey", R"({"name": "A", "compnents": []})",
            "A: unknown key 'compnents' (an object has name, active, transform, rect or frame, components "
            "and children)."),
        SceneCase("TwoTransforms", R"({"name": "A", "transform": {}, "frame": {}})",
                  "A: it has both \"transform\" and \"frame\"."),
        SceneCase("UnknownRecordField",
                  R"({"name": "A", "components": [{"type": "Board", "m_Main": {"Targt": "/A"}}]})",
                  "A, component 'Board', field 'm_Main.Targt': TestSlot has no such field (its fields: "
                  "Target, Spin, "
                  "Kind, Tint, Items)."),
        SceneCase("NumberPastTheParser",
                  R"({"name": "A", "components": [{"type": "Spinner", "m_Speed": 1e999}]})",
                  "number overflow parsing '1e999'."),
        SceneCase("FloatOutOfRange", R"({"name": "A", "components": [{"type": "Spinner", "m_Speed": 1e39}]})",
                  "A, component 'Spinner', field 'm_Speed': 1e+39 is out of range for a float."),
        SceneCase(
            "BadColour",
            R"({"name": "A", "components": [{"type": "Board", "m_Colors": ["#FFF", "#GG0000"]}]})",
            "A, component 'Board', field 'm_Colors[0]': expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or "
            "[r, g, b, a] in 0..1), got \"#FFF\"."),
        SceneCase(
            "MissingLoadedAsset",
            R"({"name": "A", "components": [{"type": "Board", "m_Pictures": ["art/candy/blue", "art/candy/red"]}]})",
            "A, component 'Board', field 'm_Pictures[1]': cannot load asset 'art/candy/red': no such "
            "picture."),
        SceneCase("WrongValueType",
                  R"({"name": "A", "components": [{"type": "Spinner", "m_Speed": "fast"}]})",
                  "A, component 'Spinner', field 'm_Speed': expected a number, got \"fast\"."),
        SceneCase("WrongTransformValue", R"({"name": "A", "transform": {"position": [1, 2]}})",
                  "A, component 'Transform', field 'position': expected [x, y, z], got [1,2]."),
        SceneCase("UnknownEnumName",
                  R"({"name": "A", "components": [{"type": "Board", "m_Flavour": "GRAPE"}]})",
                  "A, component 'Board', field 'm_Flavour': \"GRAPE\" is not a value of Flavour (NONE, MINT, "
                  "BERRY, "
                  "LEMON)."),
        SceneCase(
            "UnknownEnumNumber", R"({"name": "A", "components": [{"type": "Board", "m_Other": 3}]})",
            "A, component 'Board', field 'm_Other': 3 is not a value of Flavour (NONE, MINT, BERRY, LEMON)."),
        SceneCase(
            "MissingAsset", R"({"name": "A", "components": [{"type": "Board", "m_Day": "data/days/none"}]})",
            "A, component 'Board', field 'm_Day': cannot load asset 'data/days/none': the file does not "
            "exist."),
        SceneCase(
            "AssetOfWrongType", R"({"name": "A", "components": [{"type": "Board", "m_Day": "data/mint"}]})",
            "A, component 'Board', field 'm_Day': cannot load asset 'data/mint': it is a TestItem, not a "
            "TestDay.",
            {{"data/mint.json", kMint}}),
        SceneCase(
            "AbsoluteAssetId", R"({"name": "A", "components": [{"type": "Board", "m_Day": "/etc/passwd"}]})",
            "A, component 'Board', field 'm_Day': the asset id '/etc/passwd' is empty, absolute or leaves "
            "content/."),
        SceneCase(
            "ClimbingAssetId",
            R"({"name": "A", "components": [{"type": "Board", "m_Day": "data/../../secret"}]})",
            "A, component 'Board', field 'm_Day': the asset id 'data/../../secret' is empty, absolute or "
            "leaves content/."),
        // Reference failures come after every object is built: the later objects must go too.
        SceneCase("DanglingReference",
                  R"({"name": "A", "components": [{"type": "Board", "m_Cells": ["../B", "../Nope"]}]},
                     {"name": "B", "components": [{"type": "Spinner"}]})",
                  "A, component 'Board', field 'm_Cells[1]': no object at '../Nope'."),
        SceneCase(
            "DanglingReferenceInRecord",
            R"({"name": "A", "components": [{"type": "Board", "m_Slots": [{"Target": "/A"}, {"Spin": "Nope"}]}]})",
            "A, component 'Board', field 'm_Slots[1].Spin': no object at 'Nope'."),
        SceneCase("ReferenceAboveTheRoot",
                  R"({"name": "A", "components": [{"type": "Board", "m_Tiles": "../../A"}]})",
                  "A, component 'Board', field 'm_Tiles': no object at '../../A'."),
        SceneCase("ReferenceToMissingComponent",
                  R"({"name": "A", "components": [{"type": "Board", "m_Spinner": "/B"}]}, {"name": "B"})",
                  "A, component 'Board', field 'm_Spinner': the object at '/B' has no Spinner."),
        SceneCase(
            "ReferenceToComponentOfWrongType",
            R"({"name": "A", "components": [{"type": "Board", "m_Spinner": {"path": "/B", "component": "PieceSprite"}}]},
                     {"name": "B", "components": [{"type": "PieceSprite"}]})",
            "A, component 'Board', field 'm_Spinner': the PieceSprite at '/B' is not a Spinner, which the "
            "field takes."),
        SceneCase("TransformAsComponent", R"({"name": "A", "components": [{"type": "TestRect"}]})",
                  "A, component 'TestRect': a transform is set with \"transform\" or \"rect\", not as a "
                  "component."),
        SceneCase("NamelessChild", R"({"name": "A", "children": [{"name": "B"}, {"active": false}]})",
                  "A/(child 2): the object has no \"name\"."),
        FailureCase{
            "MalformedJson",
            {{"scenes/Bad.json",
              "// comments are fine\n{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n"}},
            LoadScene("Bad"),
            "Failed to load scene 'scenes/Bad.json': line 4, column 18: syntax error while parsing object "
            "key - unexpected '}'; expected string literal.",
            "Bad"},
        FailureCase{"MissingScene",
                    {},
                    LoadScene("Nowhere"),
                    "Failed to load scene 'scenes/Nowhere.json': the file does not exist.",
                    "Nowhere"},
        FailureCase{
            "UnsafeSceneName",
            {},
            LoadScene("../Game"),
            "Failed to load scene 'scenes/../Game.json': the name is empty, absolute or leaves content/.",
            "../Game"},
        FailureCase{
            "DataOutOfRange",
            {{"data/day.json", R"({"type": "TestDay", "Entries": [{"Extras": [null, "data/item"]}]})"},
             {"data/item.json", R"({"type": "TestItem", "Tier": 256})"}},
            LoadAsset<TestDay>("data/day"),
            "Failed to load asset 'data/day.json': field 'Entries[0].Extras[1]': cannot load asset "
            "'data/item': field 'Tier': 256 is out of range (0 to 255)."},
        FailureCase{
            "DataWrongNestedType",
            {{"data/day.json", R"({"type": "TestDay", "Entries": [{"Item": 5}]})"}},
            LoadAsset<TestDay>("data/day"),
            "Failed to load asset 'data/day.json': field 'Entries[0].Item': expected an asset id or null, "
            "got 5."},
        FailureCase{"DataUnknownType",
                    {{"data/x.json", R"({"type": "Nope"})"}},
                    LoadAsset<TestDay>("data/x"),
                    "Failed to load asset 'data/x.json': unknown type 'Nope'."},
        FailureCase{"DataNoType",
                    {{"data/x.json", R"({"Index": 1})"}},
                    LoadAsset<TestDay>("data/x"),
                    "Failed to load asset 'data/x.json': the file names no \"type\"."},
        FailureCase{
            "DataCycle",
            {{"data/a.json", R"({"type": "TestItem", "Next": "data/b"})"},
             {"data/b.json", R"({"type": "TestItem", "Next": "data/a"})"}},
            LoadAsset<TestItem>("data/a"),
            "Failed to load asset 'data/a.json': field 'Next': cannot load asset 'data/b': field 'Next': "
            "cannot load asset 'data/a': 'data/a' refers back to itself."},
        FailureCase{
            "AbsoluteId",
            {},
            LoadAsset<TestItem>("/data/a"),
            "Failed to load asset '/data/a': the id '/data/a' is empty, absolute or leaves content/."},
        FailureCase{
            "TemplateDanglingReference",
            {{"templates/piece.json",
              R"({"name": "Piece", "components": [{"type": "Piece", "m_Glow": "Glow"}], "children": [{"name": "Glo"}]})"}},
            LoadAsset<Prefab>("templates/piece"),
            "Failed to load template 'templates/piece.json': Piece, component 'Piece', field 'm_Glow': no "
            "object at 'Glow'."},
        FailureCase{
            "TemplateReferenceOutsideItself",
            {{"templates/piece.json",
              R"({"name": "Piece", "components": [{"type": "Piece", "m_Root": "../Other"}]})"}},
            LoadAsset<Prefab>("templates/piece"),
            "Failed to load template 'templates/piece.json': Piece, component 'Piece', field 'm_Root': no "
            "object at '../Other'."},
        FailureCase{
            "SceneWithBrokenTemplate",
            {{"scenes/Bad.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Board", "m_PiecePrefab": "templates/piece"}]}]})"},
             {"templates/piece.json",
              R"({"name": "Piece", "components": [{"type": "Piece", "m_Value": 1.5}]})"}},
            LoadScene("Bad"),
            "Failed to load scene 'scenes/Bad.json': A, component 'Board', field 'm_PiecePrefab': cannot "
            "load asset 'templates/piece': Piece, component 'Piece', field 'm_Value': expected an integer, "
            "got 1.5.",
            "Bad"}),
    [](const auto& info) { return std::string(info.param.label); });
