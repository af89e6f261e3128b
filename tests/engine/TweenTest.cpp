/*
 * Checks easing curves, single tweens and sequences by stepping a real engine on the headless
 * backend and comparing values and callback logs with worked figures. The tween fixture owns the
 * backend, the engine, an event log and an update counter, and the sequence fixture adds three
 * floats and a shared timeline. A test builds tweens on local floats or scene objects, advances
 * them with Step or RunFrame, then reads the values and the log. Log entries carry the counter,
 * which Step raises before it updates, so the first update is number 1 and anything logged before
 * a Step says 0.
 */
#include "engine/Camera.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Ease;

// One sample of a curve: ease(t) should come within 1e-5 of expected. The name goes into the
// failure trace, since several rows share a curve.
struct EaseCase {
    const char* name;
    engine::EaseFunction ease;
    float t;
    float expected;
};

// The curves' own formulas; OutBounce is the standard four-arc bounce.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0.3f, 0.3f},
    {"InQuad", Ease::InQuad, 0.5f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
    {"OutQuad", Ease::OutQuad, 0.2f, 0.36f},
    {"InCubic", Ease::InCubic, 0.5f, 0.125f},
    {"OutBounce first arc", Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    {"OutBounce at 0.5", Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    {"OutBounce third arc", Ease::OutBounce, 0.8f,
     7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
    {"OutBounce last arc", Ease::OutBounce, 0.95f,
     7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
    {"OutBounce touches down", Ease::OutBounce, 1.0f / 2.75f, 1.0f},
};

// Both ends are compared exactly, because a tween that finishes must land on its end value and not
// merely near it. The samples inside the range get a tolerance for float rounding.
TEST(Easing, CurvesMeetTheirFormulasAndPinTheEnds) {
    for (const auto& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ease(0.0f), 0.0f);
        EXPECT_EQ(c.ease(1.0f), 1.0f);
        EXPECT_NEAR(c.ease(c.t), c.expected, 1e-5f);
        // Rounding can take a tween's progress a hair outside [0, 1]; the curves hold it at the ends.
        EXPECT_EQ(c.ease(-1e-6f), 0.0f);
        EXPECT_EQ(c.ease(1.0f + 1e-6f), 1.0f);
    }
    // A literal figure guards against a slip shared by the table's formula and the curve: 0.5 -
    // 1.5/2.75 is -1/22, its square times 7.5625 is 0.015625, and adding 0.75 gives 0.765625.
    EXPECT_NEAR(Ease::OutBounce(0.5f), 0.765625f, 1e-6f);
}

// An engine on the headless backend; steps of 1/64 s add up exactly in float, so frame numbers are exact.
class TweenTest : public testing::Test {
protected:
    // A power of two, so sums of steps carry no rounding at these sizes: 0.25 s is 16 updates and
    // 1 s is 64.
    static constexpr float kStep = 1.0f / 64.0f;

    headless::HeadlessBackend backend;
    // Declared after the backend because members are built in order and the engine takes a
    // reference to it; destruction runs the other way, so the engine goes first.
    engine::Engine engine{backend};
    std::vector<std::string> events;
    int frame = 0;

    // Advances the tweens by `frames` updates of `dt`.
    void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the update, so callbacks that run inside it log the number of the
            // current update. RunFrame does not touch this counter.
            ++frame;
            engine.Tweens().Update(dt);
        }
    }

    // A callback that records `what` with the number of the update it ran in.
    std::function<void()> Note(const std::string& what) {
        // The text is captured by copy, since the argument may be a temporary that is gone by the
        // time the callback runs. The frame number is read when the callback runs, not when it is
        // made.
        return [this, what] { events.push_back(what + " @" + std::to_string(frame)); };
    }

    // A linear float tween of `value`.
    static engine::Tween TweenOf(float& value, float end, float duration) {
        // Both lambdas hold a reference to the caller's float, so that float must stay alive for
        // as long as the tween can still be updated. Linear easing replaces the default curve to
        // make the expected values simple fractions.
        return engine::Tweens::Float([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

// The value changes to 6 after the tween is made but before its first update. Half of the
// one-second run then gives 6 + (10 - 6) * 0.5 = 8, where a start read at creation would give 5.
TEST_F(TweenTest, ReadsItsStartValueWhenItStartsNotWhenCreated) {
    float value = 0.0f;
    float seenAtStart = -1.0f;
    TweenOf(value, 10.0f, 1.0f).OnStart([&] { seenAtStart = value; });
    value = 6.0f;
    Step(32);
    EXPECT_EQ(seenAtStart, 6.0f);  // before the tween applied anything
    EXPECT_FLOAT_EQ(value, 8.0f);
}

// 1/60 has no exact float form, so the accumulated time need not hit 0.25 s exactly at the
// fifteenth step. The end value must still be exact, and completion must be reported once.
TEST_F(TweenTest, LandsExactlyOnTheEndWithSixtiethSteps) {
    const float start = 0.1f;
    const float end = 0.7f;
    const float duration = 0.25f;
    float value = start;
    int completions = 0;
    // No ease is set here, so the OutQuad comparison in the loop also pins down the default curve.
    auto tween =
        engine::Tweens::Float([&] { return value; }, [&](float v) { value = v; }, end, duration).OnComplete([&] {
            ++completions;
        });
    float elapsed = 0.0f;
    float previous = start;
    // The loop asks the tween whether it has ended instead of counting steps, because rounding
    // decides which step is the last. The assertion on elapsed time keeps a tween that does not
    // end from hanging the test.
    while (tween.IsActive()) {
        ASSERT_LT(elapsed, duration + 0.1f) << "the tween never ended";
        engine.Tweens().Update(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
        // The step that ends the tween is left out: the value is then at the end, so it would fail
        // the strict comparison with end.
        if (tween.IsActive()) {
            EXPECT_NEAR(value, start + (end - start) * Ease::OutQuad(elapsed / duration), 1e-5f);
            EXPECT_GT(value, previous);
            EXPECT_LT(value, end);
        }
        previous = value;
    }
    EXPECT_EQ(value, end);
    EXPECT_EQ(completions, 1);
    Step(5);
    EXPECT_EQ(value, end);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.Tweens().Count(), 0u);
}

// A duration of zero must not divide by zero or apply at creation: the value stays 0 until the
// first update, which sets 3 and completes the tween.
TEST_F(TweenTest, ZeroLengthTweenAppliesAtItsFirstUpdate) {
    float value = 0.0f;
    TweenOf(value, 3.0f, 0.0f).OnComplete(Note("done"));
    EXPECT_EQ(value, 0.0f);
    Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done @1"}));
}

// Three loops of 16 updates end at update 48. The checks fall at update 8, half way through loop
// one, and at update 24, half way through loop two; both read 0.5 because the start of 0 is kept
// across loops.
TEST_F(TweenTest, FiniteLoopsRestartFromTheFirstStartAndCompleteOnce) {
    float value = 0.0f;
    auto tween = TweenOf(value, 1.0f, 0.25f).SetLoops(3).OnStart(Note("start")).OnComplete(Note("done"));
    Step(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    value = 0.9f;  // a change in the middle does not move where the next loop starts
    // Had the second loop started from 0.9, its midpoint would be 0.95.
    Step(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(40);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start @1", "done @48"}));
}

// After 100 whole loops of 16 updates, 4 more leave the value at 4/16 = 0.25. No completion may be
// logged on the way, as a loop's end is not the tween's end.
TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    float value = 0.0f;
    auto tween = TweenOf(value, 1.0f, 0.25f).SetLoops(-1).OnComplete(Note("done"));
    Step(16 * 100 + 4);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(events.empty());
}

// Floats near 2^20 are 1/8 apart, so adding 1/64 to such a clock changes nothing and the tween
// would freeze. Both cases must keep their position within the loop precise however long they have
// played.
TEST_F(TweenTest, EndlessTweensKeepMovingAfterTwelveDaysOfPlay) {
    // 2^20 s, where a float clock no longer takes a step of 1/64 s.
    constexpr float kTwelveDays = 1048576.0f;
    struct Case {
        const char* name;
        std::function<void(float& value)> play;
    };
    const Case cases[] = {
        {"free-standing", [](float& value) { TweenOf(value, 1.0f, 1.0f).SetLoops(-1); }},
        {"inside a sequence",
         [](float& value) {
             engine::Tweens::NewSequence().AppendCallback([] {}).Append(TweenOf(value, 1.0f, 1.0f).SetLoops(-1));
         }},
    };
    for (const auto& played : cases) {
        SCOPED_TRACE(played.name);
        float value = 0.0f;
        played.play(value);
        Step(1, 0.5f);
        // The jump is a whole number of one-second loops, so the 0.5 reached before it must come
        // back unchanged. The 16 small steps that follow add 0.25.
        Step(1, kTwelveDays);
        EXPECT_FLOAT_EQ(value, 0.5f) << "a whole number of loops later";
        Step(16);
        EXPECT_FLOAT_EQ(value, 0.75f);
        // The tween refers to a float local to this pass of the loop, so it has to be gone before
        // that float is.
        engine.Tweens().KillAll();
    }
}

// Sixteen of 64 updates give 0.25, and the value must stay there. Complete and Play on the dead
// handle must neither move it nor log a completion.
TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
    float value = 0.0f;
    auto tween = TweenOf(value, 1.0f, 1.0f).OnComplete(Note("done"));
    Step(16);
    tween.Kill();
    const float stopped = value;
    Step(100);
    tween.Complete();  // a dead handle does nothing
    tween.Play();
    Step(10);
    EXPECT_FLOAT_EQ(stopped, 0.25f);
    EXPECT_EQ(value, stopped);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(events.empty());
}

// Complete runs callbacks at once, outside any update, so they log the last update number, 4. A
// tween that has not started yet still gets its OnStart before its OnComplete, and a second
// Complete on a finished tween adds nothing.
TEST_F(TweenTest, CompleteJumpsToTheEndOnce) {
    float running = 0.0f;
    float unstarted = 0.0f;
    auto a = TweenOf(running, 2.0f, 1.0f).OnComplete(Note("a done"));
    Step(4);
    auto b = TweenOf(unstarted, 5.0f, 1.0f).OnStart(Note("b start")).OnComplete(Note("b done"));
    a.Complete();
    b.Complete();
    a.Complete();
    Step(10);
    EXPECT_EQ(running, 2.0f);
    EXPECT_EQ(unstarted, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a done @4", "b start @4", "b done @4"}));
}

// A paused tween stays active but is not playing, and the 100 updates spent paused do not count:
// 16 before and 16 after make 32 of 64, or 0.5.
TEST_F(TweenTest, PauseHoldsItsPlace) {
    float value = 0.0f;
    auto tween = TweenOf(value, 1.0f, 1.0f);
    Step(16);
    tween.Pause();
    Step(100);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    tween.Play();
    Step(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// The short tween ends at update 8 and its callback changes the set of tweens while that set is
// being updated. The victim was created first and has had its eighth step by then, hence 8/64 =
// 0.125; the new tween starts at update 9 and is half done after four updates.
TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float first = 0.0f;
    float victim = 0.0f;
    float later = 0.0f;
    engine::Tween created;
    auto victimTween = TweenOf(victim, 1.0f, 1.0f).OnComplete(Note("victim done"));
    TweenOf(first, 1.0f, 0.125f).OnComplete([&] {
        victimTween.Kill();
        created = TweenOf(later, 1.0f, 0.125f).OnStart(Note("later start"));
    });
    Step(8);
    EXPECT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(victim, 0.125f);
    EXPECT_EQ(later, 0.0f);  // tweens made during an update start in the next one
    Step(4);
    EXPECT_FLOAT_EQ(later, 0.5f);
    EXPECT_FLOAT_EQ(victim, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"later start @9"}));
}

// Tweens on the destroyed object's transform and on its component die without completing,
// including one nested in a sequence. The sequence itself lives on and still runs its next tween,
// whose target is a plain float.
TEST_F(TweenTest, DestroyingATargetKillsItsTweensEvenInsideSequences) {
    auto& doomed = engine.GetScene().CreateObject("doomed");
    auto& camera = doomed.AddComponent<engine::Camera>();
    auto& survivor = engine.GetScene().CreateObject("survivor");
    auto move = engine::DoMove(doomed.GetTransform(), {10, 0, 0}, 1.0f).OnComplete(Note("move done"));
    auto zoom = engine::DoFieldOfView(camera, 30.0f, 1.0f).OnComplete(Note("zoom done"));
    auto kept = engine::DoMove(survivor.GetTransform(), {0, 10, 0}, 0.25f);
    float value = 0.0f;
    auto scale = engine::DoScale(doomed.GetTransform(), glm::vec3(2.0f), 0.125f);
    auto sequence = engine::Tweens::NewSequence()
                        .Append(scale)
                        .Append(TweenOf(value, 1.0f, 0.125f))
                        .OnComplete(Note("sequence done"));
    // One frame runs before the object is destroyed, so the tweens are killed after they have had
    // an update and not merely before their start.
    engine.RunFrame();
    engine.GetScene().Destroy(doomed);
    engine.RunFrame();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(zoom.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(kept.IsActive());
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    EXPECT_EQ(survivor.GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(value, 1.0f);
    // The log says 0 because this test advances time with RunFrame, which leaves the fixture's
    // counter alone.
    EXPECT_EQ(events, (std::vector<std::string>{"sequence done @0"}));
}

// The parent's offset and scale separate world from local: with the parent at 5 and scaled by 2,
// world (1, 1, 1) is local (-2, -2, -2). One object is moved, scaled and turned at the same time
// to show that these tweens do not disturb one another.
TEST_F(TweenTest, ShortcutsLandOnTheirProperties) {
    auto& scene = engine.GetScene();
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({5, 5, 5});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& worldMover = scene.CreateObject("world mover", &parent.GetTransform());
    auto& localMover = scene.CreateObject("local mover", &parent.GetTransform());
    auto& mover = scene.CreateObject("mover");
    mover.GetTransform().SetPosition({1, 2, 3});
    auto& ui = scene.CreateUIObject("panel");
    auto& graphic = ui.AddComponent<engine::Graphic>();
    auto& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();
    // The cast relies on a UI object's transform being a RectTransform; it is not checked at run
    // time.
    auto& rect = *static_cast<engine::RectTransform*>(&ui.GetTransform());
    const glm::quat turn = engine::EulerToQuat({0, 90, 0});

    engine::DoMove(worldMover.GetTransform(), {1, 1, 1}, 0.25f);
    engine::DoLocalMove(localMover.GetTransform(), {1, 1, 1}, 0.25f);
    engine::DoMoveY(mover.GetTransform(), 7.0f, 0.25f);
    engine::DoScale(mover.GetTransform(), {1, 2, 3}, 0.25f);
    engine::DoLocalRotate(mover.GetTransform(), turn, 0.25f);
    engine::DoAnchorPos(rect, {40, -20}, 0.25f);
    engine::DoColor(graphic, {1, 0, 0, 0.5f}, 0.25f);
    engine::DoFieldOfView(camera, 40.0f, 0.25f);
    Step(16);

    const glm::vec3 world = worldMover.GetTransform().Position();
    // A tolerance is used because the world position is computed through the parent, while the
    // local position below is compared exactly.
    EXPECT_NEAR(glm::distance(world, glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
    EXPECT_EQ(localMover.GetTransform().LocalPosition(), glm::vec3(1, 1, 1));
    const glm::vec3 moved = mover.GetTransform().Position();
    EXPECT_EQ(moved.y, 7.0f);
    EXPECT_NEAR(glm::distance(moved, glm::vec3(1, 7, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(mover.GetTransform().LocalScale(), glm::vec3(1, 2, 3));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(mover.GetTransform().LocalRotation(), turn)), 1.0f, 1e-6f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40, -20));
    EXPECT_EQ(graphic.Color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(camera.FieldOfView(), 40.0f);
}

// The end alone cannot tell the short way from the long one, so each case is also checked half
// way, at update 8 of 16.
TEST_F(TweenTest, RotateEulerTurnsEachAxisTheShortWay) {
    auto& transform = engine.GetScene().CreateObject("camera").GetTransform();
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
    };
    const Case cases[] = {
        {{21, 0, 0.8f}, {0, 0, 0}},
        {{0, 350, 0}, {0, 10, 0}},
        {{10, 0, 340}, {0, 0, 20}},
    };
    for (const auto& c : cases) {
        transform.SetEulerAngles(c.from);
        auto tween = engine::DoRotateEuler(transform, c.to, 0.25f).SetEase(Ease::Linear);
        Step(8);
        // The short way round passes the midpoint of the angles taken within half a turn of each other.
        glm::vec3 shortFrom = c.from;
        // Handles the one direction the cases need, a start more than half a turn above its
        // target. For 350 to 10 the start becomes -10 and the midpoint 0, where the long way would
        // pass through 180.
        for (int axis = 0; axis < 3; ++axis)
            if (shortFrom[axis] - c.to[axis] > 180.0f) shortFrom[axis] -= 360.0f;
        const glm::quat expected = engine::EulerToQuat(shortFrom + (c.to - shortFrom) * 0.5f);
        EXPECT_NEAR(std::abs(glm::dot(transform.Rotation(), expected)), 1.0f, 1e-5f);
        Step(8);
        EXPECT_NEAR(std::abs(glm::dot(transform.Rotation(), engine::EulerToQuat(c.to))), 1.0f, 1e-6f);
        EXPECT_FALSE(tween.IsActive());
    }
}

// A sequence laid out with every kind of item; with 1/64 s steps, the update numbers are exact.
class SequenceTest : public TweenTest {
protected:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;

    // The first tween fills 0 to 0.5 s, with the joined one running beside it until 0.25 s. The
    // interval reaches 0.75 s, where the appended callback fires and the last tween begins, ending
    // at 1.25 s. The inserted callback sits at 0.125 s and does not lengthen the sequence.
    engine::Sequence Build() {
        return engine::Tweens::NewSequence()
            .Append(TweenOf(a, 1.0f, 0.5f).OnStart(Note("a start")).OnComplete(Note("a done")))
            .Join(TweenOf(b, 1.0f, 0.25f).OnStart(Note("b start")).OnComplete(Note("b done")))
            .AppendInterval(0.25f)
            .AppendCallback(Note("appended"))
            .Append(TweenOf(c, 1.0f, 0.5f).OnStart(Note("c start")).OnComplete(Note("c done")))
            .InsertCallback(0.125f, Note("inserted"))
            .OnStart(Note("sequence start"))
            .OnComplete(Note("sequence done"));
    }
};

// Times turn into update numbers by multiplying by 64: 0.125 s is 8, 0.25 s is 16, 0.5 s is 32,
// 0.75 s is 48 and 1.25 s is 80. At 48 the callback comes before the tween appended after it.
TEST_F(SequenceTest, ItemsFireAtTheirTimesInOrder) {
    auto sequence = Build();
    EXPECT_EQ(sequence.Duration(), 1.25f);
    Step(80);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"sequence start @1", "a start @1", "b start @1", "inserted @8",
                                                "b done @16", "a done @32", "appended @48", "c start @48", "c done @80",
                                                "sequence done @80"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
}

// A single 10 s update passes the whole timeline, yet the log must match the stepped run in order,
// with all entries at update 1.
TEST_F(SequenceTest, OneLongUpdateKeepsTheTimeOrder) {
    auto sequence = Build();
    Step(1, 10.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"sequence start @1", "a start @1", "b start @1", "inserted @1", "b done @1",
                                        "a done @1", "appended @1", "c start @1", "c done @1", "sequence done @1"}));
}

TEST_F(SequenceTest, AnItemEndingMidUpdateHandsOnTheRest) {
    float values[8] = {};
    auto sequence = engine::Tweens::NewSequence().OnComplete(Note("done"));
    // The handle returned by OnComplete still refers to the sequence, so items can be appended
    // after the callback is set. Eight tweens of 1/8 s make one second.
    for (float& value : values) sequence.Append(TweenOf(value, 1.0f, 0.125f));
    Step(1, 10.0f / 64.0f);  // 1/8 + 1/32: the second tween gets the last 1/32 s
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_FLOAT_EQ(values[1], 0.25f);
    // The remaining 54/64 s are 18 steps of 3/64 s, most of them crossing from one tween into the next.
    Step(17, 3.0f / 64.0f);
    EXPECT_TRUE(sequence.IsActive());
    // By now 10 + 17 * 3 = 61 sixty-fourths have passed. Seven tweens took 56 of them, which
    // leaves the last one at 5 of 8.
    EXPECT_FLOAT_EQ(values[7], 5.0f / 8.0f);
    Step(1, 3.0f / 64.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"done @19"}));
}

// The second loop repeats the item times 80 updates later, so 8 becomes 88 and 32 becomes 112. The
// OnStart callbacks do not fire again, while completions of items and plain callbacks do; the
// sequence's own completion comes once, at 160.
TEST_F(SequenceTest, FiniteLoopsRewindAndCompleteOnce) {
    auto sequence = Build().SetLoops(2);
    Step(79);
    // The last tween starts at update 48, so update 79 is 31 of its 32 steps.
    EXPECT_FLOAT_EQ(c, 31.0f / 32.0f);
    Step(1);  // the first loop ends and the second begins in the same update, from the first start values
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(a, 1.0f / 32.0f);
    EXPECT_EQ(c, 0.0f);
    Step(79);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    const std::vector<std::string> expected = {"sequence start @1", "a start @1",   "b start @1",        "inserted @8",
                                               "b done @16",        "a done @32",   "appended @48",      "c start @48",
                                               "c done @80",        "inserted @88", "b done @96",        "a done @112",
                                               "appended @128",     "c done @160",  "sequence done @160"};
    EXPECT_EQ(events, expected);
}

// A loop lasts 16 updates. The first update covers 20, so it passes one callback and stands at
// 4/16; the 804 that follow bring the total to 824 = 51 * 16 + 8, which is 51 callbacks and a
// value of 0.5.
TEST_F(SequenceTest, EndlessLoopsKeepGoing) {
    int calls = 0;
    float value = 0.0f;
    auto sequence = engine::Tweens::NewSequence()
                        .Append(TweenOf(value, 1.0f, 0.25f))
                        .AppendCallback([&] { ++calls; })
                        .SetLoops(-1)
                        .OnComplete(Note("done"));
    Step(1, 20.0f / 64.0f);  // the time past the end of a loop goes into the next one
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(16 * 50 + 4);
    EXPECT_TRUE(sequence.IsPlaying());
    EXPECT_EQ(calls, 51);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, PausedBeforeItStartsThenPlayedLater) {
    float value = 0.0f;
    auto sequence = engine::Tweens::NewSequence()
                        .Append(TweenOf(value, 1.0f, 0.25f))
                        .Append(TweenOf(value, 0.0f, 0.25f))
                        .SetLoops(-1)
                        .OnStart(Note("start"));
    sequence.Pause();
    Step(30);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence.IsPlaying());
    value = 0.5f;  // read when the sequence reaches the tween, not before
    sequence.Play();
    Step(8);
    EXPECT_FLOAT_EQ(value, 0.75f);
    sequence.Pause();
    Step(20);
    EXPECT_FLOAT_EQ(value, 0.75f);
    sequence.Play();
    Step(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start @31"}));
}

// A zero-length tween takes no time from its update: the first one jumps to 4 and the next one
// still gets the full step, moving 1/16 of the way from 4 to 8. The last jump lands in the same
// update that ends the tween before it.
TEST_F(SequenceTest, ZeroLengthStepsApplyWhenReached) {
    float value = 0.0f;
    float other = 0.0f;
    auto sequence = engine::Tweens::NewSequence()
                        .Append(TweenOf(value, 4.0f, 0.0f).OnComplete(Note("jump")))
                        .Append(TweenOf(value, 8.0f, 0.25f))
                        .Append(TweenOf(other, 2.0f, 0.0f).OnComplete(Note("second jump")))
                        .OnComplete(Note("done"));
    Step();
    EXPECT_FLOAT_EQ(value, 4.0f + 4.0f / 16.0f);  // the next tween read the jump as its start
    EXPECT_EQ(other, 0.0f);
    Step(15);
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(other, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"jump @1", "second jump @16", "done @16"}));
}

// At update 8 the running tweens stand at 8/32 and 8/16. The kill freezes both, and the later
// items do not start or log anything.
TEST_F(SequenceTest, KillStopsEverythingWhereItIs) {
    auto sequence = Build();
    Step(8);
    sequence.Kill();
    Step(100);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(events.back(), "inserted @8");
    EXPECT_FALSE(sequence.IsActive());
}

// Completing at update 8 plays the remaining items in time order, so the shorter tween reports
// before the longer one. The inserted callback has already fired and does not repeat, and the
// second Complete adds nothing.
TEST_F(SequenceTest, CompleteRunsTheRestInOrder) {
    auto sequence = Build();
    Step(8);
    events.clear();
    sequence.Complete();
    sequence.Complete();
    Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"b done @8", "a done @8", "appended @8", "c start @8", "c done @8",
                                                "sequence done @8"}));
    EXPECT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
    // The handle is a named variable so that the callback can capture it by reference; it has to
    // outlive the updates that may run that callback.
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.AppendCallback(Note("first"))
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback(Note("never"))
        .Append(TweenOf(a, 1.0f, 0.25f))
        .OnComplete(Note("done"));
    // All three callbacks sit at time 0 and fall into the first update, so the kill must take
    // effect between two items of the same pass.
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"first @1"}));
    EXPECT_EQ(a, 0.0f);
}

// Complete is called from inside the sequence's own update, at 0.125 s or update 8. The rest runs
// within that call, and when the outer update resumes it must not run items or the completion a
// second time.
TEST_F(SequenceTest, CallbackCompletingItsSequenceRunsTheRestAtOnce) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(TweenOf(a, 1.0f, 0.25f))
        .InsertCallback(0.125f, [&] { sequence.Complete(); })
        .AppendCallback(Note("after"))
        .Append(TweenOf(b, 1.0f, 0.25f))
        .OnComplete(Note("done"));
    Step(8);
    EXPECT_EQ(events, (std::vector<std::string>{"after @8", "done @8"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

}  // namespace
