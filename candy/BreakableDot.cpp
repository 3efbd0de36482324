/*
 * Plays one of two optional particle systems, for a hit or for the end, through methods registered
 * by name; an unset reference plays nothing.
 */
#include "candy/BreakableDot.h"

#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(BreakableDot, Component) {
    type.Field("BreakParticle", &BreakableDot::BreakParticle)
        .Field("EndParticle", &BreakableDot::EndParticle)
        .Method("DecreaseLife", &BreakableDot::DecreaseLife)
        .Method("EndLife", &BreakableDot::EndLife);
}

void BreakableDot::DecreaseLife() {
    if (BreakParticle) BreakParticle->Play();
}

void BreakableDot::EndLife() {
    if (EndParticle) EndParticle->Play();
}

}  // namespace Dazzlet
