/*
 * Drives the tutorial's hand, figure and arrow, a swinging hammer image and the instruction band
 * inside a complete game scene, and checks where they are at chosen moments. A test starts a
 * pointer, notes the game clock, runs frames to a checkpoint and compares position, size, scale or
 * angle. The checkpoints of a loop are measured from one noted start, so they do not add up
 * errors. A hidden pointer is recognised by a size of zero, not by an inactive object, and its
 * laid-out size has to come back when it is shown.
 */
#include "ads/HammerImage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "tutorial/FigureTutorialController.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFinger.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include <cmath>

namespace {

using play_testing::PlayScene;
using state::GameState;

// The pointers in the whole game scene at 1080 x 1920 on a normal game, so that no stage moves them; each test
// drives them directly (putting `Tutorial` below 7 where the arrow must keep running) and reads them on the
// game's fixed clock.
class TutorialPointersTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};

    engine::Scene& Scene() { return play.Engine().GetScene(); }
    // The scene's one component of type T; a scene without it is a broken build of the scene.
    template <typename T> T& Only() {
        // A null result becomes an exception, which GoogleTest reports as a failure of the running
        // test, so the accessors below can return references without checks of their own.
        T* found = Scene().FindObjectOfType<T>();
        if (!found) throw std::logic_error("the scene has no component of the asked type");
        return *found;
    }
    tutorial::TutorialFinger& Finger() { return Only<tutorial::TutorialFinger>(); }
    tutorial::TutorialArrow& Arrow() { return Only<tutorial::TutorialArrow>(); }
    tutorial::FigureTutorialController& Figure() { return Only<tutorial::FigureTutorialController>(); }
    // The cast is unchecked, so the component must sit on a UI object whose transform is a
    // RectTransform.
    static engine::RectTransform& Rect(engine::Component& component) {
        return static_cast<engine::RectTransform&>(component.GetTransform());
    }
    static glm::vec2 At(engine::Component& component) { return glm::vec2(component.GetTransform().Position()); }
    // Runs frames until `seconds` have passed on the game clock since `from`.
    void RunFor(double from, double seconds) { play.RunUntil(from + seconds); }
    // Cell centres have whole coordinates from 0 to 3, so the middle of the face is (0 + 3) / 2 =
    // 1.5 on both axes. It is worked out anew on each call and therefore follows a resize.
    glm::vec2 Middle() { return play.Controller().CoordsToBrickPosition({1.5f, 1.5f}); }
};

// The tolerance holds for each axis by itself, so a point may be off by it in x and in y at once.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(TutorialPointersTest, StopFingerBeforeAnyMoveHidesTheHandAndTheFigure) {
    // The figure is switched on first, so that finding it inactive afterwards is the work of
    // StopFinger.
    Figure().GetGameObject().SetActive(true);
    Finger().StopFinger();
    EXPECT_EQ(Rect(Finger()).Size(), glm::vec2(0.0f, 0.0f));
    EXPECT_FALSE(Figure().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Finger().Shown());
    // StopFinger sets the size to zero, so the laid-out size must have been stored before that;
    // otherwise a later loop would show a hand of size zero.
    EXPECT_GT(Finger().originSize.x, 0.0f) << "the hand's laid-out size is kept for its loop";
}

