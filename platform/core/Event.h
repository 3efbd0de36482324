#pragma once
// Multicast callbacks. Subscriptions by (instance, member function) can be tested and removed;
// lambdas get a token. Raising walks a snapshot, so handlers may subscribe and unsubscribe while it
// runs (the change applies from the next raise); handlers of destroyed objects are skipped.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    template <class C>
    void Subscribe(C* instance, void (C::*method)(Args...)) {
        std::erase_if(m_handlers, Dead);
        m_handlers.push_back(Make(instance, method));
    }
    // Subscribes unless that (instance, method) pair already is; true when it was added.
    template <class C>
    bool SubscribeIfAbsent(C* instance, void (C::*method)(Args...)) {
        if (Contains(instance, method)) return false;
        Subscribe(instance, method);
        return true;
    }
    // A handler of a destroyed object never matches: a new object may live at its address.
    template <class C>
    bool Contains(C* instance, void (C::*method)(Args...)) const {
        Key key = KeyOf(method);
        for (const auto& h : m_handlers) {
            if (Matches(h, instance, key)) return true;
        }
        return false;
    }
    // Removes the last matching subscription. Handlers of destroyed objects go too, so an object
    // that unsubscribes while it is torn down leaves nothing behind.
    template <class C>
    void Unsubscribe(C* instance, void (C::*method)(Args...)) {
        std::erase_if(m_handlers, Dead);
        Key key = KeyOf(method);
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (Matches(*it, instance, key)) {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    Token Subscribe(std::function<void(Args...)> fn) {
        std::erase_if(m_handlers, Dead);
        Handler h;
        h.token = ++m_nextToken;
        h.fn = std::move(fn);
        m_handlers.push_back(std::move(h));
        return m_nextToken;
    }
    void Unsubscribe(Token token) {
        std::erase_if(m_handlers, [&](const Handler& h) { return h.token == token; });
    }
    void Clear() { m_handlers.clear(); }

    // Handlers of destroyed objects are not counted.
    bool HasSubscribers() const { return Count() > 0; }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return !Dead(h); }));
    }

    void Invoke(Args... args) const {
        if (m_handlers.empty()) return;
        const std::vector<Handler> snapshot = m_handlers;
        for (const auto& h : snapshot) {
            if (Dead(h)) continue;
            h.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using Key = std::vector<unsigned char>;
    struct Handler {
        const void* instance = nullptr;
        Key key;
        Token token = 0;
        std::shared_ptr<ObjectControl> life;  // set when the instance is an Object
        std::function<void(Args...)> fn;
    };

    static bool Dead(const Handler& h) { return h.life && !h.life->object; }
    static bool Matches(const Handler& h, const void* instance, const Key& key) {
        return h.instance == instance && h.key == key && !Dead(h);
    }

    template <class M>
    static Key KeyOf(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class C>
    Handler Make(C* instance, void (C::*method)(Args...)) {
        Handler h;
        h.instance = instance;
        h.key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, C>) h.life = instance->Control();
        h.fn = [instance, method](Args... args) { (instance->*method)(args...); };
        return h;
    }

    std::vector<Handler> m_handlers;
    Token m_nextToken = 0;
};
