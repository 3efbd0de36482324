#pragma once
// The tween engine's entry point: create tweens and sequences, and stop them by target.
//
// Contract:
//   - A new tween changes nothing inside the call that creates it; the Tweens phase of the frame
//     that follows first moves it (by that frame's delta time).
//   - It reads its start value when it first plays, after its delay (so values set between the
//     call and then are its starting point).
//   - A killed tween runs no callback any more except OnKill. Callbacks may create tweens (they
//     first move in the next frame) and kill any tween, their own included.
//   - One long frame gives the same values as many short ones and fires every callback on the
//     way once, in time order across all tweens.
//
// Adding shortcuts for a component of another module (render, ui, ...): write a free function in
// that module that calls Tweens::To with the component as target, e.g.
//
//     Tween FadeTo(Image* image, float end, float duration) {
//         return Tweens::To(
//             image, [image] { return image->color().a; },
//             [image](float a) { image->SetColor(image->color().WithAlpha(a)); }, end, duration);
//     }
//
// The getter and setter may hold the raw target pointer: the engine never calls them once the
// target has been destroyed (the tween ends quietly, OnKill still runs). Capture nothing that may
// die before the target.
#include <functional>
#include <type_traits>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Object;

namespace Tweens {
namespace detail {
template <class T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration);
}

// Tweens a value of type float, int, vec2, vec3, vec4, Color or quat from what `getter` returns
// when the tween first plays to `end`, over `duration` seconds (the default ease is OutQuad).
// The type follows `end`: write 1.0f for a float, 1 for an int. `target` may be null.
template <class T>
Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return detail::MakeValueTween<T>(target, std::move(getter), std::move(setter), end, duration);
}

// The same without a target: only a handle can stop it.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    return detail::MakeValueTween<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

// An empty timeline to Append, Join and Insert into.
Sequence NewSequence(Object* target = nullptr);

// Stops every tween whose target is `target` (or, for a game object, one of its components),
// also inside sequences. With `complete`, each first jumps to its end. Returns how many.
int Kill(const Object* target, bool complete = false);
// Jumps every tween of that target to its end, firing what lies on the way. Returns how many.
int Complete(const Object* target);
// True while an active, unpaused tween has that target.
bool IsTweening(const Object* target);
int KillAll(bool complete = false);
}  // namespace Tweens
