/*
 * Puts the game at a tutorial stage with a dev command, acts on it with swipes, clicks and drops,
 * and reads the outcome from the stage number, the instruction line, the slots, the board and the
 * sounds. The stage lives in the static GameState, while the scene belongs to the fixture and is
 * made anew for each test. Slots are often closed by hand first, so that finding one open
 * afterwards shows that the hint opened it.
 */
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using state::GameState;
using Turn = rotation::CubeRules::Turn;

constexpr const char* kPlaceText = "Place the block in the cube.";

// The tutorial in the whole game scene at 1080 x 1920, put at a stage with `dev set Tutorial` and driven by
// swipes and drops as a player would; the cube stays at rest, so the front is face 2 unturned.
class TutorialHintsTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};

    rotation::Cube& Cube() { return *play.Controller().cube; }
    std::string Text() {
        const engine::GameObject* line = play.Engine().GetScene().Find("tutorialText");
        const engine::Text* text = line ? line->GetComponent<engine::Text>() : nullptr;
        return text ? text->String() : "(no tutorial text)";
    }
    // The name must belong to an object in the scene, as the result of Find is used unchecked.
    glm::vec3 ButtonScale(const char* name) { return play.Engine().GetScene().Find(name)->GetTransform().LocalScale(); }
    void Stage(const std::string& stage) { play.Run("dev set Tutorial " + stage); }
    // The sounds played so far, newest last.
    nlohmann::json Effects() { return play.State()["audio"]["effects"]; }
};

TEST_F(TutorialHintsTest, ASwipeAtItsStageGivesTheNextHintAndOthersGiveNone) {
    Stage("2");
    play.Slot(1).isUse = false;
    // Stage 2 allows only the left turn, so this swipe must leave the number as it was.
    play.Run("swipe right");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 2.0f) << "stage 2 waits for a left turn";
    play.Run("swipe left");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 2.1f);
    EXPECT_FALSE(Cube().dragLeft);
    EXPECT_TRUE(Cube().dragRight) << "only the turn the hint names changes";
    EXPECT_EQ(Text(), kPlaceText);
    EXPECT_TRUE(play.Slot(1).isUse);

    Stage("4");
    play.Run("dev set EndGame true");
    // The turn is made on the cube directly and must be accepted; otherwise an unchanged stage
    // could just mean that nothing turned.
    ASSERT_TRUE(Cube().MakeTurn(Turn::Up, 0, 0.2f));
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 4.0f) << "no hints once the game has ended";
    EXPECT_TRUE(Cube().dragUp);
}

TEST_F(TutorialHintsTest, StageFiveTurnsStartAndStopThePulseOfTheRotationButtons) {
    Stage("5");
    play.Run("swipe down");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 5.5f);
    EXPECT_EQ(Text(), kPlaceText);
    EXPECT_TRUE(play.Slot(1).isUse);
    play.Run("frames 1");
    play.Run("swipe down");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 5.0f);
    EXPECT_EQ(Text(), "Touch the rotation button.");
    EXPECT_FALSE(play.Slot(1).isUse);
    // The pulse needs some time to grow, so the scale is read after 0.3 s and compared with a
    // bound rather than an exact size.
    play.Run("wait 0.3");
    EXPECT_GT(ButtonScale("LeftRotationButton").x, 1.05f) << "the buttons pulse";
    EXPECT_GT(ButtonScale("RightRotationButton").x, 1.05f);
    // The third swipe goes from 5.0 to 5.5 once more, this time with a pulse running that has to
    // be stopped and its scale undone.
    play.Run("swipe down");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 5.5f);
    play.Run("wait 0.3");
    EXPECT_EQ(ButtonScale("LeftRotationButton"), glm::vec3(1.0f)) << "back to their size, and still";
    EXPECT_EQ(ButtonScale("RightRotationButton"), glm::vec3(1.0f));
}

TEST_F(TutorialHintsTest, ASecondRotationPressInStageFiveRestoresItsText) {
    Stage("5");
    // Two presses bring the stage from 5.0 to 5.5 and back, so the second button starts from the
    // same state without setting the stage again.
    for (const char* button : {"LeftRotationButton", "RightRotationButton"}) {
        play.Run(std::string("click ") + button);
        play.Run("wait 2");
        EXPECT_FLOAT_EQ(GameState::Tutorial(), 5.5f) << button;
        EXPECT_EQ(Text(), kPlaceText) << button;
        EXPECT_TRUE(play.Slot(1).isUse) << button;
        play.Run(std::string("click ") + button);
        play.Run("wait 2");
        EXPECT_FLOAT_EQ(GameState::Tutorial(), 5.0f) << button << ": a further quarter spoils the fit";
        EXPECT_EQ(Text(), "Touch the rotation button.") << button;
        EXPECT_FALSE(play.Slot(1).isUse) << button;
    }
}

