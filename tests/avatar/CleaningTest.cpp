/*
 * Checks that a holder's Clear(duration, delay) signal drives the cleaning of clothes, face and
 * room. The cleaning components are given an ItemHolder and react when it raises the signal; the
 * tests then step the world to points just before and just after the expected moments. Dirt
 * strengths, particle effects and, for the room, the wipe band's position show how far the
 * cleaning has come. Every test runs a step between building its objects and the first signal.
 */
#include <gtest/gtest.h>

#include "avatar/ClothClear.h"
#include "avatar/FaceClear.h"
#include "avatar/RoomClear.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/avatar/StageParts.h"
#include "tests/support/TestWorld.h"

namespace {
// Builds one dirty variant under the holder: full dirt and a brownish tint, so that a cleaned
// garment differs in both strength and colour. Its effect is an object of its own, which lets a
// test ask whether this very variant sparkled.
ClothClear* Garment(const std::string& name, ItemHolder* holder) {
    GameObject* go = GameObject::New(name, holder->transform());
    auto* mesh = go->AddComponent<SpriteRenderer>();
    mesh->material()->SetFloat("_DirtStrength", 1);
    mesh->material()->SetColor("_Color", Color(0.6f, 0.5f, 0.4f, 1));
    auto* clear = go->AddComponent<ClothClear>();
    clear->ItemMeshRenderer = mesh;
    clear->ItemHolder = holder;
    clear->ParticleSystem = QuietEffect(name + "Sparkle");
    return clear;
}
}  // namespace

TEST(ClothClearTest, InstantSignalCleansWithoutASparkle) {
    TestWorld w;
    ItemHolder* shirt = NewHolder(ToString(ItemType::SHIRT), ItemType::SHIRT, 0);
    ClothClear* dirty = Garment("ShirtDirty", shirt);
    w.Step();
    shirt->Clear(0, 0);
    // The result is read after one frame even when duration and delay are both zero.
    w.Frames(1);
    EXPECT_FLOAT_EQ(dirty->DirtStrength(), 0);
    EXPECT_EQ(dirty->GetColor(), Color::White());
    EXPECT_FALSE(dirty->ParticleSystem->IsPlaying());
}

TEST(ClothClearTest, EveryVariantFadesAndSparklesAfterTheDuration) {
    TestWorld w;
    ItemHolder* shirt = NewHolder(ToString(ItemType::SHIRT), ItemType::SHIRT, 0);
    ClothClear* a = Garment("ShirtA", shirt);
    ClothClear* b = Garment("ShirtB", shirt);
    w.Step();
    shirt->Clear(1, 0);
    // Halfway through a fade of 1 s: some dirt must be left and the sparkle must not have begun.
    w.Step(0.5f);
    EXPECT_GT(a->DirtStrength(), 0);
    EXPECT_FALSE(a->ParticleSystem->IsPlaying());
    // 0.5 + 0.55 = 1.05 s, just past the duration, so both variants of the one holder must be
    // done.
    w.Step(0.55f);
    for (ClothClear* c : {a, b}) {
        EXPECT_FLOAT_EQ(c->DirtStrength(), 0);
        EXPECT_TRUE(c->ParticleSystem->IsPlaying());
    }
}

