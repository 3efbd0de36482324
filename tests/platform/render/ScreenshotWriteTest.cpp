// Writing a screenshot reports every way it can fail, never a picture that is not there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/Screenshot.h"

TEST(ScreenshotWriteTest, AFullDiskOrUnwritablePathIsAFailure) {
    Screenshot shot;
    shot.width = 64;
    shot.height = 64;
    shot.rgba.assign(size_t{64} * 64 * 4, 200);
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    std::string error;
    EXPECT_TRUE(shot.WritePng(folder / "ok.png", error)) << error;
    // A PNG signature is 8 bytes, so a larger file holds more than that.
    EXPECT_GT(std::filesystem::file_size(folder / "ok.png"), 8u);

    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    // The device opens but refuses the data; the second path cannot be opened, because ok.png,
    // written above, is a file and not a folder.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {folder / "ok.png" / "inside-a-file.png", "Not a directory"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(shot.WritePng(c.file, error)) << c.file;
        EXPECT_EQ(error, "cannot write " + c.file.string() + ": " + c.why);
    }
    // The failed write must not have removed the device.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    std::filesystem::remove_all(folder);
}
