/*
 * Stores the current tutorial step in Prefs and moves the one shared hand to the place listed for
 * a step. ShowTutorial looks the step up with Find, makes the hand active but invisible, waits,
 * moves it and then lets PopIn reveal it. Hide serves both a request to switch off and a step with
 * nowhere to point.
 */
#include "ui/TutorialManager.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

MAKEOVER_RECORD(TutorialData) {
    type.Field("TutorialType", &TutorialData::TutorialType).Field("HandPoint", &TutorialData::HandPoint);
}

MAKEOVER_COMPONENT(TutorialManager, Component) {
    type.Field("HandHolder", &TutorialManager::HandHolder)
        .Field("TutorialDatas", &TutorialManager::TutorialDatas);
}

void TutorialManager::Awake() {
    Instance = this;
}

::TutorialType TutorialManager::CurrentTutorialType() const {
    // The step is saved as the enum's number, so changing the values of existing entries would
    // change what a stored save means.
    return static_cast<::TutorialType>(
        Prefs::GetInt(CurrentTutorialKey, SaveKeys::CURRENT_TUTORIAL_TYPE_DEFAULT));
}

void TutorialManager::SetCurrentTutorialType(::TutorialType value) {
    Prefs::SetInt(CurrentTutorialKey, static_cast<int>(value));
}

const TutorialData* TutorialManager::Find(::TutorialType tutorialType) const {
    for (const auto& data : TutorialDatas) {
        // The pointer leads into TutorialDatas and holds only as long as that list is not changed.
        if (data.TutorialType == tutorialType) return &data;
    }
    return nullptr;
}

void TutorialManager::ShowTutorial(::TutorialType tutorialType, bool isActive, float deltaTime) {
    Log::Error(" ShowTutorial  tutorialType :   " + ToString(tutorialType) +
               "  isActive : " + (isActive ? "True" : "False"));
    if (!HandHolder) return;
    const TutorialData* data = Find(tutorialType);
    // A step without an entry or a point hides the hand too, so it does not stay at the previous
    // step's place.
    if (!isActive || !data || !data->HandPoint) {
        Hide();
        return;
    }
    CanvasGroup* hand = HandHolder.Get();
    Transform* handTransform = hand->transform();
    // Scale and alpha both start at 0 because the hand is active during the whole delay; PopIn
    // raises them.
    handTransform->SetLocalScale(vec3(0));
    hand->alpha = 0;
    hand->gameObject()->SetActive(true);
    // Drops a move still waiting from an earlier call, which is tied to the hand rather than to
    // its transform.
    Tweens::Kill(hand);
    // An earlier pulse would fight the new one over the scale.
    Tweens::Kill(handTransform);
    // Read now, not after the delay: a point that moves in the meantime is not followed.
    const vec3 anchor = data->HandPoint->transform()->position();
    Ref<TutorialManager> self(this);
    // At 0.01 seconds the move is in effect a jump; the tween is there to carry the delay and to
    // call PopIn once the hand is in place.
    Tweens::To<vec3>(
        hand, [handTransform] { return handTransform->position(); },
        [handTransform](vec3 p) { handTransform->SetPosition(p); }, anchor, 0.01f)
        .SetDelay(deltaTime)
        .OnComplete([self] {
            if (self) self->PopIn();
        });
}

void TutorialManager::PopIn() {
    if (!HandHolder) return;
    CanvasGroup* hand = HandHolder.Get();
    Transform* t = hand->transform();
    // The fade ends at 0.1 + 0.2 = 0.3 seconds, just as the first growth below reaches its peak.
    FadeTo(hand, 1, 0.2f).SetDelay(0.1f);
    // Grows to 1.8, settles to 1 in 0.2 seconds, then swings between 1 and 1.2, one second each
    // way. Each part starts from the end of the last, so they never share the scale.
    ScaleTo(t, 1.8f, 0.3f).OnComplete([t] {
        ScaleTo(t, 1.0f, 0.2f).OnComplete([t] { ScaleTo(t, 1.2f, 1.0f).SetLoops(-1, LoopType::Yoyo); });
    });
}

void TutorialManager::Hide() {
    // HandHolder must be set by now; ShowTutorial tests it before coming here.
    CanvasGroup* hand = HandHolder.Get();
    Tweens::Kill(hand);
    hand->transform()->SetLocalScale(vec3(0));
    hand->alpha = 0;
    hand->gameObject()->SetActive(false);
}
