/*
 * Turns scene load and unload requests into work done on a later frame, and answers questions
 * about which scenes are loaded. A request posts a closure to the world's FrameQueue and returns a
 * shared SceneOperation; Run later does the work and marks that operation finished, which is how
 * the caller learns the outcome. Lookups filter the world's own scene list afresh on each call, so
 * there is no second list to keep in step.
 */
#include "platform/sdk/SceneManager.h"

#include <algorithm>

#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/FrameQueue.h"

SceneManager& SceneManager::Get() {
    return Of(World::Current());
}

SceneManager& SceneManager::Of(World& world) {
    SceneManager& manager = world.Service<SceneManager>();
    manager.m_world = &world;
    // Called for its side effect: the queue hooks itself into the frame when first reached, so it
    // is in place before a request is posted.
    FrameQueue::Of(world);
    return manager;
}

World& SceneManager::world() const {
    return m_world ? *m_world : World::Current();
}

bool SceneManager::IsContentScene(const Scene* scene) {
    return scene && scene->name() != Prefab::kSceneName && scene->name() != kKeptSceneName;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : world().scenes()) {
        if (IsContentScene(s.get())) out.push_back(s.get());
    }
    return out;
}

Scene* SceneManager::GetSceneAt(int index) const {
    auto scenes = loadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)]
                                                                 : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (Scene* s : loadedScenes()) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

Scene* SceneManager::activeScene() const {
    Scene* active = world().activeScene();
    return IsContentScene(active) ? active : nullptr;
}

bool SceneManager::SetActiveScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::ErrorF("Failed to make scene '{}' active: no loaded scene has that name.", name);
        return false;
    }
    world().SetActiveScene(scene);
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

bool SceneManager::IsLoadableName(const std::string& name) {
    return name != Prefab::kSceneName && name != kKeptSceneName;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, name);
    // The closure shares ownership of the operation, so the work completes even if the caller
    // drops its pointer; `this` is held raw and must outlive the queued work.
    FrameQueue::Of(world()).Post([this, op, mode] { Run(*op, mode); });
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, name);
    FrameQueue::Of(world()).Post([this, op] { Run(*op, LoadSceneMode::Additive); });
    return op;
}

void SceneManager::Run(SceneOperation& op, LoadSceneMode mode) {
    World& w = world();
    if (op.kind() == SceneOperation::Kind::Unload) {
        Scene* scene = GetSceneByName(op.sceneName());
        if (!scene) {
            Log::ErrorF("Failed to unload scene '{}': no loaded scene has that name.", op.sceneName());
            op.Finish(false);
            return;
        }
        // Asked before the unload, since the world may have chosen another active scene by the
        // time it returns.
        const bool wasActive = w.activeScene() == scene;
        w.UnloadScene(scene);
        // The world falls back to any scene; prefer the first loaded one.
        if (wasActive || !IsContentScene(w.activeScene())) {
            auto remaining = loadedScenes();
            if (!remaining.empty()) w.SetActiveScene(remaining.front());
        }
        op.Finish(true);
        return;
    }
    // A scene under a reserved name would be filtered out of loadedScenes(), so no lookup here
    // could find it to unload.
    if (!IsLoadableName(op.sceneName())) {
        Log::ErrorF("Failed to load scene '{}': the name is kept for the engine's own scenes.",
                    op.sceneName());
        op.Finish(false);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // A scene that would not load must not cost the ones already there.
        std::string message;
        if (!SceneFile::Check(w, op.sceneName(), message)) {
            Log::Error(message);
            op.Finish(false);
            return;
        }
        // loadedScenes() returns a separate vector, so unloading does not disturb the walk; the
        // kept objects' scene and the template scene are not in it and stay.
        for (Scene* s : loadedScenes()) w.UnloadScene(s);
    }
    Scene* scene = SceneFile::Load(w, op.sceneName());
    // A null result leaves the active scene alone and finishes the operation as failed.
    if (scene && (mode == LoadSceneMode::Single || !IsContentScene(w.activeScene()))) w.SetActiveScene(scene);
    op.Finish(scene != nullptr);
}
