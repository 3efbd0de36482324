#pragma once
// Named scenes from content/scenes/<name>.json. Loads and unloads are requested now and done at the
// start of a later frame (never while components are being walked); requests run in order.
//   Additive  adds the scene after the loaded ones; the active scene stays.
//   Single    unloads every loaded scene, then loads this one and makes it active.
// Objects moved to World::DontDestroyOnLoad survive both. The loaded list leaves out the scene of
// kept objects and the hidden template scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SceneOperation.h"

class GameObject;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static SceneManager& Get();
    static SceneManager& Of(World& world);

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the first loaded scene of that name.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    // Loaded scenes in load order.
    std::vector<Scene*> loadedScenes() const;
    int sceneCount() const { return static_cast<int>(loadedScenes().size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(const std::string& name) const;

    Scene* activeScene() const;
    // False (and an error line) when no loaded scene has that name.
    bool SetActiveScene(const std::string& name);

    static void DontDestroyOnLoad(GameObject* object);

private:
    World& world() const;
    void Run(SceneOperation& op, LoadSceneMode mode);
    bool IsContentScene(const Scene* scene) const;

    World* m_world = nullptr;
};
