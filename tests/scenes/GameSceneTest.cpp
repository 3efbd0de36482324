// The real game scene, loaded headless: what it opens with and the sound table it carries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AudioManager.h"
#include "tests/support/TestWorld.h"
#include "ui/DialogManager.h"
#include "widgets/SplashScreen.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;
using Dazzlet::AudioManager;
using Dazzlet::AudioType;

namespace {
// Members are built in order, so the recording backend is in place before the constructor body
// loads the scene, and sounds started during the load are recorded too.
struct GameScene {
    TestWorld w;
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
    Scene* scene = nullptr;
    GameScene() {
        // These instances are static and shared by the tests in this process; clearing them first
        // means that one found afterwards was set by this load.
        AudioManager::Instance.Reset();
        SplashScreen::instance.Reset();
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        scene = SceneFile::Load(w.world(), "Game");
    }
};
}  // namespace

TEST(GameSceneTest, SoundTableHasEveryKindWithItsCookedClipAndAPoolOfPlayers) {
    GameScene g;
    ASSERT_NE(g.scene, nullptr);
    AudioManager* audio = AudioManager::Instance.Get();
    ASSERT_NE(audio, nullptr);
    std::set<AudioType> kinds;
    for (const auto& entry : audio->m_AudioDataList) {
        // `insert` reports false in `second` when the kind is already in the set, which is how a
        // duplicate entry shows up.
        EXPECT_TRUE(kinds.insert(entry.AudioType).second) << "kind listed twice";
        ASSERT_NE(entry.AudioClip, nullptr);
        EXPECT_GT(entry.AudioClip->length(), 0.0);
        EXPECT_FALSE(entry.AudioSources.empty());
        for (const auto& player : entry.AudioSources) EXPECT_FALSE(player->gameObject()->activeSelf());
    }
    // Looks for each value from 1 to 9, so a missing kind is named by its number; a kind outside
    // that range would not fail here.
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(kinds.count(static_cast<AudioType>(k))) << "kind " << k;

    audio->Play(AudioType::BGMUSIC, 0.3f, true);
    // Exactly one play also shows that loading the scene started no sound of its own.
    ASSERT_EQ(g.sound.plays().size(), 1u);
    EXPECT_EQ(g.sound.plays()[0].clip, "sounds/bgmusic");
    EXPECT_TRUE(g.sound.plays()[0].loop);
}

TEST(GameSceneTest, OpensOnTheSplashThenTheIntro) {
    GameScene g;
    ASSERT_NE(g.scene, nullptr);
    SplashScreen* splash = SplashScreen::instance.Get();
    ASSERT_NE(splash, nullptr);
    // Headless there is nothing to make ready ahead: the bar takes its set time.
    const float duration = splash->durationTime;
    g.w.Step(duration / 4);
    EXPECT_TRUE(splash->BackgroindImage->gameObject()->activeInHierarchy());
    const int shown = std::stoi(splash->SliderText->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    g.w.Step(duration);
    EXPECT_EQ(splash->SliderText->text, "100%");
    g.w.Step(0.35f);
    EXPECT_FALSE(splash->BackgroindImage->gameObject()->activeInHierarchy());

    // A first run goes on with the intro: the dialogue box comes in and types its first line.
    DialogManager* dialogue = DialogManager::Instance.Get();
    ASSERT_NE(dialogue, nullptr);
    g.w.Step(3.0f);
    EXPECT_GT(dialogue->m_canvasGroup->alpha, 0.9f);
    EXPECT_FALSE(dialogue->m_dialogText->text.empty());
    EXPECT_GT(dialogue->m_dialogText->maxVisibleCharacters, 0);
}

// The executable itself, headless: the frame at 0.15 s shows the bar part filled.
TEST(GameSceneTest, HeadlessScreenshotShowsTheBarFilling) {
    // Own names per process: a save folder holds one game at a time, and runs may overlap.
    const std::string id = std::to_string(getpid());
    const fs::path out = fs::temp_directory_path() / ("makeover_splash_test_" + id + ".png");
    const fs::path save = fs::temp_directory_path() / ("makeover_splash_save_" + id);
    fs::remove(out);
    const std::string command = (fs::path(MAKEOVER_BINARY_DIR) / "makeover").string() +
                                " --headless --save-dir " + save.string() + " --seconds 0.15 --screenshot " +
                                out.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](float fx, float fy) {
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(static_cast<int>(fy * height) * width +
                                                                      static_cast<int>(fx * width)) *
                                              3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The bar spans x 0.17 .. 0.83 at y 0.81 (from the top); filled pink to about 60 % of it.
    auto filled = at(0.30f, 0.8125f);
    auto empty = at(0.78f, 0.8125f);
    EXPECT_GT(filled[0] - filled[1], 60) << "pink fill expected";
    EXPECT_LT(std::abs(empty[0] - empty[1]), 25) << "pale empty track expected";
    stbi_image_free(pixels);
}
