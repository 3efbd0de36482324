/*
 * Loads and unloads small fixture scenes through SceneManager and checks which are loaded, which
 * is active and which objects survive. A request returns a SceneOperation at once but takes effect
 * when the world steps, so the tests look at the state before and after Step. The world starts
 * with one scene, Test; an object passed to DontDestroyOnLoad moves to a scene that Loaded does
 * not list.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdk/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto fixtures = std::filesystem::path(MAKEOVER_SOURCE_DIR) / "tests/platform/sdk/fixtures";
        // Scenes are looked up under these roots, so they are set before a test makes its first
        // request.
        AssetDatabase::Of(world.world()).SetRoots(fixtures, fixtures);
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (Scene* s : scenes.loadedScenes()) names.push_back(s->name());
        return names;
    }
    using Names = std::vector<std::string>;

    TestWorld world;
    SceneManager& scenes = SceneManager::Of(world.world());
};

TEST_F(SceneManagerTest, AdditiveLoadsAndUnloadsFinishOnALaterFrameInOrder) {
    // A Ref turns false once its object is destroyed, which is how player and board show what an
    // unload took with it.
    Ref<GameObject> player = GameObject::New("Player");
    SceneManager::DontDestroyOnLoad(player);

    auto common = scenes.LoadSceneAsync("Common");
    auto a = scenes.LoadSceneAsync("A");
    auto b = scenes.LoadSceneAsync("B");
    EXPECT_FALSE(common->isDone());
    EXPECT_EQ(Loaded(), Names{"Test"});
    world.Step();
    // One Step finishes all three loads, in the order they were requested, and leaves the active
    // scene as it was.
    for (const auto& op : {common, a, b}) EXPECT_TRUE(op->succeeded()) << op->sceneName();
    EXPECT_EQ(Loaded(), (Names{"Test", "Common", "A", "B"}));
    EXPECT_EQ(scenes.activeScene()->name(), "Test");
    EXPECT_EQ(scenes.GetSceneAt(2)->name(), "A");
    Ref<GameObject> board = GameObject::Find("Board/Inside");
    ASSERT_TRUE(board);

    ASSERT_TRUE(scenes.SetActiveScene("B"));
    EXPECT_EQ(GameObject::New("Fresh")->scene()->name(), "B");

    auto unloadA = scenes.UnloadSceneAsync("A");
    auto unloadB = scenes.UnloadSceneAsync("B");
    EXPECT_FALSE(unloadA->isDone());
    EXPECT_TRUE(board);
    world.Step();
    EXPECT_TRUE(unloadA->succeeded());
    EXPECT_TRUE(unloadB->succeeded());
    EXPECT_FALSE(board);
    EXPECT_EQ(Loaded(), (Names{"Test", "Common"}));
    EXPECT_EQ(scenes.activeScene()->name(), "Test");  // the active one went: the first loaded takes over

    // The player was created in Test and would go with it, had it not been moved to the kept
    // scene.
    scenes.UnloadSceneAsync("Test");
    world.Step();
    EXPECT_EQ(Loaded(), Names{"Common"});
    ASSERT_TRUE(player);  // kept across every unload
    EXPECT_EQ(player->scene()->name(), SceneManager::kKeptSceneName);
    EXPECT_EQ(scenes.activeScene()->name(), "Common");
}

TEST_F(SceneManagerTest, FailuresFinishWithoutLosingWhatIsLoaded) {
    Ref<GameObject> player = GameObject::New("Player");
    SceneManager::DontDestroyOnLoad(player);
    scenes.LoadSceneAsync("Common");
    world.Step();

    struct Case {
        std::shared_ptr<SceneOperation> op;
        const char* error;
    };
    // The requests are made while the array is filled, so all four are pending at once and a
    // single Step finishes them. Broken asks for Single mode, yet its failure must leave Test and
    // Common loaded.
    const Case cases[] = {
        {scenes.LoadSceneAsync("Missing"),
         "Failed to load scene 'scenes/Missing.json': the file does not exist."},
        {scenes.LoadSceneAsync("Broken", LoadSceneMode::Single),
         "Failed to load scene 'scenes/Broken.json': Half"},
        {scenes.LoadSceneAsync(SceneManager::kKeptSceneName),
         "Failed to load scene 'DontDestroyOnLoad': the name is kept for the engine's own scenes."},
        {scenes.UnloadSceneAsync("Nope"), "Failed to unload scene 'Nope': no loaded scene has that name."},
    };
    world.Step();
    for (const auto& c : cases) {
        EXPECT_TRUE(c.op->isDone()) << c.op->sceneName();
        EXPECT_FALSE(c.op->succeeded()) << c.op->sceneName();
        EXPECT_TRUE(Log::Contains(c.error)) << c.error;
    }
    EXPECT_EQ(Loaded(), (Names{"Test", "Common"}));
    EXPECT_FALSE(scenes.SetActiveScene("Nope"));
    EXPECT_TRUE(Log::Contains("Failed to make scene 'Nope' active: no loaded scene has that name."));

    // With a readable scene the same mode replaces both loaded scenes and makes A active.
    auto single = scenes.LoadSceneAsync("A", LoadSceneMode::Single);
    world.Step();
    EXPECT_TRUE(single->succeeded());
    EXPECT_EQ(Loaded(), Names{"A"});
    EXPECT_EQ(scenes.activeScene()->name(), "A");
    EXPECT_TRUE(player);
}
}  // namespace
