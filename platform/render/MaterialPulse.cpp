/*
 * Drives one float property of the object's renderer along a cosine: OnEnable restarts at `from`,
 * and Update adds the frame's time and writes the new value.
 */
#include "platform/render/MaterialPulse.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

MAKEOVER_COMPONENT(MaterialPulse, Component) {
    type.Field("property", &MaterialPulse::property);
    type.Field("from", &MaterialPulse::from);
    type.Field("to", &MaterialPulse::to);
    type.Field("period", &MaterialPulse::period);
}

float MaterialPulse::ValueAt(float seconds) const {
    // Also keeps a zero period out of the division below.
    if (period <= 0) return from;
    float phase = std::fmod(seconds, period) / period;
    // With from 0, to 1 and period 2, 0.5 seconds gives 0.5, 1 second gives 1 and 2 seconds gives
    // 0 again.
    return from + (to - from) * 0.5f * (1 - std::cos(phase * 2 * glm::pi<float>()));
}

void MaterialPulse::OnEnable() {
    m_elapsed = 0;
    if (auto* r = GetComponent<Renderer>()) r->material()->SetFloat(property, from);
}

void MaterialPulse::Update() {
    m_elapsed += Time::deltaTime;
    if (auto* r = GetComponent<Renderer>()) r->material()->SetFloat(property, ValueAt(m_elapsed));
}
