/*
 * Plays the offer cycle of the game scene and checks the controller's figures, the slots, the
 * brick pool and the global GameState against one another. Figures reach the board through
 * PlayScene's Drop or an explicit lift and release, while script lines set up offers, cells and
 * counters directly. The fixture gives each of its tests a new scene; the game-over test builds
 * one per case. Bricks circulate between the pool and the slots, so the number of active pool
 * bricks shows whether a step lost one.
 */
#include "board/Block.h"
#include "board/Brick.h"
#include "board/Figures1010.h"
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "scripting/ScriptCommands.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

// A shape is a grid with 1 for a brick and 0 for a gap, so the sum of its entries is the number of
// bricks. The figure must be a real shape index: -1, which marks an empty slot in the controller's
// figures, would become a huge index in the cast.
int BrickCount(int figure) {
    int count = 0;
    for (const auto& row : board::Figures1010::Figures()[std::size_t(figure)])
        count += std::accumulate(row.begin(), row.end(), 0);
    return count;
}

// Fills the cube but its eight corner blocks and one cell of the front face: every face keeps its four corners
// free, which no figure of two or more bricks can use, so no face is full.
void FillAllButCornersAnd(PlayScene& play, ViewCell gap) {
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                // An edge or corner block is reached through several faces, and being a corner
                // cell is the same on each of them, so the later commands repeat the earlier ones.
                // The gap should be an inner cell such as (2, 2): one on the rim could be filled
                // again through the neighbouring face.
                const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
                const bool free = corner || (face == 2 && ViewCell{x, y} == gap);
                play.Run("dev fill " + std::to_string(face) + " " + std::to_string(x) + " " + std::to_string(y) +
                         (free ? " 0" : " 1"));
            }
}

// The play loop of the game scene at 1080 x 1920: offers, the offer cycle, resets and the brick pool.
class PlayLoopTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};

    std::size_t BricksInSlots() {
        return play.Slot(0).bricks.size() + play.Slot(1).bricks.size() + play.Slot(2).bricks.size();
    }
    // Three figures on offer, one per slot, each slot holding the bricks of its shape.
    void ExpectAFullOffer() {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(play.Controller().figures.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(play.Controller().figures[std::size_t(i)], play.Slot(i).figureIndex);
            EXPECT_EQ(int(play.Slot(i).bricks.size()), BrickCount(play.Slot(i).figureIndex));
        }
        // Bricks of placed figures must have gone back to the pool by now, as the active ones are
        // exactly those held by the slots.
        EXPECT_EQ(play.State()["play"]["pool"]["active"].get<std::size_t>(), BricksInSlots()) << "no brick lost";
    }
};

TEST_F(PlayLoopTest, OffersThreeDifferentFiguresInThreeDifferentColours) {
    const int colours = int(play.Controller().theme->spriteColors.size());
    // Colour 0 is not used for figures, so three different colours need at least four entries.
    ASSERT_GE(colours, 4);
    // A fixed seed makes the thousand draws repeatable, so the checks after the loop that every
    // shape, colour and turn came up cannot fail by chance now and then.
    engine::Random::Seed(20240611);
    std::set<int> figuresSeen, coloursSeen, rotationsSeen;
    for (int draw = 0; draw < 1000; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        // The previous offer is still in the slots here, so each draw also has to return its
        // bricks to the pool before or while it fills the slots anew.
        play.Controller().SpawnNewFigures();
        const auto offer = scripting::ScriptCommands::PlayJson(play.Controller());
        std::set<int> figures, shown;
        for (int i = 0; i < 3; ++i) {
            const auto& slot = offer["slots"][std::size_t(i)];
            figures.insert(slot["figureIndex"].get<int>());
            shown.insert(slot["colorIndex"].get<int>());
            rotationsSeen.insert(slot["rotation"].get<int>());
            for (auto* brick : play.Slot(i).bricks) EXPECT_EQ(brick->ColorIndex(), play.Slot(i).colorIndex);
        }
        ExpectAFullOffer();
        EXPECT_EQ(figures.size(), 3u);
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_GE(*shown.begin(), 1) << "colour 0 is a free cell";
        EXPECT_LT(*shown.rbegin(), colours);
        figuresSeen.insert(figures.begin(), figures.end());
        coloursSeen.insert(shown.begin(), shown.end());
        // Stops at the first bad draw, or one cause could be reported up to a thousand times.
        if (HasFailure()) break;
    }
    EXPECT_EQ(rotationsSeen, (std::set<int>{0, 90, 180, 270}));
    EXPECT_EQ(int(figuresSeen.size()), board::Figures1010::kCount) << "every shape index is drawn";
    EXPECT_EQ(int(coloursSeen.size()), colours - 1) << "every figure colour is drawn";
    EXPECT_FALSE(GameState::EndGame()) << "an empty board takes anything";
}

