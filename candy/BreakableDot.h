#pragma once
// Particle holder a scene may bind to a breakable's hits and its last break.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ParticleSystem;

namespace Dazzlet {

class BreakableDot : public Component {
public:
    Ref<ParticleSystem> BreakParticle;
    Ref<ParticleSystem> EndParticle;

    void DecreaseLife();
    void EndLife();
};

}  // namespace Dazzlet
