/*
 * Runs the animator on a small doll, frame by frame, and checks states, triggers, blending,
 * layers, clip events and animated fields. A test adds clips as JSON text, builds a controller
 * that refers to them by id, makes a Doll playing it, and steps the world by fixed times before
 * reading the doll's parts. The clips have to be added before the controller that loads them.
 * Within a frame, time advances first and transitions are tried at its end, so a newly entered
 * state stands at time 0 until the next frame. Added clips are shared between tests, so the
 * fixture removes them after each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "tests/platform/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

namespace {
constexpr float kStep = 0.25f;  // exact in binary, so times land on the keys

// A one-second clip that holds the arm at x (and the head at `head` degrees about z, when given).
std::string Pose(float x, float head = -1) {
    // The JSON is left open after the arm's curve so that the head's can follow; the return closes
    // the list and the object. A negative head means no head curve at all, which differs from 0, a
    // curve that holds the head upright.
    std::string json = R"({ "length": 1, "curves": [ { "path": "Body/Arm", "property": "position",
                             "keys": [ { "time": 0, "value": [)" +
                       std::to_string(x) + R"(, 0, 0] } ] })";
    if (head >= 0) {
        json +=
            R"(, { "path": "Body/Head", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, )" +
            std::to_string(head) + "] } ] }";
    }
    return json + "] }";
}

class AnimatorTest : public ::testing::Test {
protected:
    // Runs before the fixture's world is destroyed. Without it, clips added under an id such as
    // "anim/idle" would still be there for the next test.
    void TearDown() override { ForgetClips(); }
    TestWorld world;
};

TEST_F(AnimatorTest, TriggersFireTheirTransitions) {
    AddClip("anim/idle", Pose(0));
    AddClip("anim/wave", Pose(1));
    AddClip("anim/kiss", Pose(2));
    AddClip("anim/happy", Pose(3));
    auto controller = ControllerFrom(R"({ "layers": [ { "name": "Base", "default": "Idle",
        "states": [ { "name": "Idle", "clip": "anim/idle", "loop": true }, { "name": "Wave", "clip": "anim/wave" },
                    { "name": "Kiss", "clip": "anim/kiss" }, { "name": "Happy", "clip": "anim/happy", "loop": true } ],
        "transitions": [ { "from": "Idle", "to": "Wave", "trigger": "WAVE" },
                         { "from": "Idle", "to": "Kiss", "trigger": "KISS", "exitTime": 0.5 },
                         { "from": "Wave", "to": "Idle", "exitTime": 1 },
                         { "from": "*", "to": "Happy", "trigger": "HAPPY" } ] } ] })");
    struct Case {
        const char* label;
        const char* start;
        std::vector<std::string> triggers;  // set in this order before the first frame
        int frames;                         // of 0.25 s
        const char* state;
        std::vector<std::string> stillSet;
        float normalized = -1;  // checked when not negative
    };
    // KISS needs half of a one-second clip: one frame reaches 0.25 and the trigger waits, two
    // reach 0.5 and it fires. Wave returns to Idle at 1.0, in its fourth frame; a WAVE set
    // meanwhile stays set and takes Idle back to Wave in the fifth. With both WAVE and HAPPY set,
    // the "*" transition wins and only its own trigger is consumed.
    const Case cases[] = {
        {"from a state", "Idle", {"WAVE"}, 1, "Wave", {}},
        {"from any state", "Wave", {"HAPPY"}, 1, "Happy", {}},
        {"any state is tried first", "Idle", {"WAVE", "HAPPY"}, 1, "Happy", {"WAVE"}},
        {"before its exit time the trigger waits", "Idle", {"KISS"}, 1, "Idle", {"KISS"}},
        {"at its exit time it fires", "Idle", {"KISS"}, 2, "Kiss", {}},
        {"exit time alone, not yet", "Wave", {}, 3, "Wave", {}},
        {"exit time alone", "Wave", {}, 4, "Idle", {}},
        {"no transition here keeps the trigger", "Wave", {"WAVE"}, 4, "Idle", {"WAVE"}},
        {"and a later state consumes it", "Wave", {"WAVE"}, 5, "Wave", {}},
        {"set twice fires once", "Idle", {"HAPPY", "HAPPY"}, 2, "Happy", {}, 0.25f},
    };
    for (const auto& c : cases) {
        Doll doll = Doll::Make(controller);
        doll.animator->Play(c.start);
        for (const auto& t : c.triggers) doll.animator->SetTrigger(t);
        world.Frames(c.frames, kStep);
        EXPECT_EQ(doll.animator->GetCurrentState(), c.state) << c.label;
        for (const char* t : {"WAVE", "KISS", "HAPPY"}) {
            const bool expected = std::find(c.stillSet.begin(), c.stillSet.end(), t) != c.stillSet.end();
            EXPECT_EQ(doll.animator->IsTriggerSet(t), expected) << c.label << ": " << t;
        }
        // After two frames, Happy was entered at the end of the first and has played 0.25 of its
        // second. Had the doubled trigger fired again, the state would have restarted at 0.
        if (c.normalized >= 0) {
            EXPECT_FLOAT_EQ(doll.animator->GetNormalizedTime(), c.normalized) << c.label;
        }
        // Removed so that dolls of earlier cases do not keep animating in the same world.
        Destroy(doll.root);
    }

    Doll doll = Doll::Make(controller);
    doll.animator->SetTrigger("JUMP");
    EXPECT_FALSE(doll.animator->IsTriggerSet("JUMP"));
    EXPECT_TRUE(Log::Contains(
        "Failed to set trigger 'JUMP' on 'Doll': the controller 'anim/test' has no such trigger.",
        LogLevel::Warning));
}

TEST_F(AnimatorTest, CrossFadeBlendsAndPartsNoStateAnimatesReturnToRest) {
    AddClip("anim/idle", Pose(0, 20));
    AddClip("anim/wave", Pose(10));
    // No "default" is given, and the first state listed is the one that plays.
    auto controller = ControllerFrom(R"({ "layers": [ {
        "states": [ { "name": "Idle", "clip": "anim/idle", "loop": true }, { "name": "Wave", "clip": "anim/wave" } ],
        "transitions": [ { "from": "Idle", "to": "Wave", "trigger": "WAVE", "duration": 0.5 } ] } ] })");
    Doll doll = Doll::Make(controller);
    world.Frames(1, kStep);
    EXPECT_NEAR(doll.head->localEulerAngles().z, 20, 1e-3);

    doll.animator->SetTrigger("WAVE");
    world.Frames(1, kStep);  // taken at the end of this frame: the fade has not begun
    EXPECT_TRUE(doll.animator->IsInTransition());
    EXPECT_FLOAT_EQ(doll.arm->localPosition().x, 0);
    world.Frames(1, kStep);
    // Half of the 0.5 fade has passed: the arm is midway between 0 and 10. Wave has no head curve,
    // so the head blends from 20 towards its rest rotation of 0 and stands at 10.
    EXPECT_FLOAT_EQ(doll.arm->localPosition().x, 5);
    EXPECT_NEAR(doll.head->localEulerAngles().z, 10, 1e-3);
    world.Frames(1, kStep);
    EXPECT_FALSE(doll.animator->IsInTransition());
    EXPECT_FLOAT_EQ(doll.arm->localPosition().x, 10);
    EXPECT_NEAR(glm::angle(doll.head->localRotation()), 0, 1e-4);
}

TEST_F(AnimatorTest, LayerWeightBlendsItsPoseOverTheLayersBelow) {
    AddClip("anim/base", R"({ "curves": [
        { "path": "Body/Arm", "property": "position", "keys": [ { "time": 0, "value": [1, 0, 0] } ] },
        { "path": "Body/Head", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 30] } ] } ] })");
    AddClip("anim/overlay", R"({ "curves": [
        { "path": "Body/Arm", "property": "position", "keys": [ { "time": 0, "value": [0, 5, 0] } ] } ] })");
    auto controller = ControllerFrom(R"({ "layers": [
        { "name": "Base", "states": [ { "name": "Idle", "clip": "anim/base", "loop": true } ] },
        { "name": "Overlay", "weight": 0, "states": [ { "name": "Wave", "clip": "anim/overlay", "loop": true } ] } ] })");
    Doll doll = Doll::Make(controller);
    EXPECT_EQ(doll.animator->GetLayerIndex("Overlay"), 1);
    EXPECT_FLOAT_EQ(doll.animator->GetLayerWeight(0), 1);  // as authored, before the first frame
    EXPECT_FLOAT_EQ(doll.animator->GetLayerWeight(1), 0);
    struct Case {
        float weight;
        float readBack;
        vec3 arm;
    };
    // At 0.5 the arm is the even mix of (1, 0, 0) and (0, 5, 0). Going from 1 to 0 shows that the
    // overlay's pose does not linger once its weight is gone, and 3 is clamped to 1.
    const Case cases[] = {
        {1, 1, {0, 5, 0}}, {0, 0, {1, 0, 0}}, {0.5f, 0.5f, {0.5f, 2.5f, 0}}, {3, 1, {0, 5, 0}}};
    for (const auto& c : cases) {
        doll.animator->SetLayerWeight(1, c.weight);
        // The weight reaches the pose only when a frame runs, so the arm is read after this step.
        world.Frames(1, kStep);
        EXPECT_FLOAT_EQ(doll.animator->GetLayerWeight(1), c.readBack) << c.weight;
        EXPECT_NEAR(glm::distance(doll.arm->localPosition(), c.arm), 0, 1e-5) << c.weight;
        // The overlay does not animate the head: the base layer's pose shows through at any weight.
        EXPECT_NEAR(doll.head->localEulerAngles().z, 30, 1e-3) << c.weight;
    }
    // Two layers have indices 0 and 1, so 2 is the first one out of range; it is logged and
    // nothing else happens to the test.
    doll.animator->SetLayerWeight(2, 1);
    EXPECT_TRUE(
        Log::Contains("Failed to set the weight of layer '2' on 'Doll': the controller 'anim/test' has no "
                      "layer 2 (it has 2)."));
}

TEST_F(AnimatorTest, EventFiresOncePerPassAtItsTime) {
    AddClip("anim/marked", R"({ "length": 1, "events": [ { "time": 0.5, "method": "OnMark" } ] })");
    struct Case {
        const char* label;
        bool loop;
        std::vector<float> steps;
        std::vector<int> marks;  // after each step
    };
    // Marks are running totals, one entry per step. Six steps of 0.25 reach 0.5 on the second and
    // 1.5 on the sixth. A single step of 2.75 crosses 0.5, 1.5 and 2.5, so it must fire three
    // times, and the next 0.25 ends at 3.0 without another. Without loop, time past the end adds
    // nothing.
    const Case cases[] = {
        {"small steps", true, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 1, 1, 1, 2}},
        {"one step over it", true, {0.75f}, {1}},
        {"one step over three passes", true, {2.75f, 0.25f}, {3, 3}},
        {"without loop, once only", false, {0.25f, 0.25f, 5, 5}, {0, 1, 1, 1}},
        {"without loop, one step past the end", false, {5}, {1}},
    };
    for (const auto& c : cases) {
        auto controller = ControllerFrom(std::string(R"({ "layers": [ { "states": [ { "name": "Marked",
            "clip": "anim/marked", "loop": )") +
                                         (c.loop ? "true" : "false") + " } ] } ] }");
        // A new doll for each case, so its counter starts from 0.
        Doll doll = Doll::Make(controller);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            world.Frames(1, c.steps[i]);
            EXPECT_EQ(doll.counter->marks, c.marks[i]) << c.label << ", step " << i;
        }
        Destroy(doll.root);
    }
}

TEST_F(AnimatorTest, SilentLayersFireNoEventsAndUnansweredNamesLogOnce) {
    AddClip("anim/marked", R"({ "length": 1, "events": [ { "time": 0.5, "method": "OnMark" },
                                                       { "time": 0.5, "method": "OnNobody" } ] })");
    auto controller = ControllerFrom(R"({ "layers": [
        { "states": [ { "name": "A", "clip": "anim/marked", "loop": true } ] },
        { "weight": 0, "states": [ { "name": "B", "clip": "anim/marked", "loop": true } ] } ] })");
    Doll doll = Doll::Make(controller);
    // Ten steps of 0.25 make 2.5 seconds. If the layer of weight 0 fired too, the count would be 6
    // instead of 3.
    world.Frames(10, kStep);
    EXPECT_EQ(doll.counter->marks, 3);  // base layer only: at 0.5, 1.5 and 2.5
    int unanswered = 0;
    // The base layer reaches OnNobody three times as well, yet the message may appear only once.
    for (const auto& line : Log::Captured()) unanswered += line.text.find("'OnNobody'") != std::string::npos;
    EXPECT_EQ(unanswered, 1);
    EXPECT_TRUE(
        Log::Contains("Failed to call 'OnNobody' from the clip 'anim/marked' on 'Doll': no component there "
                      "has a method of that name."));
}

TEST_F(AnimatorTest, SpriteAndAlphaReachThePartThroughItsFields) {
    // The last two curves cannot be applied: the doll has no Body/Tail, and its arm has no
    // "sprite" field. They only log warnings, and the Face curves in the same clip still work.
    AddClip("anim/blink", R"({ "length": 1, "curves": [
        { "path": "Face", "property": "sprite", "keys": [ { "time": 0, "value": "art/face_open" },
                                                          { "time": 0.5, "value": "art/face_shut" } ] },
        { "path": "Face", "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
        { "path": "Body/Tail", "property": "scale", "keys": [ { "time": 0, "value": [2, 2, 2] } ] },
        { "path": "Body/Arm", "property": "sprite", "keys": [ { "time": 0, "value": "art/arm" } ] } ] })");
    AddClip("anim/gone", R"({ "curves": [
        { "path": "Face", "property": "sprite", "keys": [ { "time": 0, "value": "art/missing" } ] } ] })");
    auto controller = ControllerFrom(R"({ "layers": [ { "states": [ { "name": "Blink", "clip": "anim/blink" },
        { "name": "Still" }, { "name": "Gone", "clip": "anim/gone" } ] } ] })");
    Doll doll = Doll::Make(controller);
    auto rest = std::make_shared<TestArt>();
    rest->id = "art/face_rest";
    // Set after Make but before the first frame, and still what comes back later, so the rest pose
    // is not fixed when the doll is made.
    doll.face->sprite = rest;
    doll.face->color = Color(1, 0, 0, 0.8f);

    world.Frames(1, kStep);
    ASSERT_TRUE(doll.face->sprite);
    EXPECT_EQ(doll.face->sprite->id, "art/face_open");
    // Alpha runs from 1 to 0 over the second, so 0.25 gives 0.75. It replaces the rest alpha of
    // 0.8; multiplying would give 0.6.
    EXPECT_FLOAT_EQ(doll.face->color.a, 0.75f);
    EXPECT_FLOAT_EQ(doll.face->color.r, 1);  // only alpha is animated
    world.Frames(1, kStep);
    // Pictures switch at their key instead of blending: the second one shows from exactly 0.5.
    EXPECT_EQ(doll.face->sprite->id, "art/face_shut");
    EXPECT_FLOAT_EQ(doll.face->color.a, 0.5f);

    doll.animator->Play("Still");  // animates nothing: the rest pose comes back
    world.Frames(1, kStep);
    EXPECT_EQ(doll.face->sprite, rest);
    EXPECT_FLOAT_EQ(doll.face->color.a, 0.8f);

    // A picture that cannot be loaded leaves the rest sprite in place, not an empty one.
    doll.animator->Play("Gone");
    world.Frames(1, kStep);
    EXPECT_EQ(doll.face->sprite, rest);
    EXPECT_TRUE(Log::Contains("Failed to load picture 'art/missing': there is no such picture."));
    EXPECT_TRUE(
        Log::Contains("Failed to animate the scale of 'Doll/Body/Tail': 'Doll' has no part at 'Body/Tail'.",
                      LogLevel::Warning));
    EXPECT_TRUE(Log::Contains(
        "Failed to animate the sprite of 'Doll/Body/Arm': no component there has a \"sprite\" field.",
        LogLevel::Warning));
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnParts) {
    AddClip("anim/wave", Pose(4));
    Doll doll = Doll::Make(
        ControllerFrom(R"({ "layers": [ { "states": [ { "name": "Wave", "clip": "anim/wave" } ] } ] })"));
    // Copied before the first frame, so the arm's 4 cannot have come over with the copy: its own
    // animator has to move its own arm.
    GameObject* copy = Instantiate(doll.root);
    world.Frames(1, kStep);
    EXPECT_FLOAT_EQ(copy->transform()->Find("Body/Arm")->localPosition().x, 4);
    EXPECT_FLOAT_EQ(doll.arm->localPosition().x, 4);
    Destroy(doll.root);
    // Stepping once more with the original destroyed shows that the copy does not depend on the
    // original's parts.
    world.Frames(1, kStep);
    EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentState(), "Wave");
}
}  // namespace
