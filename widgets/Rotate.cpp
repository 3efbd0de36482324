/*
 * Turns its object at a frame-rate independent speed and refreshes an average frame rate about
 * once a second.
 */
#include "widgets/Rotate.h"

#include <fmt/format.h>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

MAKEOVER_COMPONENT(Rotate, Component) {
    type.Field("_fpsText", &Rotate::_fpsText);
}

void Rotate::Start() {
    Application::targetFrameRate = 60;
}

void Rotate::Update() {
    Transform* t = transform();
    t->SetRotation(Math::Euler(vec3(0, 20 * Time::deltaTime, 0)) * t->rotation());
    ++framesPassed;
    if (Time::unscaledDeltaTime > 0) fpsTotal += 1.0f / Time::unscaledDeltaTime;
    if (Time::time > nextTextUpdate) {
        // This is the mean of per-frame rates: frames of 10 ms and 30 ms show about 66.7, not 50.
        if (_fpsText) _fpsText->SetText(fmt::format("{}", fpsTotal / static_cast<float>(framesPassed)));
        nextTextUpdate = static_cast<float>(Time::time) + 1;
    }
}
