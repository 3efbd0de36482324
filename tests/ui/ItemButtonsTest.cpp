/*
 * Builds the three kinds of item button from bare rectangles, fills in the fields they need, and
 * drives them by presses and stepped time. The unlock and select buttons show their state through
 * ItemButtonColor, a set of two labels and a back image, which is tested on its own first. Each
 * test makes its TestWorld before any object.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/UnlockItemButton.h"

namespace {
// The RectTransform is handed over at creation, so the object has it from the start. Without a
// parent the object becomes a root.
GameObject* NewRect(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
}
// Makes a full colour set under the parent. The prefix keeps names apart when one button carries
// two sets, as the unlock button does with H and B. The results of FromHex are used unchecked, so
// the colours written here must be valid hex.
ItemButtonColor Colors(GameObject* parent, const std::string& prefix) {
    ItemButtonColor c;
    c.TargetTextNumber = NewRect(prefix + "Number", parent)->AddComponent<Label>();
    c.TargetTextOther = NewRect(prefix + "Word", parent)->AddComponent<Label>();
    c.TargetImage = NewRect(prefix + "Back", parent)->AddComponent<Image>();
    c.DefaultColor = *Color::FromHex("#FF8FB1");
    c.CompletedColor = *Color::FromHex("#7ED6A5");
    return c;
}
// Looks at the label object's own switch and not at its parents, so a label under a hidden button
// can still count as shown.
bool Shown(const Ref<Label>& label) {
    return label->gameObject()->activeSelf();
}
}  // namespace

TEST(ItemButtonColorTest, TextCasesChooseTheLabel) {
    TestWorld w;
    GameObject* go = NewRect("Header");
    ItemButtonColor c = Colors(go, "H");
    // The second argument chooses the label: true writes to the number label, false to the word
    // label. Left out, the third argument has the other label switched off.
    c.SetText("120", true);
    EXPECT_TRUE(Shown(c.TargetTextNumber));
    EXPECT_FALSE(Shown(c.TargetTextOther));
    EXPECT_EQ(c.TargetTextNumber->text, "120");

    c.SetText("MERGE", false, true);  // the number label is left as it was
    EXPECT_TRUE(Shown(c.TargetTextOther));
    EXPECT_TRUE(Shown(c.TargetTextNumber));
    EXPECT_EQ(c.TargetTextOther->text, "MERGE");

    // The same text with the third argument false now hides the number label that the call before
    // had spared.
    c.SetText("MERGE", false, false);
    EXPECT_FALSE(Shown(c.TargetTextNumber));

    // An empty text hides both labels, even with the third argument true, which otherwise leaves
    // the other label alone.
    c.SetText("", true, true);
    EXPECT_FALSE(Shown(c.TargetTextNumber));
    EXPECT_FALSE(Shown(c.TargetTextOther));

    c.SetCompletedColor();
    EXPECT_EQ(c.TargetImage->color, c.CompletedColor);
    c.SetDefaultColor();
    EXPECT_EQ(c.TargetImage->color, c.DefaultColor);
}

TEST(UnlockItemButtonTest, CompletedButtonIgnoresPressesAndShowsDone) {
    TestWorld w;
    GameObject* go = NewRect("HairType");
    auto* button = go->AddComponent<Button>();
    auto* unlock = go->AddComponent<UnlockItemButton>();
    unlock->HeaderColorUI = Colors(go, "H");
    unlock->BottomColorUI = Colors(go, "B");
    unlock->ItemType = ItemType::HAIR;
    int pressed = 0;
    unlock->AddListener([&](ItemButton* b) {
        EXPECT_EQ(b, unlock);
        ++pressed;
    });
    // A price is set first, so that completing has something to replace: the number label must go
    // and the word label take over.
    unlock->SetBottomText("250");
    unlock->SetCompleted();
    button->Press();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(unlock->BottomColorUI.TargetTextOther->text, "DONE !");
    EXPECT_FALSE(Shown(unlock->BottomColorUI.TargetTextNumber));
    EXPECT_EQ(unlock->HeaderColorUI.TargetImage->color, unlock->HeaderColorUI.CompletedColor);

    // Taking the completion back must restore both the presses and the default colour. The count
    // of 1 also shows that the press made while completed was dropped and not saved up.
    unlock->SetCompleted(false);
    button->Press();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(unlock->BottomColorUI.TargetImage->color, unlock->BottomColorUI.DefaultColor);
}

TEST(SelectItemButtonTest, PriceShowsTheCoinButtonAndHandlersAreReplaced) {
    TestWorld w;
    GameObject* go = NewRect("Slot");
    auto* slot = go->AddComponent<Button>();
    auto* select = go->AddComponent<SelectItemButton>();
    GameObject* coin = NewRect("Coin", go);
    select->m_CoinButton = coin->AddComponent<Button>();
    select->m_CoinText = NewRect("Price", coin)->AddComponent<Label>();
    select->m_BoderColor = Colors(go, "Border");
    // The fields above are assigned after AddComponent has returned; whatever the component does
    // in its first frame finds them filled.
    w.Step();

    // A price of 0 hides the coin button, though the text is still written. Any later price has to
    // bring the button back, as 120 does.
    select->SetPrice(0);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(select->m_CoinText->text, "0");
    select->SetPrice(120);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(select->m_CoinText->text, "120");

    std::vector<std::string> calls;
    select->AddListener(
        [&](SelectItemButton*, bool isBuy) { calls.push_back(isBuy ? "first buy" : "first"); });
    // The second handler takes the place of the first. Were both kept, the two presses would
    // record four calls and not two.
    select->AddListener([&](SelectItemButton*, bool isBuy) { calls.push_back(isBuy ? "buy" : "select"); });
    // The slot itself reports isBuy as false and the coin button reports it as true; this flag is
    // how one handler tells selecting from buying.
    slot->Press();
    select->m_CoinButton->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "buy"}));

    select->Selected();
    EXPECT_EQ(select->m_BoderColor.TargetImage->color, select->m_BoderColor.CompletedColor);
    select->Selected(false);
    EXPECT_EQ(select->m_BoderColor.TargetImage->color, select->m_BoderColor.DefaultColor);
}

TEST(OpenItemButtonTest, AllowedShortcutPopsInAfterItsDelay) {
    TestWorld w;
    GameObject* go = NewRect("OpenHair");
    go->AddComponent<Button>();
    go->AddComponent<CanvasGroup>();
    auto* open = go->AddComponent<OpenItemButton>();
    go->SetActive(false);

    // Show does nothing until the component's own SetActive has allowed the shortcut, which is a
    // different switch from the one on the game object.
    open->Show(0.3f);  // not allowed yet
    EXPECT_FALSE(go->activeSelf());

    open->SetActive();
    open->Show(0.3f);
    EXPECT_TRUE(go->activeSelf());
    // The object is active during the delay but scaled to nothing, so it does not flash up at full
    // size before it pops in.
    EXPECT_EQ(go->transform()->localScale(), vec3(0));
    w.Step(0.3f);
    // The delay has just run out here and the fade may have begun by a trace, hence the tolerance.
    // A tenth of a second later it must be complete.
    EXPECT_NEAR(open->m_CanvasGroup->alpha, 0, 1e-3);
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(open->m_CanvasGroup->alpha, 1);
    // The overshoot lasts only a few frames, so the largest scale is gathered frame by frame;
    // looking at the end alone would show just the settled 1.
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        w.Frames(1);
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.0f);  // out-back overshoots
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4);

    open->Show();  // a second Show on a shown shortcut hides it
    EXPECT_FALSE(go->activeSelf());
    // This Show brings the shortcut back, so Hide acts on a visible one. It must take effect
    // without any time passing.
    open->Show();
    open->Hide();
    EXPECT_FALSE(go->activeSelf());
}