// One 2.5 s loop: 0.5 s of the hidden hand returning to the slot while the figure rests, then 2 s of the
// visible hand dragging to the target while the figure has the lift scale; then the loop starts over.
TEST_F(TutorialPointersTest, TheHandLoopsFromTheSlotToTheTargetWhileTheFigureGrowsToTheLiftScale) {
    const play::FigureController& slot = play.Slot(1);
    const glm::vec2 target = play.Controller().CoordsToBrickPosition({1.0f, 2.0f});
    // No frame runs between this reading and MoveFinger, so the times below are also times within
    // the loop.
    const double start = engine::Time::Now();
    Finger().MoveFinger(slot, target);
    EXPECT_TRUE(Figure().GetGameObject().ActiveSelf());
    EXPECT_EQ(Rect(Finger()).Size(), glm::vec2(0.0f, 0.0f));
    const glm::vec3 rest = Figure().cachedScale;
    const glm::vec3 lift = 2.0f * Figure().blockScale;
    ExpectNear(Finger().From(), slot.RestPoint(), 1e-3f, "the path starts where the slot rests");

    RunFor(start, 0.3);
    EXPECT_EQ(Rect(Finger()).Size(), glm::vec2(0.0f, 0.0f)) << "hidden while it returns";
    EXPECT_NEAR(Figure().GetTransform().LocalScale().x, rest.x, 1e-3f);
    ExpectNear(At(Figure()), At(Finger()), 1e-3f, "at the rest scale the figure sits on the pointer");
    // Just before the hidden return ends at 0.5 s. The tolerance of 20 leaves room for the stretch
    // still to go.
    RunFor(start, 0.45);
    ExpectNear(At(Finger()), Finger().From(), 20.0f, "the hidden hand is back at the slot");
    RunFor(start, 0.55);
    EXPECT_EQ(Rect(Finger()).Size(), Finger().originSize) << "shown for the drag";
    RunFor(start, 1.0);
    EXPECT_NEAR(Figure().GetTransform().LocalScale().x, lift.x, 1e-3f);
    RunFor(start, 2.45);
    ExpectNear(At(Finger()), Finger().To(), 20.0f, "the drag ends where the pointer lets go");
    // To() is where the pointer ends, not the target itself: a held figure is drawn away from the
    // pointer, and HeldPoint gives that place for a pointer position.
    ExpectNear(slot.HeldPoint(Finger().To()), target, 1e-2f, "which holds the figure's middle on the target");
    ExpectNear(At(Figure()), slot.HeldPoint(At(Finger())), 1e-3f, "the figure is drawn where it would be held");
    // 2.7 s is 0.2 s into the second loop, so the hand is hidden and the figure has its rest scale
    // again.
    RunFor(start, 2.7);
    EXPECT_EQ(Rect(Finger()).Size(), glm::vec2(0.0f, 0.0f)) << "the next loop hides the hand again";
    EXPECT_NEAR(Figure().GetTransform().LocalScale().x, rest.x, 1e-3f);
    // Shown() stays true in the hidden part of the loop: it tells that the loop is running, not
    // that the hand can be seen at this moment.
    EXPECT_TRUE(Finger().Shown());

    Finger().StopFinger();
    const glm::vec2 stoppedAt = At(Finger());
    // A loop still running would be 3.5 - 2.5 = 1.0 s into its second round, in the visible drag,
    // so both the size and the position would give it away.
    RunFor(start, 3.5);
    EXPECT_EQ(Rect(Finger()).Size(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(At(Finger()), stoppedAt) << "a stopped loop moves the hand no more";
    EXPECT_FALSE(Figure().GetGameObject().ActiveSelf());
}

// The figures' panel moves after the hand has started, as it does when the banner comes: the hand's path starts on
// the slot where it rests now, and pressing there and letting go where the path ends holds the figure on the target.
TEST_F(TutorialPointersTest, TheHandStartsOnTheSlotWhereItRestsNowAndEndsWhereTheFigureLandsOnTheTarget) {
    play.Run("dev offer 0 5 0 1");
    play::FigureController& slot = play.Slot(0);
    // The figure covers four cells in a row, as the filled cells at the end show. Its middle at x
    // = 1.5 in row 3 puts it on columns 0 to 3.
    const glm::vec2 target = play.Controller().CoordsToBrickPosition({1.5f, 3.0f});
    const double start = engine::Time::Now();
    Finger().MoveFinger(slot, target);
    play.Frames(1);
    // Kept by value, because From() gives another point once the panel has moved.
    const glm::vec2 before = Finger().From();
    auto& panel = static_cast<engine::RectTransform&>(Scene().Find("figurePanel")->GetTransform());
    panel.SetAnchoredPosition(panel.AnchoredPosition() + glm::vec2(0.0f, 75.0f));
    // No frame has run since the panel moved, so From() has to follow the slot at once and not
    // wait for the next loop.
    ExpectNear(Finger().From(), slot.RestPoint(), 1e-3f, "the path starts where the slot rests now");
    // The panel went up by 75, so a rise of more than 70 proves the move. Without it the checks
    // that follow would prove nothing, hence the ASSERT.
    ASSERT_GT(Finger().From().y, before.y + 70.0f);
    RunFor(start, 0.45);
    ExpectNear(At(Finger()), Finger().From(), 20.0f, "the hidden hand returns to the slot as it is now");

    // One copied pair of points serves the press, the move and the release, so the real drag
    // follows the path the hand was showing.
    const glm::vec2 from = Finger().From(), to = Finger().To();
    play.Run("press " + std::to_string(from.x) + " " + std::to_string(from.y));
    play.Frames(10);
    play.Run("move " + std::to_string(to.x) + " " + std::to_string(to.y));
    ExpectNear(glm::vec2(slot.Rect().Position()), target, 1e-2f, "the held figure's middle is on the target");
    play.Run("release " + std::to_string(to.x) + " " + std::to_string(to.y));
    // The sets must be equal, so a cell filled anywhere else fails the test as well.
    EXPECT_EQ(play.FilledFrontCells(), (std::set<play_testing::ViewCell>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(TutorialPointersTest, EachDirectionSlidesTheArrowAcrossTheMiddleOfTheFrontFace) {
    struct Case {
        int state;
        glm::vec2 from;  // offsets from the middle of the face, or world points for an unknown direction
        glm::vec2 to;
        float turn;
        bool aroundMiddle;
    };
    // Directions 0 to 3 slide up, down, left and right over 400 units, 200 to each side of the
    // middle. The turn is the arrow's angle about z. The values 7 and -2 stand for unknown
    // directions, for which the arrow stays at the world origin, unturned; -1 is not among them
    // because it means that no arrow is shown.
    const Case cases[] = {
        {0, {0.0f, -200.0f}, {0.0f, 200.0f}, 0.0f, true},  {1, {0.0f, 200.0f}, {0.0f, -200.0f}, 180.0f, true},
        {2, {200.0f, 0.0f}, {-200.0f, 0.0f}, 90.0f, true}, {3, {-200.0f, 0.0f}, {200.0f, 0.0f}, 270.0f, true},
        {7, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, false},      {-2, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, false},
    };
    GameState::SetTutorial(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const glm::vec2 base = c.aroundMiddle ? Middle() : glm::vec2(0.0f);
        // The arrow is not stopped between the cases, so each MoveArrow also has to replace the
        // loop of the case before, and the clock is read anew for it.
        const double start = engine::Time::Now();
        Arrow().MoveArrow(c.state);
        EXPECT_EQ(Arrow().currentState, c.state);
        ExpectNear(At(Arrow()), base + c.to, 1e-3f, "it starts at the end of the slide");
        EXPECT_EQ(Rect(Arrow()).Size(), Arrow().originSize);
        // Brings a negative angle into the range from 0 to 360: -90 becomes 270.
        const float turn = std::fmod(Rect(Arrow()).LocalEulerAngles().z + 360.0f, 360.0f);
        // Takes the difference as a signed angle around zero, so that 359.999 counts as close to
        // 0: 359.999 - 0 + 540 = 899.999, the remainder by 360 is 179.999, and less 180 that is
        // -0.001.
        EXPECT_NEAR(std::fmod(turn - c.turn + 360.0f + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
        RunFor(start, 0.3);
        EXPECT_EQ(Rect(Arrow()).Size(), glm::vec2(0.0f, 0.0f)) << "hidden while it returns";
        RunFor(start, 0.45);
        ExpectNear(At(Arrow()), base + c.from, 20.0f, "the hidden arrow is back at the slide's beginning");
        RunFor(start, 0.55);
        EXPECT_EQ(Rect(Arrow()).Size(), Arrow().originSize);
        // The slide ends at 2.5 s, and the next loop would hide the arrow, so the check comes 0.02
        // s earlier.
        RunFor(start, 2.48);
        ExpectNear(At(Arrow()), base + c.to, 20.0f, "the slide ends at its end");
    }
    Arrow().StopArrow();
    EXPECT_EQ(Arrow().currentState, -1);
    EXPECT_EQ(Rect(Arrow()).Size(), glm::vec2(0.0f, 0.0f));
}

TEST_F(TutorialPointersTest, AResizeRestartsAShownArrowAroundTheNewMiddleOfTheFace) {
    GameState::SetTutorial(2.0f);
    Arrow().MoveArrow(2);
    play.Frames(20);
    // A copy, since the restart overwrites centerPos.
    const glm::vec2 oldMiddle = Arrow().centerPos;
    play.Run("resize 1536 2048");
    const double start = engine::Time::Now();
    play.Frames(1);
    const glm::vec2 newMiddle = Middle();
    // If both middles were equal, the check of centerPos below would pass without any restart.
    ASSERT_NE(newMiddle, oldMiddle) << "the face's middle moves at the new aspect";
    EXPECT_EQ(Arrow().centerPos, newMiddle);
    EXPECT_EQ(Arrow().currentState, 2);
    EXPECT_EQ(Arrow().originWidth, 1536.0f);
    EXPECT_EQ(Arrow().originHeight, 2048.0f);
    // 0.45 s lies in the hidden return of a fresh loop, which for direction 2 leads to the point
    // 200 to the right of the middle.
    RunFor(start, 0.45);
    ExpectNear(At(Arrow()), newMiddle + glm::vec2(200.0f, 0.0f), 20.0f, "the loop starts over from the new right");
}

TEST_F(TutorialPointersTest, AResizeWithNoArrowShownOnlyStoresTheSize) {
    GameState::SetTutorial(2.0f);
    // The direction is still -1 here, so the new size must be taken over without starting a loop.
    play.Run("resize 1536 2048");
    play.Frames(1);
    EXPECT_EQ(Arrow().currentState, -1);
    EXPECT_EQ(Rect(Arrow()).Size(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Arrow().originWidth, 1536.0f);
    EXPECT_EQ(Arrow().originHeight, 2048.0f);
}

TEST_F(TutorialPointersTest, OnceTheTutorialIsFinishedTheArrowStopsItself) {
    GameState::SetTutorial(7.0f);
    Arrow().MoveArrow(3);
    // The arrow is stopped by its own running, not by a call of StopArrow, so a frame has to pass
    // first.
    play.Frames(1);
    EXPECT_EQ(Arrow().currentState, -1);
    EXPECT_EQ(Rect(Arrow()).Size(), glm::vec2(0.0f, 0.0f));
}

TEST_F(TutorialPointersTest, AHammerImageSwingsFortyDegreesAndBackEveryOnePointFourSeconds) {
    auto& object = Scene().CreateUIObject("swingingHammer", &play.Controller().fieldTransform->GetTransform());
    // The tilt of 15 degrees shows that the swing sets the angle itself: added to the tilt it
    // would reach 55 and return to 15, not 40 and 0.
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, 15.0f});
    object.AddComponent<ads::HammerImage>().swingsFromStart = true;
    play.Frames(1);
    const double start = engine::Time::Now();
    auto angle = [&object] { return object.GetTransform().EulerAngles().z; };
    RunFor(start, 0.6);
    EXPECT_NEAR(angle(), 40.0f, 3.0f);
    RunFor(start, 1.4);
    // Wraps the angle around zero, so that slightly less than a full turn passes: 359 + 180 = 539,
    // the remainder is 179, and less 180 that is -1.
    EXPECT_NEAR(std::fmod(angle() + 180.0f, 360.0f) - 180.0f, 0.0f, 3.0f);
    // 2.0 s is 1.4 + 0.6, the same point of the second swing as the first check.
    RunFor(start, 2.0);
    EXPECT_NEAR(angle(), 40.0f, 3.0f) << "the swing loops";
}

TEST_F(TutorialPointersTest, TheBandBehindTheInstructionLineIsDrawnExactlyWhileTheLineIsShown) {
    engine::GameObject& line = *Scene().Find("tutorialText");
    const engine::Image& band = *Scene().Find("tutorialTextBand")->GetComponent<engine::Image>();
    // Starting and ending with true covers the change in both directions, so a band that goes off
    // but never comes back would fail.
    for (bool shown : {true, false, true}) {
        line.SetActive(shown);
        play.Frames(1);
        EXPECT_EQ(band.Enabled(), shown);
    }
}

}  // namespace
