/*
 * Checks the avatar's controller from item requests through to animation triggers, effects and the
 * saved record. The fixture wires one object with the player, an animator and an item controller
 * that owns a hair holder, then steps the world once. Requests change the worn item and a current
 * record, which reaches the preferences only on SaveData. Reactions are timed, so the tests step
 * to either side of a moment and ask which triggers have fired.
 */
#include <gtest/gtest.h>

#include "avatar/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Prefs.h"
#include "tests/avatar/StageParts.h"
#include "tests/support/TestWorld.h"

namespace {
// Two layers and every animation trigger, with no transitions: triggers stay set, so tests can read them.
std::shared_ptr<AnimatorController> TriggerOnlyController() {
    std::string triggers;
    // Casts 0 to 14 to AnimationType and joins the quoted names with commas, with none before the
    // first. The inner parentheses matter: they build a std::string first, since two character
    // literals cannot be added together.
    for (int i = 0; i <= 14; ++i)
        triggers += (i ? "," : "") + ("\"" + ToString(static_cast<AnimationType>(i)) + "\"");
    Json doc;
    std::string why;
    EXPECT_TRUE(ContentJson::Parse(R"({"triggers": [)" + triggers + R"(, "Clean"],
        "layers": [{"name": "Base", "states": [{"name": "Rest"}]}, {"name": "Overlay", "weight": 1, "states": [{"name": "Rest"}]}]})",
                                   doc, why))
        << why;
    // The asset database is looked up through the current world, so a TestWorld must already exist
    // when this runs.
    auto controller = AnimatorController::FromJson(doc, AssetDatabase::Of(World::Current()), why);
    EXPECT_TRUE(controller) << why;
    return controller;
}

struct AvatarFixture {
    // Declared first, so the world is constructed before the fixture's body creates objects and is
    // destroyed after the other members.
    TestWorld w;
    PlayerController* player = nullptr;
    Animator* animator = nullptr;
    ItemHolder* hair = nullptr;
    AvatarFixture() {
        GameObject* go = GameObject::New("Avatar");
        player = go->AddComponent<PlayerController>();
        animator = go->AddComponent<Animator>();
        animator->controller = TriggerOnlyController();
        player->Animator = animator;
        auto* controller = go->AddComponent<ItemController>();
        GameObject* hairObject = GameObject::New("Hair", go->transform());
        hair = hairObject->AddComponent<ItemHolder>();
        hair->ItemType = ItemType::HAIR;
        for (int i = 0; i < 3; ++i)
            hair->ItemList.emplace_back(GameObject::New("Hair" + std::to_string(i), hairObject->transform()));
        controller->ItemHolders = {Ref<ItemHolder>(hair)};
        player->ItemController = controller;
        player->m_fullBodyParticle = QuietEffect("Sparkle");
        player->m_HeartExplosion = QuietEffect("Hearts");
        // The place ResetPosition must bring the avatar back to; it differs from the origin so
        // that an unmoved or zeroed avatar fails the check.
        player->playerPosition = {0, -2, 0};
        w.Step();
    }
    // Stays true once a trigger has been set, because no transition consumes it. A test that needs
    // a trigger unset again has to build a new fixture.
    bool Fired(AnimationType type) const { return animator->IsTriggerSet(ToString(type)); }
};
}  // namespace

TEST(PlayerControllerTest, ItemsAreWornRecordedAndSavedAsTheStoredRecord) {
    AvatarFixture f;
    f.player->UpdateItem(ItemType::HAIR, 2);
    EXPECT_TRUE(f.hair->ItemList[2]->activeSelf());
    EXPECT_EQ(f.player->CurrentItemData.HairIndex, 2);
    f.player->UpdateItem(ItemType::LIGHT, 2);  // not hers: not recorded
    // GetData hands back the caller's fallback for a type the record does not hold, so 7 shows
    // that LIGHT was not stored.
    EXPECT_EQ(f.player->CurrentItemData.GetData(ItemType::LIGHT, 7), 7);
    // The stored record still has no hair: wearing an item changes only the current one.
    EXPECT_EQ(f.player->PlayerItemData().HairIndex, -1);
    f.player->SaveData();
    // The text is compared exactly, so field names, their order and the -1 for unworn parts are
    // all fixed by this check.
    EXPECT_EQ(
        Prefs::GetString("BodyPartData", ""),
        R"({"ShortIndex":-1,"FaceIndex":-1,"HairIndex":2,"SkirtIndex":-1,"ShirtIndex":-1,"HoodieIndex":-1,"ShoeIndex":-1})");
}

