/*
 * Checks how a component's coroutines and delayed calls advance with the engine's frames, on a
 * headless backend where a frame lasts a sixtieth of a second. A test starts a routine, which runs
 * at once up to its first wait, then runs a counted number of frames and compares how far the
 * routine got. Progress is written through references into locals of the test, so those must
 * outlive the frames that resume the routine.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    // The engine holds on to this backend, so it is declared first: members are built in this
    // order and destroyed in reverse.
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::GameObject& object = engine.GetScene().CreateObject("host");
    Host& host = object.AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
};

// Counts up once per step, waiting `seconds` between steps (or a frame when zero).
engine::Routine Counter(int& count, float seconds) {
    // The loop has no end, so a counter leaves the running list only by being stopped or
    // destroyed.
    for (;;) {
        ++count;
        if (seconds > 0)
            co_await engine::WaitSeconds{seconds};
        else
            co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    int count = 0;
    auto handle = host.StartRoutine(Counter(count, 0));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(handle.IsRunning());
    // One step in the start call plus three frames makes 4.
    Frames(3);
    EXPECT_EQ(count, 4) << "one step per frame";
}

TEST_F(RoutineTest, WaitsForSecondsOfGameTime) {
    engine.RunFrame();
    std::vector<double> stamps;
    // The lambda captures nothing and takes the vector as a parameter, because the closure dies at
    // the end of this statement while the coroutine runs on. Parameters live in the coroutine's
    // own frame.
    host.StartRoutine([](std::vector<double>& out) -> engine::Routine {
        out.push_back(engine::Time::Now());
        co_await engine::WaitSeconds{0.5f};
        out.push_back(engine::Time::Now());
        co_await engine::WaitSeconds{0.0f};
        out.push_back(engine::Time::Now());
    }(stamps));
    // 29 frames are 0.483 s, just short of the wait; the thirtieth completes it.
    Frames(29);
    ASSERT_EQ(stamps.size(), 1u) << "not before half a second has passed";
    Frames(1);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NEAR(stamps[1] - stamps[0], 0.5, 1e-6);
    Frames(1);
    ASSERT_EQ(stamps.size(), 3u) << "a zero wait lasts until the next frame";
    EXPECT_NEAR(stamps[2] - stamps[1], 1.0 / 60.0, 1e-6);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
    bool open = true;
    int passed = 0;
    host.StartRoutine([](bool& gate, int& out) -> engine::Routine {
        co_await engine::WaitUntil{[&gate] { return gate; }};
        ++out;
        // Closing the gate before the second wait proves that its condition is asked afresh: the
        // routine stays here until the test opens the gate again.
        gate = false;
        co_await engine::WaitUntil{[&gate] { return gate; }};
        ++out;
    }(open, passed));
    EXPECT_EQ(passed, 0) << "even a true condition waits for the next frame";
    Frames(1);
    EXPECT_EQ(passed, 1);
    Frames(5);
    EXPECT_EQ(passed, 1);
    open = true;
    Frames(1);
    EXPECT_EQ(passed, 2);
}

TEST_F(RoutineTest, StoppedHandleResumesWhereItStopped) {
    int count = 0;
    auto handle = host.StartRoutine(Counter(count, 1.0f));
    // The one-second wait takes 60 frames, so after 61 the second step has run and the routine is
    // inside its second wait.
    Frames(61);
    EXPECT_EQ(count, 2);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Frames(200);
    EXPECT_EQ(count, 2) << "a stopped routine does not run";
    host.StartRoutine(handle);
    EXPECT_EQ(count, 3) << "restarting resumes at once after the wait it stopped in, not from the top";
    // The restart began a new full wait, hence 59 frames without a step and the next one with it.
    Frames(59);
    EXPECT_EQ(count, 3);
    Frames(1);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, ARoutineStartedAgainThroughItsHandleMayLetGoOfThatHandle) {
    engine::RoutineHandle handle;
    int steps = 0;
    // The first step runs before the assignment to the handle, so the routine must not rely on it
    // there. By the second step the handle is set, and clearing it empties the very object that
    // the StartRoutine call in progress was given.
    handle = host.StartRoutine([](engine::RoutineHandle& mine, int& count) -> engine::Routine {
        ++count;
        co_await engine::NextFrame{};
        ++count;
        mine = {};
        co_await engine::NextFrame{};
        ++count;
    }(handle, steps));
    host.StopRoutine(handle);
    host.StartRoutine(handle);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle);
    Frames(1);
    EXPECT_EQ(steps, 3) << "the routine runs on without the handle it let go of";
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatNameOfThatComponent) {
    auto& other = engine.GetScene().CreateObject("other").AddComponent<Host>();
    int a = 0, b = 0, c = 0, d = 0;
    host.StartRoutine("spin", Counter(a, 0));
    host.StartRoutine("spin", Counter(b, 0));
    host.StartRoutine("walk", Counter(c, 0));
    other.StartRoutine("spin", Counter(d, 0));
    host.StopRoutine("spin");
    // The stopped pair keep the 1 from their start call; the others reach 1 + 2 = 3, including the
    // routine of the same name on the other component.
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 3);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    auto& child = engine.GetScene().CreateObject("child", &object.GetTransform()).AddComponent<Host>();
    int mine = 0, childs = 0;
    auto handle = host.StartRoutine(Counter(mine, 0));
    child.StartRoutine(Counter(childs, 0));
    // The child is not switched off itself; its routine ends because its parent becomes inactive.
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(mine, 1) << "reactivation does not resume";
    EXPECT_EQ(childs, 1) << "children's routines stop with the parent";
}

TEST_F(RoutineTest, StartOnInactiveObjectFailsWithAWarning) {
    object.SetActive(false);
    engine::Log::StartCapture();
    // The count stays 0 because a routine's body does not begin when Counter is called, only when
    // StartRoutine accepts it.
    int count = 0;
    auto handle = host.StartRoutine("late", Counter(count, 0));
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_FALSE(handle);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inactive"), std::string::npos) << lines[0];
}

TEST_F(RoutineTest, RoutineCanSwitchOffItsOwnObjectAndEndCleanly) {
    int steps = 0;
    host.StartRoutine([](engine::GameObject& self, int& out) -> engine::Routine {
        co_await engine::NextFrame{};
        ++out;
        // The call returns into the routine, which runs on to its next wait and is not resumed
        // from there, so the second increment is never reached.
        self.SetActive(false);  // stops this very routine while it runs
        co_await engine::NextFrame{};
        ++out;
    }(object, steps));
    Frames(5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine.GetScene().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, FinishedRoutineReportsFinishedAndLeavesTheList) {
    auto handle = host.StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame{};
    }());
    EXPECT_FALSE(handle.IsFinished());
    // This frame resumes the routine after its wait, and the body ends there.
    Frames(1);
    EXPECT_TRUE(handle.IsFinished());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.GetScene().RunningRoutineCount(), 0u);
    host.StartRoutine(handle);
    EXPECT_TRUE(handle.IsFinished()) << "a finished routine cannot be started again";
}

TEST_F(RoutineTest, DestroyedComponentsRoutinesAndCallsGoWithIt) {
    int count = 0;
    bool called = false;
    host.StartRoutine(Counter(count, 0));
    // Due after 6 frames, well within the 20 run below, so the flag would be set if the call
    // outlived its component.
    host.Invoke("later", 0.1f, [&] { called = true; });
    engine.GetScene().Destroy(object);
    Frames(20);
    EXPECT_EQ(count, 2) << "it ran in the frame it was destroyed in, then stopped";
    EXPECT_FALSE(called);
}

TEST(InvokeTest, DelayedCallsRunWhenDueAndCanBeCancelledByName) {
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    auto& host = engine.GetScene().CreateObject("host").AddComponent<Host>();
    engine.RunFrame();
    std::vector<std::string> calls;
    // Asked for out of due order: "a" is due at frame 15, "b" and "c" at frame 30. "gone" would be
    // due at frame 18, so its absence from the final list shows that the cancel worked.
    host.Invoke("b", 0.5f, [&] { calls.push_back("b"); });
    host.Invoke("a", 0.25f, [&] { calls.push_back("a"); });
    host.Invoke("c", 0.5f, [&] { calls.push_back("c"); });
    host.Invoke("gone", 0.3f, [&] { calls.push_back("gone"); });
    EXPECT_TRUE(host.IsInvoking("gone"));
    host.CancelInvoke("gone");
    EXPECT_FALSE(host.IsInvoking("gone"));
    for (int i = 0; i < 14; ++i) engine.RunFrame();
    EXPECT_TRUE(calls.empty());
    engine.RunFrame();  // 15 frames = 0.25 s
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    for (int i = 0; i < 15; ++i) engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"})) << "equal times run in the order they were asked";
    EXPECT_FALSE(host.IsInvoking("b"));
}

TEST(InvokeTest, CallAskedForInsideACallWaitsForTheNextFrame) {
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    auto& host = engine.GetScene().CreateObject("host").AddComponent<Host>();
    int outer = 0, inner = 0;
    host.Invoke("outer", 0.0f, [&] {
        ++outer;
        // The inner call is already due when asked for, yet waits a frame. A zero-delay call that
        // asks for itself again therefore runs once a frame instead of holding the frame forever.
        host.Invoke("inner", 0.0f, [&] { ++inner; });
    });
    engine.RunFrame();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    engine.RunFrame();
    EXPECT_EQ(inner, 1);
}

}  // namespace
