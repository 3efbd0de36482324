// The dialogue's portrait in the real game scene is drawn from what she wears: her hairstyle's own
// pictures, changed when her hair changes, instead of the drawn portrait.
#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/PlayerController.h"
#include "core/PlayerItemData.h"
#include "platform/ui/Image.h"
#include "tests/scenes/GameScene.h"
#include "ui/DialogManager.h"
#include "ui/PortraitLikeness.h"

namespace {
// The pictures of the hairstyle she wears now.
std::vector<const Sprite*> HairPictures(GameScene& g) {
    std::vector<const Sprite*> out;
    // Goes by the object path in the player's hierarchy, so a renamed or moved node there breaks
    // this lookup.
    Transform* hair = g.loop->Player->transform()->Find("Body/Torso/Neck/Head/Hair");
    for (SpriteRenderer* r : hair->gameObject()->GetComponentsInChildren<SpriteRenderer>())
        if (r->gameObject()->activeInHierarchy() && r->sprite) out.push_back(r->sprite.get());
    return out;
}
// True when every given picture is on some active part of the likeness; extra parts don't matter.
// An empty list counts as not portrayed, because `all_of` would otherwise pass with nothing to
// look for.
bool Portrayed(DialogManager* dialogue, const std::vector<const Sprite*>& pictures) {
    const auto& parts = dialogue->m_likeness->Parts();
    return !pictures.empty() && std::all_of(pictures.begin(), pictures.end(), [&](const Sprite* s) {
        return std::any_of(parts.begin(), parts.end(), [&](const Ref<Image>& part) {
            return part && part->gameObject()->activeSelf() && part->sprite.get() == s;
        });
    });
}
}  // namespace

TEST(DialoguePortraitTest, FollowsTheHairSheWears) {
    // Hair 2 comes from a saved look, and its sprites are then read from the player, so the test
    // needs no sprite names.
    GameScene g(kPhoneScreens[0], 0, false, [] {
        PlayerItemData look;
        look.SetData(ItemType::HAIR, 2);
        PlayerItemData::Save(look);
    });
    DialogManager* dialogue = DialogManager::Instance.Get();
    ASSERT_TRUE(dialogue && dialogue->m_likeness && dialogue->m_idolImage);
    const auto buns = HairPictures(g);
    dialogue->ShowDialogUI(dialogue->introDialogData);
    g.w.Step(1);
    EXPECT_TRUE(Portrayed(dialogue, buns));
    EXPECT_FALSE(dialogue->m_idolImage->enabled()) << "the drawn portrait shows under her likeness";

    g.loop->Player->UpdateItem(ItemType::HAIR, 3);
    g.w.Step(0.1f);
    const auto black = HairPictures(g);
    // If both styles gave the same pictures, the last two expectations would contradict each
    // other.
    ASSERT_NE(black, buns);
    dialogue->ShowDialogUI(dialogue->introDialogData);
    g.w.Step(1);
    EXPECT_TRUE(Portrayed(dialogue, black));
    // One picture of the old style missing from the active parts is enough here, so sprites common
    // to both styles would do no harm.
    EXPECT_FALSE(Portrayed(dialogue, buns));
}
