/*
 * Runs the whole app headless on the fixture scene and judges it by its exit code, its log and the
 * pictures it writes. Screenshots are read back from disk and single pixels are compared with the
 * scene's known colours, so a blank or flipped picture would fail. Each test has its own save
 * folder, which is deleted when its fixture ends.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "tests/platform/app/AppFixture.h"

namespace fs = std::filesystem;

namespace {
struct Png {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Top-left origin, as the file has it.
    std::array<int, 3> At(int x, int y) const {
        // Rows follow each other without padding at four bytes per pixel: in a picture 200 wide,
        // pixel (10, 10) starts at byte (10 * 200 + 10) * 4 = 8040.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Png ReadPng(const fs::path& file) {
    Png png;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which At relies on. If the file
    // cannot be opened the size stays 0, so tests check the size before they read a pixel.
    if (uint8_t* data = stbi_load(file.string().c_str(), &png.w, &png.h, &channels, 4)) {
        png.rgba.assign(data, data + static_cast<size_t>(png.w) * png.h * 4);
        // The decoder owns its buffer, so the pixels are copied out before it is released.
        stbi_image_free(data);
    }
    return png;
}
}  // namespace

TEST(AppRun, HeadlessSecondsWriteThatFrameAsPng) {
    AppRun run;
    AppOptions o = run.Options();
    o.seconds = 0.5f;
    o.screenshot = (run.saveDir / "shot.png").string();
    ASSERT_EQ(run.Run(o), App::kOk);

    Png png = ReadPng(o.screenshot);
    ASSERT_EQ(png.w, 200);
    ASSERT_EQ(png.h, 300);
    EXPECT_EQ(png.At(10, 10), (std::array<int, 3>{0x33, 0x66, 0xCC}));    // the camera's background
    EXPECT_EQ(png.At(65, 75), (std::array<int, 3>{0xFF, 0x80, 0x00}));    // Play's image, top-left corner
    EXPECT_EQ(png.At(100, 230), (std::array<int, 3>{0x00, 0xFF, 0x00}));  // the cover above Under
    EXPECT_TRUE(fs::exists(run.saveDir / "prefs.sqlite"));
}

TEST(AppRun, MissingNamedSceneFailsWithTheFileNamed) {
    AppRun run;
    AppOptions o = run.Options();
    o.scene = "Nowhere";
    EXPECT_EQ(run.Run(o), App::kFailed);
    EXPECT_TRUE(run.LogHas("Failed to load scene 'scenes/Nowhere.json': there is no such file"));
}

TEST(AppRun, UnwritableScreenshotFailsTheRun) {
    AppRun run;
    AppOptions o = run.Options();
    o.seconds = 0;
    // A file stands where its folder would be.
    o.screenshot = (run.saveDir / "prefs.sqlite" / "shot.png").string();
    EXPECT_EQ(run.Run(o), App::kFailed);
    EXPECT_TRUE(run.LogHas("Failed to write screenshot"));
}

TEST(AppRun, ScriptWithoutTimeLimitShootsTheFrameAfterItEnds) {
    AppRun run;
    AppOptions o = run.Options();
    o.screenshot = (run.saveDir / "end.png").string();
    // No time limit is set, so the script's quit ends the run, and the screenshot must still be
    // written after it.
    ASSERT_EQ(run.RunScript("wait 0.1\nquit\n", o), App::kOk);
    EXPECT_EQ(ReadPng(o.screenshot).w, 200);
}

TEST(AppRun, HeadlessDrawsOnlyTheFramesAScreenshotNeeds) {
    AppRun run;
    AppOptions o = run.Options();
    o.seconds = 0.5f;
    {
        // The app is created here instead of through the fixture because its backend is asked
        // after the run. With no screenshot requested it must not have set up GL at all. The inner
        // block destroys this app before the next one starts.
        App app(o);
        ASSERT_EQ(app.Run(), App::kOk);
        EXPECT_FALSE(app.backend().hasGl());
    }
    // A screenshot in the middle, then frames that nobody looks at, then another: both show the scene.
    o.seconds.reset();
    o.screenshot = (run.saveDir / "end.png").string();
    const fs::path middle = run.saveDir / "middle.png";
    // The 0.3 s between the two pictures contain frames that need no drawing, so the second
    // picture shows whether drawing resumes correctly after a pause.
    ASSERT_EQ(run.RunScript("wait 0.1\nscreenshot " + middle.string() + "\nwait 0.3\nquit\n", o), App::kOk);
    for (const fs::path& file : {middle, fs::path(o.screenshot)}) {
        Png png = ReadPng(file);
        ASSERT_EQ(png.w, 200) << file;
        EXPECT_EQ(png.At(10, 10), (std::array<int, 3>{0x33, 0x66, 0xCC})) << file;
        EXPECT_EQ(png.At(65, 75), (std::array<int, 3>{0xFF, 0x80, 0x00})) << file;
    }
}
