#include "candy/ConnectionSystem.h"

#include <algorithm>
#include <set>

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

void ConnectionSystem::Start() {
    DotTouchIO::DotSelected.SubscribeIfAbsent(this, &ConnectionSystem::HandleNewDot);
}

void ConnectionSystem::OnDestroy() {
    DotTouchIO::DotSelected.Unsubscribe(this, &ConnectionSystem::HandleNewDot);
}

void ConnectionSystem::Update() {
    if (!PointerInput::PrimaryReleasedThisFrame()) return;
    for (const Ref<Dot>& dot : activeConnections) {
        if (dot) dot->ResetScale();
    }
    activeConnections.clear();
}

bool ConnectionSystem::Contains(const Dot* dot) const {
    return std::any_of(activeConnections.begin(), activeConnections.end(),
                       [dot](const Ref<Dot>& d) { return d.Get() == dot; });
}

void ConnectionSystem::UpdateSquare() {
    std::set<const Dot*> seen;
    isSquare = false;
    for (const Ref<Dot>& d : activeConnections) {
        if (!seen.insert(d.Get()).second) isSquare = true;
    }
}

void ConnectionSystem::HandleNewDot(Dot* dot) {
    if (!dot) return;
    if (activeConnections.empty()) {
        const DotType kind = dot->dotType();
        if (kind == DotType::BREAKABLE || kind == DotType::PIGGY || kind == DotType::STONE) return;
        currentType = kind;
        startPitch = Random::value() * 5 / 10 + 0.9f;
    } else {
        const size_t length = activeConnections.size();
        const size_t previous = length >= 2 ? length - 2 : 0;
        if (activeConnections[previous].Get() == dot) {
            // Back onto the only candy: nothing to take off.
            if (length < 2) return;
            // The last entry goes, never an earlier one: a closed chain holds its first piece twice.
            Dot* last = activeConnections.back().Get();
            activeConnections.pop_back();
            if (last && !Contains(last)) last->ResetScale();
            if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->PlayHapticLight();
            UpdateSquare();
            return;
        }
        // A closed chain is finished: only a step back opens it again.
        if (isSquare) return;
        Dot* last = activeConnections.back().Get();
        if (!last || !last->IsValidNeighbor(dot, false, true)) return;
        if (Contains(dot)) {
            // Back onto the first candy round a loop of four or more closes the chain.
            if (!canClose || activeConnections.front().Get() != dot || length < kLoopLength) return;
        }
    }
    activeConnections.emplace_back(dot);
    DotConnected.Invoke(dot);
    dot->PopScale();
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->Play(AudioType::SELECT, 0.2f, false,
                    startPitch + static_cast<float>(activeConnections.size()) / 15.0f);
    }
    UpdateSquare();
}

}  // namespace Dazzlet
