/*
 * Builds a scene from its JSON file, to keep it or only to learn whether it loads. Load and Check
 * share Build, which reports failure through the message: empty means success. The file's outline
 * is checked before a scene is created, so those failures leave no scene behind, while later ones
 * unload the new scene.
 */
#include "platform/content/SceneFile.h"

#include <fmt/format.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ObjectTreeBuilder.h"
#include "platform/content/Prefab.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {
// The hidden template scene must never become the one new objects land in.
void LeaveTemplateSceneInactive(World& world) {
    Scene* active = world.activeScene();
    if (!active || active->name() != Prefab::kSceneName) return;
    Scene* other = nullptr;
    // If the template scene is the only one, `other` stays null and no scene is active.
    for (const auto& s : world.scenes()) {
        if (s.get() != active) {
            other = s.get();
            break;
        }
    }
    world.SetActiveScene(other);
}
}  // namespace

Scene* SceneFile::Load(World& world, const std::string& name) {
    std::string message;
    Scene* scene = Build(world, name, true, message);
    if (!scene) Log::Error(message);
    return scene;
}

bool SceneFile::Check(World& world, const std::string& name, std::string& message) {
    // Build returns null after a successful check too, so the verdict is read from the message,
    // which must start empty.
    message.clear();
    Build(world, name, false, message);
    return message.empty();
}

Scene* SceneFile::Build(World& world, const std::string& name, bool keep, std::string& message) {
    std::string file = "scenes/" + name + ".json";
    // Returns null so that the early checks can leave Build in one statement. The catch blocks
    // ignore that value, and the message alone carries the failure to the test below.
    auto fail = [&](const std::string& why) {
        message = fmt::format("Failed to load scene '{}': {}.", file, why);
        return nullptr;
    };
    if (!AssetDatabase::IsSafeId(name)) return fail("the name is empty, absolute or leaves content/");
    AssetDatabase& db = AssetDatabase::Of(world);
    Json doc;
    std::string why;
    if (!ContentJson::Read(db, "scenes/" + name, ".json", doc, why)) return fail(why);
    if (!doc.is_object()) return fail("the file holds no JSON object");
    for (const auto& [key, value] : doc.items()) {
        if (key != "objects")
            return fail(fmt::format("unknown key '{}' (a scene file has \"objects\")", key));
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return fail("the file has no \"objects\" list");

    Scene* previous = world.activeScene();
    Scene* scene = &world.CreateScene(name);
    // Awake and OnEnable of everything built here wait for the end of this scope.
    World::AwakeScope loading(world);
    // Roots go into the new scene; the active scene is restored before anything wakes.
    world.SetActiveScene(scene);
    ObjectTreeBuilder builder(db);
    try {
        for (const Json& object : *objects) builder.Build(object, nullptr);
        builder.ResolveReferences();
    } catch (const ContentError& e) {
        fail(e.Describe());
    } catch (const std::exception& e) {
        fail(e.what());
    }
    // Without an earlier active scene, the new one takes the role.
    world.SetActiveScene(previous ? previous : scene);
    LeaveTemplateSceneInactive(world);
    // Runs inside the AwakeScope, so a failed or merely checked scene is unloaded before its
    // objects would wake.
    if (!message.empty() || !keep) {
        world.UnloadScene(scene);
        // Repeated in case unloading changed which scene is active.
        LeaveTemplateSceneInactive(world);
        return nullptr;
    }
    return scene;
}
