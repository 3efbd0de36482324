// The level painter both boards share: what LoadLevel keeps, and saving and opening layout files
// in a content folder of the test's own, read back the way the game reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "candy/GridBoard.h"
#include "merge/GridBoard.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Exercises the candy and merge level painters: a board is built at a chosen size, kinds are
// painted into its cells, and a layout is then loaded, or saved and read back. Each PainterWorld
// points its world's asset database at an empty temporary content folder, so saving, opening and
// the game's own loader work on the same files. Steps that must hold for both puzzles are
// templates over the board type. Read gives a file's text for comparison, and an empty string if
// the file cannot be opened.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A world whose content folder is an empty temporary one.
struct PainterWorld {
    TestWorld w;
    // The random number keeps folders apart; in a shared one, a first save could find an existing
    // file and be refused.
    fs::path content = fs::temp_directory_path() / ("painter-" + std::to_string(std::random_device{}()));
    PainterWorld() {
        fs::create_directories(content);
        AssetDatabase::Of(w.world()).SetRoots(content, fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    }
    ~PainterWorld() {
        // With an error code, remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(content, ec);
    }
    template <class Board>
    Board* Painter(int row, int col) {
        auto* board = GameObject::New("Painter")->AddComponent<Board>();
        // ROW is the number of cells across and COL the number up, so x runs below ROW and y below
        // COL.
        board->ROW = row;
        board->COL = col;
        board->Init();
        return board;
    }
};

// Both painters, by their kind's value: the same steps must hold for either puzzle.
template <class Board>
void LoadLevelKeepsThePainter(int kind) {
    PainterWorld p;
    auto* board = p.Painter<Board>(3, 2);
    board->SetPaintKind(kind);
    board->Paint(2, 1);
    board->Paint(7, 7);  // outside: nothing
    auto cells = board->GenerateTypes();
    // Guards the read of cells[5]. A failed ASSERT returns only from this helper, so the other
    // board is still tested.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(static_cast<int>(cells[5].myType), kind);  // y 1 * ROW 3 + x 2

    auto layout = std::make_shared<typename std::remove_reference_t<decltype(*board->LevelToLoad)>>();
    layout->SetData(cells, 3, 2);
    board->Init();
    board->levelName = "kept";
    board->LevelToLoad = layout;
    // Moved only after the layout was taken, so stored and expected places differ by 4 in x. With
    // cells of 0.5, x 0 of 3 lies at (0 - 1.5) * 0.5 = -0.75, which gives 3.25.
    board->transform()->SetPosition(vec3(4, 0, 0));
    board->LoadLevel(*layout);
    EXPECT_EQ(board->levelName, "kept");
    EXPECT_EQ(board->LevelToLoad, layout);
    EXPECT_EQ(board->KindAt(2, 1), kind);
    EXPECT_EQ(board->KindAt(0, 0), 0);
    // Places come from the painter, not from where the layout was painted.
    EXPECT_EQ(board->allCells[0][0].position, vec3(4 - 0.75f, 0.25f - 0.5f, 0));
    EXPECT_EQ(board->allCells[2][1].color, board->KindColor(kind));

    // With the painter's own size: read in layout order, cells past the list's end stay EMPTY.
    board->ROW = 2;
    board->COL = 4;
    board->LoadLevel(*layout);
    EXPECT_EQ(board->KindAt(1, 2), kind);  // index 2 * 2 + 1 = 5
    // x 2 is outside a painter 2 across; KindAt answers -1 there, distinct from 0 for EMPTY.
    EXPECT_EQ(board->KindAt(2, 1), -1);
    // Index 3 * 2 + 0 = 6 is one past the six stored cells.
    EXPECT_EQ(board->KindAt(0, 3), 0);
}
}  // namespace

