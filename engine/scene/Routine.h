#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace Engine {

struct RoutineEntry;

// A C++20 coroutine run by the player loop on behalf of a component:
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartRoutine(Blink());
// A routine runs at once up to its first co_await. Awaiting another Routine runs it to its end.
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(_handle); }

    // co_await of a nested routine.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle _handle;
};

// What a suspended routine waits for.
enum class RoutineWait { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition, Child };

struct RoutineAwaiter {
    RoutineWait wait;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
};

inline RoutineAwaiter NextFrame() {
    return {RoutineWait::NextFrame, 0, {}};
}
inline RoutineAwaiter WaitForEndOfFrame() {
    return {RoutineWait::EndOfFrame, 0, {}};
}
inline RoutineAwaiter WaitForSeconds(float s) {
    return {RoutineWait::ScaledSeconds, s, {}};
}
inline RoutineAwaiter WaitForSecondsRealtime(float s) {
    return {RoutineWait::RealSeconds, s, {}};
}
// Checked once a frame after Update.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Condition, 0, std::move(condition)};
}

// Identifies a started routine for StopRoutine.
using RoutineId = unsigned long long;

}  // namespace Engine
