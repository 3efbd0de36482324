/*
 * Loads an authored scene and taps the middle of the screen to check how a button's click event
 * mixes calls stored in the scene, which are looked up by method name, with handlers added from
 * code. The authored calls reach a counter component whose total is static, so tests read it
 * without finding the object. The fixture resets that total, sets the asset roots, loads the scene
 * and steps the world once, in that order, before a test body runs.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
class ClickCounter : public Component {
public:
    // Shared by all instances, so it outlives each test's world; the fixture zeroes it to keep one
    // test's clicks out of the next.
    static inline int hits = 0;
    void Hit() { ++hits; }
};

struct ButtonHandlersTest : ::testing::Test {
    ButtonHandlersTest() {
        ClickCounter::hits = 0;
        AssetDatabase::Of(ui.tw.world())
            .SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "tests/platform/ui/fixtures",
                      std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        scene = SceneFile::Load(ui.tw.world(), "Buttons");
        ui.tw.Step();
    }
    // Gives null both when the scene failed to load and when the path finds nothing, so each test
    // asserts on the result before using it.
    Button* Play() const {
        GameObject* g = scene ? scene->FindByPath("Canvas/Play") : nullptr;
        return g ? g->GetComponent<Button>() : nullptr;
    }
    UiTestWorld ui;
    Scene* scene = nullptr;
    const vec2 kMiddle{270, 480};
};
}  // namespace

// Registers Hit under its string name, which is how an authored call finds it.
MAKEOVER_COMPONENT(ClickCounter, Component) {
    type.Method("Hit", &ClickCounter::Hit);
}

TEST_F(ButtonHandlersTest, AuthoredCallsRunByNameAndBadOnesAreLoggedAndSkipped) {
    Button* play = Play();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->onClick.authoredCount(), 4u);
    ui.Tap(kMiddle);
    // Of the four authored calls two reach Hit; the other two end in the log messages checked
    // below.
    EXPECT_EQ(ClickCounter::hits, 2);
    EXPECT_TRUE(
        Log::Contains("Failed to call 'Hit' from 'Canvas/Play': methods called by name take no argument"));
    EXPECT_TRUE(Log::Contains(
        "Failed to call 'Missing' from 'Canvas/Play': 'Counter' has no component with that method."));
}

TEST_F(ButtonHandlersTest, RemoveAllListenersTakesOnlyCodeAddedHandlers) {
    Button* play = Play();
    ASSERT_NE(play, nullptr);
    int first = 0, second = 0;
    play->onClick.AddListener([&] { ++first; });
    ui.Tap(kMiddle);
    EXPECT_EQ(ClickCounter::hits, 2);
    EXPECT_EQ(first, 1);

    // Installing a handler the way code does it: the earlier one goes, the authored ones stay.
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([&] { ++second; });
    ui.Tap(kMiddle);
    EXPECT_EQ(ClickCounter::hits, 4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A copy keeps the authored calls (pointing at the same counter) but none of the code's.
    GameObject* copy = Instantiate(play->gameObject(), play->transform()->parent());
    // The copy has the same parent and placement, so the original is switched off to leave just
    // the copy under the tap. Its two authored hits raise the total from 4 to 6.
    play->gameObject()->SetActive(false);
    ui.tw.Step();
    ui.Tap(kMiddle);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
    EXPECT_EQ(ClickCounter::hits, 6);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonHandlersTest, HandlerMayRemoveHandlersAndDestroyItsButtonWhileClicked) {
    Button* play = Play();
    ASSERT_NE(play, nullptr);
    int later = 0;
    play->onClick.AddListener([&] {
        play->onClick.RemoveAllListeners();
        Destroy(play->gameObject());
    });
    play->onClick.AddListener([&] { ++later; });
    ui.Tap(kMiddle);
    EXPECT_EQ(later, 1);  // the click's own snapshot still runs
    ui.tw.Step();
    EXPECT_EQ(scene->FindByPath("Canvas/Play"), nullptr);
    // With the button gone the same tap hits nothing, so the total stays at the 2 from the first
    // tap.
    ui.Tap(kMiddle);
    EXPECT_EQ(ClickCounter::hits, 2);
}
