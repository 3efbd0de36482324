#pragma once
// Content scenes loaded on top of one permanent scene: replace the current one, load another
// beside it, or unload it, each as a routine over a few frames reporting its start and end.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

struct SceneData {
    std::string SceneName;        // the scene's name as the scene manager knows it
    std::string SceneIdentifier;  // a label for editors only
};

class SceneLoader : public Component {
public:
    static inline Ref<SceneLoader> instance;

    std::string SceneEnumName;
    std::vector<SceneData> AllScenes;
    std::string CommonSceneName = "CommonScene";

    Event<std::string, std::string> OnSceneLoadStart;  // (scene to unload, scene to load)
    Event<std::string, std::string> OnSceneReplaced;   // (unloaded, loaded)
    Event<std::string> OnSceneUnloadOnly;
    Event<std::string> OnSceneLoadOnly;

    void Awake() override;

    std::optional<std::string> GetSceneName(int Index) const;
    void LoadScene(int _sceneIndexFromEnum, bool force = false);
    void LoadScene(const std::string& _sceneName, bool force = false);
    void LoadSceneOnly(int _sceneIndexFromEnum);
    void UnloadSceneOnly();

    // Editor buttons; nothing to do in the running game.
    void Space() {}
    void SetSceneNameEnums() {}

    // The last loaded scene that is not the permanent one; empty when there is none.
    std::string CurrentContentScene() const;

private:
    Routine ReplaceSceneCoroutine(std::string _sceneToUnload, std::string _sceneToLoad,
                                  bool _forceLoad = false);
    Routine LoadSceneCoroutine(std::string _sceneToLoad);
    Routine UnloadSceneCoroutine(std::string _sceneToUnload);
    Routine LoadAndActivate(std::string _sceneToLoad);
    Routine Unload(std::string _sceneToUnload);
};
