// The self-playing run's report read back: a day played over several runs adds up in its day row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "autoplay/AutoplayReport.h"

using namespace Autoplay;

TEST(AutoplayReportTest, ADaySoFarSumsItsPuzzlesSinceItsLastDayRow) {
    const auto file = std::filesystem::temp_directory_path() / "autoplay-report-test.csv";
    std::ofstream(file) << AutoplayReport::kHeader << "\n"
                        << "resume,1,,,0,0.00,0,0,0,0,12,100\n"
                        << "puzzle,1,HAIR,candy,6,20.00,100,40,60,1,13,100\n"
                        << "day,1,,,6,30.00,100,40,60,1,13,150\n"
                        << "puzzle,2,SHIRT,candy,7,21.50,100,60,100,2,14,150\n"
                        << "resume,2,SHIRT,,0,0.00,0,0,100,2,14,150\n"
                        << "puzzle,2,SHORT,candy,9,25.00,25,0,125,2,14,150\n"
                        << "puzzle,12,HAIR,candy,5,10.00,50,0,175,2,14,150\n";
    const AutoplayReport report(file);
    const ReportRow two = report.DaySoFar(2);
    EXPECT_EQ(two.moves, 16);
    EXPECT_DOUBLE_EQ(two.seconds, 46.5);
    EXPECT_EQ(two.earned, 125);
    EXPECT_EQ(two.spent, 60);
    // A day already closed by its row starts again from nothing; day 12 is not day 1 or 2.
    const ReportRow one = report.DaySoFar(1);
    EXPECT_EQ(one.moves, 0);
    EXPECT_EQ(one.earned, 0);
    EXPECT_EQ(report.DaySoFar(12).moves, 5);
    EXPECT_EQ(AutoplayReport().DaySoFar(2).moves, 0);  // no file
    std::filesystem::remove(file);
}
