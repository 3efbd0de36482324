/*
 * Pins down the order in which components receive their lifecycle calls. Recorder appends every
 * callback to one shared list, Mark puts the test's own steps between them, and the parameterized
 * test compares the whole list with the expected one, so a missing, extra or misplaced call fails.
 * Link covers chains, where a callback creates or destroys the next object, and shows that
 * destroys finish within a frame while starts are bounded per frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "tests/support/TestWorld.h"

namespace {
// Shared by all recorders and tests in this file, so a test must clear it before it creates
// objects.
std::vector<std::string> g_events;

class Recorder : public Component {
public:
    std::function<void()> onUpdate;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            // Taken out of the member before the call, so the action runs in one Update only, and
            // the local keeps the callable alive while it runs.
            auto fn = std::exchange(onUpdate, nullptr);
            fn();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Entries read "A:Awake": the object's name, a colon, then the step, so recorders on different
    // objects can be told apart in one list.
    void Note(const char* step) { g_events.push_back(name() + ":" + step); }
};

struct LifecycleCase {
    const char* label;
    std::function<void(TestWorld&)> run;
    std::vector<std::string> expected;
};

// The leading bar keeps the test's own entries distinct from the "name:step" ones of the
// recorders.
void Mark(const char* text) {
    g_events.push_back(std::string("| ") + text);
}
}  // namespace

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, RunsStepsInOrder) {
    TestWorld w;
    g_events.clear();
    GetParam().run(w);
    EXPECT_EQ(g_events, GetParam().expected);
}

// Each case holds a label that becomes the test's name, a script that drives the world, and the
// full list it must produce. GoogleTest accepts only letters, digits and underscores in such
// names, so labels have no spaces, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleTest,
    ::testing::Values(LifecycleCase{"CreatedAtSceneStart",
                                    [](TestWorld& w) {
                                        {
                                            // While this scope is open, adding a component does
                                            // not wake it: "loaded" is noted before A:Awake. Both
                                            // objects then wake in creation order, each with Awake
                                            // directly followed by OnEnable, before either one
                                            // starts.
                                            World::AwakeScope loading(w.world());
                                            GameObject::New("A")->AddComponent<Recorder>();
                                            GameObject::New("B")->AddComponent<Recorder>();
                                            Mark("loaded");
                                        }
                                        w.Frames(2);
                                    },
                                    {"| loaded", "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start",
                                     "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
                                     "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}},
                      LifecycleCase{"CreatedLaterDuringUpdate",
                                    [](TestWorld& w) {
                                        auto* a = GameObject::New("A")->AddComponent<Recorder>();
                                        a->onUpdate = [] {
                                            // C wakes inside AddComponent, ahead of the mark, but
                                            // gets no Start, Update or LateUpdate in the frame
                                            // that created it; its Start opens the second frame,
                                            // before A's Update.
                                            GameObject::New("C")->AddComponent<Recorder>();
                                            Mark("created C");
                                        };
                                        w.Frames(2);
                                    },
                                    {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "C:Awake", "C:OnEnable",
                                     "| created C", "A:LateUpdate", "C:Start", "A:Update", "C:Update",
                                     "A:LateUpdate", "C:LateUpdate"}},
                      LifecycleCase{"CreatedInactiveThenActivated",
                                    [](TestWorld& w) {
                                        GameObject* go = GameObject::New("D");
                                        go->SetActive(false);
                                        // Added to an inactive object, so not even Awake runs; the
                                        // frame that follows leaves no entry.
                                        go->AddComponent<Recorder>();
                                        w.Frames(1);
                                        Mark("activate");
                                        go->SetActive(true);
                                        w.Frames(1);
                                        Mark("deactivate");
                                        go->SetActive(false);
                                        // Switching off and on takes effect at once and repeats
                                        // only OnDisable and OnEnable; Awake and Start are not run
                                        // a second time.
                                        go->SetActive(true);
                                        Mark("destroy");
                                        // Nothing is told yet: OnDisable and OnDestroy come after
                                        // the "end of frame" mark, and the doomed object gets no
                                        // Update in that last frame.
                                        Destroy(go);
                                        Mark("end of frame");
                                        w.Frames(1);
                                    },
                                    {"| activate", "D:Awake", "D:OnEnable", "D:Start", "D:Update",
                                     "D:LateUpdate", "| deactivate", "D:OnDisable", "D:OnEnable", "| destroy",
                                     "| end of frame", "D:OnDisable", "D:OnDestroy"}},
                      LifecycleCase{"DisabledComponentStartsWhenEnabled",
                                    [](TestWorld& w) {
                                        auto* e = GameObject::New("E")->AddComponent<Recorder>();
                                        // AddComponent has already run Awake and OnEnable, so this
                                        // notes an OnDisable and holds Start back until the
                                        // component is enabled again.
                                        e->SetEnabled(false);
                                        w.Frames(1);
                                        Mark("enable");
                                        e->SetEnabled(true);
                                        w.Frames(1);
                                    },
                                    {"E:Awake", "E:OnEnable", "E:OnDisable", "| enable", "E:OnEnable",
                                     "E:Start", "E:Update", "E:LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LifecycleTest, ChildOfInactiveParentWakesWithIt) {
    TestWorld w;
    g_events.clear();
    GameObject* parent = GameObject::New("P");
    parent->SetActive(false);
    GameObject* child = GameObject::New("K", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Wakes the child within this call; no frame is stepped in this test.
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(g_events, (std::vector<std::string>{"K:Awake", "K:OnEnable"}));
}

namespace {
// Each link makes the next one (on a new object) when it starts, or destroys it when destroyed.
class Link : public Component {
public:
    // Static, so the counts span all links and carry over between tests; each test resets the one
    // it reads.
    static inline int starts = 0;
    static inline int destroys = 0;
    int left = 0;
    Link* next = nullptr;
    void Start() override {
        ++starts;
        // left is assigned after AddComponent returns, which works only because Start runs later.
        // Were it run inside AddComponent, the new link would still see 0 and the chain would
        // stop.
        if (left > 0) GameObject::New("L" + std::to_string(left - 1))->AddComponent<Link>()->left = left - 1;
    }
    void OnDestroy() override {
        ++destroys;
        if (next) Destroy(next->gameObject());
    }
};
}  // namespace

TEST(LifecycleTest, LongChainOfDestroysFinishesInOneFrame) {
    TestWorld w;
    Link::destroys = 0;
    std::vector<Link*> links;
    for (int i = 0; i < 200; ++i)
        links.push_back(GameObject::New("D" + std::to_string(i))->AddComponent<Link>());
    // The last link keeps a null next, which ends the chain. left stays 0 throughout, so no Start
    // adds objects and the scene can end up empty.
    for (int i = 0; i + 1 < 200; ++i) links[i]->next = links[i + 1];
    Destroy(links[0]->gameObject());
    // Only the first object is marked beforehand; the other 199 are destroyed from OnDestroy calls
    // made during this same step.
    w.Step();
    EXPECT_EQ(Link::destroys, 200);
    EXPECT_EQ(w.scene().objectCount(), 0u);
}

TEST(LifecycleTest, StartChainBeyondTheBoundIsLoggedAndGoesOnNextFrame) {
    TestWorld w;
    Link::starts = 0;
    // Counting down from 100 to 0 gives 101 links. The first step starts 64 of them, L100 to L37,
    // so L36 is the one reported as waiting; the second step starts the remaining 37.
    GameObject::New("L100")->AddComponent<Link>()->left = 100;
    w.Step();
    EXPECT_EQ(Link::starts, 64);
    EXPECT_TRUE(Log::Contains("the Start of 'L36' waits for the next frame"));
    w.Step();
    EXPECT_EQ(Link::starts, 101);
}
