/*
 * Drives an animator one frame at a time on the headless engine and checks when its clips start,
 * move the object, stop and raise their end events. Triggers and flags are set between frames or
 * from an event handler, and clips advance as frames run, by 1/60 s each. The fixture's clips
 * write their time into the door's x position and into a list, while its handler logs the events,
 * so a test can compare frame numbers and poses exactly. Trigger clips play once per trigger, and
 * flag clips play while their flag is on or until they end.
 */
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An animator on a door whose clips move it along x by their time; the recorder keeps every pose applied
// and every event raised, with the frame and the pose at that moment.
class AnimatorClips : public testing::Test {
protected:
    struct Raised {
        std::string name;
        std::uint64_t frame;
        // Read inside the handler, so it shows whether the final pose was already applied when the
        // event was raised.
        float poseAtEvent;
    };

    headless::HeadlessBackend backend;
    Engine engine{backend};
    GameObject& door = engine.GetScene().CreateObject("Door");
    Animator& animator = door.AddComponent<Animator>();
    std::vector<float> poses;
    std::vector<Raised> raised;

    void SetUp() override {
        animator.AddEventHandler([this](const std::string& name) {
            raised.push_back({name, Time::FrameCount(), Pose()});
        });
    }

    // The pose function gets the time in seconds and not a fraction of the duration, so after 20
    // frames a 0.5 s clip has put the door at x = 20/60. The clip captures the fixture and must
    // not outlive it.
    AnimationClip Clip(std::string name, float duration, bool loop, std::string endEvent) {
        return {std::move(name), duration, loop,
                [this](GameObject& object, float t) {
                    poses.push_back(t);
                    object.GetTransform().SetLocalPosition({t, 0, 0});
                },
                std::move(endEvent)};
    }

    float Pose() const { return door.GetTransform().LocalPosition().x; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
};

TEST_F(AnimatorClips, EndEventFiresOnceWhenTheTimeReachesTheDuration) {
    struct Case {
        float duration;
        std::uint64_t endFrame;
    };
    // The trigger is consumed in frame 1, which already advances the clip by one step of 1/60 s.
    for (const Case c : {Case{0.5f, 30}, Case{0.51f, 31}, Case{1.0f / 60.0f, 1}, Case{0.0f, 1}, Case{2.0f, 120}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration);
        raised.clear();
        poses.clear();
        // Adding a clip under the same trigger replaces the one from the previous case; otherwise
        // both would play and raise an event each.
        animator.AddTriggerClip("Open", Clip("DoorOpen", c.duration, false, "Opened"));
        animator.SetTrigger("Open");
        const std::uint64_t start = Time::FrameCount();
        // The 30 frames past the expected end would expose a second event or a late pose.
        Frames(int(c.endFrame) + 30);
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].name, "Opened");
        EXPECT_EQ(raised[0].frame - start, c.endFrame);
        // The comparison is exact because the last step is cut to the duration: 0.51 s takes 31
        // steps, which would otherwise reach about 0.517.
        EXPECT_EQ(raised[0].poseAtEvent, c.duration);
        EXPECT_EQ(poses.size(), c.endFrame);
        EXPECT_TRUE(std::is_sorted(poses.begin(), poses.end()));
        EXPECT_EQ(poses.back(), c.duration);
        EXPECT_THAT(animator.PlayingClips(), IsEmpty());
    }
}

TEST_F(AnimatorClips, ClipWithoutEndEventStopsSilently) {
    animator.AddTriggerClip("Shake", Clip("Shake", 0.25f, false, ""));
    animator.SetTrigger("Shake");
    Frames(40);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_EQ(Pose(), 0.25f);
    EXPECT_THAT(animator.PlayingClips(), IsEmpty());
}

