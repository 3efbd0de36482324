// Writing a screenshot reports every way it can fail, never a picture that is not there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/Screenshot.h"
#include "tests/platform/store/StoreTestParts.h"

TEST(ScreenshotWriteTest, AFullDiskOrUnwritablePathIsAFailure) {
    Screenshot shot;
    shot.width = 64;
    shot.height = 64;
    shot.rgba.assign(size_t{64} * 64 * 4, 200);
    const auto folder = std::filesystem::temp_directory_path() / ("shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    std::string error;
    EXPECT_TRUE(shot.WritePng(folder / "ok.png", error)) << error;
    EXPECT_GT(std::filesystem::file_size(folder / "ok.png"), 8u);

    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    const Case cases[] = {
        {"/dev/full", "it is a device, not a regular file"},
        // Nothing reads it: an open would wait for ever.
        {folder / "fifo.png", "it is a FIFO, not a regular file"},
        {folder / "ok.png" / "inside-a-file.png", "Not a directory"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(shot.WritePng(c.file, error)) << c.file;
        EXPECT_EQ(error, "cannot write " + c.file.string() + ": " + c.why);
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));

    // A disk that fills up while the picture is written: noise, so the picture is larger than the disk.
    unsigned noise = 1;
    for (auto& byte : shot.rgba) byte = static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
    InPrivateMounts([&] {
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8k") != 0) return 77;
        std::string why;
        const auto file = folder / "big.png";
        const bool written = shot.WritePng(file, why);
        return Check(!written && why == "cannot write " + file.string() + ": No space left on device", why) |
               Check(!std::filesystem::exists(file), "no half picture is left");
    });
    std::filesystem::remove_all(folder);
}
