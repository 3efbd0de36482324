#pragma once
// A loaded scene: it owns its objects; roots are kept in order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

class Scene {
public:
    // Out of line: the objects are only forward-declared here.
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // "Root/Child/Leaf" from this scene's roots (a leading '/' is allowed); inactive objects included.
    GameObject* FindByPath(std::string_view path) const;
    size_t objectCount() const { return m_objects.size(); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // every object of the scene, creation order
    std::vector<Transform*> m_roots;
};
