/*
 * Builds the doll and the animation content that the animator tests run on. Clips given as JSON
 * text are written to a folder of this process, and a controller built from text loads them back
 * by id through a database rooted there. A clip therefore has to be added before the controller
 * that names it is built, and forgetting the clips deletes the folder with everything in it.
 */
#include "tests/platform/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(PicturePart, Component) {
    type.Field("sprite", &PicturePart::sprite).Field("color", &PicturePart::color);
}
MAKEOVER_COMPONENT(EventCounter, Component) {
    type.Method("OnMark", &EventCounter::OnMark).Method("OnEnd", &EventCounter::OnEnd);
}

namespace {
// Clips of a test are written here and loaded by the real loader, as content would be.
std::filesystem::path ClipFolder() {
    // The process id keeps test processes that run at the same time out of each other's clips.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("anim-test-" + std::to_string(::getpid()));
    return folder;
}

// Pictures exist for every id but "art/missing".
[[maybe_unused]] const bool g_art = AssetDatabase::RegisterLoader(
    typeid(TestArt),
    [](const std::string& id, AssetDatabase&, std::string& error) -> std::shared_ptr<Asset> {
        if (id == "art/missing") {
            error = "there is no such picture";
            return nullptr;
        }
        return std::make_shared<TestArt>();
    },
    "picture", "");
}  // namespace

std::shared_ptr<AnimationClip> ClipFrom(const std::string& id, const std::string& json) {
    Json doc;
    std::string why;
    EXPECT_TRUE(ContentJson::Parse(json, doc, why)) << why;
    auto clip = AnimationClip::FromJson(doc, why);
    EXPECT_TRUE(clip) << id << ": " << why;
    if (clip) clip->id = id;
    return clip;
}

void AddClip(const std::string& id, const std::string& json) {
    const auto path = ClipFolder() / (id + ".json");
    // An id such as "anim/wave" contains a folder, which must exist before the stream can create
    // the file.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
}

void ForgetClips() {
    std::filesystem::remove_all(ClipFolder());
}

std::shared_ptr<AnimatorController> ControllerFrom(const std::string& json) {
    Json doc;
    std::string why;
    EXPECT_TRUE(ContentJson::Parse(json, doc, why)) << why;
    AssetDatabase db;
    db.SetRoots(ClipFolder(), ClipFolder());
    auto controller = AnimatorController::FromJson(doc, db, why);
    EXPECT_TRUE(controller) << why;
    // Log messages name the controller by this id, and the tests compare them word for word with
    // 'anim/test'.
    if (controller) controller->id = "anim/test";
    return controller;
}

Doll Doll::Make(std::shared_ptr<AnimatorController> controller) {
    Doll d;
    d.root = GameObject::New("Doll");
    // Names and parents matter here: clips address the parts by path from the root, as in
    // "Body/Arm".
    GameObject* body = GameObject::New("Body", d.root->transform());
    d.arm = GameObject::New("Arm", body->transform())->transform();
    d.head = GameObject::New("Head", body->transform())->transform();
    d.face = GameObject::New("Face", d.root->transform())->AddComponent<PicturePart>();
    d.counter = d.root->AddComponent<EventCounter>();
    d.animator = d.root->AddComponent<Animator>();
    d.animator->controller = std::move(controller);
    return d;
}
