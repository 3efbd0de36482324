#pragma once
// A clip: keyframed parts of a rig and events that call a method by name on the animated object.
// Authored as content/anim/<...>.json (asset id "anim/<...>"):
//   { "length": 1.2,                                   optional; else the last key or event time
//     "curves": [ { "path": "Body/Head", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.6, "value": [0, 0, 8] } ] },
//                 { "path": "Face", "property": "sprite",
//                   "keys": [ { "time": 0, "value": "art/avatar/face_smile" } ] },
//                 { "path": "Tears", "property": "alpha", "keys": [ { "time": 0, "value": 0 } ] } ],
//     "events": [ { "time": 0.6, "method": "OnPlayerKiss" } ] }
// Properties: position, rotation (Euler degrees), scale ([x, y, z] each), sprite (an art id), alpha
// (a number); interpolation "linear" (the default) or "smooth". A path of "" is the object itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Asset.h"

struct AnimationEvent {
    float time = 0;
    std::string method;
};

class AnimationClip : public Asset {
public:
    float length = 0;  // seconds at speed 1
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time; equal times keep their written order

    // The clip in that JSON, or nullptr with `error` naming the place and the reason.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string& error);
};
