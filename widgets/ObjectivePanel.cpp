/*
 * Runs a banner that slides in, rests and slides out, then tells the caller it has finished. Each
 * public way of showing it fills its pictures and texts, switches on one of the three layouts
 * (goal, merge goal, unlocked item) and off the other two, and hands over to Show for the
 * movement. Start has to run first, because it finds the RectTransform that Show moves. The goal
 * layout's caption is shared by two overloads, so the authored caption is remembered and put back
 * when a plain amount is shown.
 */
#include "widgets/ObjectivePanel.h"

#include <cctype>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenReader.h"
#include "services/AudioManager.h"

// The merge parts are optional, and ShowMergeGoal copes without them. PlaySound is registered
// because Show starts it by name through Invoke; the two strings must match.
MAKEOVER_COMPONENT(ObjectivePanel, Component) {
    type.Field("Title", &ObjectivePanel::Title)
        .Field("Candy", &ObjectivePanel::Candy)
        .Field("Amount", &ObjectivePanel::Amount)
        .Field("Caption", &ObjectivePanel::Caption)
        .Field("Item", &ObjectivePanel::Item)
        .Field("Goal", &ObjectivePanel::Goal)
        .Field("ItemUnlocked", &ObjectivePanel::ItemUnlocked)
        .Field("StartPosition", &ObjectivePanel::StartPosition)
        .Field("MidPosition", &ObjectivePanel::MidPosition)
        .Field("EndPosition", &ObjectivePanel::EndPosition)
        .Field("MergeGoal", &ObjectivePanel::MergeGoal)
        .Optional()
        .Field("MergeFrom", &ObjectivePanel::MergeFrom)
        .Optional()
        .Field("MergeFromAgain", &ObjectivePanel::MergeFromAgain)
        .Optional()
        .Field("MergeTo", &ObjectivePanel::MergeTo)
        .Optional()
        .Field("MergeText", &ObjectivePanel::MergeText)
        .Optional()
        .Method("PlaySound", &ObjectivePanel::PlaySound);
}

namespace {
// One leg of the movement, lasting 1. The easing backs off before it starts and overshoots before
// it settles, so the banner briefly passes both ends.
Tween Slide(RectTransform* rect, vec2 to) {
    return Tweens::To<vec2>(
               rect, [rect] { return rect->anchoredPosition(); },
               [rect](vec2 v) { rect->SetAnchoredPosition(v); }, to, 1.0f)
        .SetEase(Ease::InOutBack);
}
}  // namespace

void ObjectivePanel::Start() {
    Rect = dynamic_cast<RectTransform*>(transform());
    if (Rect) Rect->SetAnchoredPosition(StartPosition);
    if (Caption) {
        m_authoredCaption = Caption->text;
        m_authoredKey = Caption->textKey;
    }
}

// Two legs chained by callbacks: start to middle, a rest of duration, middle to end. A duration of
// 2 takes 1 + 2 + 1 = 4 in all. completeAction may be empty; otherwise it runs after the second
// leg.
void ObjectivePanel::Show(float duration, std::function<void()> completeAction) {
    if (!Rect) {
        // Nothing to slide: whoever waits on the banner must still go on.
        if (completeAction) completeAction();
        return;
    }
    RectTransform* rect = Rect.Get();
    // Each showing begins from the start place, since the previous one left the banner at
    // EndPosition.
    rect->SetAnchoredPosition(StartPosition);
    Invoke("PlaySound", 0.35f);
    Ref<ObjectivePanel> self(this);
    Slide(rect, MidPosition).OnComplete([self, rect, duration, completeAction = std::move(completeAction)] {
        // If the panel is gone by now, the second leg is not started and completeAction is not
        // called.
        if (!self) return;
        Slide(rect, self->EndPosition)
            .SetDelay(duration)
            .OnStart([self] {
                // Requested from the second leg's OnStart, so this sound belongs to the way out
                // and not to the end of the first leg.
                if (self) self->Invoke("PlaySound", 0.35f);
            })
            .OnComplete([completeAction] {
                if (completeAction) completeAction();
            });
    });
}

