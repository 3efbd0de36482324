/*
 * Takes scripts through reading, loading and whole headless app runs, and checks what each stage
 * refuses and in which words. On bad input FromText and Load return null and fill the error
 * without running a command. RunScript goes the whole way, so those tests judge a run by its exit
 * code, its log, the JSON line that dump prints and the tap count left in the save store. Each
 * AppRun starts with a fresh save folder, so counts do not carry over from one run to the next.
 * Stdout has to be captured before RunScript and fetched after it returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/App.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptDump.h"
#include "platform/app/ScriptRunner.h"
#include "tests/platform/app/AppFixture.h"

TEST(ScriptRunner, ReadingStopsAtTheFirstWrongLineNamingIt) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "Failed to run script 's.txt': line 2: unknown command 'jump'."},
        {"# setup\n\nwait x", "line 3: wait: 'x' is not a number of seconds"},
        {"wait", "line 1: wait: expected SECONDS."},
        {"tap_at 10", "line 1: tap_at: expected X Y."},
        {"press 10 y", "line 1: press: '10 y' is not a point X Y."},
        {"drag 1 2", "line 1: drag: expected at least 2 points"},
        {"drag 1 2 3 4 5", "line 1: drag: expected at least 2 points"},
        {"drag 1 2 3 4 over soon", "line 1: drag: 'soon' after 'over' is not a number"},
        {"tap", "line 1: tap: expected a scene PATH."},
        {"tap \"Canvas/Play", "line 1: a quote is not closed."},
        {"dump now", "line 1: dump: expected no arguments."},
        {"monkey 1 99999999999999999999999", "line 1: monkey: expected SEED EVENTS: whole numbers"},
        {"wait 3e38", "line 1: wait: '3e38' is not a number of seconds from 0 to 3600."},
        {"wait -1", "line 1: wait: '-1' is not a number of seconds from 0 to 3600."},
        {"drag 1 2 3 4 over 1e9",
         "line 1: drag: '1e9' after 'over' is not a number of seconds from 0 to 3600."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ScriptRunner::FromText("s.txt", c.text, {}, error), nullptr) << c.text;
        // Part of the message is enough here; the first row pins the full form with the script's
        // name.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ScriptRunner, LoadRefusesFoldersEndlessFilesAndHugeOnes) {
    const auto folder = std::filesystem::temp_directory_path() / ("script-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto huge = folder / "huge.txt";
    const auto fifo = folder / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    {
        // The inner block closes the stream, so the file is complete on disk before a case loads
        // it.
        std::ofstream out(huge);
        const std::string line = "wait 0\n";
        // One line is written for each n up to and including the limit, so the file ends just past
        // it: for 4194304 bytes, 599187 lines of 7 bytes make 4194309.
        for (std::size_t n = 0; n <= ScriptRunner::kMaxBytes; n += line.size()) out << line;
    }
    struct Case {
        std::filesystem::path file;
        std::string message;
    };
    const Case cases[] = {
        {folder, "Failed to run script '" + folder.string() + "': it is a folder, not a file."},
        {"/dev/zero", "Failed to run script '/dev/zero': it is a device, not a regular file."},
        // No writer: an open would wait for one for ever.
        {fifo, "Failed to run script '" + fifo.string() + "': it is a FIFO, not a regular file."},
        {huge, "Failed to run script '" + huge.string() + "': it is longer than 4194304 bytes."},
        {folder / "absent.txt",
         "Failed to run script '" + (folder / "absent.txt").string() + "': the file cannot be read."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ScriptRunner::Load(c.file, {}, error), nullptr) << c.file;
        EXPECT_EQ(error, c.message);
    }
    std::filesystem::remove_all(folder);
}

TEST(ScriptRunner, TokenizeKeepsQuotedSpaces) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Tokenize("  tap \"Canvas/Main Menu/Play\"  x ", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"tap", "Canvas/Main Menu/Play", "x"}));
}

TEST(ScriptRunner, TapThroughScriptClicksTheButtonAndQuits) {
    AppRun run;
    testing::internal::CaptureStdout();
    // The last wait stands behind quit, so it would only be played if quit failed to end the
    // script.
    int code = run.RunScript("# one tap on Play\nwait 0.1\ntap Canvas/Play\nwait 0.1\ndump\nquit\nwait 100\n",
                             run.Options());
    // Fetched before the ASSERT: returning early with the capture still open would make the next
    // CaptureStdout abort, as googletest allows one at a time.
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, App::kOk) << out;
    EXPECT_EQ(run.SavedInt("taps"), 1);
    // Only what a tap reaches is listed: not the hidden, faded or covered buttons.
    auto dump = nlohmann::json::parse(out.substr(0, out.find('\n')));
    ASSERT_EQ(dump["elements"].size(), 1u) << out;
    EXPECT_EQ(dump["elements"][0]["path"], "Canvas/Play");
    EXPECT_EQ(dump["elements"][0]["text"], "Play");
    EXPECT_EQ(dump["elements"][0]["x"], 100);
    EXPECT_EQ(dump["elements"][0]["y"], 90);
    // Two waits of 0.1 s and the two frames of the tap, at 1/60 s each.
    EXPECT_NEAR(dump["time"].get<double>(), 14 / 60.0, 1e-3);
}

TEST(ScriptRunner, GameCommandsAndDumpFieldsJoinTheBuiltIns) {
    int calls = 0;
    // Registered before RunScript, because reading a script already refuses names it does not
    // know. The handler reports failure by returning false with e filled in, which TapPoint does
    // when the path cannot be tapped.
    ScriptCommands::Register("tap_play_twice",
                             [&](ScriptContext& c, const std::vector<std::string>&, std::string& e) {
                                 ++calls;
                                 vec2 p;
                                 if (!ScriptContext::TapPoint("Canvas/Play", p, e)) return false;
                                 c.Tap(p);
                                 c.Tap(p);
                                 return true;
                             });
    ScriptDump::AddField("coins", [] { return nlohmann::ordered_json(12); });
    AppRun run;
    testing::internal::CaptureStdout();
    int code = run.RunScript("tap_play_twice\ndump\nquit\n", run.Options());
    std::string out = testing::internal::GetCapturedStdout();
    // Removed before the ASSERT can return, so dumps of later tests in this process do not carry
    // the field.
    ScriptDump::RemoveField("coins");
    ASSERT_EQ(code, App::kOk);
    // One script line means one call, though that call queues two taps; the saved count of 2 shows
    // that both were played one after the other.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(run.SavedInt("taps"), 2);
    EXPECT_EQ(nlohmann::json::parse(out.substr(0, out.find('\n')))["coins"], 12);
}

TEST(ScriptRunner, TapOnWhatCannotBeTappedFailsTheRunNamingTheLine) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"Canvas/Nope", "line 2: tap: there is no object at 'Canvas/Nope'."},
        {"Canvas/Hidden", "line 2: tap: 'Canvas/Hidden' is inactive."},
        {"Canvas/Faded", "line 2: tap: 'Canvas/Faded' is not visible"},
        {"Canvas/Under", "line 2: tap: 'Canvas/Under' is covered by 'Canvas/Cover'."},
    };
    for (const Case& c : cases) {
        AppRun run;
        int code = run.RunScript(std::string("wait 0.05\ntap ") + c.path + "\nquit\n", run.Options());
        EXPECT_EQ(code, App::kFailed) << c.path;
        EXPECT_TRUE(run.LogHas(c.why)) << c.path;
        // -1 rather than a count: no tap was saved in this run.
        EXPECT_EQ(run.SavedInt("taps"), -1) << c.path;
    }
}

TEST(ScriptRunner, UnknownCommandFailsBeforeAnythingRuns) {
    AppRun run;
    EXPECT_EQ(run.RunScript("tap Canvas/Play\nfly away\n", run.Options()), App::kFailed);
    EXPECT_TRUE(run.LogHas("line 2: unknown command 'fly'."));
    EXPECT_EQ(run.SavedInt("taps"), -1);
}
