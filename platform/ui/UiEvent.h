#pragma once
// A button's handlers, in two lists. Authored calls come from content ({target object, component type
// (optional), method name, argument (optional)}, a by-name call) and code never removes them; code adds its
// own handlers with AddListener and takes them all away with RemoveAllListeners. Invoke runs the authored
// calls first, then the code-added ones, each list in the order it was made.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct UiCall {
    Ref<GameObject> target;
    std::string component;  // registered type name; empty: the first component with the method
    std::string method;
    // Passed to the method when given. Methods called by name take no argument yet, so a call that
    // gives one is refused with an error rather than made without it.
    std::string argument;
};

class UiEvent {
public:
    using Token = uint64_t;

    explicit UiEvent(const std::vector<UiCall>* authored = nullptr) : m_authored(authored) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    Token AddListener(std::function<void()> handler);
    void RemoveListener(Token token);
    void RemoveAllListeners();
    // Code-added handlers only.
    size_t listenerCount() const { return m_listeners.size(); }
    size_t authoredCount() const { return m_authored ? m_authored->size() : 0; }

    // `source` names the caller in error lines (a call whose target or method is missing is logged
    // and skipped; the rest still run).
    void Invoke(const GameObject* source) const;

    // One authored call; false (with a logged error) when it could not be made.
    static bool Call(const UiCall& call, const GameObject* source);

private:
    struct Listener {
        Token token;
        std::function<void()> fn;
    };
    const std::vector<UiCall>* m_authored;
    std::vector<Listener> m_listeners;
    Token m_next = 0;
};
