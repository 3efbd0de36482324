#pragma once
// A small paper doll for the animator tests: "Doll" with parts "Body/Arm", "Body/Head" and "Face"
// (a picture part with registered "sprite" and "color" fields), plus clips and controllers built in
// code from JSON text, so each test shows the content it runs.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class TestArt : public Asset {};

// Stands in for a sprite renderer: the animator reaches it only through its registered fields.
class PicturePart : public Component {
public:
    std::shared_ptr<TestArt> sprite;
    Color color = Color::White();
};

// Counts the clip events it is called with.
class EventCounter : public Component {
public:
    int marks = 0;
    int ends = 0;
    void OnMark() { ++marks; }
    void OnEnd() { ++ends; }
};

struct Doll {
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Transform* head = nullptr;
    PicturePart* face = nullptr;
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;

    // The rig with an animator playing `controller`.
    static Doll Make(std::shared_ptr<AnimatorController> controller);
};

// A clip from JSON text (asserting it parses), given an id for messages.
std::shared_ptr<AnimationClip> ClipFrom(const std::string& id, const std::string& json);
// Writes a clip where ControllerFrom finds it by id ("anim/wave").
void AddClip(const std::string& id, const std::string& json);
// A controller from JSON text, loading its clips from those added; ForgetClips removes them all.
std::shared_ptr<AnimatorController> ControllerFrom(const std::string& json);
void ForgetClips();
