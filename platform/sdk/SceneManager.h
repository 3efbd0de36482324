#pragma once
// Named scenes from content/scenes/<name>.json. Loads and unloads are requested now and done at the
// start of a later frame (never while components are being walked); requests run in order.
//   Additive  adds the scene after the loaded ones; the active scene stays (the first loaded scene
//             becomes active when there is none).
//   Single    unloads every loaded scene, then loads this one and makes it active; a scene that
//             fails to load leaves the loaded ones as they were.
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

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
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

    // The scene of kept objects; like the hidden template scene it is never one of the loaded scenes.
    static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

private:
    static bool IsContentScene(const Scene* scene);
    static bool IsLoadableName(const std::string& name);
    World& world() const;
    void Run(SceneOperation& op, LoadSceneMode mode);

    World* m_world = nullptr;
};
