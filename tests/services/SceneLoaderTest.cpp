/*
 * A scene loader swaps, adds and removes content scenes while CommonScene stays loaded, and the
 * tests check the events it raises, the scenes left loaded and the least time each operation
 * takes. The fixture turns every loader event into a line of text such as "start SceneA>SceneB",
 * so a whole sequence can be compared at once. An empty name on either side means that there was
 * no scene for that role. Requests only begin the work; it is finished by stepping the world,
 * which TimeUntil does while it watches for an event.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/sdk/SceneManager.h"
#include "services/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

struct LoaderFixture {
    TestWorld w;
    SceneLoader* loader = nullptr;
    std::vector<std::string> events;

    // The preloaded scenes must be in place before the loader is created, since they are the
    // starting state it works from. The event handlers capture this, so the fixture has to stay at
    // one address while the loader can still raise events.
    explicit LoaderFixture(const std::vector<std::string>& preload) {
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "tests/services/fixtures",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        SceneManager::Get().UnloadSceneAsync(w.scene().name());  // only the loader's scenes count
        for (const auto& name : preload) SceneManager::Get().LoadSceneAsync(name);
        // Loading and unloading are asynchronous and need frames to finish before the loader
        // starts.
        w.Frames(2);
        SceneLoader::instance.Reset();
        GameObject* go = GameObject::New("SceneLoader");
        // The loader must not belong to a content scene, or unloading that scene would destroy it
        // halfway through its own work.
        World::Current().DontDestroyOnLoad(go);
        loader = go->AddComponent<SceneLoader>();
        // The order matters: index 0 means SceneA and index 1 means SceneB wherever a test loads
        // by number.
        loader->AllScenes = {{"SceneA", "a"}, {"SceneB", "b"}};
        loader->OnSceneLoadStart.Subscribe([this](const std::string& unload, const std::string& load) {
            events.push_back("start " + unload + ">" + load);
        });
        loader->OnSceneReplaced.Subscribe([this](const std::string& unload, const std::string& load) {
            events.push_back("replaced " + unload + ">" + load);
        });
        loader->OnSceneLoadOnly.Subscribe(
            [this](const std::string& load) { events.push_back("loaded " + load); });
        loader->OnSceneUnloadOnly.Subscribe(
            [this](const std::string& unload) { events.push_back("unloaded " + unload); });
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::Get().loadedScenes()) names.push_back(s->name());
        return names;
    }
    // Steps until `event` shows up, returning the game time it took (or -1).
    double TimeUntil(const std::string& event, double limit = 3) {
        // The limit is in game time, not frames. At least one step is taken before looking, and an
        // event recorded before the call also counts as found.
        const double start = Time::time;
        while (Time::time - start < limit) {
            w.Step();
            if (std::find(events.begin(), events.end(), event) != events.end()) return Time::time - start;
        }
        return -1;
    }
};
using Names = std::vector<std::string>;
}  // namespace

TEST(SceneLoaderTest, ReplaceUnloadsTheCurrentContentSceneAndActivatesTheNewOne) {
    LoaderFixture f({"CommonScene", "SceneA"});
    f.loader->LoadScene(1);
    const double took = f.TimeUntil("replaced SceneA>SceneB");
    // A full replacement takes at least 0.4 s, against 0.25 s when only one side is loaded or
    // unloaded. The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(took, 0.4 - 1e-6);
    EXPECT_EQ(f.events.front(), "start SceneA>SceneB");
    EXPECT_EQ(f.Loaded(), (Names{"CommonScene", "SceneB"}));
    EXPECT_EQ(SceneManager::Get().activeScene()->name(), "SceneB");
    EXPECT_NE(GameObject::Find("SceneBRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("SceneARoot"), nullptr);
}

TEST(SceneLoaderTest, NothingToUnloadFailsUnlessForced) {
    {
        LoaderFixture f({"CommonScene"});
        f.loader->LoadScene(std::string("SceneA"));
        f.w.Step(1);
        // The start event is raised before the check for a scene to unload, so a failed request
        // leaves a start with no matching end.
        EXPECT_EQ(f.events, (Names{"start >SceneA"}));
        EXPECT_TRUE(Log::Contains("SceneLoader: SceneToUnload is not valid"));
        EXPECT_EQ(f.Loaded(), (Names{"CommonScene"}));
    }
    {
        LoaderFixture f({"CommonScene"});
        f.loader->LoadScene(std::string("SceneA"), true);
        EXPECT_GE(f.TimeUntil("replaced >SceneA"), 0.25 - 1e-6);
        EXPECT_TRUE(Log::Contains("SceneLoader: SceneToUnload is not valid. Still loading the desired scene.",
                                  LogLevel::Debug));
        EXPECT_EQ(f.Loaded(), (Names{"CommonScene", "SceneA"}));
    }
}

TEST(SceneLoaderTest, LoadOnlyAndUnloadOnlyKeepThePermanentScene) {
    LoaderFixture f({"CommonScene"});
    f.loader->UnloadSceneOnly();
    f.w.Step(0.5f);
    EXPECT_TRUE(Log::Contains("SceneLoader: SceneToUnload is not valid"));
    // Both names are empty: nothing is to be loaded, and CommonScene does not count as a scene to
    // unload.
    EXPECT_EQ(f.events, (Names{"start >"}));

    f.loader->LoadSceneOnly(0);
    EXPECT_GE(f.TimeUntil("loaded SceneA"), 0.25 - 1e-6);
    EXPECT_EQ(f.Loaded(), (Names{"CommonScene", "SceneA"}));
    f.loader->UnloadSceneOnly();
    EXPECT_GE(f.TimeUntil("unloaded SceneA"), 0.25 - 1e-6);
    EXPECT_EQ(f.Loaded(), (Names{"CommonScene"}));
    EXPECT_NE(GameObject::Find("SceneLoader"), nullptr);
}

TEST(SceneLoaderTest, ANewRequestAbandonsTheRunningOneAndBadIndicesAreIgnored) {
    LoaderFixture f({"CommonScene", "SceneA"});
    // Two scenes are listed, so 5 and 2 are both out of range; 2 is the first index past the end.
    // Neither may raise even a start event.
    f.loader->LoadScene(5);
    f.loader->LoadSceneOnly(2);
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(f.loader->GetSceneName(2).has_value());
    EXPECT_EQ(f.loader->GetSceneName(1).value(), "SceneB");

    f.loader->LoadScene(1);
    f.w.Step(0.05f);  // still in its first pause
    f.loader->LoadScene(std::string("SceneB"));
    f.w.Step(1);
    // Both requests announce their start, but only the second reports an end, so the abandoned one
    // did not carry on beside it.
    EXPECT_EQ(f.events, (Names{"start SceneA>SceneB", "start SceneA>SceneB", "replaced SceneA>SceneB"}));
}
