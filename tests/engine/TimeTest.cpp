#include "engine/Engine.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Host : public engine::Component {};

constexpr int kFrames = 90;

// What happened in a run: each timed step with the frame it ran in, and the game time the run took.
struct TimedRun {
    std::vector<std::string> steps;
    double elapsed;
};

// Plays routines, delayed calls, a tween and a sequence for kFrames frames of 1/60 s on a clock that reads
// `clockStart` before the first frame.
TimedRun PlayTimedSteps(double clockStart) {
    headless::HeadlessBackend backend;
    engine::Engine engine{backend, clockStart};
    auto& host = engine.GetScene().CreateObject("host").AddComponent<Host>();
    TimedRun run;
    auto note = [&run](const std::string& what) {
        run.steps.push_back(what + " @" + std::to_string(engine::Time::FrameCount()));
    };
    host.StartRoutine([](auto noteStep) -> engine::Routine {
        co_await engine::WaitSeconds{0.5f};
        noteStep("routine 0.5 s");
        co_await engine::WaitSeconds{0.25f};
        noteStep("routine 0.75 s");
        co_await engine::NextFrame{};
        noteStep("routine a frame later");
    }(note));
    host.Invoke("short", 0.25f, [&] { note("call 0.25 s"); });
    host.Invoke("long", 1.2f, [&] { note("call 1.2 s"); });
    float value = 0.0f;
    engine::Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).OnComplete([&] {
        note("tween 0.5 s");
    });
    engine::Tweens::NewSequence().AppendInterval(0.75f).AppendCallback([&] { note("sequence 0.75 s"); });
    for (int i = 0; i < kFrames; ++i) engine.RunFrame();
    run.elapsed = engine::Time::Now() - clockStart;
    return run;
}

// A float clock stops taking 1/60 s steps after about six days; the game clock must time everything on a
// clock that has run for months or years exactly as on a fresh one.
TEST(LateClockTest, TimedStepsFallInTheSameFramesAsOnAFreshClock) {
    const TimedRun fresh = PlayTimedSteps(0.0);
    ASSERT_EQ(fresh.steps.size(), 7u) << "every timed step ran within the frames played";
    struct Case {
        const char* name;
        double start;
    };
    for (auto [name, start] : {Case{"a week", 604800.0}, Case{"four months", 1e7}, Case{"three years", 1e8}}) {
        SCOPED_TRACE(name);
        const TimedRun late = PlayTimedSteps(start);
        EXPECT_EQ(late.steps, fresh.steps);
        EXPECT_NEAR(late.elapsed, kFrames / 60.0, 1e-6) << "the clock started where asked and kept its steps";
    }
}

}  // namespace
