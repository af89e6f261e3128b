/*
 * Implements ownership of coroutine frames and the awaitables that suspend them. Each awaitable
 * records its wait in the routine's promise, where the scheduler reads it to decide when to
 * resume.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // Game code has no exceptions; one escaping a routine is a bug that must not be swallowed.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error("A timed routine threw: {}", ex.what());
    } catch (...) {
        Log::Error("A timed routine threw an unknown exception");
    }
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        // Emptying the source leaves one owner, so the frame is destroyed once.
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.frame = Time::FrameCount() + 1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::Seconds;
    wait.frame = Time::FrameCount() + 1;
    // For zero seconds the time is already due, but the frame bound still holds the routine until
    // the next frame.
    wait.until = Time::Now() + double(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.frame = Time::FrameCount() + 1;
    wait.condition = condition;
}

RoutineState::~RoutineState() {
    // This also frees a routine stopped halfway, destroying the locals held in its frame.
    if (coroutine) coroutine.destroy();
}

}  // namespace engine
