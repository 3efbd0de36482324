/*
 * Loads and unloads content scenes beside the common scene, one request at a time. Each public
 * call stops the component's running routines and starts one that fires OnSceneLoadStart, checks
 * the names, pauses briefly and then goes through Unload, LoadAndActivate or both. The matching
 * end event fires last, after the scene work is done. A replacement finishes unloading the old
 * scene before it begins to load the new one.
 */
#include "services/SceneLoader.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/sdk/SceneManager.h"

MAKEOVER_RECORD(SceneData) {
    type.Field("SceneName", &SceneData::SceneName).Field("SceneIdentifier", &SceneData::SceneIdentifier);
}

MAKEOVER_COMPONENT(SceneLoader, Component) {
    type.Field("SceneEnumName", &SceneLoader::SceneEnumName)
        .Field("AllScenes", &SceneLoader::AllScenes)
        .Field("CommonSceneName", &SceneLoader::CommonSceneName)
        .Method("Space", &SceneLoader::Space)
        .Method("SetSceneNameEnums", &SceneLoader::SetSceneNameEnums);
}

namespace {
// Needs at least one character that is not white space, so "" and "  " both fail. The unsigned
// char matters because isspace is undefined for negative values.
bool IsValid(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return !std::isspace(c); });
}

// An invalid argument ends the routine: the start event has gone out, no end event follows.
void Fail(const char* message) {
    Log::Error(message);
}
}  // namespace

void SceneLoader::Awake() {
    // The first loader to awake stays the instance; a later one does not replace it.
    if (!instance) instance = this;
}

std::optional<std::string> SceneLoader::GetSceneName(int Index) const {
    // With 3 scenes, -1 and 3 both give nullopt; the callers then return before they stop a
    // running routine or fire an event.
    if (Index < 0 || Index >= static_cast<int>(AllScenes.size())) return std::nullopt;
    return AllScenes[static_cast<size_t>(Index)].SceneName;
}

std::string SceneLoader::CurrentContentScene() const {
    std::string current;
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        // Each match overwrites the one before, so the last in the list wins.
        if (scene->name() != CommonSceneName) current = scene->name();
    }
    return current;
}

void SceneLoader::LoadScene(int _sceneIndexFromEnum, bool force) {
    auto name = GetSceneName(_sceneIndexFromEnum);
    if (!name) return;
    // A routine stopped here never reaches its end event, so listeners may see two starts and a
    // single end.
    StopAllCoroutines();
    StartCoroutine(ReplaceSceneCoroutine(CurrentContentScene(), *name, force));
}

// The name is used as given and need not be listed in AllScenes.
void SceneLoader::LoadScene(const std::string& _sceneName, bool force) {
    StopAllCoroutines();
    StartCoroutine(ReplaceSceneCoroutine(CurrentContentScene(), _sceneName, force));
}

void SceneLoader::LoadSceneOnly(int _sceneIndexFromEnum) {
    auto name = GetSceneName(_sceneIndexFromEnum);
    if (!name) return;
    StopAllCoroutines();
    StartCoroutine(LoadSceneCoroutine(*name));
}

void SceneLoader::UnloadSceneOnly() {
    StopAllCoroutines();
    StartCoroutine(UnloadSceneCoroutine(CurrentContentScene()));
}

// The strings are taken by value because the routine outlives the call that started it; references
// to the caller's strings would dangle.
Routine SceneLoader::ReplaceSceneCoroutine(std::string _sceneToUnload, std::string _sceneToLoad,
                                           bool _forceLoad) {
    OnSceneLoadStart.Invoke(_sceneToUnload, _sceneToLoad);
    if (!IsValid(_sceneToLoad)) {
        Fail("SceneLoader: SceneToLoad is not valid");
        co_return;
    }
    const bool unload = IsValid(_sceneToUnload);
    if (!unload) {
        // With no scene to unload, the request ends here unless loading is forced. A forced one
        // skips the unload step, and OnSceneReplaced still fires with the invalid name as its
        // first argument.
        if (!_forceLoad) {
            Fail("SceneLoader: SceneToUnload is not valid");
            co_return;
        }
        Log::Debug("SceneLoader: SceneToUnload is not valid. Still loading the desired scene.");
    }
    co_await WaitForSeconds{0.15f};
    if (unload) {
        Routine unloading = Unload(_sceneToUnload);
        // Waits for the whole unload, so loading cannot begin while the old scene is still going
        // away.
        co_await std::move(unloading);
        co_await WaitForSeconds{0.15f};
    }
    Routine loading = LoadAndActivate(_sceneToLoad);
    co_await std::move(loading);
    OnSceneReplaced.Invoke(_sceneToUnload, _sceneToLoad);
}

Routine SceneLoader::LoadSceneCoroutine(std::string _sceneToLoad) {
    // An empty first name tells listeners of the shared start event that nothing is being
    // unloaded.
    OnSceneLoadStart.Invoke(std::string(), _sceneToLoad);
    if (!IsValid(_sceneToLoad)) {
        Fail("SceneLoader: SceneToLoad is not valid");
        co_return;
    }
    co_await WaitForSeconds{0.15f};
    Routine loading = LoadAndActivate(_sceneToLoad);
    co_await std::move(loading);
    OnSceneLoadOnly.Invoke(_sceneToLoad);
}

Routine SceneLoader::UnloadSceneCoroutine(std::string _sceneToUnload) {
    // Here the empty second name means that no scene will follow.
    OnSceneLoadStart.Invoke(_sceneToUnload, std::string());
    if (!IsValid(_sceneToUnload)) {
        Fail("SceneLoader: SceneToUnload is not valid");
        co_return;
    }
    co_await WaitForSeconds{0.15f};
    Routine unloading = Unload(_sceneToUnload);
    co_await std::move(unloading);
    co_await WaitForSeconds{0.1f};
    OnSceneUnloadOnly.Invoke(_sceneToUnload);
}

// Additive load with activation, checked once a frame; then the new scene is made active.
Routine SceneLoader::LoadAndActivate(std::string _sceneToLoad) {
    auto load = SceneManager::Get().LoadSceneAsync(_sceneToLoad, LoadSceneMode::Additive);
    WaitUntil loaded{[load] { return load->isDone(); }};
    co_await std::move(loaded);
    // Comes after the wait because a scene has to be loaded before it can be made active.
    SceneManager::Get().SetActiveScene(_sceneToLoad);
    // Holds the caller back too, so its end event fires at least 0.1 seconds after activation.
    co_await WaitForSeconds{0.1f};
}

Routine SceneLoader::Unload(std::string _sceneToUnload) {
    auto op = SceneManager::Get().UnloadSceneAsync(_sceneToUnload);
    WaitUntil unloaded{[op] { return op->isDone(); }};
    co_await std::move(unloaded);
}
