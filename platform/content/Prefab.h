#pragma once
// A loaded template (content/templates/<name>.json, id "templates/<name>"): its object tree is kept
// out of play — under an inactive holder in a hidden scene, so it never wakes, updates or draws — and
// game code copies it with Instantiate(prefab->root(), parent). References inside the template point
// into each copy. Loaded once per id like every asset; `std::shared_ptr<Prefab>` fields bind from the id.
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"

class GameObject;
class World;

class Prefab : public Asset {
public:
    // The hidden scene that keeps the templates; scene management should leave it alone.
    static constexpr const char* kSceneName = "(templates)";

    ~Prefab() override;
    // The template's root, with its authored active flag; null once its world is gone.
    GameObject* root() const { return m_root.Get(); }

private:
    friend struct PrefabLoader;
    Ref<GameObject> m_root;
    World* m_world = nullptr;
};
