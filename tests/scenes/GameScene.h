#pragma once
// The game scene as a returning player meets it on a phone screen of a given size: loaded from
// content/scenes/Game.json with the cooked art, the splash gone, the day's cards a tap away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "candy/MatchGameManager.h"
#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

struct ScreenSize {
    int width = 540;
    int height = 960;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The phone shapes every screen of the day loop is checked on.
inline const ScreenSize kPhoneScreens[] = {{540, 960}, {540, 1170}, {768, 1024}};

struct GameScene {
    ScreenSize size;
    TestWorld w;
    GameManager* loop = nullptr;
    UIManager* ui = nullptr;
    Camera* camera = nullptr;

    // `day` is the stored day index the player comes back to.
    explicit GameScene(ScreenSize screen, int day = 0) : size(screen) {
        Screen::width = size.width;
        Screen::height = size.height;
        PointerInput::SetScreenSize(size.width, size.height);
        AudioDevice::Get().UseRecording();
        Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 1);
        Prefs::SetInt(SaveKeys::CURRENT_LEVEL, day);
        AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        EXPECT_NE(SceneFile::Load(w.world(), "Game"), nullptr);
        loop = FindObjectOfType<GameManager>();
        ui = UIManager::Instance.Get();
        camera = Camera::main();
        w.Step(4);  // the splash
    }
    ~GameScene() {
        Screen::width = 540;
        Screen::height = 960;
        PointerInput::SetScreenSize(540, 960);
    }
    void Makeover() {
        ui->m_MakeoverButton->Press();
        w.Step(1);
    }
    // Presses the type's card: its puzzle opens and the camera moves to it.
    void Open(ItemType type) {
        for (const auto& card : ui->unlockItemButtons) {
            if (card->ItemType == type) card->GetComponent<Button>()->Press();
        }
        ASSERT_EQ(loop->currentItemType, type);
    }
    // Stands in for winning the open puzzle.
    void Win(ItemType type, float settle = 6) {
        Open(type);
        w.Step(0.5f);
        loop->OnRequiredItemTargetComplete();
        w.Step(settle);
    }
    vec2 OnScreen(const vec3& world) const { return vec2(camera->WorldToScreenPoint(world)); }
    static Rect RectOf(const Component* c) {
        return UiSystem::ScreenRect(dynamic_cast<const RectTransform*>(c->transform()));
    }
    std::string Where() const { return size.Name(); }
};
