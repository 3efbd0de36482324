/*
 * Checks how a camera rig changes views: a view asked for by its type or by an item is looked up
 * in the rig's list of placements, and later frames carry position, rotation and field of view
 * there. CameraFixture puts the camera and its manager on one object, fills the list and runs a
 * first step, so a test starts with the rig at the origin. The test then sets a view, steps the
 * world and compares the recorded view with where the camera ended up.
 */
#include <gtest/gtest.h>

#include "avatar/CamaraManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {
std::shared_ptr<CameraViewData> Placement(ViewType type, vec3 position, vec3 rotation, float fov) {
    auto data = std::make_shared<CameraViewData>();
    data->ViewType = type;
    data->ViewPosition = position;
    data->ViewRotation = rotation;
    data->FieldOfView = fov;
    return data;
}

struct CameraFixture {
    TestWorld w;
    CamaraManager* rig = nullptr;
    Camera* camera = nullptr;
    CameraFixture() {
        GameObject* go = GameObject::New("CameraRig");
        camera = go->AddComponent<Camera>();
        // Differs from the 30, 50 and 90 of the placements, so a camera that was left alone can be
        // told from one that moved.
        camera->fieldOfView = 60;
        rig = go->AddComponent<CamaraManager>();
        // FACE is in the list twice: a lookup that took the last match would end at (9, 9, 9) with
        // a field of view of 90.
        rig->CameraViewDatas = {Placement(ViewType::FACE, {0, 4, -3}, {10, 0, 0}, 30),
                                Placement(ViewType::COUCH, {3, 1, -8}, {0, 20, 0}, 50),
                                Placement(ViewType::FACE, {9, 9, 9}, {0, 0, 0}, 90)};
        w.Step();
    }
    vec3 Position() const { return rig->transform()->position(); }
};
}  // namespace

TEST(CamaraManagerTest, ViewLandsOnALaterFrameAndTweensThereInAThirdOfASecond) {
    CameraFixture f;
    EXPECT_EQ(f.rig->MainCamera.Get(), f.camera);
    f.rig->SetCameraView(ViewType::FACE);
    EXPECT_EQ(f.rig->CurrentViewType, ViewType::FACE);
    EXPECT_EQ(f.Position(), vec3(0));
    // Half a second outlasts the tween of a third of a second, so the values below are final ones.
    f.w.Step(0.5f);
    EXPECT_NEAR(glm::distance(f.Position(), vec3(0, 4, -3)), 0, 1e-4);  // the first FACE placement
    EXPECT_NEAR(f.rig->transform()->eulerAngles().x, 10, 1e-3);
    EXPECT_NEAR(f.camera->fieldOfView, 30, 1e-4);
}

TEST(CamaraManagerTest, MissingPlacementRecordsTheViewAndLeavesTheCamera) {
    CameraFixture f;
    // The list has no DRESSER entry, so there is nothing to move to, yet the type is still
    // recorded.
    f.rig->SetCameraView(ViewType::DRESSER);
    f.w.Step(0.5f);
    EXPECT_EQ(f.rig->CurrentViewType, ViewType::DRESSER);
    EXPECT_EQ(f.Position(), vec3(0));
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60);
}

TEST(CamaraManagerTest, ItemTypesPickTheirViewByNameNotByNumber) {
    struct Case {
        ItemType item;
        ViewType view;
    };
    for (Case c : {Case{ItemType::FACE, ViewType::FACE}, Case{ItemType::HAIR, ViewType::FACE},
                   Case{ItemType::FACE_CLEAR, ViewType::FACE}, Case{ItemType::SKIRT, ViewType::BODY},
                   Case{ItemType::SHIRT, ViewType::BODY}, Case{ItemType::SHORT, ViewType::BODY},
                   Case{ItemType::CLOTH_CLEAR, ViewType::BODY}, Case{ItemType::SHOE, ViewType::FOOT},
                   Case{ItemType::DRESSER, ViewType::DRESSER}, Case{ItemType::WINDOW, ViewType::WINDOW},
                   Case{ItemType::COUCH, ViewType::COUCH}, Case{ItemType::WALLART, ViewType::WALLART},
                   Case{ItemType::HOODIE, ViewType::BODY}, Case{ItemType::LIGHT, ViewType::LIGHT},
                   Case{ItemType::ROOM_CLEAR, ViewType::NONE}, Case{ItemType::NONE, ViewType::NONE}}) {
        EXPECT_EQ(CamaraManager::ViewFor(c.item), c.view) << ToString(c.item);
    }

    CameraFixture f;
    f.rig->SetCameraView(ItemType::COUCH);
    f.w.Step(0.5f);
    EXPECT_EQ(f.rig->CurrentViewType, ViewType::COUCH);
    EXPECT_NEAR(glm::distance(f.Position(), vec3(3, 1, -8)), 0, 1e-4);

    // ViewFor gives NONE here, and unlike a view without a placement, NONE does not replace the
    // recorded type.
    f.rig->SetCameraView(ItemType::ROOM_CLEAR);  // the room cleaning keeps the camera where it is
    f.w.Step(0.5f);
    EXPECT_EQ(f.rig->CurrentViewType, ViewType::COUCH);
    EXPECT_NEAR(glm::distance(f.Position(), vec3(3, 1, -8)), 0, 1e-4);
}
