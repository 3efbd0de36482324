#pragma once
// The loading screen: a bar fills with its percentage, then what follows is set up beneath it and
// the screen fades away.
#include <functional>

#include "platform/core/Core.h"

class Image;
class Label;

class SplashScreen : public Component {
public:
    static inline Ref<SplashScreen> instance;

    float durationTime = 3;  // seconds the bar takes to fill
    Ref<Image> BackgroindImage;
    Ref<Image> SliderImage;
    Ref<Label> SliderText;

    void Awake() override;

    // Without a splash screen in the scene, `action` runs at once.
    static void SetActive(bool isActive, const std::function<void()>& action = {});
    void Show(const std::function<void()>& action = {});
    void Hide(const std::function<void()>& action = {});

    // The percentage shown for a fill in [0, 1]: rounded to the nearest, halves to even.
    static std::string PercentText(float fill);
};
