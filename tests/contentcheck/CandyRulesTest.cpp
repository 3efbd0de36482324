// The candy layout rules name the file, the cell and the rule a layout breaks.
#include <gtest/gtest.h>

#include "tests/contentcheck/Layouts.h"
#include "tools/contentcheck/CandyRules.h"

using namespace ContentCheck;

// Small boards drawn as text go through CheckCandyLayout, and the findings it collects must equal
// an exact list, in order. The first test walks a table with one sound board and three broken
// ones. The second hands over a cell list shorter than its board.
TEST(CandyRulesTest, NamesTheCellAndTheRuleOfEveryBrokenLayout) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> findings;  // where: rule, in order
    };
    // Rows are drawn top first, while findings count from 1 at the bottom left: the crates in the
    // second of four drawn rows are in row 3. They also cover the three cells above column 3, row
    // 2, hence that board's second finding.
    const Case cases[] = {
        {"a sound board", {"BGOKP", "RX#BG", "OKP#R", "BGOKP"}, {}},
        {"three crates in a row",
         {"BGOKP", "RXXXG", "OKPBR", "BGOKP"},
         {"column 2, row 3 (from the bottom): 3 crates or stones side by side in a row",
          "column 3, row 2 (from the bottom): nothing can fall into this cell once it is emptied"}},
        {"two against the edge",
         {"BGOKP", "OKP#X", "RBGOK"},
         {"column 4, row 2 (from the bottom): two crates or stones side by side against the board's edge",
          "column 5, row 1 (from the bottom): nothing can fall into this cell once it is emptied"}},
        {"an unpainted cell",
         {"BG.K", "RBGO"},
         {"column 3, row 2 (from the bottom): an empty cell draws a random piece, obstacles included"}},
    };
    for (const Case& c : cases) {
        Findings out;
        CheckCandyLayout(DrawnLayout(c.rows), "content/levels/candy/test.json", out);
        std::vector<std::string> got;
        for (const Finding& f : out) {
            EXPECT_EQ(f.file, "content/levels/candy/test.json") << c.what;
            got.push_back(f.where + ": " + f.rule);
        }
        EXPECT_EQ(got, c.findings) << c.what;
    }
}

TEST(CandyRulesTest, AListThatDoesNotFillTheBoardIsOneFinding) {
    Match3Editor::M3LevelData layout = DrawnLayout({"BGO", "KPR"});
    // This leaves 5 cells while ROW and COL still say 3 x 2.
    layout.types.pop_back();
    Findings out;
    CheckCandyLayout(layout, "x.json", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Text(), "x.json: it lists 5 cells for 3 x 2; every cell is authored");
}
