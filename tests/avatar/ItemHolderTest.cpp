/*
 * Checks how holders switch between the looks of one item. A plain holder shows one object of its
 * list, a shoe holder switches left and right together, and a face holder swaps the material and
 * picture of a single renderer. ItemController sits above them and passes a type and index to the
 * matching holder. The tests call these directly and read the result at once, without stepping the
 * world.
 */
#include <gtest/gtest.h>

#include "avatar/FaceItemHolder.h"
#include "avatar/ItemController.h"
#include "avatar/ShoeItemHolder.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/avatar/StageParts.h"
#include "tests/support/TestWorld.h"

namespace {
// Gives one flag per variant in list order, so a comparison checks the hidden variants as well as
// the chosen one.
std::vector<bool> Shown(const ItemHolder* holder) {
    std::vector<bool> shown;
    for (const auto& v : holder->ItemList) shown.push_back(v->activeSelf());
    return shown;
}
}  // namespace

TEST(ItemHolderTest, ShowsOnlyTheChosenVariantAndMinusOneHidesAll) {
    TestWorld w;
    ItemHolder* hair = NewHolder("Hair", ItemType::HAIR, 4);
    hair->SetItem(2);
    EXPECT_EQ(Shown(hair), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(hair->ItemIndex, 2);
    hair->SetItem(-1);
    EXPECT_EQ(Shown(hair), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(hair->ItemIndex, -1);
    // An index past the four variants hides them all, just as -1 does, rather than keeping the
    // last choice.
    hair->SetItem(7);
    EXPECT_EQ(Shown(hair), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(hair->GetItemCount(), 4);
}

TEST(ItemHolderTest, ClearRaisesTheSignalOnlyWhenSomeoneListens) {
    TestWorld w;
    ItemHolder* shirt = NewHolder("Shirt", ItemType::SHIRT, 1);
    shirt->Clear(1, 0.5f);  // nobody listens: nothing happens
    std::vector<std::pair<float, float>> heard;
    shirt->OnItemClear.Subscribe([&](float d, float t) { heard.emplace_back(d, t); });
    shirt->Clear(1, 0.5f);
    // Called without arguments, it must reach the listener as (0, 0).
    shirt->Clear();
    // Two entries for three calls: the signal sent before anyone subscribed is dropped, not kept
    // for later delivery.
    EXPECT_EQ(heard, (std::vector<std::pair<float, float>>{{1, 0.5f}, {0, 0}}));
}

TEST(ItemHolderTest, ControllerAddressesTheFirstHolderOfATypeOnly) {
    TestWorld w;
    auto* controller = GameObject::New("Avatar")->AddComponent<ItemController>();
    ItemHolder* first = NewHolder("SkirtA", ItemType::SKIRT, 2);
    ItemHolder* second = NewHolder("SkirtB", ItemType::SKIRT, 2);
    controller->ItemHolders = {Ref<ItemHolder>(first), Ref<ItemHolder>(second)};
    controller->UpdateItem(ItemType::SKIRT, 1);
    EXPECT_EQ(Shown(first), (std::vector<bool>{false, true}));
    // Both variants are still shown, as they were when created; an update that reached this holder
    // would have hidden the first.
    EXPECT_EQ(Shown(second), (std::vector<bool>{true, true}));  // untouched
    EXPECT_EQ(controller->GetItemHolder(ItemType::SKIRT), first);
    EXPECT_EQ(controller->GetItemHolder(ItemType::HAIR), nullptr);
    controller->UpdateItem(ItemType::HAIR, 0);  // no holder: ignored

    controller->ItemType = ItemType::SKIRT;
    // NextUpdateItem moves on from the stored index, so -1 leads to variant 0.
    controller->ItemIndex = -1;
    controller->NextUpdateItem();
    EXPECT_EQ(Shown(first), (std::vector<bool>{true, false}));
    // Unlike UpdateItem, this reaches every holder in the list, including the second of the same
    // type.
    controller->DeactivateAll();
    EXPECT_EQ(Shown(first), (std::vector<bool>{false, false}));
    EXPECT_EQ(Shown(second), (std::vector<bool>{false, false}));
}

TEST(ItemHolderTest, ShoePairsSwitchTogetherAndKeepTheIndex) {
    TestWorld w;
    GameObject* go = GameObject::New("Shoes");
    auto* shoes = go->AddComponent<ShoeItemHolder>();
    shoes->ItemType = ItemType::SHOE;
    for (int i = 0; i < 3; ++i) {
        Shoes pair;
        pair.LeftShoe = GameObject::New("L" + std::to_string(i), go->transform());
        pair.RightShoe = GameObject::New("R" + std::to_string(i), go->transform());
        shoes->ShoeItemList.push_back(pair);
    }
    shoes->SetItem(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shoes->ShoeItemList[i].LeftShoe->activeSelf(), i == 1);
        EXPECT_EQ(shoes->ShoeItemList[i].RightShoe->activeSelf(), i == 1);
    }
    // SetItem(1) switched the pairs but left the index at -1, whereas a plain holder records the
    // index it is given. Code that needs the current shoe cannot read it from here.
    EXPECT_EQ(shoes->ItemIndex, -1);
    EXPECT_EQ(shoes->GetItemCount(), 3);
    shoes->SetItem(-1);
    EXPECT_FALSE(shoes->ShoeItemList[1].LeftShoe->activeSelf());
}

TEST(ItemHolderTest, FaceSwapsTheRenderersMaterialAndIgnoresUnknownLooks) {
    TestWorld w;
    GameObject* go = GameObject::New("Face");
    go->AddComponent<SpriteRenderer>();
    auto* face = go->AddComponent<FaceItemHolder>();
    EXPECT_NE(face->ItemMeshRenderer.Get(), nullptr);  // taken from its own object
    auto plain = std::make_shared<Material>();
    auto glam = std::make_shared<Material>();
    // Marks this material, so that reading 0.25 back through CurrentMaterial proves which one is
    // in use.
    glam->SetFloat("_Ratio", 0.25f);
    face->Materials = {plain, glam};
    face->SetItem(1);
    EXPECT_EQ(face->ItemMeshRenderer->sharedMaterial(), glam);
    EXPECT_FLOAT_EQ(face->CurrentMaterial()->GetFloat("_Ratio"), 0.25f);
    // Only looks 0 and 1 exist. A face keeps its present material for an unknown index, where a
    // plain holder would hide everything.
    face->SetItem(5);
    EXPECT_EQ(face->ItemMeshRenderer->sharedMaterial(), glam);
    // Still -1 although look 1 was applied, so the face holder does not record its choice here
    // either.
    EXPECT_EQ(face->ItemIndex, -1);
    EXPECT_EQ(face->GetItemCount(), 2);
}

// A look with its own picture shows it; the looks after it without one go back to the first.
TEST(ItemHolderTest, FaceLooksBringTheirPictureAndTheOthersKeepTheFirst) {
    TestWorld w;
    GameObject* go = GameObject::New("Face");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* face = go->AddComponent<FaceItemHolder>();
    face->Materials = {std::make_shared<Material>(), std::make_shared<Material>(),
                       std::make_shared<Material>()};
    auto bare = std::make_shared<Sprite>();
    auto freckles = std::make_shared<Sprite>();
    // Three materials but two pictures: look 2 is valid and yet has no picture of its own.
    face->Sprites = {bare, freckles};
    face->SetItem(1);
    EXPECT_EQ(renderer->sprite, freckles);
    // Follows look 1 on purpose: without the return to the first picture, the freckles would stay
    // on under the material of look 2.
    face->SetItem(2);
    EXPECT_EQ(renderer->sprite, bare);
    face->SetItem(7);  // no such look: nothing changes
    EXPECT_EQ(renderer->sprite, bare);
}
