/*
 * Runs the loading screen from a filling bar to a fade. Show starts the bar's tween, whose end
 * calls HideWhenReady; that either hides at once or leaves a hold for Update to finish. Hide runs
 * the caller's action before it starts the fade, so the action fires while the background still
 * covers the scene.
 */
#include "widgets/SplashScreen.h"

#include <cmath>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

MAKEOVER_COMPONENT(SplashScreen, Component) {
    type.Field("durationTime", &SplashScreen::durationTime)
        .Field("BackgroindImage", &SplashScreen::BackgroindImage)
        .Field("SliderImage", &SplashScreen::SliderImage)
        .Field("SliderText", &SplashScreen::SliderText);
}

void SplashScreen::Awake() {
    instance = this;
}

namespace {
bool Readying() {
    const RenderSystem* render = RenderSystem::Find();
    return render && render->readyingHidden();
}
}  // namespace

void SplashScreen::Update() {
    if (!m_holding) return;
    // Unscaled time keeps the limit running while the game's time is paused or slowed. Renderer
    // ready at 0.5 s ends the hold then; still busy at 2 s, it ends anyway.
    m_held += Time::unscaledDeltaTime;
    if (Readying() && m_held < kMostHoldSeconds) return;
    // The hold is cleared before Hide, which runs the action synchronously, so a hold started from
    // within the action is not wiped afterwards.
    m_holding = false;
    std::function<void()> action = std::move(m_afterHold);
    m_afterHold = nullptr;
    Hide(action);
}

void SplashScreen::HideWhenReady(const std::function<void()>& action) {
    if (!Readying()) {
        Hide(action);
        return;
    }
    m_afterHold = action;
    m_holding = true;
    m_held = 0;
}

void SplashScreen::SetActive(bool isActive, const std::function<void()>& action) {
    SplashScreen* splash = instance.Get();
    if (!splash) {
        if (action) action();
        return;
    }
    if (isActive) {
        splash->Show(action);
    } else {
        splash->Hide(action);
    }
}

std::string SplashScreen::PercentText(float fill) {
    return Texts::Format(
        "splash.percent",
        {{"n", std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(fill) * 100.0)))}});
}

void SplashScreen::Show(const std::function<void()>& action) {
    if (BackgroindImage) BackgroindImage->gameObject()->SetActive(true);
    // With no bar to fill there is no tween to wait for, so this path also skips the renderer
    // hold.
    if (!SliderImage) {
        Hide(action);
        return;
    }
    Image* bar = SliderImage.Get();
    bar->fillAmount = 0;
    // The tween's callbacks can run after this component is gone, so they test a Ref instead of
    // using a bare this.
    Ref<SplashScreen> self(this);
    Tweens::To<float>(
        bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, 1.0f, durationTime)
        .OnUpdate([self, bar] {
            if (self && self->SliderText) self->SliderText->SetText(PercentText(bar->fillAmount));
        })
        .OnComplete([self, action] {
            if (self) self->HideWhenReady(action);
        });
}

void SplashScreen::Hide(const std::function<void()>& action) {
    if (!BackgroindImage) {
        if (action) action();
        return;
    }
    Image* background = BackgroindImage.Get();
    // What comes next is set up under the splash first, so the fade reveals it and nothing before it.
    if (action) action();
    Tweens::To<float>(
        background, [background] { return background->alpha(); },
        [background](float a) { background->SetAlpha(a); }, 0.0f, 0.3f)
        .OnComplete([background] { background->gameObject()->SetActive(false); });
}
