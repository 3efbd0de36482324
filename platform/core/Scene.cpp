/*
 * Gives access to a scene's live objects through its ordered roots, passing over destroyed ones
 * that are still listed.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : m_roots) {
        if (!t->IsDestroyed()) out.push_back(t->gameObject());
    }
    return out;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name, so a root without the rest of the path does not end the search. For
    // "Root" alone the rest is empty and Find returns the root itself.
    for (Transform* root : m_roots) {
        if (root->IsDestroyed() || root->gameObject()->name() != first) continue;
        if (Transform* t = root->Find(rest)) return t->gameObject();
    }
    return nullptr;
}