void ObjectivePanel::PlaySound() {
    if (auto* audio = Dazzlet::AudioManager::Instance.Get())
        audio->Play(Dazzlet::AudioType::REVEAL, 0.35f, false, 1.5f);
}

void ObjectivePanel::ShowGoal(std::shared_ptr<Sprite> candy, int amount, std::function<void()> completeAction,
                              float duration) {
    // The verb overload may have replaced the caption. The text key is preferred over the plain
    // text, which serves only captions authored without a key.
    if (Caption && !m_authoredKey.empty()) {
        Caption->SetTextKey(m_authoredKey);
    } else if (Caption && !m_authoredCaption.empty()) {
        Caption->SetText(m_authoredCaption);
    }
    if (Candy) Candy->sprite = std::move(candy);
    if (Amount) Amount->SetText(std::to_string(amount));
    if (Goal) Goal->SetActive(true);
    if (MergeGoal) MergeGoal->SetActive(false);
    if (ItemUnlocked) ItemUnlocked->SetActive(false);
    Show(duration, std::move(completeAction));
}

// Builds the text table key from both kind names in lower case, in merge order: kinds named Red
// and Blue would give goal.merge.red.blue, and swapping them gives a different key.
std::string ObjectivePanel::MergeSentenceKey(MergeType from, MergeType to) {
    auto lower = [](MergeType kind) {
        std::string name = ToString(kind);
        // std::tolower is undefined for negative values other than EOF, hence the cast through
        // unsigned char.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    return "goal.merge." + lower(from) + "." + lower(to);
}

void ObjectivePanel::ShowMergeGoal(MergeType from, const std::shared_ptr<Sprite>& fromPicture, MergeType to,
                                   std::shared_ptr<Sprite> toPicture, std::function<void()> completeAction,
                                   float duration) {
    // The fallback shows only the result's picture with the "goal.make" caption; the empty detail
    // clears the amount left by an earlier goal.
    if (!MergeGoal) {
        // A banner without the merge layout still says it in words.
        ShowGoal(std::move(toPicture), Texts::Get("goal.make"), "", std::move(completeAction), duration);
        return;
    }
    // Both source slots share one picture, so it is assigned twice and not moved; the result's
    // picture is used once and can be.
    if (MergeFrom) MergeFrom->sprite = fromPicture;
    if (MergeFromAgain) MergeFromAgain->sprite = fromPicture;
    if (MergeTo) MergeTo->sprite = std::move(toPicture);
    if (MergeText) MergeText->SetTextKey(MergeSentenceKey(from, to));
    MergeGoal->SetActive(true);
    if (Goal) Goal->SetActive(false);
    if (ItemUnlocked) ItemUnlocked->SetActive(false);
    Show(duration, std::move(completeAction));
}

void ObjectivePanel::ShowGoal(std::shared_ptr<Sprite> picture, const std::string& verb,
                              const std::string& detail, std::function<void()> completeAction,
                              float duration) {
    if (Caption) {
        // Covers a call made before Start: the authored caption must be stored before verb
        // overwrites it, or the amount overload would have nothing to restore.
        if (m_authoredCaption.empty()) {
            m_authoredCaption = Caption->text;
            m_authoredKey = Caption->textKey;
        }
        Caption->SetText(verb);
    }
    if (Candy) Candy->sprite = std::move(picture);
    if (Amount) Amount->SetText(detail);
    if (Goal) Goal->SetActive(true);
    if (MergeGoal) MergeGoal->SetActive(false);
    if (ItemUnlocked) ItemUnlocked->SetActive(false);
    Show(duration, std::move(completeAction));
}

void ObjectivePanel::ShowItemUnlocked(std::shared_ptr<Sprite> item, std::function<void()> completeAction,
                                      float duration) {
    if (Item) Item->sprite = std::move(item);
    if (Goal) Goal->SetActive(false);
    if (MergeGoal) MergeGoal->SetActive(false);
    if (ItemUnlocked) ItemUnlocked->SetActive(true);
    // This layout receives only a picture here, so the news is also announced in words.
    ScreenReader::Announce(Texts::Get("goal.unlocked"));
    Show(duration, std::move(completeAction));
}