TEST(GridPainterTest, LoadLevelKeepsThePainterAndPlacesTheCellsItself) {
    LoadLevelKeepsThePainter<Match3Editor::GridBoard>(static_cast<int>(DotType::PIGGY));
    LoadLevelKeepsThePainter<MergeEditor::GridBoard>(static_cast<int>(MergeType::BROOM));
}

TEST(GridPainterTest, ALinkInsideContentNeverLeadsASaveOutOfIt) {
    struct Case {
        const char* name;
        const char* link;    // made inside content/, leading to the outside folder (or a file in it)
        const char* target;  // relative to the outside folder
        bool saved;
    };
    // The first link stands in for the folder the layout goes into, so the save must fail. The
    // second has the partial file's name and points at a file that does not exist yet; the save
    // succeeds without creating it.
    const Case cases[] = {
        {"the puzzle's folder", "levels/merge", "", false},
        {"the partial file", "levels/merge/first.json.partial", "stolen.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterWorld p;
        // A sibling of the content folder, so PainterWorld's destructor does not remove it and the
        // loop has to.
        const fs::path outside = p.content.string() + "-outside";
        fs::create_directories(outside);
        fs::create_directories((p.content / c.link).parent_path());
        fs::create_symlink(outside / c.target, p.content / c.link);
        auto* board = p.Painter<MergeEditor::GridBoard>(3, 2);
        board->levelName = "first";
        std::string error;
        EXPECT_EQ(board->Save(false, error), c.saved) << error;
        if (!c.saved) {
            EXPECT_EQ(error,
                      "Cannot save 'content/levels/merge/first.json': its folder leads out of content/ to '" +
                          fs::weakly_canonical(outside).string() + "'.");
        }
        EXPECT_TRUE(fs::is_empty(outside)) << "nothing written outside content/";
        fs::remove_all(outside);
    }
}

TEST(GridPainterTest, ASavedLayoutIsWhatTheGameLoadsAndOpensAgain) {
    PainterWorld p;
    auto* board = p.Painter<MergeEditor::GridBoard>(3, 2);
    board->SetPaintKind(static_cast<int>(MergeType::STONE));
    // y 0 is the bottom row. The stone at (0, 1) gets list index 1 * 3 + 0 = 3 and the gloves at
    // (1, 0) and (2, 0) get 1 and 2, as the checks on level->types expect.
    board->Paint(0, 1);
    board->SetPaintKind(static_cast<int>(MergeType::GLOVES));
    board->Paint(1, 0);
    board->Paint(2, 0);
    board->levelName = "first";
    std::string error;
    ASSERT_TRUE(board->Save(false, error)) << error;

    const fs::path file = p.content / "levels/merge/first.json";
    const std::string text = Read(file);
    EXPECT_EQ(text.rfind("// 3 across, 2 up. Drawn top row first: # stone, . empty, A gloves, B cleaner", 0),
              0u)
        << text;
    EXPECT_NE(
        text.find("\n//   #..\n//   .AA\n{\n  \"type\": \"MergeEditor::MergeLevelData\",\n  \"ROW\": 3,"),
        std::string::npos)
        << text;
    // The cell at (1, 0): x is (1 - 1.5) * 0.5 = -0.25 and y is (0 - 1) * 0.5 + 0.25 = -0.25. The
    // kind is written by name.
    EXPECT_NE(
        text.find("{\"position\": [-0.25, -0.25, 0], \"size\": 0.5, \"color\": [0.8, 0.3451, 0.9882, 1], "
                  "\"myType\": \"GLOVES\", \"IsEndPos\": false}"),
        std::string::npos)
        << text;

    // The game's own loader reads it.
    auto level = AssetDatabase::Of(p.w.world()).Load<MergeEditor::MergeLevelData>("levels/merge/first");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->types.size(), 6u);
    EXPECT_EQ(level->types[1].myType, MergeType::GLOVES);
    EXPECT_EQ(level->types[3].myType, MergeType::STONE);

    // Saving over it needs asking; the file stays as it was until then.
    board->Paint(0, 0);
    EXPECT_FALSE(board->Save(false, error));
    EXPECT_EQ(error, "Not saved: 'content/levels/merge/first.json' exists; save again to replace it.");
    EXPECT_EQ(Read(file), text);
    ASSERT_TRUE(board->Save(true, error)) << error;
    EXPECT_NE(Read(file), text);

    // Opened into a painter of another size: the file's size, its kinds, its name.
    auto* other = p.Painter<MergeEditor::GridBoard>(6, 6);
    ASSERT_TRUE(other->Open("first", error)) << error;
    EXPECT_EQ(other->ROW, 3);
    EXPECT_EQ(other->COL, 2);
    EXPECT_EQ(other->levelName, "first");
    // This cell was painted after the first save, so gloves here show that Open read the replaced
    // file.
    EXPECT_EQ(other->KindAt(0, 0), static_cast<int>(MergeType::GLOVES));
    EXPECT_EQ(other->KindAt(0, 1), static_cast<int>(MergeType::STONE));
    ASSERT_NE(other->LevelToLoad, nullptr);
}

