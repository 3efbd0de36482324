#pragma once
// Plays an AnimatorController on its object's rig. Each frame (after the game's updates, so triggers
// set in them count at once) every layer advances its state, fires due clip events, takes at most one
// transition, and the layers' poses are put on the parts: the first layer over the rest pose, each
// further one over the layers below it, by its weight.
//   Triggers  SetTrigger keeps a name set until a transition fires on it (setting it twice is the
//             same as once); ResetTrigger clears it. Any-state transitions are tried first.
//   Exit time a transition with one waits until its source state has played that many passes.
//   Events    each event of a playing clip calls the method of that name on this object's
//             components once per pass, when the clip reaches its time (also when one step jumps
//             over it), in layers of weight above 0; a name nobody answers logs one error.
// A state without a clip, or with a clip of length 0, has reached its end at once.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorBindings.h"
#include "platform/core/Component.h"

class AnimatorController;
struct AnimatorState;
struct AnimationEvent;

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Clamped to [0, 1].
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int GetLayerIndex(const std::string& name) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }

    // Starts the state at once, from its beginning, without a cross-fade.
    void Play(const std::string& state, int layer = 0);
    // The name of what plays (the state being faded to during a cross-fade); "" without a controller.
    std::string GetCurrentState(int layer = 0) const;
    // Passes played of the current state: 0.5 halfway through the first, 2 after two loops.
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // One step of `seconds` game time; LateUpdate does this with the frame's scaled time.
    void Advance(float seconds);

    void Start() override;
    void LateUpdate() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;  // seconds of clip time since the state began
        long pass = 0;    // completed passes of a looping clip
        size_t nextEvent = 0;
    };
    struct LayerRun {
        float weight = 1;
        Playing current;
        Playing previous;  // faded out during a cross-fade
        bool fading = false;
        float fade = 0;  // seconds into the cross-fade
        float fadeDuration = 0;
    };
    struct DueEvent {
        std::string method;
        std::string clip;
    };

    // Binds the controller when it changed (or on first use); false without one. The binding is a
    // cache of the controller, so queries may make it too.
    bool Ready();
    bool Ready() const { return const_cast<Animator*>(this)->Ready(); }
    bool Ready(int layer, const char* doing, const std::string& which);
    const AnimatorState& StateOf(int layer, const Playing& p) const;
    void AdvanceState(const AnimatorState& state, Playing& p, float seconds, bool fire);
    void TakeTransition(int layer);
    void Enter(LayerRun& run, int state, float fade);
    void Pose();
    void Fire(const std::vector<DueEvent>& events);
    static double Normalized(const AnimatorState& state, const Playing& p);
    static float ClipTime(const AnimatorState& state, const Playing& p);

    std::shared_ptr<AnimatorController> m_bound;
    AnimatorBindings m_bindings;
    std::vector<LayerRun> m_layers;
    std::set<std::string> m_triggers;
    std::vector<DueEvent> m_due;
    std::set<std::string> m_unanswered;  // event names already reported
    // Scratch poses, kept to spare allocations every frame.
    std::vector<PoseValue> m_pose, m_layerPose, m_fromPose;
    std::vector<uint8_t> m_mask, m_fromMask;
};
