/*
 * Checks how SDK events are appended as JSON lines to analytics.jsonl in the save folder, and what
 * happens when that file cannot be opened, is a FIFO or sits on a full disk. UseSaveFolder comes
 * before the events are sent; afterwards the tests read the file or the captured log. A failing
 * file may cost one error line, however many events follow.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/platform/store/StoreTestParts.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
class SdkEventsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sdk-events-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // One test takes the owner's write permission away, and without it the folder's contents
        // could not be deleted.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder / "analytics.jsonl");
        // parse throws on a line that is not whole JSON, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    TestWorld world;
    fs::path folder;
};

TEST_F(SdkEventsFile, EveryEventIsOneJsonLineAppendedInTheSaveFolder) {
    std::ofstream(folder / "analytics.jsonl") << R"({"sdk":"analytics","event":"earlier"})" << '\n';
    SdkEvents::Get().UseSaveFolder(folder);
    AnalyticsSdk::Get().Initialize();
    // Initialisation completes in the first of these 0.5 s frames, so its event carries 0.5; the
    // events sent after both carry 1.0.
    world.Frames(2, 0.5f);
    AnalyticsSdk::Get().ProgressionEvent(ProgressionStatus::Start, "07", "HAIR");
    SocialSdk::Get().ActivateApp();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "earlier");  // what was there is kept
    EXPECT_EQ(lines[1]["event"], "initialize");
    EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 0.5);
    EXPECT_EQ(lines[2]["sdk"], "analytics");
    EXPECT_EQ(lines[2]["levels"], nlohmann::json({"07", "HAIR"}));
    EXPECT_DOUBLE_EQ(lines[2]["time"].get<double>(), 1.0);
    EXPECT_EQ(lines[3]["sdk"], "social");
    EXPECT_EQ(lines[3]["event"], "activate_app");
    EXPECT_EQ(lines[3]["utc"].get<std::string>().size(), std::string("2024-01-01T00:00:00Z").size());
}

TEST_F(SdkEventsFile, AnUnwritableFileCostsOneErrorLineAndTheGameGoesOn) {
    // Permission bits do not stop root, so a directory takes the file's place and opening it for
    // appending fails all the same.
    if (::geteuid() == 0) fs::create_directories(folder / "analytics.jsonl");  // root writes anywhere
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SdkEvents::Get().UseSaveFolder(folder);
    for (int i = 0; i < 3; ++i) AnalyticsSdk::Get().DesignEvent("tap");
    int errors = 0;
    for (const auto& line : Log::Captured()) errors += line.text.find("Failed to write analytics event") == 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Log::Contains("Failed to write analytics event 'design' to '" +
                              (folder / "analytics.jsonl").string() +
                              "': the file cannot be opened for appending."));
}
TEST_F(SdkEventsFile, AFifoOrAFullDiskCostsOneErrorLineAndNoTornLine) {
    // A FIFO nobody reads would block the write for ever.
    ASSERT_EQ(mkfifo((folder / "analytics.jsonl").c_str(), 0644), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // A hang stays in the child: the alarm kills it after 20 s, and WIFEXITED is then false.
    // Leaving through _exit skips TearDown, which would delete the folder the parent still uses.
    if (child == 0) {
        alarm(20);
        SdkEvents::Get().UseSaveFolder(folder);
        for (int i = 0; i < 3; ++i) AnalyticsSdk::Get().DesignEvent("tap");
        const bool said =
            Log::Contains("Failed to write analytics event 'design' to '" +
                          (folder / "analytics.jsonl").string() + "': it is a FIFO, not a regular file.");
        _exit(said && Log::Captured().size() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the write hung on the FIFO";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::remove(folder / "analytics.jsonl");

    InPrivateMounts([&] {
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8k") != 0) return 77;
        Log::ClearCaptured();
        SdkEvents::Get().UseSaveFolder(folder);
        // 40 events with 300 letters each need over 12000 bytes and the disk holds 8192, so it
        // fills up partway and the events after that fail too.
        for (int i = 0; i < 40; ++i) AnalyticsSdk::Get().DesignEvent(std::string(300, 'e'));
        int lines = 0;
        for (const auto& line : Log::Captured())
            lines += line.text.find("Failed to write analytics event") == 0;
        int bad = Check(lines == 1, "one error line");
        bad |= Check(Log::Contains("': No space left on device."), "it names the full disk");
        // An event cut short by the full disk must not leave half a line. parse runs without
        // exceptions here, so a torn line is counted as bad instead of ending the check.
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            bad |= Check(!nlohmann::json::parse(line, nullptr, false).is_discarded(),
                         "every line kept is whole");
        return bad;
    });
}
}  // namespace
