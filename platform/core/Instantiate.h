#pragma once
// Copies of objects with their children, components and field values; references into the copied
// tree point into the copy. The copy's root is named "<name>(Clone)".
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const vec3& position, const quat& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr);

namespace instantiate_detail {
Component* MatchingComponent(const GameObject* originalRoot, const Component* original, GameObject* copyRoot);
}  // namespace instantiate_detail

template <class T>
T* Instantiate(const T* original, Transform* parent) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return static_cast<T*>(instantiate_detail::MatchingComponent(original->gameObject(), original, copy));
}
