#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for before its next step.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until } kind = Kind::None;
    std::uint64_t frame = 0;        // NextFrame: the first frame in which it may resume
    double until = 0.0;             // Seconds: the game time from which it may resume
    std::function<bool()> condition;  // Until: resumes in the first frame in which it holds
};

// A timed routine: a coroutine that runs across frames. Write it as a member returning Routine and
// start it with Component::StartRoutine; its first step runs inside that call.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (to the routine state that runs it).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Awaitable: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: resume once `seconds` of game time have passed (at once for zero or less, in the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: resume in the first frame, from the next one on, in which `condition` is true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The running state of one started routine, shared between the scheduler and any handle holder.
struct RoutineState {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::string name;
    bool running = false;  // in the scheduler's list and resumed when its wait is over
    bool resuming = false; // its code is executing right now

    ~RoutineState();
    bool Done() const { return !coroutine || coroutine.done(); }
};

// A handle to a started routine: it can be stopped and later started again, and then resumes where it
// stopped. An empty handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}

    // True while the routine is started and has not finished.
    bool IsRunning() const { return state && state->running && !state->Done(); }

    // True once the routine has run to its end.
    bool IsFinished() const { return state && state->Done(); }

    // True when the handle refers to a routine.
    explicit operator bool() const { return state != nullptr; }

    const std::shared_ptr<RoutineState>& State() const { return state; }

private:
    std::shared_ptr<RoutineState> state;
};

}  // namespace engine
