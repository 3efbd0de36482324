// The real executable when a file it reads or writes is not a regular file or cannot be written: it
// says so naming the file, never hangs, and a lost output is never a success.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
struct OutputFault {
    const char* name;
    // A FIFO made here, in the run's folder ("save/..." in its save folder); nothing reads or writes it.
    const char* fifo;
    const char* script;
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // the one error line that names the file
};
void PrintTo(const OutputFault& fault, std::ostream* out) {
    *out << fault.name;
}

const OutputFault kFaults[] = {
    {"SaveIsAFifo",
     "save/prefs.sqlite",
     "wait 2\nquit\n",
     {},
     0,
     "save/prefs.sqlite': it is a FIFO, not a regular file. This run's progress is kept in memory only."},
    {"AnalyticsIsAFifo",
     "save/analytics.jsonl",
     "wait 2\nquit\n",
     {},
     0,
     "save/analytics.jsonl': it is a FIFO, not a regular file."},
    {"ScreenshotToAFifo",
     "shot.png",
     "wait 1\nscreenshot shot.png\nquit\n",
     {},
     1,
     "Failed to write screenshot 'shot.png': cannot write shot.png: it is a FIFO, not a regular file."},
    {"ScriptIsAFifo",
     "fifo.txt",
     "quit\n",
     {"--script", "fifo.txt"},
     1,
     "Failed to run script 'fifo.txt': it is a FIFO, not a regular file."},
    {"ReportToAFullDevice",
     nullptr,
     "autoplay /dev/full\n",
     {},
     1,
     "Failed to write the autoplay report '/dev/full': No space left on device."},
    {"ReportToAFifo",
     "report.csv",
     "autoplay report.csv\n",
     {},
     1,
     "Failed to write the autoplay report 'report.csv': it is a FIFO that nothing reads."},
};

class OutputFaultTest : public ::testing::TestWithParam<OutputFault> {};

TEST_P(OutputFaultTest, SaysSoOnceNamingTheFileAndNeverHangs) {
    const OutputFault& fault = GetParam();
    GameRun run;
    run.timeLimit = 120;
    fs::create_directories(run.saveDir);
    if (fault.fifo) ASSERT_EQ(mkfifo((run.folder / fault.fifo).c_str(), 0644), 0);
    const int code = run.Play(fault.script, fault.args);
    ASSERT_NE(code, 124) << "the run hung\n" << run.err;
    EXPECT_EQ(code, fault.exitCode) << run.err;
    const std::string message = fault.message;
    std::size_t lines = 0;
    for (std::size_t at = run.err.find(message); at != std::string::npos; at = run.err.find(message, at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.err;
    if (fault.fifo) EXPECT_TRUE(fs::is_fifo(run.folder / fault.fifo)) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(Files, OutputFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
