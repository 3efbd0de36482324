#pragma once
// The loading screen: a bar fills with its percentage, then, once the renderer has made ready what
// the screen hides (never longer than kMostHoldSeconds more), what follows is set up beneath it and
// the screen fades away.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Label;

class SplashScreen : public Component {
public:
    static inline Ref<SplashScreen> instance;

    float durationTime = 3;  // seconds the bar takes to fill
    static constexpr float kMostHoldSeconds = 2;
    Ref<Image> BackgroindImage;
    Ref<Image> SliderImage;
    Ref<Label> SliderText;

    void Awake() override;
    void Update() override;

    // Without a splash screen in the scene, `action` runs at once.
    static void SetActive(bool isActive, const std::function<void()>& action = {});
    void Show(const std::function<void()>& action = {});
    void Hide(const std::function<void()>& action = {});

    // The percentage shown for a fill in [0, 1]: rounded to the nearest, halves to even.
    static std::string PercentText(float fill);

private:
    // The bar is full: hides at once, or once nothing is left to make ready.
    void HideWhenReady(const std::function<void()>& action);
    std::function<void()> m_afterHold;
    bool m_holding = false;
    float m_held = 0;
};
