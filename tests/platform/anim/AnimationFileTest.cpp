/*
 * Checks animation content as it comes from files: controllers with their clips, scenes that refer
 * to a controller, and the messages for content that is wrong. The fixture folder supplies both
 * working files and ones that must fail, and the loaded controllers are also played on a doll for
 * a few frames. The last test walks the authored content itself, so a new file there is covered
 * without any change here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/SceneFile.h"
#include "tests/platform/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(MAKEOVER_SOURCE_DIR) / "tests/platform/anim/fixtures";
const fs::path kContent = fs::path(MAKEOVER_SOURCE_DIR) / "content";

TEST(AnimationFiles, ControllerLoadsItsClipsOnceAndPlays) {
    TestWorld world;
    AssetDatabase& db = AssetDatabase::Of(world.world());
    db.SetRoots(kFixtures, kFixtures);
    auto controller = db.Load<AnimatorController>("anim/doll");
    ASSERT_TRUE(controller);
    const AnimatorLayer& base = controller->layers.at(0);
    // The default state is stored as an index into the layer's states, not as a name.
    EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "Idle");
    // This compares pointers: loading the clip again by id must return the very object the
    // controller holds, not a second copy.
    EXPECT_EQ(base.states[0].clip, db.Load<AnimationClip>("anim/nod"));
    EXPECT_EQ(controller->triggers, (std::vector<std::string>{"NONE", "NOD"}));
    // Events come sorted by time, whatever order they were written in.
    EXPECT_EQ(base.states[0].clip->events.front().method, "OnMark");

    Doll doll = Doll::Make(controller);
    doll.animator->SetTrigger("NOD");
    // This frame only takes the transition. The new state's own time starts to run with the next
    // frame.
    world.Frames(1, 0.1f);
    EXPECT_EQ(doll.animator->GetCurrentState(), "Nod");
    world.Frames(4, 0.1f);  // at speed 2 the 0.8 s clip is done after 0.4 s
    EXPECT_EQ(doll.counter->marks, 1);
    EXPECT_EQ(doll.counter->ends, 1);
    EXPECT_EQ(doll.animator->GetCurrentState(), "Idle");

    EXPECT_FALSE(db.Load<AnimatorController>("anim/broken"));
    // The message chains the places from the outside in: the controller file, the state's clip
    // entry, then the reason the clip itself could not be loaded.
    EXPECT_TRUE(
        Log::Contains("Failed to load animation controller 'anim/broken.json': layers[0].states[0].clip: "
                      "cannot load the clip 'anim/absent': the file does not exist."));
}

TEST(AnimationFiles, MistakesNameTheirPlace) {
    struct Case {
        const char* label;
        bool controller;
        const char* json;
        const char* message;
    };
    // Each row breaks one rule in text that is otherwise valid JSON, and the flag says whether it
    // is read as a controller or as a clip. Key times must strictly increase, so two keys at 0.5
    // are already an error. A given length must cover the last key or event, so 0.2 s is too short
    // for an event at 0.5 s.
    const Case cases[] = {
        {"unknown property", false, R"({ "curves": [ { "property": "colour", "keys": [] } ] })",
         "curves[0].property: unknown property 'colour' (known: position, rotation, scale, sprite, alpha)"},
        {"keys out of order", false,
         R"({ "curves": [ { "property": "alpha", "keys": [ { "time": 0.5, "value": 1 }, { "time": 0.5, "value": 0 } ] } ] })",
         "curves[0].keys[1].time: the time 0.5 is not after the previous key's 0.5"},
        {"wrong value shape", false,
         R"({ "curves": [ { "property": "scale", "keys": [ { "time": 0, "value": 2 } ] } ] })",
         "curves[0].keys[0].value: expected [x, y, z], not 2"},
        {"too short", false, R"({ "length": 0.2, "events": [ { "time": 0.5, "method": "OnEnd" } ] })",
         "length: the clip is 0.2 s long but has a key or event at 0.5 s"},
        {"misspelt key", false, R"({ "curve": [] })",
         "unknown key 'curve' (known: \"length\", \"curves\", \"events\")"},
        {"unknown state", true,
         R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Run", "trigger": "GO" } ] } ] })",
         "layers[0].transitions[0].to: the layer 'Base' has no state 'Run'"},
        {"nothing fires it", true,
         R"({ "layers": [ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Idle" } ] } ] })",
         "layers[0].transitions[0]: a transition needs a \"trigger\", an \"exitTime\" or both"},
        {"any state without trigger", true,
         R"({ "layers": [ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "*", "to": "Idle", "exitTime": 1 } ] } ] })",
         "layers[0].transitions[0]: a transition from any state needs a \"trigger\""},
        {"state named twice", true,
         R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Idle" } ] } ] })",
         "layers[0].states[1].name: the state 'Idle' is named twice"},
        {"backwards", true, R"({ "layers": [ { "states": [ { "name": "Idle", "speed": -1 } ] } ] })",
         "layers[0].states[0].speed: a state cannot play backwards"},
        {"weight out of range", true,
         R"({ "layers": [ { "weight": 2, "states": [ { "name": "Idle" } ] } ] })",
         "layers[0].weight: a layer weight lies in [0, 1]"},
    };
    // The database needs no roots, because none of the controllers below names a clip to load.
    AssetDatabase db;
    for (const auto& c : cases) {
        Json doc;
        std::string why;
        // A row that is not even JSON stops the test here, so it cannot pass for a content
        // mistake.
        ASSERT_TRUE(ContentJson::Parse(c.json, doc, why)) << c.label << ": " << why;
        const bool loaded = c.controller ? AnimatorController::FromJson(doc, db, why) != nullptr
                                         : AnimationClip::FromJson(doc, why) != nullptr;
        EXPECT_FALSE(loaded) << c.label;
        // The whole text is compared, so the path to the faulty entry, indices included, is part
        // of what is tested.
        EXPECT_EQ(why, c.message) << c.label;
    }
}

TEST(AnimationFiles, ScenesNameTheControllerByItsId) {
    TestWorld world;
    AssetDatabase::Of(world.world()).SetRoots(kFixtures, kFixtures);
    ASSERT_TRUE(SceneFile::Load(world.world(), "doll"));
    auto* animator = GameObject::Find("Doll")->GetComponent<Animator>();
    ASSERT_TRUE(animator->controller);
    EXPECT_EQ(animator->controller->id, "anim/doll");
    animator->SetTrigger("NOD");
    // The first frame takes the trigger and the other two play 0.2 s, which at speed 2 is 0.4 s of
    // the 0.8 s clip. The nod is then halfway through, so the state is still current and the head
    // is visibly turned.
    world.Frames(3, 0.1f);
    EXPECT_EQ(animator->GetCurrentState(), "Nod");
    EXPECT_GT(std::abs(GameObject::Find("Doll/Body/Head")->transform()->localEulerAngles().x), 1);

    // A reference that cannot be resolved fails the whole scene, and the message leads to it by
    // object, component and field.
    EXPECT_FALSE(SceneFile::Load(world.world(), "lost_doll"));
    EXPECT_TRUE(
        Log::Contains("Failed to load scene 'scenes/lost_doll.json': Doll, component 'Animator', field "
                      "'controller': cannot load asset 'anim/nowhere': the file does not exist."));
}

// Every file under content/anim is a controller or a clip that loads.
TEST(AnimationFiles, EveryAuthoredFileLoads) {
    TestWorld world;
    AssetDatabase& db = AssetDatabase::Of(world.world());
    db.SetRoots(kContent, kContent);
    int files = 0;
    std::error_code ec;
    // With the error code a missing folder gives an empty walk instead of an exception, and the
    // file count at the end then fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "anim", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++files;
        // Ids are relative to the content root, without extension and with forward slashes:
        // "content/anim/doll.json" would become "anim/doll".
        const std::string id = fs::relative(entry.path(), kContent).replace_extension().generic_string();
        std::string asController;
        std::string asClip;
        // The file name does not tell which kind it is, so both are tried. Both reasons are kept,
        // since only the author of the file knows which one applies.
        if (db.TryLoad(typeid(AnimatorController), id, asController)) continue;
        if (db.TryLoad(typeid(AnimationClip), id, asClip)) continue;
        ADD_FAILURE() << id << " is neither a controller (" << asController << ") nor a clip (" << asClip
                      << ")";
    }
    // Without this the test would pass when the folder is empty or has moved.
    EXPECT_GT(files, 0);
}
}  // namespace