TEST(GridPainterTest, NamesThatLeaveContentOrFilesThatAreNotLayoutsAreRefused) {
    PainterWorld p;
    auto* board = p.Painter<Match3Editor::GridBoard>(2, 2);
    struct Case {
        std::string name, message;
    };
    // From content/levels/candy, three steps up leave content/, while one step up only reaches a
    // sibling folder, hence two messages. 'a/../b' would end inside the folder but is refused for
    // its '..' part.
    for (const Case& c : {
             Case{"../../../escape", "Cannot save candy layout: '../../../escape' would leave content/."},
             Case{"/tmp/escape", "Cannot save candy layout: '/tmp/escape' would leave content/."},
             Case{"../merge/escape",
                  "Cannot save candy layout: '../merge/escape' would leave content/levels/candy/."},
             Case{"a/../b",
                  "Cannot save candy layout: 'a/../b' is not a plain name inside content/levels/candy/ (no "
                  "'..', '.' or empty parts)."},
             Case{"", "Cannot save candy layout: the layout has no name."},
             Case{"my level",
                  "Cannot save candy layout: 'my level' may hold only letters, digits, '_', '-', '.' and "
                  "'/'."},
         }) {
        board->levelName = c.name;
        std::string error;
        // Replacing is allowed here, so an existing file cannot be the reason for the refusal.
        EXPECT_FALSE(board->Save(true, error)) << c.name;
        EXPECT_EQ(error, c.message);
    }
    EXPECT_FALSE(fs::exists(p.content.parent_path() / "escape.json"));
    EXPECT_FALSE(fs::exists(p.content / "levels/merge/escape.json"));

    // Opening: a missing file, and a merge layout in the candy painter, leave the painter as it was.
    board->levelName = "kept";
    board->SetPaintKind(static_cast<int>(DotType::RED));
    board->Paint(1, 1);
    auto* merge = p.Painter<MergeEditor::GridBoard>(2, 2);
    merge->levelName = "merge_one";
    std::string error;
    ASSERT_TRUE(merge->Save(false, error)) << error;
    fs::create_directories(p.content / "levels/candy");
    fs::copy_file(p.content / "levels/merge/merge_one.json", p.content / "levels/candy/merge_one.json");
    // The name that climbs out must stay last: the check after the loop reads the error left by
    // the final Open.
    for (const std::string name : {"missing", "merge_one", "../../etc/passwd"}) {
        EXPECT_FALSE(board->Open(name, error)) << name;
        EXPECT_EQ(error.rfind("Cannot load candy layout", 0), 0u) << error;
        EXPECT_EQ(board->levelName, "kept");
        EXPECT_EQ(board->KindAt(1, 1), static_cast<int>(DotType::RED));
    }
    EXPECT_NE(error.find("would leave content/"), std::string::npos) << error;
}
