/*
 * Checks the room's controller: furniture requests, the saved record and the glowing sign. The
 * fixture gives it an item controller with a light holder and a dirt holder, plus a sign renderer.
 * A request shows a variant and updates the current record, SaveData writes that record out, and
 * UpdateSaveItem goes the other way, from stored record to shown furniture. The sign is tested by
 * stepping time around its delay.
 */
#include <gtest/gtest.h>

#include "avatar/RoomController.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "tests/avatar/StageParts.h"
#include "tests/support/TestWorld.h"

namespace {
struct RoomFixture {
    TestWorld w;
    RoomController* room = nullptr;
    ItemHolder* lights = nullptr;
    ItemHolder* dirt = nullptr;
    SpriteRenderer* sign = nullptr;
    RoomFixture() {
        GameObject* go = GameObject::New("Room");
        room = go->AddComponent<RoomController>();
        auto* controller = go->AddComponent<ItemController>();
        lights = NewHolder("Light", ItemType::LIGHT, 4);
        dirt = NewHolder("Dirt", ItemType::ROOM_CLEAR, 1);
        controller->ItemHolders = {Ref<ItemHolder>(lights), Ref<ItemHolder>(dirt)};
        room->ItemController = controller;
        sign = GameObject::New("Sign")->AddComponent<SpriteRenderer>();
        room->beHappyTextMesh = sign;
        // The channels differ, so scaling the colour gives a separate expected value for red and
        // green.
        room->lightColor = Color(1, 0.4f, 0.7f, 1);
    }
};
}  // namespace

TEST(RoomControllerTest, FurnitureIsShownAndRecordedButOnlySavedOnSave) {
    RoomFixture f;
    int saves = 0;
    f.room->OnItemSave.Subscribe([&] { ++saves; });
    f.room->UpdateItem(ItemType::LIGHT, 1);
    EXPECT_EQ(f.room->CurrentItemData.LightIndex, 1);
    EXPECT_TRUE(f.lights->ItemList[1]->activeSelf());
    EXPECT_FALSE(f.lights->ItemList[0]->activeSelf());
    // The stored record is unaffected until SaveData runs, after which the same read gives 1.
    EXPECT_EQ(f.room->RoomItemData().LightIndex, -1);

    f.room->UpdateItem(ItemType::SHOE, 0);  // not a room type
    // Compares the whole record with one where only the light is set, so a SHOE index written to
    // some other field would be noticed.
    EXPECT_EQ(f.room->CurrentItemData, [] {
        RoomItemData r;
        r.LightIndex = 1;
        return r;
    }());

    f.room->SaveData();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Prefs::GetString("RoomItemData", ""),
              R"({"DresserIndex":-1,"CouchIndex":-1,"LightIndex":1,"WindowIndex":-1,"WallArtIndex":-1})");
    EXPECT_EQ(f.room->RoomItemData().LightIndex, 1);
}

TEST(RoomControllerTest, SavedRecordIsAppliedWithTheDirtHolderHidden) {
    RoomFixture f;
    RoomItemData saved;
    saved.LightIndex = 3;
    f.room->SetRoomItemData(saved);
    f.room->UpdateSaveItem();
    EXPECT_TRUE(f.lights->ItemList[3]->activeSelf());
    // The dirt variant was created active, so this proves that applying the record hid it.
    EXPECT_FALSE(f.dirt->ItemList[0]->activeSelf());
    EXPECT_EQ(f.room->CurrentItemData.LightIndex, -1);  // applying does not record
    // A null argument must be accepted; nothing is compared afterwards, so getting past the call
    // is the check.
    f.room->UpdateItem(nullptr);
}

TEST(RoomControllerTest, LightGlowsAfterASecondAndGreyHoldsOnlyUntilThen) {
    RoomFixture f;
    f.room->EnableLight();
    // Turning the light off paints the sign grey but does not cancel the glow already requested,
    // which still begins after its 1 s delay.
    f.room->DisableLight();
    EXPECT_EQ(f.sign->material()->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
    f.w.Step(0.9f);
    EXPECT_EQ(f.sign->material()->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
    f.w.Step(2.2f);
    const Color lit = f.sign->material()->GetColor("_Color");
    // The lit colour is lightColor times 20, alpha included: 1 becomes 20 and 0.4 becomes 8.
    EXPECT_NEAR(lit.r, 20.0f, 1e-3);
    EXPECT_NEAR(lit.g, 8.0f, 1e-3);
    EXPECT_NEAR(lit.a, 20.0f, 1e-3);
    // The sign was given no shared material, and reading or tinting through material() must not
    // assign one.
    EXPECT_EQ(f.sign->sharedMaterial(), nullptr);  // only the sign's own copy changed
}
