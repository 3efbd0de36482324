/*
 * Passes a component's name and transform queries to its game object, and its enabling, timers and
 * routines to the current World. Methods called by name are found through the registered type of
 * the object's runtime class. Timed calls sit in one World list shared by all components:
 * scheduling appends an entry, cancelling flags it, and the queries look for unflagged entries of
 * this owner.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

Transform* Component::transform() const {
    return m_gameObject->transform();
}

const std::string& Component::name() const {
    return m_gameObject->name();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !IsDestroyed();
}

// The new flag is kept even when the object is inactive or Awake has not run; the World is then
// not told.
void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    if (IsDestroyed() || !m_gameObject->activeInHierarchy() || !m_awoken) return;
    if (value) {
        World::Current().Enable(this);
    } else {
        World::Current().Disable(this);
    }
}

const TypeInfo* Component::GetTypeInfo() const {
    return TypeRegistry::Find(std::type_index(typeid(*this)));
}

bool Component::CallMethod(const std::string& method) {
    const TypeInfo* type = GetTypeInfo();
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) return false;
    m->call(*this);
    return true;
}

void Component::Invoke(const std::string& method, float delay) {
    InvokeRepeating(method, delay, -1);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    const TypeInfo* type = GetTypeInfo();
    if (!type || !type->FindMethod(method)) {
        Log::ErrorF("Failed to invoke '{}' on '{}': the component has no method of that name.", method,
                    type ? type->name : typeid(*this).name());
        return;
    }
    // The due time is absolute: a delay of 2 at time 10 is stored as 12. An unregistered name has
    // already returned above, so it adds no entry.
    World::Current().m_invokes.push_back(
        {Ref<Component>(this), method, Time::time + delay, repeatRate, Time::frameCount});
}

void Component::CancelInvoke() {
    for (auto& e : World::Current().m_invokes) {
        // Flagged, not erased, so a cancel from inside an invoked method leaves the list's layout
        // alone; IsInvoking must therefore skip flagged entries.
        if (e.owner.Unchecked() == this) e.cancelled = true;
    }
}

void Component::CancelInvoke(const std::string& method) {
    for (auto& e : World::Current().m_invokes) {
        if (e.owner.Unchecked() == this && e.method == method) e.cancelled = true;
    }
}

bool Component::IsInvoking() const {
    for (const auto& e : World::Current().m_invokes) {
        if (e.owner.Unchecked() == this && !e.cancelled) return true;
    }
    return false;
}

bool Component::IsInvoking(const std::string& method) const {
    for (const auto& e : World::Current().m_invokes) {
        if (e.owner.Unchecked() == this && !e.cancelled && e.method == method) return true;
    }
    return false;
}

Coroutine Component::StartCoroutine(Routine routine) {
    return World::Current().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
    World::Current().Stop(this, routine.id);
}

void Component::StopAllCoroutines() {
    World::Current().StopAll(this);
}
