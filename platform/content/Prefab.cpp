/*
 * Loads a template's JSON into an object tree that is kept asleep, and hands its root to the
 * Instantiate that copies objects. The asset database calls the loader registered at the bottom,
 * which builds the tree under an inactive holder in a separate scene and wraps the root in a
 * Prefab. Content errors end as a message in `error`, with the partly built tree destroyed, so a
 * Prefab is returned only for a complete tree.
 */
#include "platform/content/Prefab.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ObjectTreeBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

Prefab::~Prefab() {
    // Forgotten by the database while its world still runs (Clear): the tree goes at the end of the frame.
    if (GameObject* r = m_root.Get(); r && World::CurrentOrNull() == m_world) Destroy(r);
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& id) {
    return AssetDatabase::Of(World::Current()).Load<Prefab>(id);
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    return Instantiate(prefab ? prefab->root() : nullptr, parent);
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const vec3& position, const quat& rotation,
                        Transform* parent) {
    return Instantiate(prefab ? prefab->root() : nullptr, position, rotation, parent);
}

struct PrefabLoader {
    // The inactive object every template root hangs under. Being inactive it keeps the trees asleep,
    // while each root keeps its own active flag for the copies.
    static GameObject* Holder(World& world) {
        Scene* scene = world.FindScene(Prefab::kSceneName);
        // Remembered before CreateScene and SetActiveScene, so that both ways out can restore the
        // caller's active scene and later objects don't land among the templates.
        Scene* previous = world.activeScene();
        if (!scene) scene = &world.CreateScene(Prefab::kSceneName);
        if (GameObject* holder = scene->FindByPath("Templates")) {
            world.SetActiveScene(previous);
            return holder;
        }
        world.SetActiveScene(scene);
        GameObject* holder = nullptr;
        {
            World::AwakeScope asleep(world);
            holder = GameObject::New("Templates");
            holder->SetActive(false);
        }
        world.SetActiveScene(previous);
        return holder;
    }

    static std::shared_ptr<Asset> Load(const std::string& id, AssetDatabase& db, std::string& error) {
        Json doc;
        if (!ContentJson::Read(db, id, ".json", doc, error)) return nullptr;
        World& world = db.world();
        GameObject* holder = Holder(world);
        // Still open at DestroyAll below, so a failed tree is gone before anything in it could
        // wake.
        World::AwakeScope asleep(world);
        ObjectTreeBuilder builder(db);
        try {
            GameObject* root = builder.Build(doc, holder->transform());
            // References wait until Build has returned, because one may name an object that comes
            // later in the file; `doc` has to stay alive until then.
            builder.ResolveReferences();
            auto prefab = std::make_shared<Prefab>();
            prefab->m_root = root;
            prefab->m_world = &world;
            return prefab;
        } catch (const ContentError& e) {
            error = e.Describe();
        } catch (const std::exception& e) {
            error = e.what();
        }
        builder.DestroyAll(world);
        return nullptr;
    }
};

[[maybe_unused]] static const bool g_prefabLoader =
    AssetDatabase::RegisterLoader(typeid(Prefab), &PrefabLoader::Load, "template", ".json");
