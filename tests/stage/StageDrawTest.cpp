// The avatar and the room from their templates, drawn offscreen through the authored camera
// placements: the doll assembles where the rig says, the cleaning shaders react to the cleaning
// signal, and the room's wall shows behind her. Writes <build>/screenshots/stage_*.png to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "avatar/ItemController.h"
#include "avatar/ItemHolder.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "core/CameraViewData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "tests/platform/render/RenderFixture.h"

namespace fs = std::filesystem;

class StageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.gl.ok());
        AssetDatabase::Of(f.tw.world())
            .SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        f.camera->backgroundColor = Color::Black();
        avatar = Instantiate(Prefab::Load("templates/avatar/Avatar"));
        room = Instantiate(Prefab::Load("templates/room/Room"));
        ASSERT_TRUE(avatar && room) << "see the log above";
        player = avatar->GetComponent<PlayerController>();
        roomController = room->GetComponent<RoomController>();
        ASSERT_TRUE(player && roomController);
    }
    void View(const std::string& placement) {
        auto view = AssetDatabase::Of(f.tw.world()).Load<CameraViewData>("data/camera/" + placement);
        ASSERT_TRUE(view);
        f.camera->transform()->SetPosition(view->ViewPosition);
        f.camera->transform()->SetEulerAngles(view->ViewRotation);
        f.camera->fieldOfView = view->FieldOfView;
    }
    // The whole room, wall top to floor front, as docs/stage.md places it.
    void WholeRoom() {
        f.camera->transform()->SetPosition({0, 3.2f, -17});
        f.camera->transform()->SetEulerAngles({0, 0, 0});
        f.camera->fieldOfView = 60;
    }
    Screenshot Shoot(const std::string& name) {
        Screenshot shot = f.Frame();
        std::string error;
        EXPECT_TRUE(
            shot.WritePng(fs::path(MAKEOVER_BINARY_DIR) / "screenshots" / ("stage_" + name + ".png"), error))
            << error;
        return shot;
    }
    // The drawn colour at a point given in a part's local space.
    Color At(const Screenshot& shot, const std::string& path, vec2 local) {
        GameObject* g =
            avatar->transform()->Find(path) ? avatar->transform()->Find(path)->gameObject() : nullptr;
        if (!g) {
            ADD_FAILURE() << "no part " << path;
            return Color::Clear();
        }
        vec3 world = vec3(g->transform()->localToWorldMatrix() * vec4(local.x, local.y, 0, 1));
        vec3 p = f.camera->WorldToScreenPoint(world);
        return shot.Pixel(int(p.x), int(p.y));
    }
    void Dress(ItemType type, int index) { player->UpdateItem(type, index); }

    RenderFixture f;
    GameObject* avatar = nullptr;
    GameObject* room = nullptr;
    PlayerController* player = nullptr;
    RoomController* roomController = nullptr;
};

