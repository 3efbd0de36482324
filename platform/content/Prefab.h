#pragma once
// A loaded template (content/templates/<name>.json, id "templates/<name>"): its object tree is kept
// out of play — under an inactive holder in a hidden scene, so it never wakes, updates or draws — and
// game code copies it with Instantiate(prefab, parent). References inside the template point into
// each copy. Loaded once per id like every asset; `std::shared_ptr<Prefab>` fields bind from the id.
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameObject;
class Transform;
class World;

class Prefab : public Asset {
public:
    // The hidden scene that keeps the templates; scene management should leave it alone.
    static constexpr const char* kSceneName = "(templates)";

    ~Prefab() override;
    // The template's root, with its authored active flag; null once its world is gone.
    GameObject* root() const { return m_root.Get(); }

    // The template "templates/<name>" from the current world's asset database; nullptr, with the
    // failure logged once, when it does not load.
    static std::shared_ptr<Prefab> Load(const std::string& id);

private:
    friend struct PrefabLoader;
    Ref<GameObject> m_root;
    World* m_world = nullptr;
};

// A copy of the template in the active scene (or under `parent`), every component awake and enabled
// when this returns. A null template logs and gives nullptr.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const vec3& position, const quat& rotation,
                        Transform* parent = nullptr);
