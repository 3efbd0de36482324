#pragma once
// Base of everything a Ref can point at (game objects and components).
#include <cstdint>
#include <memory>

class Object;

// Shared between an object and every Ref to it; `object` is cleared the moment Destroy is called.
struct ObjectControl {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return m_id; }
    // True from the Destroy call on, although the memory lives to the end of the frame.
    bool IsDestroyed() const { return m_control->object == nullptr; }
    const std::shared_ptr<ObjectControl>& Control() const { return m_control; }

protected:
    friend class World;
    void MarkDestroyed() { m_control->object = nullptr; }

private:
    std::shared_ptr<ObjectControl> m_control;
    uint64_t m_id;
};

// True when the pointer is null or its object has been destroyed.
inline bool IsNull(const Object* o) {
    return o == nullptr || o->IsDestroyed();
}
