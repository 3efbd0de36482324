#pragma once
// An object in a scene: a name, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    // A new active object under `parent` (or at the root of the active scene).
    static GameObject* New(std::string name, Transform* parent = nullptr);
    // The same with a transform of a subclass (the UI's rectangles).
    static GameObject* New(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    // An active object by path from the roots of the loaded scenes, e.g. "Canvas/Menu/Play".
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    // The path from the root of its scene, "Root/Child/Leaf".
    std::string Path() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);
    // Adds a component made elsewhere (a registered factory); lifecycle as for AddComponent<T>.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children()) {
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->m_transform->parent() ? g->m_transform->parent()->gameObject() : nullptr) {
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls the method of that name on every component that registered one; nobody need answer.
    void SendMessage(const std::string& method);

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_name;
    Scene* m_scene = nullptr;
    Transform* m_transform = nullptr;  // also m_components[0]
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
