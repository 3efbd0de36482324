/*
 * Reads an animation controller from JSON into layers, states and transitions, and looks up their
 * names. Each layer's states are read first, because its default state and transitions name them
 * in the file but are stored as indexes. A Problem thrown while reading ends the parse, and
 * FromJson turns it into the error text and a null result. LoadController connects this to the
 * AssetDatabase, so the Animator receives controllers whose state indexes have already been
 * checked.
 */
#include "platform/anim/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/anim/AnimFile.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/AssetDatabase.h"

using namespace AnimFile;

// Gives the index that transitions and the Animator use, or -1. ReadLayer refuses duplicate names,
// so in a loaded layer the first match is the only one.
int AnimatorLayer::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::HasTrigger(const std::string& name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

// Layer names are optional and not checked for duplicates, so among equal names the lowest layer
// is found.
int AnimatorController::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {
// Reserved for "from"; ReadState refuses it as a state name, so "*" can never mean a particular
// state.
constexpr const char* kAny = "*";

// Call this only once the layer's states are all read, since it searches layer.states.
int StateIndex(const AnimatorLayer& layer, const Json& value, const std::string& where) {
    const std::string name = Text(value, where);
    const int index = layer.FindState(name);
    if (index < 0) Fail(where, fmt::format("the layer '{}' has no state '{}'", layer.name, name));
    return index;
}

AnimatorState ReadState(const Json& json, const std::string& where, AssetDatabase& db) {
    ExpectObject(json, where, {"name", "clip", "speed", "loop"});
    AnimatorState state;
    state.name = Text(Require(json, "name", where), Member(where, "name"));
    if (state.name.empty() || state.name == kAny) {
        Fail(Member(where, "name"), fmt::format("'{}' cannot name a state", state.name));
    }
    if (const Json* clip = Find(json, "clip")) {
        const std::string id = Text(*clip, Member(where, "clip"));
        std::string why;
        // The cast gives null both when loading fails and when the asset is not a clip, so the one
        // test below covers both.
        state.clip = std::dynamic_pointer_cast<AnimationClip>(db.TryLoad(typeid(AnimationClip), id, why));
        if (!state.clip) Fail(Member(where, "clip"), fmt::format("cannot load the clip '{}': {}", id, why));
    }
    state.speed = NumberOr(json, "speed", 1, where);
    // AdvanceState ignores steps that are not positive, so a negative speed would freeze the state
    // rather than reverse it. Zero is allowed and holds the clip at its start.
    if (state.speed < 0) Fail(Member(where, "speed"), "a state cannot play backwards");
    state.loop = FlagOr(json, "loop", false, where);
    return state;
}

AnimatorTransition ReadTransition(const AnimatorLayer& layer, const Json& json, const std::string& where) {
    ExpectObject(json, where, {"from", "to", "trigger", "exitTime", "duration"});
    AnimatorTransition t;
    const Json& from = Require(json, "from", where);
    // For "*" the field keeps its default, kAnyState; anything else has to name a state of this
    // layer.
    if (!(from.is_string() && from.get<std::string>() == kAny))
        t.from = StateIndex(layer, from, Member(where, "from"));
    t.to = StateIndex(layer, Require(json, "to", where), Member(where, "to"));
    if (const Json* trigger = Find(json, "trigger")) {
        t.trigger = Text(*trigger, Member(where, "trigger"));
        // An empty string is how AnimatorTransition says "no trigger", so an empty name in the
        // file would silently turn the condition off.
        if (t.trigger.empty()) Fail(Member(where, "trigger"), "the trigger name is empty");
    }
    if (const Json* exit = Find(json, "exitTime")) {
        // A flag of its own is needed because 0 is a valid exit time, so the number alone could
        // not show whether one was given.
        t.hasExitTime = true;
        t.exitTime = Number(*exit, Member(where, "exitTime"));
        if (t.exitTime < 0) Fail(Member(where, "exitTime"), "the exit time is negative");
    }
    t.duration = NumberOr(json, "duration", 0, where);
    if (t.duration < 0) Fail(Member(where, "duration"), "the cross-fade duration is negative");
    // With neither condition, TakeTransition would leave the source state the first time it looked
    // at it.
    if (t.trigger.empty() && !t.hasExitTime)
        Fail(where, "a transition needs a \"trigger\", an \"exitTime\" or both");
    // Without a trigger it would fire again at once, every frame.
    if (t.trigger.empty() && t.from == AnimatorTransition::kAnyState) {
        Fail(where, "a transition from any state needs a \"trigger\"");
    }
    return t;
}

AnimatorLayer ReadLayer(const Json& json, const std::string& where, AssetDatabase& db) {
    ExpectObject(json, where, {"name", "weight", "default", "states", "transitions"});
    AnimatorLayer layer;
    if (const Json* name = Find(json, "name")) layer.name = Text(*name, Member(where, "name"));
    layer.weight = NumberOr(json, "weight", 1, where);
    if (layer.weight < 0 || layer.weight > 1) Fail(Member(where, "weight"), "a layer weight lies in [0, 1]");
    const Json& states = RequireArray(json, "states", where);
    // defaultState is 0 unless the file names another, and the Animator indexes the states with it
    // unchecked, so an empty list must not get through.
    if (states.empty()) Fail(Member(where, "states"), "a layer needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = Item(Member(where, "states"), i);
        AnimatorState state = ReadState(states[i], at, db);
        // Looked up before the push, so a state is compared only with earlier ones and cannot
        // match itself.
        if (layer.FindState(state.name) >= 0) {
            Fail(Member(at, "name"), fmt::format("the state '{}' is named twice", state.name));
        }
        layer.states.push_back(std::move(state));
    }
    if (const Json* def = Find(json, "default"))
        layer.defaultState = StateIndex(layer, *def, Member(where, "default"));
    if (const Json* transitions = Find(json, "transitions")) {
        if (!transitions->is_array()) {
            Fail(Member(where, "transitions"),
                 fmt::format("expected a list, not {}", ContentJson::Quote(*transitions)));
        }
        for (size_t i = 0; i < transitions->size(); ++i) {
            layer.transitions.push_back(
                ReadTransition(layer, (*transitions)[i], Item(Member(where, "transitions"), i)));
        }
        // TakeTransition stops at the first match, so this order is the priority. Written as Idle,
        // any A, Kiss, any B, the list becomes any A, any B, Idle, Kiss; the stable form keeps the
        // written order within both groups.
        std::stable_partition(
            layer.transitions.begin(), layer.transitions.end(),
            [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    }
    return layer;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, AssetDatabase& db,
                                                                 std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    try {
        ExpectObject(json, "", {"triggers", "layers"});
        const Json& layers = RequireArray(json, "layers", "");
        // Animator::SetTrigger checks against layer 0, so a controller without layers could accept
        // no trigger.
        if (layers.empty()) Fail("layers", "a controller needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i)
            controller->layers.push_back(ReadLayer(layers[i], Item("layers", i), db));
        // Skips names already present, since a trigger may be listed and also used by several
        // transitions.
        auto addTrigger = [&](const std::string& name) {
            if (!controller->HasTrigger(name)) controller->triggers.push_back(name);
        };
        if (const Json* triggers = Find(json, "triggers")) {
            if (!triggers->is_array())
                Fail("triggers", fmt::format("expected a list, not {}", ContentJson::Quote(*triggers)));
            for (size_t i = 0; i < triggers->size(); ++i)
                addTrigger(Text((*triggers)[i], Item("triggers", i)));
        }
        // Triggers used by transitions need no listing. "triggers": ["NONE"] with one transition
        // on "KISS" gives NONE and KISS, and HasTrigger accepts both.
        for (const auto& layer : controller->layers) {
            for (const auto& t : layer.transitions) {
                if (!t.trigger.empty()) addTrigger(t.trigger);
            }
        }
    } catch (const Problem& p) {
        // Only Problem is handled; other exceptions pass to the caller. The half-read controller
        // is released on return.
        error = p.Describe();
        return nullptr;
    }
    return controller;
}

namespace {
std::shared_ptr<Asset> LoadController(const std::string& id, AssetDatabase& db, std::string& error) {
    Json doc;
    if (!ContentJson::Read(db, id, ".json", doc, error)) return nullptr;
    return AnimatorController::FromJson(doc, db, error);
}

// The initialiser does the registering, during static initialisation. Nothing reads the value,
// hence maybe_unused.
[[maybe_unused]] const bool g_registered = AssetDatabase::RegisterLoader(
    typeid(AnimatorController), LoadController, "animation controller", ".json");
}  // namespace
