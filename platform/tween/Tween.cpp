/*
 * Each call on a handle goes straight through to the shared timeline node: setters store a field
 * there and return the handle for chaining, while queries read the node's state. Nothing is played
 * from here except by Kill and Complete. An empty handle skips the write and reads as inactive,
 * zero or null.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenCore.h"

Tween& Tween::SetDelay(float seconds) {
    if (m_core) m_core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (m_core) {
        // Every negative count becomes -1 (endless), and 0 is raised to 1, so SetLoops(0) still
        // plays once.
        m_core->loops = count < 0 ? -1 : std::max(1, count);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (m_core) {
        m_core->ease = ease;
        m_core->overshoot = overshoot;
        // A custom curve takes precedence in EaseValue, so a curve set earlier has to go or the
        // named ease would have no effect.
        m_core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (m_core) m_core->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_core) m_core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (m_core) m_core->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (m_core) m_core->SetTarget(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_core) m_core->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (m_core) m_core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) m_core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (m_core) m_core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) m_core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (m_core) m_core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_core) m_core->Kill(complete);
}

void Tween::Complete() {
    if (m_core) m_core->Complete();
}

void Tween::Pause() {
    // Only a flag: AdvanceTo looks at it before each event, so pausing from a callback stops the
    // playhead at that event. Complete() does not look at it and also ends a paused tween.
    if (m_core) m_core->paused = true;
}

void Tween::Play() {
    if (m_core) m_core->paused = false;
}

bool Tween::IsActive() const {
    return m_core && m_core->IsActive();
}

bool Tween::IsPlaying() const {
    return m_core && m_core->IsPlaying();
}

float Tween::Duration() const {
    return m_core ? static_cast<float>(m_core->duration) : 0.0f;
}

float Tween::Elapsed() const {
    return m_core ? static_cast<float>(m_core->position) : 0.0f;
}

Object* Tween::target() const {
    return m_core ? m_core->target() : nullptr;
}