TEST_F(AnimatorClips, TriggerWaitsForTheNextUpdateAndPlaysOnceHoweverOftenSet) {
    animator.AddTriggerClip("Open", Clip("DoorOpen", 0.5f, false, "Opened"));
    animator.SetTrigger("Open");
    animator.SetTrigger("Open");
    EXPECT_THAT(animator.PlayingClips(), IsEmpty());
    Frames(1);
    EXPECT_THAT(animator.PlayingClips(), ElementsAre("DoorOpen"));
    // With 61 frames in all, a second 30-frame run queued by the repeated trigger would have ended
    // and been counted.
    Frames(60);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(AnimatorClips, ResetTriggerCancelsAPendingPlay) {
    animator.AddTriggerClip("Open", Clip("DoorOpen", 0.5f, false, "Opened"));
    animator.SetTrigger("Open");
    animator.ResetTrigger("Open");
    Frames(60);
    EXPECT_THAT(poses, IsEmpty());
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(AnimatorClips, TriggerReplayRestartsTheClip) {
    animator.AddTriggerClip("Open", Clip("DoorOpen", 0.5f, false, "Opened"));
    animator.SetTrigger("Open");
    Frames(20);
    EXPECT_NEAR(Pose(), 20.0f / 60.0f, 1e-5f);
    animator.SetTrigger("Open");
    Frames(1);
    EXPECT_NEAR(Pose(), 1.0f / 60.0f, 1e-6f);
    EXPECT_THAT(animator.PlayingClips(), ElementsAre("DoorOpen"));
    // This makes 49 frames. The first run would have ended in frame 30, so the silence shows that
    // the restart dropped it; the new run began in frame 21 and ends in frame 50.
    Frames(28);
    EXPECT_THAT(raised, IsEmpty());
    Frames(1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].frame, 50u);
}

TEST_F(AnimatorClips, BoolStartsFromTheStartAndStopsWhereItIs) {
    animator.AddBoolClip("Spin", Clip("Spin", 1.0f, true, "never raised"));
    animator.SetBool("Spin", true);
    // 90 frames are 1.5 s, so the one-second loop has wrapped once and stands at 0.5.
    Frames(90);
    EXPECT_TRUE(animator.GetBool("Spin"));
    EXPECT_NEAR(Pose(), 0.5f, 1e-4f);  // a looping clip wraps
    EXPECT_THAT(animator.PlayingClips(), ElementsAre("Spin"));

    animator.SetBool("Spin", true);  // already on: keeps going
    Frames(6);
    EXPECT_NEAR(Pose(), 0.6f, 1e-4f);

    animator.SetBool("Spin", false);
    // Counted after the flag is cleared and before any frame runs, so even one further pose would
    // show.
    const std::size_t applied = poses.size();
    Frames(30);
    EXPECT_FALSE(animator.GetBool("Spin"));
    EXPECT_THAT(animator.PlayingClips(), IsEmpty());
    EXPECT_EQ(poses.size(), applied);
    EXPECT_NEAR(Pose(), 0.6f, 1e-4f);

    animator.SetBool("Spin", true);
    Frames(1);
    EXPECT_NEAR(Pose(), 1.0f / 60.0f, 1e-6f);
    // The loop passed its end during the first 90 frames, yet a looping clip raises no end event.
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(AnimatorClips, EndedBoolClipKeepsTheFlagUntilTheHandlerClearsIt) {
    animator.AddBoolClip("Hint", Clip("HintPulse", 0.25f, false, "HintDone"));
    animator.SetBool("Hint", true);
    Frames(30);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].frame, 15u);
    EXPECT_TRUE(animator.GetBool("Hint"));
    EXPECT_THAT(animator.PlayingClips(), IsEmpty());
    animator.SetBool("Hint", true);  // still on: nothing new starts
    Frames(30);
    EXPECT_EQ(raised.size(), 1u);

    // The usual game handler: clear the flag from the end event, so that setting it again replays.
    animator.AddEventHandler([this](const std::string& name) {
        if (name == "HintDone") animator.SetBool("Hint", false);
    });
    // No frame runs between off and on, yet the clip plays again: the change of the flag counts,
    // not its value at the next update.
    animator.SetBool("Hint", false);
    animator.SetBool("Hint", true);
    Frames(15);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FALSE(animator.GetBool("Hint"));
    // No clearing by hand is needed here, as the handler turned the flag off when the second run
    // ended.
    animator.SetBool("Hint", true);
    Frames(15);
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(AnimatorClips, TriggersAndFlagsPlaySideBySide) {
    animator.AddBoolClip("Glow", Clip("Glow", 1.0f, true, ""));
    animator.AddTriggerClip("Pop", Clip("Pop", 0.1f, false, "Popped"));
    animator.SetBool("Glow", true);
    animator.SetTrigger("Pop");
    Frames(1);
    // ElementsAre checks the order as well as the names. Both clips write the same position, so
    // this test leaves the pose alone.
    EXPECT_THAT(animator.PlayingClips(), ElementsAre("Glow", "Pop"));
    Frames(10);
    EXPECT_THAT(animator.PlayingClips(), ElementsAre("Glow"));
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(AnimatorClips, UnknownNamesAreIgnoredButFlagsAreKept) {
    animator.SetTrigger("Nothing");
    // A flag needs no clip: its value is stored and read back, while one that was never set reads
    // as false.
    animator.SetBool("Unanimated", true);
    Frames(5);
    EXPECT_THAT(animator.PlayingClips(), IsEmpty());
    EXPECT_THAT(poses, IsEmpty());
    EXPECT_TRUE(animator.GetBool("Unanimated"));
    EXPECT_FALSE(animator.GetBool("NeverSet"));
}

TEST_F(AnimatorClips, HandlersMaySetTriggersFromAnEvent) {
    animator.AddTriggerClip("Open", Clip("DoorOpen", 0.1f, false, "Opened"));
    animator.AddTriggerClip("Close", Clip("DoorClose", 0.1f, false, "Closed"));
    animator.AddEventHandler([this](const std::string& name) {
        if (name == "Opened") animator.SetTrigger("Close");
    });
    animator.SetTrigger("Open");
    Frames(20);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].name, "Opened");
    EXPECT_EQ(raised[1].name, "Closed");
    // A trigger set from the event waits for the next update: Open ends in frame 6, Close takes
    // its first step in frame 7 and its sixth in frame 12. Starting within the same frame would
    // make the gap 5.
    EXPECT_EQ(raised[1].frame, raised[0].frame + 6);
}

}  // namespace
}  // namespace engine