TEST_F(PlayLoopTest, PlacingTheThirdFigureOffersThreeNewOnes) {
    play.Run("dev offer 1 1 0 2");
    play.Run("dev offer 2 2 0 3");
    play.Drop(0, 0, 0, 1, {0, 0});
    EXPECT_EQ(play.Controller().figures, (std::vector<int>{-1, 1, 2}));
    EXPECT_TRUE(play.Slot(0).bricks.empty()) << "stays empty while others are on offer";
    play.Drop(1, 1, 0, 2, {1, 0});
    EXPECT_EQ(play.Controller().figures, (std::vector<int>{-1, -1, 2}));
    EXPECT_TRUE(play.Slot(0).bricks.empty());
    play.Run("dev offer 2 2 0 3");
    const glm::vec2 at = play.LiftAndAim(2, {0, 2});
    play.Run("release " + std::to_string(at.x) + " " + std::to_string(at.y));
    // The single, the pair and the figure of three make 1 + 2 + 3 = 6 cells. No face is full, so
    // the score is one point for each brick.
    EXPECT_EQ(play.FilledFrontCells().size(), 6u);
    EXPECT_EQ(GameState::Score(), 6);
    // Checked straight after the release with no frame in between, so the new offer has to come
    // with the drop itself.
    ExpectAFullOffer();
    for (int figure : play.Controller().figures) EXPECT_GE(figure, 0);
    EXPECT_FALSE(GameState::EndGame());
}

// Fills the last inner cell of a crowded cube and checks both the end-of-game flag, which is set
// by the drop, and the popup that follows later.
TEST(GameOverTest, TheGameEndsWhenNothingOnOfferFitsUnlessAFaceWaitsToBeCleared) {
    // After the single fills (2, 2) only the faces' corners are free. Neither the pair nor the square fits
    // there, and the placed single's slot must not count although a single would still fit. (The game-over
    // spin turns the cube, so each case starts a scene of its own.)
    for (int fullFace : {-1, 0, 5}) {
        SCOPED_TRACE("face marked full: " + std::to_string(fullFace));
        PlayScene play(1080, 1920);
        engine::GameObject& popup = *play.Engine().GetScene().Find("gameOverPopup");
        ASSERT_FALSE(GameState::EndGame());
        ASSERT_FALSE(popup.ActiveSelf());
        FillAllButCornersAnd(play, {2, 2});
        play.Run("dev offer 1 1 0 2");
        play.Run("dev offer 2 6 0 3");
        // Only the mark is set; the face itself still has its corners free. Faces 0 and 5 are the
        // first and the last, so a search that misses either end of the list is noticed.
        if (fullFace >= 0) GameState::IsFullSide()[std::size_t(fullFace)] = true;
        play.Drop(0, 0, 0, 1, {2, 2});
        ASSERT_EQ(play.Board().Cells().ColorAt(2, 2, 2), 1) << "the single was placed";
        ASSERT_FALSE(play.Board().CanPlaceFigure(1));
        ASSERT_FALSE(play.Board().CanPlaceFigure(6));
        EXPECT_EQ(GameState::EndGame(), fullFace < 0);
        // 2.9 s is just short of the popup's 3 s and the 0.2 s below takes the clock to 3.1 s.
        // With a face marked, the popup must still be hidden then.
        play.Run("wait 2.9");
        EXPECT_FALSE(popup.ActiveSelf()) << "not before 3 s";
        play.Run("wait 0.2");
        EXPECT_EQ(popup.ActiveSelf(), fullFace < 0);
    }
}

