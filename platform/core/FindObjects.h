#pragma once
// Components of a type anywhere in the loaded scenes of the current world.
#include <vector>

#include "platform/core/Component.h"

namespace find_detail {
// Every live component of the current world, in creation order.
const std::vector<Component*>& AllComponents();
}  // namespace find_detail

// The first active, enabled component of that type in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : find_detail::AllComponents()) {
        if (c->IsDestroyed()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : find_detail::AllComponents()) {
        if (c->IsDestroyed()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}
