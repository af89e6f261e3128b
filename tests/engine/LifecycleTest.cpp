/*
 * Pins down when the engine calls components: awake, start, update, pause and destroy, and the
 * steps within a frame. A Recorder writes each call as a line of text into a list owned by the
 * fixture. Tests run frames by hand and mostly compare the whole list, so a missing, extra or
 * misplaced call shows up. Where setup calls would be in the way, the list is cleared first.
 */
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Writes every lifecycle call it receives into a shared list.
class Recorder : public engine::Component {
public:
    // Keeps a reference to the list, so the list must outlive the component.
    Recorder(Events& log, std::string tag) : events(log), name(std::move(tag)) {}
    void Awake() override { events.push_back("awake " + name); }
    void Start() override { events.push_back("start " + name); }
    void Update() override {
        events.push_back("update " + name);
        if (onUpdate) onUpdate();
    }
    void OnApplicationPause(bool paused) override { events.push_back((paused ? "pause " : "resume ") + name); }
    void OnDestroy() override { events.push_back("destroy " + name); }

    // Lets a test act in the middle of a frame. It runs after the update is recorded, so whatever
    // it causes is listed behind that update.
    std::function<void()> onUpdate;

private:
    Events& events;
    std::string name;
};

class LifecycleTest : public ::testing::Test {
protected:
    Events events;  // outlives the engine, whose teardown still records OnDestroy calls
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::Scene& scene = engine.GetScene();
};

TEST_F(LifecycleTest, AwakeAtOnceStartBeforeFirstUpdateAndUpdatesInCreationOrder) {
    auto& first = scene.CreateObject("first");
    auto& second = scene.CreateObject("second");
    // Added in the opposite order to the objects, which shows that calls follow the creation of
    // components, not of objects.
    second.AddComponent<Recorder>(events, "b");
    first.AddComponent<Recorder>(events, "a");
    EXPECT_EQ(events, (Events{"awake b", "awake a"}));
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(events, (Events{"awake b", "awake a", "start b", "start a", "update b", "update a", "update b",
                              "update a"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndItsChildrenFollowIt) {
    auto& parent = scene.CreateObject("parent");
    // Switched off before the child exists, so the child's component is held back from its very
    // first call, Awake.
    parent.SetActive(false);
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(events, "child");
    engine.RunFrame();
    EXPECT_TRUE(events.empty()) << "nothing runs below an inactive parent";
    parent.SetActive(true);
    // Awake comes within SetActive itself, before a frame runs; Start waits for the frame.
    EXPECT_EQ(events, (Events{"awake child"}));
    engine.RunFrame();
    EXPECT_EQ(events, (Events{"awake child", "start child", "update child"}));
    parent.SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(events.size(), 3u) << "no update while the parent is off";
    parent.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(events.back(), "update child") << "awake and start run once only";
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& object = scene.CreateObject("host");
    auto& host = object.AddComponent<Recorder>(events, "host");
    bool added = false;
    host.onUpdate = [&] {
        // The hook runs again in the second frame and must not add another component there.
        if (added) return;
        added = true;
        object.AddComponent<Recorder>(events, "late");
    };
    engine.RunFrame();
    engine.RunFrame();
    // Awake comes at once, inside the host's update. Start waits for the next frame, where it runs
    // ahead of the host's update too.
    EXPECT_EQ(events, (Events{"awake host", "start host", "update host", "awake late", "start late", "update host",
                              "update late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<Recorder>(events, "parent");
    child.AddComponent<Recorder>(events, "child");
    auto& killer = scene.CreateObject("killer").AddComponent<Recorder>(events, "killer");
    engine.RunFrame();
    events.clear();
    killer.onUpdate = [&] {
        scene.Destroy(parent);
        EXPECT_NE(scene.Find("child"), nullptr) << "still there until the frame ends";
        killer.onUpdate = nullptr;
    };
    // The parent and child updated before the killer ran in this frame; they go after the frame.
    engine.RunFrame();
    // Destroy was called during the killer's update, yet both destroy lines come after it, the
    // parent's before its child's.
    EXPECT_EQ(events, (Events{"update parent", "update child", "update killer", "destroy parent", "destroy child"}));
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
    events.clear();
    engine.RunFrame();
    EXPECT_EQ(events, (Events{"update killer"}));
}

TEST_F(LifecycleTest, PauseReachesActiveComponentsOnceAndResumeFollows) {
    scene.CreateObject("on").AddComponent<Recorder>(events, "on");
    auto& off = scene.CreateObject("off");
    off.AddComponent<Recorder>(events, "off");
    off.SetActive(false);
    // Drops the awake lines: both components were active when added, and only later was one
    // switched off.
    events.clear();
    engine.SetPaused(true);
    // Already paused, so this must not be reported a second time.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(events, (Events{"pause on", "resume on"}));
}

TEST_F(LifecycleTest, FrameStepsRunInTheirOrder) {
    auto& object = scene.CreateObject("steps");
    auto& recorder = object.AddComponent<Recorder>(events, "r");
    // Gets awake and start out of the way, so that the next frame shows just the steps.
    engine.RunFrame();
    events.clear();
    // The list is passed as an argument, not captured: the lambda is a temporary that is gone
    // after this statement, while the coroutine keeps its own copy of its parameters, here the
    // reference.
    recorder.StartRoutine([](Events& log) -> engine::Routine {
        co_await engine::NextFrame{};
        log.push_back("routine");
    }(events));
    // Even with no delay the call waits for its step of the frame; run at once, it would be listed
    // before the update.
    recorder.Invoke("call", 0.0f, [&] { events.push_back("invoke"); });
    float value = 0.0f;
    engine::Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.0f)
        .OnComplete([&] { events.push_back("tween"); });
    engine.RunFrame();
    // All four fall due in the same frame, so only the order of the steps decides: updates,
    // routines, delayed calls, then tweens.
    EXPECT_EQ(events, (Events{"update r", "routine", "invoke", "tween"}));
}

}  // namespace
