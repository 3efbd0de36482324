/*
 * Drives the layered state machines of an AnimatorController and turns their states into one pose
 * on the rig. LateUpdate calls Advance, which for each layer moves the clip clocks, collects due
 * events and then tries the transitions; only after all layers are done does it write the pose and
 * call the event methods. Ready rebuilds the runs and bindings when the controller pointer has
 * changed, so m_layers always matches m_bound->layers index for index. The triggers form one set
 * shared by all layers, and the first layer whose transition uses a trigger takes it from the
 * others.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

MAKEOVER_COMPONENT(Animator, Component) {
    type.Field("controller", &Animator::controller);
}

namespace {
const std::string kNoState;
}

// Only the pointer is compared, so editing the same controller in place is not noticed. Another
// controller restarts every layer in its default state with the asset's weights and no triggers; a
// null one leaves no layers, so layerCount() is 0.
bool Animator::Ready() {
    if (controller == m_bound) return m_bound != nullptr;
    m_bound = controller;
    m_bindings.Clear();
    m_layers.clear();
    m_triggers.clear();
    m_unanswered.clear();
    if (!m_bound) return false;
    m_bindings.Bind(*gameObject(), *m_bound);
    for (const auto& layer : m_bound->layers) {
        LayerRun run;
        run.weight = layer.weight;
        run.current.state = layer.defaultState;
        m_layers.push_back(run);
    }
    return true;
}

bool Animator::Ready(int layer, const char* doing, const std::string& which) {
    if (!Ready()) {
        Log::WarningF("Failed to {} '{}' on '{}': the animator has no controller.", doing, which,
                      gameObject()->Path());
        return false;
    }
    if (layer < 0 || layer >= layerCount()) {
        Log::ErrorF("Failed to {} '{}' on '{}': the controller '{}' has no layer {} (it has {}).", doing,
                    which, gameObject()->Path(), m_bound->id, layer, layerCount());
        return false;
    }
    return true;
}

void Animator::SetTrigger(const std::string& name) {
    // Triggers belong to no layer; 0 is passed only to use the shared check.
    if (!Ready(0, "set trigger", name)) return;
    if (!m_bound->HasTrigger(name)) {
        Log::WarningF("Failed to set trigger '{}' on '{}': the controller '{}' has no such trigger.", name,
                      gameObject()->Path(), m_bound->id);
        return;
    }
    m_triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    m_triggers.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return m_triggers.count(name) > 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Ready(layer, "set the weight of layer", std::to_string(layer))) return;
    m_layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    // The result can be ignored: without a controller there are no layers, so the range test below
    // fails and gives 0.
    Ready();
    return layer >= 0 && layer < layerCount() ? m_layers[static_cast<size_t>(layer)].weight : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    return Ready() ? m_bound->FindLayer(name) : -1;
}

void Animator::Play(const std::string& state, int layer) {
    if (!Ready(layer, "play", state)) return;
    const AnimatorLayer& l = m_bound->layers[static_cast<size_t>(layer)];
    const int index = l.FindState(state);
    if (index < 0) {
        Log::ErrorF("Failed to play '{}' on '{}': layer '{}' of the controller '{}' has no such state.",
                    state, gameObject()->Path(), l.name, m_bound->id);
        return;
    }
    // A fade of 0 also ends a running cross-fade. The rig itself changes at the next Pose, not
    // here.
    Enter(m_layers[static_cast<size_t>(layer)], index, 0);
}

std::string Animator::GetCurrentState(int layer) const {
    if (!Ready() || layer < 0 || layer >= layerCount()) return kNoState;
    return StateOf(layer, m_layers[static_cast<size_t>(layer)].current).name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!Ready() || layer < 0 || layer >= layerCount()) return 0;
    const Playing& p = m_layers[static_cast<size_t>(layer)].current;
    return static_cast<float>(Normalized(StateOf(layer, p), p));
}

bool Animator::IsInTransition(int layer) const {
    return Ready() && layer >= 0 && layer < layerCount() && m_layers[static_cast<size_t>(layer)].fading;
}

// Needs a bound controller and a valid p.state; the -1 of a fresh Playing must be replaced before
// this is called, as Ready and Enter do.
const AnimatorState& Animator::StateOf(int layer, const Playing& p) const {
    return m_bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
}

// Time is never wrapped or capped here, so 3 s into a 2 s clip gives 1.5 whether or not the state
// loops. An exit time above 1 therefore works for a held last pose too. Without any length the
// result stays 1.
double Animator::Normalized(const AnimatorState& state, const Playing& p) {
    const double length = state.clip ? state.clip->length : 0;
    return length > 0 ? p.time / length : 1.0;
}

// Takes completed passes off a looping clip: 5 s into a 2 s clip with pass at 2 samples at 1 s.
// This relies on AdvanceState having brought p.pass up to date.
float Animator::ClipTime(const AnimatorState& state, const Playing& p) {
    const double length = state.clip ? state.clip->length : 0;
    if (length <= 0) return 0;
    return static_cast<float>(state.loop ? p.time - static_cast<double>(p.pass) * length
                                         : std::min(p.time, length));
}

void Animator::AdvanceState(const AnimatorState& state, Playing& p, float seconds, bool fire) {
    const double delta = static_cast<double>(seconds) * state.speed;
    // A paused game or a state of speed 0 stops here, so even an event at time 0 waits until the
    // clock moves.
    if (delta <= 0) return;
    p.time += delta;
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const auto& events = clip.events;
    // Passes every event up to and including `local` and stops at the first later one, so it
    // counts on events being sorted by time. nextEvent moves on even when `fire` is false: events
    // of a layer at weight 0 are dropped, not saved for later.
    auto reach = [&](double local) {
        for (; p.nextEvent < events.size() && events[p.nextEvent].time <= local; ++p.nextEvent) {
            if (fire) m_due.push_back({events[p.nextEvent].method, clip.id});
        }
    };
    const double length = clip.length;
    if (!state.loop || length <= 0) {
        reach(std::min(p.time, length));
        return;
    }
    if (events.empty()) {
        p.pass = static_cast<long>(std::floor(p.time / length));
        return;
    }
    // Every pass the step runs through gets its events, each once.
    while (p.time - static_cast<double>(p.pass) * length >= length) {
        // With a 1 s clip, an event at 0.5 and a step from 0.25 to 2.75, the loop finishes passes
        // 0 and 1 with one call each, and the last reach, up to 0.75, adds the third.
        reach(length);
        p.nextEvent = 0;
        ++p.pass;
    }
    reach(p.time - static_cast<double>(p.pass) * length);
}

void Animator::Enter(LayerRun& run, int state, float fade) {
    if (fade > 0 && run.current.state >= 0) {
        // The copy must come before current is reset. Only two states are blended at a time, so a
        // transition taken during a cross-fade drops the older outgoing state.
        run.previous = run.current;
        run.fading = true;
        run.fade = 0;
        run.fadeDuration = fade;
    } else {
        run.fading = false;
    }
    run.current = Playing{};
    run.current.state = state;
}

void Animator::TakeTransition(int layer) {
    LayerRun& run = m_layers[static_cast<size_t>(layer)];
    for (const auto& t : m_bound->layers[static_cast<size_t>(layer)].transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != run.current.state) continue;
        // Tested before the trigger, so a trigger that is set too early stays set until the exit
        // time is reached.
        if (t.hasExitTime && Normalized(StateOf(layer, run.current), run.current) < t.exitTime) continue;
        if (!t.trigger.empty() && !m_triggers.count(t.trigger)) continue;
        if (!t.trigger.empty()) m_triggers.erase(t.trigger);
        Enter(run, t.to, t.duration);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!Ready()) return;
    m_due.clear();
    for (int i = 0; i < layerCount(); ++i) {
        LayerRun& run = m_layers[static_cast<size_t>(i)];
        // A layer at weight 0 still advances and takes transitions, so it is in the right state
        // when its weight is raised.
        const bool fire = run.weight > 0;
        AdvanceState(StateOf(i, run.current), run.current, seconds, fire);
        if (run.fading) {
            AdvanceState(StateOf(i, run.previous), run.previous, seconds, fire);
            run.fade += seconds;
            if (run.fade >= run.fadeDuration) run.fading = false;
        }
        // Runs after the clocks, so an exit time reached in this step counts at once. The state
        // entered starts at 0 and first advances in the next step.
        TakeTransition(i);
    }
    Pose();
    // Event methods may call back into this animator, and another Advance would clear m_due, so
    // the list is moved out before any are called.
    std::vector<DueEvent> due;
    due.swap(m_due);
    Fire(due);
}

void Animator::Pose() {
    const size_t n = m_bindings.size();
    if (n == 0) return;
    m_pose = m_bindings.rest();
    for (int i = 0; i < layerCount(); ++i) {
        const LayerRun& run = m_layers[static_cast<size_t>(i)];
        if (run.weight <= 0) continue;
        m_layerPose = m_bindings.rest();
        m_mask.assign(n, 0);
        if (const auto& clip = StateOf(i, run.current).clip) {
            m_bindings.Sample(*clip, ClipTime(StateOf(i, run.current), run.current), m_layerPose, m_mask);
        }
        if (run.fading) {
            // Both sides start from rest, so a property only one state animates fades to or from
            // its rest value: outgoing 4, rest 0 and f 0.25 give 3.
            m_fromPose = m_bindings.rest();
            m_fromMask.assign(n, 0);
            if (const auto& clip = StateOf(i, run.previous).clip) {
                m_bindings.Sample(*clip, ClipTime(StateOf(i, run.previous), run.previous), m_fromPose,
                                  m_fromMask);
            }
            const float f = run.fade / run.fadeDuration;
            for (size_t k = 0; k < n; ++k) {
                if (!m_mask[k] && !m_fromMask[k]) continue;
                m_bindings.Blend(k, m_fromPose[k], m_layerPose[k], f, m_layerPose[k]);
                m_mask[k] = 1;
            }
        }
        for (size_t k = 0; k < n; ++k) {
            // Properties this layer does not animate keep what the layers below gave them.
            if (m_mask[k]) m_bindings.Blend(k, m_pose[k], m_layerPose[k], run.weight, m_pose[k]);
        }
    }
    m_bindings.Apply(m_pose);
}

void Animator::Fire(const std::vector<DueEvent>& events) {
    // A called method may destroy this animator or change the component list. The Ref is tested
    // before each event, and the receivers are copied as Refs so that the loop does not walk a
    // changing list.
    Ref<Animator> self(this);
    for (const auto& e : events) {
        if (!self) return;
        std::vector<Ref<Component>> receivers;
        for (const auto& c : gameObject()->components()) receivers.emplace_back(c.get());
        bool answered = false;
        for (auto& c : receivers) {
            if (c && c->CallMethod(e.method)) answered = true;
        }
        if (!answered && m_unanswered.insert(e.method).second) {
            Log::ErrorF(
                "Failed to call '{}' from the clip '{}' on '{}': no component there has a method of that "
                "name.",
                e.method, e.clip, gameObject()->Path());
        }
    }
}

void Animator::Start() {
    // Shows the default states at time 0 before the first step; no events fire here.
    if (Ready()) Pose();
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime);
}
