#pragma once
// A state machine per layer: states play clips; transitions fire on triggers, from one state or from
// any state, optionally only past an exit time, and cross-fade over a duration. Authored as
// content/anim/<...>.json (asset id "anim/<...>"):
//   { "triggers": ["NONE"],                    optional: names no transition uses but callers may set
//     "layers": [ { "name": "Base", "weight": 1, "default": "Idle",     default: the first state
//                   "states": [ { "name": "Idle", "clip": "anim/avatar/idle", "speed": 1, "loop": true } ],
//                   "transitions": [ { "from": "*", "to": "Kiss", "trigger": "KISS", "duration": 0.2 },
//                                    { "from": "Kiss", "to": "Idle", "exitTime": 1, "duration": 0.3 } ] } ] }
// "from": "*" is any state. exitTime is in passes of the source state's clip (1 = its end). A
// transition needs a trigger, an exit time or both; one from any state needs a trigger.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentJson.h"
#include "platform/core/Asset.h"

class AnimationClip;
class AssetDatabase;

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state poses nothing
    float speed = 1;                      // >= 0
    bool loop = false;                    // else it holds its last pose
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index in the layer
    int to = 0;
    std::string trigger;  // empty: none
    bool hasExitTime = false;
    float exitTime = 0;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  // initial weight; 0 leaves the layers below untouched, 1 replaces what it animates
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in written order

    int FindState(const std::string& name) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorLayer> layers;
    std::vector<std::string> triggers;  // every trigger name callers may set

    bool HasTrigger(const std::string& name) const;
    int FindLayer(const std::string& name) const;

    // Clip ids load through `db`. nullptr with `error` naming the place and the reason.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, AssetDatabase& db,
                                                        std::string& error);
};
