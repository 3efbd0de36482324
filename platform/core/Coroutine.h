#pragma once
// Routines owned by a component: C++20 coroutines resumed by the frame loop.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older standard libraries (libc++ 13, the browser build's) have the same types one namespace down.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct NextFrame {};
// g++ 12 destroys a temporary that owns heap state twice when it sits in a co_await expression, so
// name the wait first when its condition captures anything but plain pointers or numbers:
//     WaitUntil loaded{[op] { return op->isDone(); }};
//     co_await std::move(loaded);
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine;

// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, Frame, Until } kind = Kind::None;
    double until = 0;                 // Seconds / Realtime: resume when the clock reaches this
    int frame = 0;                    // the frame of the wait: no wait resumes in the frame it began
    std::function<bool()> condition;  // Until: resume when true
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        // A routine awaited by this one, waiting to be started by the scheduler.
        std::coroutine_handle<promise_type> pendingChild;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil&& w);
        std::suspend_always await_transform(WaitWhile&& w);
        // co_await another routine: it starts now on the same owner; this one resumes after it ends.
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> Release() {
        auto h = m_handle;
        m_handle = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> m_handle;
};

// Identifies a started routine, for StopCoroutine. Zero is none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};