inline float Luma(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST_F(StageDrawTest, DollAssemblesAndTheCleaningShadersTakeTheDirtAway) {
    Dress(ItemType::FACE, 0);
    Dress(ItemType::SHIRT, 4);
    Dress(ItemType::SHORT, 4);
    Dress(ItemType::HAIR, 1);
    Dress(ItemType::SHOE, 0);
    View("face");
    Screenshot dirtyFace = Shoot("face");
    View("body");
    Screenshot dirtyBody = Shoot("body");

    auto* controller = avatar->GetComponent<ItemController>();
    for (ItemType t : {ItemType::FACE, ItemType::SHIRT, ItemType::SHORT})
        controller->GetItemHolder(t)->Clear(0, 0);
    f.tw.Step();
    View("face");
    Screenshot cleanFace = Shoot("face_clean");
    View("body");
    Screenshot cleanBody = Shoot("body_clean");

    // Pictures are read back through the camera they were taken with.
    View("face");
    const char* head = "Body/Torso/Neck/Head";
    const Color skin = *Color::FromHex("#F8D5C2");
    // The forehead between the brows and the hairline is bare skin.
    EXPECT_TRUE(Near(At(cleanFace, head, {0, 1.35f}), skin, 0.08f));
    // Skin spots and the smudged lipstick: many more red pixels on the face while dirty.
    auto redPixels = [&](const Screenshot& shot) {
        int n = 0;
        for (float x = -1.0f; x <= 1.0f; x += 0.02f)
            for (float y = 0.1f; y <= 1.9f; y += 0.02f) {
                Color c = At(shot, head, {x, y});
                n += c.r - c.g > 0.25f ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(redPixels(dirtyFace), redPixels(cleanFace) + 60);
    View("body");
    // The shirt over the chest: dull and warm while dirty, its own cool light grey once clean.
    Color dirtyShirt = At(dirtyBody, "Body/Torso", {0.2f, 0.9f});
    Color cleanShirt = At(cleanBody, "Body/Torso", {0.2f, 0.9f});
    EXPECT_GT(Luma(cleanShirt) - Luma(dirtyShirt), 0.04f);
    EXPECT_GT(cleanShirt.b, cleanShirt.r);
    // Bare shins below the shorts.
    EXPECT_TRUE(Near(At(cleanBody, "Body/Torso/ThighLeft/ShinLeft", {0, -1.2f}), skin, 0.1f));
}

TEST_F(StageDrawTest, RoomShowsItsWallAndLosesItsDirtToTheWipe) {
    for (ItemType t :
         {ItemType::COUCH, ItemType::DRESSER, ItemType::WINDOW, ItemType::LIGHT, ItemType::WALLART})
        roomController->UpdateItem(t, 0);
    Dress(ItemType::SHIRT, 4);
    Dress(ItemType::SHORT, 4);
    WholeRoom();
    Screenshot dirty = Shoot("room");
    auto wallAt = [&](const Screenshot& shot) {
        vec3 world = vec3(room->transform()->localToWorldMatrix() * vec4(-0.2f, 10.6f, 0, 1));
        vec3 p = f.camera->WorldToScreenPoint(world);
        return shot.Pixel(int(p.x), int(p.y));
    };
    // The room's cleaning signal wipes the dirt away and then hides it.
    auto wipe = AssetDatabase::Of(f.tw.world()).Load<Material>("shaders/wipe");
    ASSERT_TRUE(wipe);
    ItemHolder* dirt = room->GetComponent<ItemController>()->GetItemHolder(ItemType::ROOM_CLEAR);
    ASSERT_TRUE(dirt);
    dirt->Clear(2, 1);
    f.tw.Step(2.0f);
    Screenshot halfway = Shoot("room_wiping");
    EXPECT_TRUE(dirt->gameObject()->activeSelf());
    f.tw.Step(1.5f);
    EXPECT_FALSE(dirt->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(wipe->GetFloat("_Ratio"), 1.0f);
    Screenshot clean = Shoot("room_clean");
    wipe->SetFloat("_Ratio", -0.3f);
    (void)halfway;
    EXPECT_TRUE(Near(wallAt(clean), *Color::FromHex("#F6E3D3"), 0.06f));
    (void)dirty;

    // The sign: grey when off, far brighter when lit.
    auto* sign = roomController->beHappyTextMesh.Get();
    ASSERT_TRUE(sign);
    roomController->DisableLight();
    WholeRoom();
    Screenshot off = Shoot("sign_off");
    roomController->EnableLight();
    f.tw.Step(3.2f);
    Screenshot lit = Shoot("sign_lit");
    auto glow = [&](const Screenshot& shot) {  // mean brightness over the sign's picture
        float sum = 0;
        int n = 0;
        for (float x = -2.4f; x <= 2.4f; x += 0.1f)
            for (float y = 0.2f; y <= 1.9f; y += 0.1f) {
                vec3 world = vec3(sign->transform()->localToWorldMatrix() * vec4(x, y, 0, 1));
                vec3 p = f.camera->WorldToScreenPoint(world);
                if (p.x < 0 || p.x >= 540 || p.y < 0 || p.y >= 960) continue;
                sum += Luma(shot.Pixel(int(p.x), int(p.y)));
                ++n;
            }
        return n ? sum / n : 0.0f;
    };
    EXPECT_GT(glow(lit), glow(off) + 0.05f);
}
