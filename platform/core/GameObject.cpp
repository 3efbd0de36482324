/*
 * Builds game objects, links them into a scene's hierarchy and carries active changes down it. The
 * scene owns each object, and the object owns its components, the transform being the first;
 * parent and child links are plain pointers. New and Attach finish all links before registering
 * with the World, which runs the lifecycle. SetActive stores the object's own flag, then
 * RefreshActiveInHierarchy works out the effective one for the object and its descendants.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

// Sets the transform's owner by hand, since it bypasses Attach; New registers it later, once the
// object has its place.
GameObject::GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform)
    : m_name(std::move(name)), m_scene(scene) {
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::New(std::string name, Transform* parent) {
    return New(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::New(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    World& world = World::Current();
    // A parent's scene wins over the active one, so parent and child share a scene.
    Scene* scene = parent ? parent->gameObject()->scene() : world.activeScene();
    if (!scene) scene = &world.CreateScene("Untitled");
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, std::move(transform)));
    GameObject* go = owned.get();
    scene->m_objects.push_back(std::move(owned));
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        // Under an inactive parent the new object starts inactive in the hierarchy, though its own
        // flag is true.
        go->m_activeInHierarchy = parent->gameObject()->activeInHierarchy();
    } else {
        scene->m_roots.push_back(go->m_transform);
    }
    world.Register(go->m_transform);
    return go;
}

GameObject* GameObject::Find(std::string_view path) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (const auto& scene : world->scenes()) {
        GameObject* go = scene->FindByPath(path);
        if (go && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = m_name;
    // Built from the leaf upwards: "Play", "Menu/Play", "Canvas/Menu/Play".
    for (Transform* t = m_transform->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    // Comes last because registering may wake the component, which must already have its owner and
    // be in the list.
    World::Current().Register(raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.createComponent) {
        Log::ErrorF("Failed to add component '{}' to '{}': it is not a component type.", type.name, Path());
        return nullptr;
    }
    auto owned = type.createComponent();
    Component* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value || IsDestroyed()) return;
    m_activeSelf = value;
    Transform* parent = m_transform->parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

// Stops where the effective state stays the same, since nothing below can change either: a child
// switched off itself keeps its subtree untouched when its parent is activated.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    World& world = World::Current();
    // Components may add or remove components while they are told; walk a copy.
    std::vector<Component*> comps;
    comps.reserve(m_components.size());
    for (auto& c : m_components) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyed()) continue;
        if (now) {
            world.WakeIfReady(c);
        } else {
            world.Disable(c);
            // Deactivation ends the component's routines as well; SetEnabled(false) makes no such
            // call.
            world.StopAll(c);
        }
    }
    std::vector<Transform*> children = m_transform->children();
    for (Transform* child : children) child->gameObject()->RefreshActiveInHierarchy(now);
}

void GameObject::SendMessage(const std::string& method) {
    // References are tested just before each call, so a component destroyed by an earlier handler
    // is skipped; one added meanwhile gets no call.
    std::vector<Ref<Component>> comps;
    for (auto& c : m_components) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (c) c->CallMethod(method);
    }
}
