#pragma once
// The parts of a rig that a controller's clips animate, found once below the animated object, with
// the values they had then: the rest pose that every part no playing state animates goes back to.
// Position, rotation and scale go to the part's transform. Sprite and alpha go, through the
// registered fields "sprite" and "color", to the first component of the part that has them (a
// sprite renderer or an interface image), so the animator needs no renderer of its own.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Ref.h"

class AnimationClip;
class AnimatorController;
class Asset;
class Component;
class GameObject;
class Transform;
struct FieldInfo;

// One part's value of one property: vec for position and scale, rot for rotation, alpha, and the
// sprite id (nullptr: the rest sprite).
struct PoseValue {
    vec3 vec{0};
    quat rot{1, 0, 0, 0};
    float alpha = 1;
    const std::string* sprite = nullptr;
};

class AnimatorBindings {
public:
    // Forgets earlier bindings; missing parts and components are reported once each, as warnings.
    void Bind(GameObject& root, const AnimatorController& controller);
    void Clear();

    size_t size() const { return m_bindings.size(); }
    const std::vector<PoseValue>& rest() const { return m_rest; }

    // Writes the clip's values at `time` into `pose` and marks them in `animated`.
    void Sample(const AnimationClip& clip, float time, std::vector<PoseValue>& pose,
                std::vector<uint8_t>& animated) const;
    // `from` toward `to` by t in [0, 1]: straight for numbers, the short way for rotations, and the
    // nearer one for sprites.
    void Blend(size_t index, const PoseValue& from, const PoseValue& to, float t, PoseValue& out) const;
    // Puts the pose on the parts (only what changed).
    void Apply(const std::vector<PoseValue>& pose);

private:
    struct Binding {
        std::string path;
        AnimatedProperty property{};
        Ref<Transform> transform;
        Ref<Component> component;  // sprite and alpha
        const FieldInfo* field = nullptr;
        std::shared_ptr<Asset> restSprite;
        std::map<std::string, std::shared_ptr<Asset>> sprites;  // loaded once per id
        const std::string* shownSprite = nullptr;
    };
    int BindingFor(GameObject& root, const std::string& path, AnimatedProperty property);
    void ApplySprite(Binding& b, const std::string* sprite);

    std::vector<Binding> m_bindings;
    std::vector<PoseValue> m_rest;
    std::map<std::pair<std::string, AnimatedProperty>, int> m_index;
    std::unordered_map<const AnimationClip*, std::vector<int>> m_curveBindings;  // per curve, -1 unbound
};
