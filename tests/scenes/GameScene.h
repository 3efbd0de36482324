#pragma once
// The game scene as a returning player meets it on a phone screen of a given size: loaded from
// content/scenes/Game.json with the cooked art, the splash gone, the day's cards a tap away.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "avatar/ItemController.h"
#include "avatar/ItemHolder.h"
#include "avatar/RoomController.h"
#include "candy/MatchGameManager.h"
#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/FindObjects.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

struct ScreenSize {
    int width = 540;
    int height = 960;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The phone shapes every screen of the day loop is checked on; the last is the browser page's phone
// (390 x 844 CSS px), where the interface unit is the smallest in CSS px.
inline const ScreenSize kPhoneScreens[] = {{540, 960}, {540, 1170}, {768, 1024}, {390, 844}};

struct GameScene {
    ScreenSize size;
    TestWorld w;
    std::unique_ptr<OffscreenGl> gl;  // when drawn
    GameManager* loop = nullptr;
    UIManager* ui = nullptr;
    Camera* camera = nullptr;

    // `day` is the stored day index the player comes back to; `draw` draws every frame offscreen;
    // `prepare` runs before the scene loads (more saved state); `splash` is how long to wait for the
    // splash to go.
    explicit GameScene(ScreenSize screen, int day = 0, bool draw = false,
                       const std::function<void()>& prepare = {}, float splash = 4)
        : size(screen) {
        if (draw) {
            gl = std::make_unique<OffscreenGl>(size.width, size.height);
            RenderSystem::Install(w.world()).SetSkipping(true);  // drawn only for a shot
        }
        Screen::width = size.width;
        Screen::height = size.height;
        PointerInput::SetScreenSize(size.width, size.height);
        AudioDevice::Get().UseRecording();
        Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 1);
        Prefs::SetInt(SaveKeys::CURRENT_LEVEL, day);
        if (prepare) prepare();
        AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        EXPECT_NE(SceneFile::Load(w.world(), "Game"), nullptr);
        loop = FindObjectOfType<GameManager>();
        ui = UIManager::Instance.Get();
        camera = Camera::main();
        if (splash > 0) w.Step(splash);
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
    // The sprite's quad as the camera shows it, in screen pixels.
    Rect RectOf(const SpriteRenderer* r) const {
        vec2 lo(1e9f), hi(-1e9f);
        if (!r || !r->sprite) return {};
        const vec2 extent = r->drawnSize();
        const vec2 pivot = r->sprite->pivot;
        for (float cx : {0.0f, 1.0f}) {
            for (float cy : {0.0f, 1.0f}) {
                const vec3 local((cx - pivot.x) * extent.x, (cy - pivot.y) * extent.y, 0);
                const vec2 p = OnScreen(r->transform()->TransformPoint(local));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    }
    // The placed pieces of the room (by type) and the glowing sign, as drawn now: what of them shows
    // below the ceiling (it hides the lamp's cord).
    std::vector<std::pair<std::string, Rect>> RoomPieces() const {
        std::vector<std::pair<std::string, Rect>> out;
        RoomController* room = loop->Room.Get();
        Transform* ceiling = room->transform()->Find("Ceiling");
        const float below =
            ceiling ? RectOf(ceiling->gameObject()->GetComponent<SpriteRenderer>()).yMin() : 1e9f;
        for (const auto& holder : room->ItemController->ItemHolders) {
            if (!holder || holder->ItemType == ItemType::ROOM_CLEAR) continue;
            for (SpriteRenderer* s : holder->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
                if (!s->gameObject()->activeInHierarchy()) continue;
                const Rect r = RectOf(s);
                out.emplace_back(ToString(holder->ItemType),
                                 Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), std::min(r.yMax(), below)));
            }
        }
        if (Transform* sign = room->transform()->Find("Sign"))
            out.emplace_back("sign", RectOf(sign->gameObject()->GetComponent<SpriteRenderer>()));
        return out;
    }
    Rect ScreenRect() const { return Rect(0, 0, float(size.width), float(size.height)); }
    std::string Where() const { return size.Name(); }
    // Draws the frame and writes <build>/screenshots/<name>_<size>.png for a look.
    Screenshot Shoot(const std::string& name) {
        RenderSystem::Find()->SetSkipping(false);
        w.Frames(1);
        RenderSystem::Find()->SetSkipping(true);
        Screenshot shot = Screenshot::Capture(size.width, size.height);
        std::string error;
        std::filesystem::create_directories(std::filesystem::path(MAKEOVER_BINARY_DIR) / "screenshots");
        EXPECT_TRUE(shot.WritePng(
            std::filesystem::path(MAKEOVER_BINARY_DIR) / "screenshots" / (name + "_" + size.Name() + ".png"),
            error))
            << error;
        return shot;
    }
};
