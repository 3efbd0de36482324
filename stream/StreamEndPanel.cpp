/*
 * Pops a result box in, fades its overlay, and passes the button press on through OnButtonClick,
 * leaving it to the subscriber to hide the panel. Start wires the button and hides the overlay at
 * once. Show and Hide each kill the fade running on CG before setting their own state, so the last
 * call wins.
 */
#include "stream/StreamEndPanel.h"

#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenReader.h"
#include "platform/ui/UiTweens.h"

MAKEOVER_COMPONENT(StreamEndPanel, Component) {
    type.Field("CG", &StreamEndPanel::CG)
        .Field("FollowerText", &StreamEndPanel::FollowerText)
        .Field("MsgText", &StreamEndPanel::MsgText)
        .Field("Panel", &StreamEndPanel::Panel)
        .Field("m_Button", &StreamEndPanel::m_Button);
}

void StreamEndPanel::Start() {
    if (m_Button) {
        // Held as a Ref, so a press that arrives after the panel is destroyed does nothing.
        Ref<StreamEndPanel> self(this);
        m_Button->onClick.RemoveAllListeners();
        m_Button->onClick.AddListener([self] {
            if (self) self->OnButtonClick.Invoke(self.Get());
        });
    }
    Hide(0);
}

void StreamEndPanel::Show(const std::string& followerTxt, const std::string& msg) {
    ScreenReader::Announce(followerTxt + ". " + msg);
    if (FollowerText) {
        FollowerText->richText = true;
        FollowerText->SetText(followerTxt);
    }
    if (MsgText) MsgText->SetText(msg);
    if (Panel) {
        Transform* box = Panel->transform();
        // Each Show restarts the box from zero, which an earlier pop-in still running would
        // disturb.
        Tweens::Kill(box);
        box->SetLocalScale(vec3(0));
        ScaleTo(box, 1.0f, 0.7f).SetEase(Ease::OutBack);
    }
    if (CG) {
        // A fade still running from an earlier Hide would fight this one.
        Tweens::Kill(CG.Get());
        CG->blocksRaycasts = true;
        FadeTo(CG.Get(), 1.0f, 0.5f);
    }
}

void StreamEndPanel::Hide(float duration) {
    if (!CG) return;
    Tweens::Kill(CG.Get());
    // Presses pass through from the start of the fade, not just from its end.
    CG->blocksRaycasts = false;
    // A tween first moves in the next frame; a zero-length hide is meant to be immediate.
    if (duration <= 0) {
        CG->alpha = 0;
        return;
    }
    FadeTo(CG.Get(), 0.0f, duration);
}
