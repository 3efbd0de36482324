/*
 * Checks which object gets which pointer event, and in what order. Recorder components append
 * "<object> <event>" to one shared log, which each test compares as a whole. A fed pointer sample
 * is handled during the next Step, before the components' Update runs. The object under the finger
 * gets enter and leave, while release goes to the object that was pressed, and a click needs both
 * to be the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxHitArea.h"
#include "platform/input/CircleHitArea.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "tests/support/TestWorld.h"

namespace {
// Shared by all recorders so that the order across objects is kept. It outlives a test, hence the
// clear in the fixture's constructor.
std::vector<std::string> g_log;

// Writes "<object> <event>" for every pointer event it gets, and what Update saw.
class Recorder : public Component,
                 public PointerPressHandler,
                 public PointerEnterHandler,
                 public PointerLeaveHandler,
                 public PointerReleaseHandler,
                 public PointerClickHandler {
public:
    void OnPointerPress(PointerEventData&) override { Note("press"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerLeave(PointerEventData&) override { Note("leave"); }
    void OnPointerRelease(PointerEventData&) override { Note("release"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void Update() override {
        // Only the object named A reports this, so the line appears once however many boxes there
        // are. Tests that want it need a box called A.
        if (name() == "A" && PointerInput::PrimaryReleasedThisFrame()) g_log.push_back("update saw release");
    }

private:
    void Note(const char* what) { g_log.push_back(name() + " " + what); }
};

// A 100 x 100 box hit area centred at (x, y) in the default one-pixel-per-unit view.
GameObject* Box(const char* name, float x, float y, float z = 0) {
    GameObject* g = GameObject::New(name);
    g->transform()->SetPosition({x, y, z});
    auto* box = g->AddComponent<BoxHitArea>();
    box->size = {100, 100};
    g->AddComponent<Recorder>();
    return g;
}

struct EventSystemTest : ::testing::Test {
    TestWorld w;
    EventSystemTest() { g_log.clear(); }
    // Each helper feeds one sample for finger 1 and then runs one frame. Feed PointerInput
    // directly to put several samples into a single frame.
    void Down(vec2 p) { PointerInput::FeedDown(1, p), w.Step(); }
    void Move(vec2 p) { PointerInput::FeedMove(1, p), w.Step(); }
    void Up(vec2 p) { PointerInput::FeedUp(1, p), w.Step(); }
};
}  // namespace

TEST_F(EventSystemTest, TapGivesPressReleaseClickBeforeTheFramesUpdate) {
    Box("A", 100, 100);
    Down({110, 90});
    Up({110, 90});
    // Lifting the finger also ends the hover, so a leave follows the click. The Update entry comes
    // last because events are sent first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A enter", "A press", "A release", "A click", "A leave",
                                               "update saw release"}));
}

TEST_F(EventSystemTest, PressOnOneReleaseOverAnotherGivesTheFirstItsReleaseAndNoClick) {
    Box("A", 100, 100);
    Box("B", 300, 100);
    Down({100, 100});
    Move({300, 100});
    Up({300, 100});
    // B is under the finger at the end but was never pressed, so it gets neither release nor
    // click. A gets its release although the finger has left it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A enter", "A press", "A leave", "B enter", "A release",
                                               "B leave", "update saw release"}));
}

TEST_F(EventSystemTest, DragAcrossThreeAreasEntersAndLeavesInOrder) {
    // The boxes touch: in x, A covers 50 to 150, B 150 to 250 and C 250 to 350, and all three
    // cover 50 to 150 in y.
    Box("A", 100, 100);
    Box("B", 200, 100);
    Box("C", 300, 100);
    Down({100, 100});
    // Several samples in one frame are handled one by one, in order.
    PointerInput::FeedMove(1, {160, 100});
    PointerInput::FeedMove(1, {250, 150});  // B's edge is inclusive
    PointerInput::FeedMove(1, {251, 100});  // into C, past B
    w.Step();
    Move({260, 400});  // off everything
    Up({100, 100});    // back over A: the press and the release meet on A, so it clicks
    EXPECT_EQ(g_log, (std::vector<std::string>{"A enter", "A press", "A leave", "B enter", "B leave",
                                               "C enter", "C leave", "A enter", "A release", "A click",
                                               "A leave", "update saw release"}));
}

TEST_F(EventSystemTest, NearestAreaAlongTheRayWinsAndCirclesAreRound) {
    Box("Far", 100, 100, 5);
    // Both boxes cover the same pixels, so only depth decides, and the one at z = 1 is hit before
    // the one at z = 5.
    GameObject* near = Box("Near", 100, 100, 1);
    EXPECT_EQ(EventSystem::Get().RaycastAt({100, 100}), near);

    GameObject* disc = GameObject::New("Disc");
    disc->transform()->SetPosition({500, 500, 0});
    // The scale doubles the radius of 10 to 20. A point 19 to the right is inside, while (15, 15)
    // off the centre is about 21.2 away and misses.
    disc->transform()->SetLocalScale({2, 2, 1});
    disc->AddComponent<CircleHitArea>()->radius = 10;
    EXPECT_EQ(EventSystem::Get().RaycastAt({519, 500}), disc);
    EXPECT_EQ(EventSystem::Get().RaycastAt({515, 515}), nullptr);  // inside the square, outside the circle

    // An inactive object no longer blocks the ray, so the one behind it is found.
    near->SetActive(false);
    EXPECT_EQ(EventSystem::Get().RaycastAt({100, 100})->name(), "Far");
}

TEST_F(EventSystemTest, HandlerOnParentReceivesEventsOfAChildArea) {
    GameObject* parent = GameObject::New("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::New("Child", parent->transform());
    // The child has the area but no handler, and the parent has the handler but no area. The log
    // names P, so events climb to the nearest object that handles them.
    child->AddComponent<BoxHitArea>()->size = {10, 10};
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"P enter", "P press", "P release", "P click", "P leave"}));
}

TEST_F(EventSystemTest, DestroyedPressTargetIsSkippedAndStillFingerSeesMovingAreas) {
    GameObject* a = Box("A", 100, 100);
    Down({100, 100});
    // No leave, release or click follows for the destroyed object, and its Update no longer runs
    // either.
    Destroy(a);
    w.Step();
    Up({100, 100});
    EXPECT_EQ(g_log, (std::vector<std::string>{"A enter", "A press"}));

    g_log.clear();
    GameObject* b = Box("B", 500, 500);
    Down({100, 100});
    b->transform()->SetPosition({100, 100, 0});  // slides under the held finger
    // No sample is fed for this frame, so the enter shows that the hit is looked up again each
    // frame. There is no press, because the finger went down on empty space.
    w.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"B enter"}));
}
