/*
 * Turns each co_await in a routine into a RoutineWait on its promise and suspends. Nothing here
 * resumes a routine: the scheduler reads the wait or the pending child and decides when to go on.
 * A Routine owns its coroutine frame and destroys it unless Release has handed the handle away.
 */
#include "platform/core/Coroutine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    // The exception stops here: it is logged, and the routine goes on to its final suspend instead
    // of throwing into whoever resumed it.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::ErrorF("Failed to run a routine: {}.", e.what());
    } catch (...) {
        Log::Error("Failed to run a routine: unknown exception.");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = {RoutineWait::Kind::Seconds, Time::time + w.seconds, Time::frameCount, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {RoutineWait::Kind::Realtime, Time::unscaledTime + w.seconds, Time::frameCount, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::Frame, 0, Time::frameCount, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil&& w) {
    wait = {RoutineWait::Kind::Until, 0, 0, std::move(w.condition)};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile&& w) {
    auto c = std::move(w.condition);
    // Stored as an Until with the condition negated, so the scheduler has no separate kind to
    // handle.
    wait = {RoutineWait::Kind::Until, 0, 0, [c] { return !c(); }};
    return {};
}

// The child is handed to the scheduler by the resume loop (see World), which reads `nested`.
std::suspend_always Routine::promise_type::await_transform(Routine child) {
    // Release takes the frame from `child`, whose destructor would otherwise destroy it before it
    // ever ran.
    pendingChild = child.Release();
    wait = {RoutineWait::Kind::None, 0, 0, {}};
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}