TEST_F(TutorialHintsTest, StageFourIgnoresFiguresAimedAtAnotherFace) {
    Stage("4.3");
    // The front is face 2, so a start side of 0 makes it the wrong face for stage 4.
    play.Run("dev set StartSide 0");
    const nlohmann::json before = Effects();
    const int score = GameState::Score();
    play.Drop(1, 0, 0, 3, {1, 1});
    EXPECT_TRUE(play.FilledFrontCells().empty());
    EXPECT_EQ(GameState::Score(), score);
    EXPECT_EQ(Effects(), before) << "ignored without a sound";

    // The start side is still 0, yet column -1 brings the denied sound where column 1 was silent:
    // being off the face outweighs being on the wrong face.
    play.Drop(1, 0, 0, 3, {-1, 1});
    ASSERT_FALSE(Effects().empty());
    EXPECT_EQ(Effects().back()["clip"], "DeniedBlock") << "a figure off the face is refused as ever";

    // The same drop as the first one, now with the start side equal to the front; it lands, so the
    // face alone was what kept it out before.
    play.Run("dev set StartSide 2");
    play.Drop(1, 0, 0, 3, {1, 1});
    EXPECT_EQ(play.FilledFrontCells(), (std::set<play_testing::ViewCell>{{1, 1}}));
}

TEST_F(TutorialHintsTest, StageZeroPlacementsOpenTheNextSlotAndTheThirdEndsTheDrop) {
    Stage("0");
    play.Slot(1).isUse = false;
    play.Slot(2).isUse = false;
    play.Drop(0, 5, 0, 1, {0, 3});
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 0.1f);
    EXPECT_TRUE(play.Slot(1).isUse);
    EXPECT_FALSE(play.Slot(2).isUse);
    EXPECT_EQ(play.Controller().figures[0], -1);

    // Jumps over the second placement, so the board holds just the row from the first drop when
    // the third figure arrives: 4 + 4 = 8 filled cells at the end.
    Stage("0.2");
    play.Drop(0, 5, 0, 2, {0, 2});
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 0.3f);
    EXPECT_EQ(play.Controller().figures, (std::vector<int>{0, 1, 0}))
        << "the tutorial deals the second row of figures; the drop ends before emptying a slot";
    EXPECT_EQ(play.FilledFrontCells().size(), 8u);
}

TEST_F(TutorialHintsTest, WhileTheTutorialDealsThePlayLoopOffersNothing) {
    Stage("1");
    // Three single cells fill far fewer than the 16 of the face, so no clear follows and the stage
    // stays at 1 while the slots run empty.
    play.Drop(0, 0, 0, 1, {0, 0});
    play.Drop(1, 0, 0, 2, {1, 0});
    play.Drop(2, 0, 0, 3, {2, 0});
    EXPECT_EQ(play.Controller().figures, (std::vector<int>{-1, -1, -1}));
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(play.Slot(slot).bricks.empty()) << slot;
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 1.0f);
}

TEST_F(TutorialHintsTest, AClearMovesToTheNextStageAndSetsItUpAfterItsPause) {
    Stage("1");
    // Columns 0 to 2 take 12 cells; the figure of four turned by 90 degrees then fills column 3,
    // the last 4 of the face's 16, and that brings the clear.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y) play.Run("dev fill 2 " + std::to_string(x) + " " + std::to_string(y) + " 4");
    play.Drop(1, 5, 90, 2, {3, 0});
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 2.0f);
    EXPECT_TRUE(play.Controller().IsInvoking("DoTutorial"));
    // The two waits end 0.75 s and 0.85 s after the drop, one on each side of the pause, so a
    // set-up that comes too early fails as well as one that comes too late.
    play.Run("wait 0.75");
    EXPECT_TRUE(play.Controller().IsInvoking("DoTutorial"));
    play.Run("wait 0.1");
    EXPECT_FALSE(play.Controller().IsInvoking("DoTutorial")) << "stage 2 is set up 0.8 s after the clear";
}

}  // namespace
