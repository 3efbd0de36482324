/*
 * Turns candy selection events into changes of the dragged chain, with feedback as it grows or
 * shrinks. Start subscribes the two handlers; HandleNewDot offers the touched candy to the chain
 * rules and answers with scaling, sound or a haptic tick. Update drops whatever is left of the
 * chain on release.
 */
#include "candy/ConnectionSystem.h"

#include "candy/Dot.h"
#include "candy/DotTouchIO.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/input/PointerInput.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(ConnectionSystem, Component) {
    type.Field("startPitch", &ConnectionSystem::startPitch);
}

DotType CandyChain::KindOf(const Dot& dot) {
    return dot.dotType();
}

bool CandyChain::CanStart(const Dot& dot) {
    const DotType kind = dot.dotType();
    return kind != DotType::EMPTY && kind != DotType::BREAKABLE && kind != DotType::PIGGY &&
           kind != DotType::STONE;
}

void ConnectionSystem::Start() {
    DotTouchIO::DotSelected.SubscribeIfAbsent(this, &ConnectionSystem::HandleNewDot);
    DotTouchIO::DotUnselected.SubscribeIfAbsent(this, &ConnectionSystem::HandleOldDot);
}

void ConnectionSystem::OnDestroy() {
    DotTouchIO::DotSelected.Unsubscribe(this, &ConnectionSystem::HandleNewDot);
    DotTouchIO::DotUnselected.Unsubscribe(this, &ConnectionSystem::HandleOldDot);
}

void ConnectionSystem::Update() {
    if (!PointerInput::PrimaryReleasedThisFrame()) return;
    // ResetScale stops the endless wobble that PopScale began, so it has to reach each candy
    // before the list forgets it.
    for (const Ref<Dot>& dot : activeConnections) {
        if (dot) dot->ResetScale();
    }
    activeConnections.clear();
}

void ConnectionSystem::HandleNewDot(Dot* dot) {
    const ChainChange<Dot> change = Offer(dot, canClose);
    switch (change.step) {
        case ChainStep::Refused:
        case ChainStep::Replaced:
            return;
        case ChainStep::TookOff:
            // A closed chain holds its first candy twice: it keeps its size while still held.
            if (change.removed && !Contains(change.removed)) change.removed->ResetScale();
            if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->PlayHapticLight();
            return;
        case ChainStep::Started:
            // Each new chain draws its own base pitch: a random value of 0.4 gives 0.4 * 5 / 10 +
            // 0.9 = 1.1.
            startPitch = Random::value() * 5 / 10 + 0.9f;
            break;
        case ChainStep::Joined:
        case ChainStep::Closed:
            break;
    }
    dot->PopScale();
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        // The note climbs with the chain: base pitch 1.1 with three entries plays at 1.1 + 3 / 15
        // = 1.3.
        audio->Play(AudioType::SELECT, 0.2f, false,
                    startPitch + static_cast<float>(activeConnections.size()) / 15.0f);
    }
}

void ConnectionSystem::HandleOldDot(Dot* dot) {
    Leave(dot);
}

}  // namespace Dazzlet
