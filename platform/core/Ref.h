#pragma once
// A handle to an object or component that reads as null once it has been destroyed.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_control = p->Control();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_ptr(other.Unchecked()), m_control(other.ControlBlock()) {}

    T* Get() const { return (m_control && m_control->object) ? m_ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    // The pointer even after Destroy (for identity only, never dereference it).
    T* Unchecked() const { return m_ptr; }
    const std::shared_ptr<ObjectControl>& ControlBlock() const { return m_control; }

    void Reset() {
        m_ptr = nullptr;
        m_control.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<ObjectControl> m_control;
};