// Runs both calls on a board that has been played on, where each value checked for a reset is
// first moved away from its fresh state. They must leave the same result but for the EndGame flag.
TEST_F(PlayLoopTest, ResetGameAndEndGameLeaveAFreshBoardWithThreeNewFigures) {
    struct Case {
        const char* what;
        void (play::GameController::*call)();
        bool endGame;
    };
    for (auto [what, call, endGame] :
         {Case{"ResetGame", &play::GameController::ResetGame, false}, Case{"EndGame", &play::GameController::EndGame, true}}) {
        SCOPED_TRACE(what);
        play.Run("dev set EndGame false");
        play.Drop(0, 6, 0, 1, {0, 0});
        play.Run("dev fill 4 1 1 3");
        // These lines come after the drop, so that Score is exactly 30 whatever the square earned,
        // and the best score can be checked against it.
        for (const char* line : {"dev set Score 30", "dev set DeletedSide 2", "dev set AcquiredHammer 1",
                                 "dev set AcquiredHammerTime 5", "dev set AcquiredReset 1", "dev set AcquiredResetTime 6",
                                 "dev set ContinueCount 1"})
            play.Run(line);
        auto* cube = play.Board().GetComponent<rotation::Cube>();
        // All four directions and the continue button are switched off, so finding them on
        // afterwards shows that the call did it.
        cube->dragDown = cube->dragLeft = cube->dragRight = cube->dragUp = false;
        play.Controller().ContinueButton->SetActive(false);

        (play.Controller().*call)();

        for (int face = 0; face < 6; ++face)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y) EXPECT_EQ(play.Board().Cells().ColorAt(face, x, y), 0);
        ExpectAFullOffer();
        for (int figure : play.Controller().figures) EXPECT_GE(figure, 0);
        EXPECT_EQ(GameState::EndGame(), endGame);
        EXPECT_EQ(GameState::Score(), 0);
        EXPECT_EQ(GameState::TopScore(), 30) << "the best score stays";
        for (int value : {GameState::DeletedSide(), GameState::AcquiredHammer(), GameState::AcquiredHammerTime(),
                          GameState::AcquiredReset(), GameState::AcquiredResetTime(), GameState::ContinueCount()})
            EXPECT_EQ(value, 0);
        EXPECT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
        EXPECT_TRUE(cube->dragDown && cube->dragLeft && cube->dragRight && cube->dragUp);
        EXPECT_TRUE(play.Controller().ContinueButton->ActiveSelf());
    }
}

TEST_F(PlayLoopTest, ThePoolHandsOutItsHundredBricksInOrderThenGrows) {
    auto& controller = play.Controller();
    ASSERT_EQ(controller.Pool().size(), 100u);
    for (int i = 0; i < 3; ++i) {
        // The bricks on offer go back first, so that all hundred are idle. The slots' lists are
        // emptied too, or they would still point at bricks that are handed out again below.
        for (auto* brick : play.Slot(i).bricks) controller.OffBrick(*brick);
        play.Slot(i).bricks.clear();
    }
    // Has to be a copy: it keeps the original hundred in creation order while the controller's own
    // list grows, and the new brick is looked up in it later.
    const std::vector<board::NumberedBrick*> made = controller.Pool();
    for (auto* brick : made) {
        ASSERT_FALSE(brick->GetGameObject().ActiveSelf());
        ASSERT_EQ(brick->GetTransform().Parent(), controller.brickPoolParent);
    }
    for (std::size_t i = 0; i < 100; ++i) {
        board::NumberedBrick& brick = controller.PopBrick();
        ASSERT_EQ(&brick, made[i]) << "the first idle brick in creation order";
        ASSERT_TRUE(brick.GetGameObject().ActiveSelf());
    }
    board::NumberedBrick& extra = controller.PopBrick();
    EXPECT_EQ(controller.Pool().size(), 101u);
    EXPECT_EQ(controller.Pool().back(), &extra);
    EXPECT_TRUE(std::find(made.begin(), made.end(), &extra) == made.end()) << "a new brick";
    EXPECT_TRUE(extra.GetGameObject().ActiveSelf());

    // Bricks 40 and 100 of the pool are now the only idle ones. The search goes in creation order,
    // so 40 comes out first, then the grown brick, and no further one is made.
    controller.OffBrick(*made[40]);
    controller.OffBrick(extra);
    EXPECT_FALSE(extra.GetGameObject().ActiveSelf());
    EXPECT_EQ(extra.GetTransform().Parent(), controller.brickPoolParent);
    EXPECT_EQ(&controller.PopBrick(), made[40]);
    EXPECT_EQ(&controller.PopBrick(), &extra) << "the grown brick is reused like the others";
    EXPECT_EQ(controller.Pool().size(), 101u) << "the pool never shrinks nor grows without need";
}

}  // namespace
