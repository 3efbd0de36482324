/*
 * Builds a clip from its JSON and registers the loader through which the asset database gets it.
 * LoadClip reads the document and hands it to FromJson, which walks curves, then events, then the
 * length. The order matters because the latest key or event time is gathered on the way and the
 * length is checked against it. The helpers report faults by throwing, and FromJson turns the
 * exception into an error text and a null result, so callers never see a half-built clip.
 */
#include "platform/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/anim/AnimFile.h"
#include "platform/content/AssetDatabase.h"

using namespace AnimFile;

namespace {
// Matches against PropertyName, so reading and naming share one spelling. A new property has to be
// added to this list and to the message below as well.
AnimatedProperty ReadProperty(const Json& value, const std::string& where) {
    const std::string name = Text(value, where);
    for (auto p : {AnimatedProperty::Position, AnimatedProperty::Rotation, AnimatedProperty::Scale,
                   AnimatedProperty::Sprite, AnimatedProperty::Alpha}) {
        if (name == AnimationCurve::PropertyName(p)) return p;
    }
    Fail(where, fmt::format("unknown property '{}' (known: position, rotation, scale, sprite, alpha)", name));
}

Interpolation ReadInterpolation(const Json& curve, const std::string& where) {
    const Json* value = Find(curve, "interpolation");
    if (!value) return Interpolation::Linear;
    const std::string name = Text(*value, Member(where, "interpolation"));
    if (name == "linear") return Interpolation::Linear;
    if (name == "smooth") return Interpolation::Smooth;
    Fail(Member(where, "interpolation"),
         fmt::format("unknown interpolation '{}' (known: linear, smooth)", name));
}

vec3 ReadVector(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) {
        Fail(where, fmt::format("expected [x, y, z], not {}", ContentJson::Quote(value)));
    }
    return {Number(value[0], Item(where, 0)), Number(value[1], Item(where, 1)),
            Number(value[2], Item(where, 2))};
}

// The property is read before the keys because it decides what shape each value must have and
// which list receives it.
AnimationCurve ReadCurve(const Json& json, const std::string& where) {
    ExpectObject(json, where, {"path", "property", "interpolation", "keys"});
    AnimationCurve curve;
    if (const Json* path = Find(json, "path")) curve.path = Text(*path, Member(where, "path"));
    curve.property = ReadProperty(Require(json, "property", where), Member(where, "property"));
    curve.interpolation = ReadInterpolation(json, where);
    const Json& keys = RequireArray(json, "keys", where);
    if (keys.empty()) Fail(Member(where, "keys"), "a curve needs at least one key");
    float previous = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = Item(Member(where, "keys"), i);
        ExpectObject(keys[i], at, {"time", "value"});
        const float time = Number(Require(keys[i], "time", at), Member(at, "time"));
        if (time < 0) Fail(Member(at, "time"), fmt::format("the time {} is before the clip's start", time));
        // Strictly increasing times keep the span between neighbouring keys above zero, which
        // Evaluate divides by, and keep its binary search valid. Times 0, 0.5, 0.5 fail at
        // keys[2]. The first key is exempt because it may be at 0, the starting value of previous.
        if (i > 0 && time <= previous) {
            Fail(Member(at, "time"),
                 fmt::format("the time {} is not after the previous key's {}", time, previous));
        }
        previous = time;
        const Json& value = Require(keys[i], "value", at);
        const std::string valueAt = Member(at, "value");
        // Sprite curves fill only sprites and all others only keys, matching the list EndTime
        // looks at for each property. Alpha travels in x with the other components zero.
        switch (curve.property) {
            case AnimatedProperty::Sprite:
                curve.sprites.push_back({time, Text(value, valueAt)});
                break;
            case AnimatedProperty::Alpha:
                curve.keys.push_back({time, vec3(Number(value, valueAt), 0, 0)});
                break;
            default:
                curve.keys.push_back({time, ReadVector(value, valueAt)});
                break;
        }
    }
    return curve;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    try {
        ExpectObject(json, "", {"length", "curves", "events"});
        // Latest time seen in any curve or event. With a last key at 0.6 and an event at 0.8 it
        // ends as 0.8: that becomes the length if none is written, a written 1.2 is kept, and a
        // written 0.5 is refused.
        float end = 0;
        if (const Json* curves = Find(json, "curves")) {
            if (!curves->is_array())
                Fail("curves", fmt::format("expected a list, not {}", ContentJson::Quote(*curves)));
            for (size_t i = 0; i < curves->size(); ++i) {
                clip->curves.push_back(ReadCurve((*curves)[i], Item("curves", i)));
                end = std::max(end, clip->curves.back().EndTime());
            }
        }
        if (const Json* events = Find(json, "events")) {
            if (!events->is_array())
                Fail("events", fmt::format("expected a list, not {}", ContentJson::Quote(*events)));
            for (size_t i = 0; i < events->size(); ++i) {
                const std::string at = Item("events", i);
                ExpectObject((*events)[i], at, {"time", "method"});
                AnimationEvent e;
                e.time = Number(Require((*events)[i], "time", at), Member(at, "time"));
                e.method = Text(Require((*events)[i], "method", at), Member(at, "method"));
                if (e.time < 0)
                    Fail(Member(at, "time"), fmt::format("the time {} is before the clip's start", e.time));
                if (e.method.empty()) Fail(Member(at, "method"), "the method name is empty");
                end = std::max(end, e.time);
                clip->events.push_back(std::move(e));
            }
            // Events may be written in any order in the file. The stable sort keeps those with
            // equal times in their written order, so their sequence stays under the author's
            // control.
            std::stable_sort(
                clip->events.begin(), clip->events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        // A clip with no curves, events or written length is accepted and has length 0.
        clip->length = end;
        if (const Json* length = Find(json, "length")) {
            clip->length = Number(*length, "length");
            if (clip->length < end) {
                Fail("length",
                     fmt::format("the clip is {} s long but has a key or event at {} s", clip->length, end));
            }
        }
    } catch (const Problem& p) {
        // Only Problem is caught here; any other exception passes through to the caller.
        error = p.Describe();
        return nullptr;
    }
    return clip;
}

namespace {
std::shared_ptr<Asset> LoadClip(const std::string& id, AssetDatabase& db, std::string& error) {
    Json doc;
    if (!ContentJson::Read(db, id, ".json", doc, error)) return nullptr;
    return AnimationClip::FromJson(doc, error);
}

// The registration is a side effect of initialising this constant, which nothing reads afterwards.
[[maybe_unused]] const bool g_registered =
    AssetDatabase::RegisterLoader(typeid(AnimationClip), LoadClip, "animation clip", ".json");
}  // namespace