TEST(ClothClearTest, AVariantListensWhileShownFromTheMomentItIsShown) {
    TestWorld w;
    ItemHolder* shorts = NewHolder(ToString(ItemType::SHORT), ItemType::SHORT, 0);
    ClothClear* later = Garment("ShortsLater", shorts);
    // Hidden before the world's first step, so the variant has not been shown in any frame when
    // the first signal comes.
    later->gameObject()->SetActive(false);
    w.Step();
    shorts->Clear(0, 0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(later->DirtStrength(), 1);  // hidden: not listening

    // Shown and signalled in one call, as the restore of a saved game does.
    later->gameObject()->SetActive(true);
    // No frame runs between showing and signalling, so the variant must be listening as soon as
    // SetActive returns; waiting for the next frame would miss this signal.
    shorts->Clear(0, 0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(later->DirtStrength(), 0);

    // Made dirty again, since a strength still at 0 could not show whether the signal sent while
    // hidden was ignored.
    later->SetDirtStrength(1);
    later->gameObject()->SetActive(false);
    shorts->Clear(0, 0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(later->DirtStrength(), 1);
    later->gameObject()->SetActive(true);
    shorts->Clear(0, 0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(later->DirtStrength(), 0);  // shown again, listening again
}

TEST(FaceClearTest, MakeUpAndSpotsFadeAfterTheDelay) {
    TestWorld w;
    ItemHolder* faceHolder = NewHolder(ToString(ItemType::FACE), ItemType::FACE, 0);
    GameObject* go = GameObject::New("FaceMesh");
    go->AddComponent<SpriteRenderer>();
    auto* face = go->AddComponent<FaceClear>();
    face->ItemHolder = faceHolder;
    face->ParticleSystem = QuietEffect("Bubbles");
    w.Step();
    face->SetEyeShadowStrength(1);
    face->SetSkinSpotStrength(0.8f);
    face->SetLipstickStrength(0.6f);
    faceHolder->Clear(1, 1);
    // Duration and delay are 1 s each: at 0.9 s the delay still holds everything back, and at 0.9
    // + 1.2 = 2.1 s the fade, due to end at 2 s, is over.
    w.Step(0.9f);
    EXPECT_FLOAT_EQ(face->EyeShadowStrength(), 1);
    w.Step(1.2f);
    EXPECT_FLOAT_EQ(face->EyeShadowStrength(), 0);
    EXPECT_FLOAT_EQ(face->SkinSpotStrength(), 0);
    EXPECT_FLOAT_EQ(face->LipstickStrength(), 0);
    EXPECT_TRUE(face->ParticleSystem->IsPlaying());
}

TEST(RoomClearTest, WipeCrossesTheScreenThenTheDirtGoes) {
    TestWorld w;
    ItemHolder* dirt = NewHolder(ToString(ItemType::ROOM_CLEAR), ItemType::ROOM_CLEAR, 0);
    GameObject* canvasObject = GameObject::New("WipeCanvas", nullptr, std::make_unique<RectTransform>());
    canvasObject->AddComponent<Canvas>();
    GameObject* band = GameObject::New("Band", canvasObject->transform(), std::make_unique<RectTransform>());
    auto* image = band->AddComponent<Image>();
    auto* room = GameObject::New("Room")->AddComponent<RoomClear>();
    room->ItemHolder = dirt;
    room->m_wipeCanvas = canvasObject;
    room->m_wipeImage = image;
    room->m_wipeMaterial = std::make_shared<Material>();
    room->m_wipeMaterial->SetFloat("_Ratio", -0.3f);
    room->m_wipeParticle = QuietEffect("WipeSparkle");
    w.Step();
    EXPECT_FALSE(canvasObject->activeSelf());

    // With a duration of 2 s and a delay of 1 s the sparkle starts between 0.95 and 1.05 s, the
    // band has crossed by 3.05 s, and the dirt goes between 3.05 and 3.35 s.
    dirt->Clear(2, 1);
    EXPECT_TRUE(Log::Contains("OnItemClear", LogLevel::Debug));
    EXPECT_TRUE(canvasObject->activeSelf());
    auto* rect = dynamic_cast<RectTransform*>(band->transform());
    // Half the screen's width in canvas units, because anchoredPosition is not in pixels: 1080
    // pixels at a scale factor of 2 give 270. The band runs from minus this value to plus this
    // value.
    const float half =
        static_cast<float>(Screen::width) / canvasObject->GetComponent<Canvas>()->scaleFactor() / 2.0f;
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -half);
    w.Step(0.95f);
    EXPECT_FALSE(room->m_wipeParticle->IsPlaying());
    w.Step(0.1f);
    EXPECT_TRUE(room->m_wipeParticle->IsPlaying());
    w.Step(2.0f);  // 3.05 s
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, half);
    EXPECT_FLOAT_EQ(room->m_wipeMaterial->GetFloat("_Ratio"), 1);
    EXPECT_TRUE(dirt->gameObject()->activeSelf());
    w.Step(0.3f);  // 3.35 s
    EXPECT_FALSE(dirt->gameObject()->activeSelf());
    EXPECT_TRUE(canvasObject->activeSelf());

    // This shared pointer keeps the material alive once the room is destroyed, so its value can
    // still be read.
    std::shared_ptr<Material> wipeMaterial = room->m_wipeMaterial;
    Destroy(room->gameObject());
    w.Step();
    EXPECT_FLOAT_EQ(wipeMaterial->GetFloat("_Ratio"), -0.3f);  // where the next wipe starts
}