TEST(PlayerControllerTest, FaceAndHairReactionsGoExcitedThenHappy) {
    // A fresh fixture for each value, as triggers from the first round would otherwise still be
    // set in the second.
    for (bool completed : {true, false}) {
        AvatarFixture f;
        f.player->PlayerAnimation(ItemType::HAIR, 0, completed);
        EXPECT_FALSE(f.Fired(AnimationType::EXCITED));  // even a zero delay lands next frame
        f.w.Frames(1);
        EXPECT_TRUE(f.Fired(AnimationType::EXCITED));
        // HAPPY is due about 2 s after EXCITED: 1.9 s is too early, and 0.2 s more passes it.
        f.w.Step(1.9f);
        EXPECT_FALSE(f.Fired(AnimationType::HAPPY));
        f.w.Step(0.2f);
        EXPECT_TRUE(f.Fired(AnimationType::HAPPY));
        // Only a completed step goes on to IDLE_MOVE, which then becomes the current type;
        // otherwise the sequence ends on HAPPY.
        EXPECT_EQ(f.Fired(AnimationType::IDLE_MOVE), completed);
        EXPECT_EQ(f.player->CurrentAnimationType,
                  completed ? AnimationType::IDLE_MOVE : AnimationType::HAPPY);
    }
}

TEST(PlayerControllerTest, RoomAndClothesReactions) {
    AvatarFixture f;
    // With a delay of 0.5 s the reaction must be absent at 0.4 s and present at 0.6 s.
    f.player->PlayerAnimation(ItemType::COUCH, 0.5f);
    f.w.Step(0.4f);
    EXPECT_FALSE(f.Fired(AnimationType::LOOK_ROOM));
    f.w.Step(0.2f);
    EXPECT_TRUE(f.Fired(AnimationType::LOOK_ROOM));
    EXPECT_FALSE(f.player->m_fullBodyParticle->IsPlaying());

    f.player->PlayerAnimation(ItemType::SKIRT);
    f.w.Frames(1);
    EXPECT_TRUE(f.Fired(AnimationType::LOOK_AROUND));
    // Clothes add the full body sparkle, which the room reaction before it left silent.
    EXPECT_TRUE(f.player->m_fullBodyParticle->IsPlaying());
    f.player->PlayerAnimation(ItemType::NONE);
}

TEST(PlayerControllerTest, OverlayLayerIsOffForTheKissAndDances) {
    AvatarFixture f;
    f.player->AnimationPlay(AnimationType::SALSA_DANCING);
    // Layer 1 is the Overlay, authored with weight 1, so a 0 here comes from the dance, and IDLE
    // must bring it back.
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(1), 0);
    f.player->AnimationPlay(AnimationType::IDLE);
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(1), 1);

    int kissed = 0;
    f.player->KissAnimationPlay([&] { ++kissed; });
    EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(1), 0);
    EXPECT_TRUE(f.Fired(AnimationType::KISS));
    // The two kiss hooks are called by hand, in order: the first plays the hearts, and by the end
    // of the second the callback has run exactly once.
    f.player->OnPlayerKiss();
    EXPECT_TRUE(f.player->m_HeartExplosion->IsPlaying());
    f.player->OnPlayerKissEnd();
    EXPECT_EQ(kissed, 1);
}

TEST(PlayerControllerTest, ResetWalksBackAfterASecondAndKeepsTheTurn) {
    AvatarFixture f;
    Transform* t = f.player->transform();
    t->SetLocalPosition({3, 0, 0});
    f.player->ResetPosition(true);
    // The walk waits 1 s, so at 0.9 s the avatar has not moved; at 2.1 s it has arrived.
    f.w.Step(0.9f);
    EXPECT_EQ(t->localPosition(), vec3(3, 0, 0));
    f.w.Step(1.2f);
    EXPECT_NEAR(glm::distance(t->localPosition(), vec3(0, -2, 0)), 0, 1e-4);
    EXPECT_NEAR(t->localEulerAngles().y, 155, 1e-2);

    // The turn is cleared first, so that finding 155 again cannot be a leftover from the first
    // reset.
    t->SetLocalEulerAngles({0, 0, 0});
    f.player->ResetPosition(false);  // the turn stays
    f.w.Step(2.1f);
    EXPECT_NEAR(t->localEulerAngles().y, 155, 1e-2);
}
