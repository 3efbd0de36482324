/*
 * Runs a button's authored calls by looking up a method name on a target's components, then the
 * handlers added by code. Call handles one authored entry and reports failure by a log line and a
 * false result, which Invoke ignores so that the remaining entries still run.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeInfo.h"

UiEvent::Token UiEvent::AddListener(std::function<void()> handler) {
    // Tokens start at 1, so a caller can keep 0 to mean that it holds no listener.
    m_listeners.push_back({++m_next, std::move(handler)});
    return m_next;
}

void UiEvent::RemoveListener(Token token) {
    std::erase_if(m_listeners, [&](const Listener& l) { return l.token == token; });
}

void UiEvent::RemoveAllListeners() {
    m_listeners.clear();
}

bool UiEvent::Call(const UiCall& call, const GameObject* source) {
    std::string from = source ? source->Path() : std::string("?");
    GameObject* target = call.target.Get();
    if (!target) {
        Log::ErrorF("Failed to call '{}' from '{}': the target object is missing.", call.method, from);
        return false;
    }
    if (!call.argument.empty()) {
        Log::ErrorF(
            "Failed to call '{}' from '{}': methods called by name take no argument, and this call gives "
            "'{}'.",
            call.method, from, call.argument);
        return false;
    }
    const TypeInfo* wanted = call.component.empty() ? nullptr : TypeRegistry::Find(call.component);
    if (!call.component.empty() && !wanted) {
        Log::ErrorF("Failed to call '{}' from '{}': '{}' is not a registered component type.", call.method,
                    from, call.component);
        return false;
    }
    for (const auto& c : target->components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* type = c->GetTypeInfo();
        // IsA also admits types derived from the named one. With no type named, each live
        // component is tried until one accepts the method.
        if (!type || (wanted && !type->IsA(*wanted))) continue;
        if (c->CallMethod(call.method)) return true;
    }
    Log::ErrorF("Failed to call '{}' from '{}': '{}' has no {} with that method.", call.method, from,
                target->Path(),
                call.component.empty() ? std::string("component") : "'" + call.component + "'");
    return false;
}

void UiEvent::Invoke(const GameObject* source) const {
    // Handlers may add or remove handlers (and destroy the button): walk copies.
    if (m_authored) {
        const std::vector<UiCall> authored = *m_authored;
        for (const UiCall& call : authored) Call(call, source);
    }
    // Copied after the authored calls, so a listener added by one of them runs in this round. One
    // added by another listener waits for the next Invoke, and one removed by another listener
    // still runs this time.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) l.fn();
}

MAKEOVER_RECORD(UiCall) {
    type.Field("target", &UiCall::target);
    type.Field("component", &UiCall::component);
    type.Field("method", &UiCall::method);
    type.Field("argument", &UiCall::argument);
}
