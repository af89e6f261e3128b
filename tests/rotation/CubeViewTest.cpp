/*
 * Checks the cube in three ways against each other: the numbering kept in GameState, the row of
 * the rotation table it names, and what the game camera shows in the 4 by 4 drop area. A seeded
 * random walk mixes finished swipes, interrupted ones, button presses and clearing turns, while a
 * second numbering is computed beside it with CubeRules::Apply. The view check reads the blocks
 * where they stand at that moment, so the frames that let a turn end must run before it is called.
 */
#include "board/Block.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "rotation/Rotation.h"
#include "scene/Layout.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using rotation::CubeRules;
using state::GameState;
using Turn = CubeRules::Turn;

constexpr Turn kTurns[] = {Turn::Right, Turn::Left, Turn::Up, Turn::Down};

// The cube of the real game scene, seen through the game camera after every kind of turn the game makes.
class CubeViewTest : public ::testing::Test {
protected:
    // Declared before cube, whose initialiser reads the controller out of this scene.
    PlayScene play{1080, 1920};
    rotation::Cube& cube = *play.Controller().cube;

    rotation::Rotation& Button(const char* name) {
        return *play.Engine().GetScene().Find(name)->GetComponent<rotation::Rotation>();
    }

    // The numbering must name a row of the table, and every view cell of the drop area must show the
    // block of the board cell that RotateIndex names, in the layer nearest the player.
    void ExpectCameraShowsTheNumbering(const std::string& step) {
        SCOPED_TRACE(step);
        const CubeRules::SideOrder s = GameState::SideNumber();
        // A copy is sorted, since the slots of s carry meaning: s[2] is the face in front and s[1]
        // the one on the left. Sorting shows that no face number is lost or doubled.
        CubeRules::SideOrder sorted = s;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (CubeRules::SideOrder{0, 1, 2, 3, 4, 5}));
        // Front and left together fix the orientation: six faces can stand in front, each with
        // four possible left neighbours, which gives 24 rows.
        auto row = CubeRules::Find(s[2], s[1]);
        ASSERT_TRUE(row.has_value()) << "front " << s[2] << " left " << s[1];
        EXPECT_EQ(cube.angle, row->angle);

        const auto* camera = play.Engine().GetScene().Find("mainCamera")->GetComponent<engine::Camera>();
        board::Block& board = play.Board();
        float nearest = std::numeric_limits<float>::max();
        for (auto* block : board.BlockArray) nearest = std::min(nearest, block->GetTransform().Position().z);
        // Four layers one pitch apart lie at 0.5 and 1.5 pitches on either side of the centre, so
        // the layer facing the player has its block centres 1.5 pitches towards smaller z.
        const float frontLayer = scene::Layout::CubeCentre().z - 1.5f * scene::Layout::kBlockPitch;
        EXPECT_NEAR(nearest, frontLayer, 0.05f);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                const glm::ivec2 cell = cube.RotateIndex({x, y});
                const int k = board.Cells().BlockOf(s[2], cell.x, cell.y);
                // Must hold before k is cast to an unsigned index, where a negative value would
                // become a huge one.
                ASSERT_GE(k, 0);
                const glm::vec3 world = board.BlockArray[std::size_t(k)]->GetTransform().Position();
                EXPECT_NEAR(world.z, frontLayer, 0.05f) << "view " << x << "," << y;
                const glm::vec3 seen = camera->WorldToScreenPoint(world);
                // Closes the circle: view cell to board cell to block to screen point, and back to
                // the same view cell.
                EXPECT_EQ(play.CellUnder({seen.x, seen.y}), (ViewCell{x, y}))
                    << "board cell " << s[2] << "," << cell.x << "," << cell.y << " seen at " << seen.x << ","
                    << seen.y;
            }
        }
    }
};

TEST_F(CubeViewTest, RestShowsFaceTwoUpright) {
    ExpectCameraShowsTheNumbering("rest");
}

TEST_F(CubeViewTest, EveryTurnOfALongRandomGameKeepsTheViewOnTheNumbering) {
    // The fixed seed repeats the same walk from run to run. The C++ standard leaves the algorithm
    // of uniform_int_distribution open, so another standard library may walk differently.
    std::mt19937 random(20240611);
    auto anyTurn = [&] { return kTurns[std::uniform_int_distribution<int>(0, 3)(random)]; };
    // The numbering the game must reach, turn by turn, beside the one it keeps.
    CubeRules::SideOrder expected = GameState::SideNumber();
    std::set<std::pair<int, int>> seenRows;
    for (int step = 0; step < 300; ++step) {
        std::string what;
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0: {  // a swipe, left to finish
                Turn turn = anyTurn();
                cube.Swipe(turn);
                expected = CubeRules::Apply(turn, expected);
                // 14 frames at 60 Hz are about 0.23 s, enough for the swipe to land before the
                // view is checked.
                play.Frames(14);
                what = "swipe";
                break;
            }
            case 1: {  // a swipe cut short by the next one
                Turn first = anyTurn(), second = anyTurn();
                cube.Swipe(first);
                play.Frames(1 + std::uniform_int_distribution<int>(0, 8)(random));
                cube.Swipe(second);
                // The first swipe counts in full although its animation was cut short; the inner
                // Apply is the earlier turn.
                expected = CubeRules::Apply(second, CubeRules::Apply(first, expected));
                play.Frames(14);
                what = "two swipes";
                break;
            }
            case 2: {  // a rotation button
                const bool left = std::uniform_int_distribution<int>(0, 1)(random) == 1;
                if (left)
                    Button("LeftRotationButton").ClickLeftRotation();
                else
                    Button("RightRotationButton").ClickRightRotation();
                // Read from the inside out: down, then sideways, then up. The front face ends
                // where it began and the cube has rolled about the line of sight.
                expected = CubeRules::Apply(Turn::Up, CubeRules::Apply(left ? Turn::Left : Turn::Right,
                                                                       CubeRules::Apply(Turn::Down, expected)));
                play.Frames(48);
                EXPECT_TRUE(GameState::CanTouch());
                what = left ? "left button" : "right button";
                break;
            }
            case 3: {  // a clearing turn
                Turn turn = anyTurn();
                cube.MakeTurn(turn, 0, 0.4f);
                expected = CubeRules::Apply(turn, expected);
                // The turn is given 0.4 s, which is 24 frames at 60 Hz; two more are to spare.
                play.Frames(26);
                what = "clearing turn";
                break;
            }
            default: {  // a clearing turn that a swipe cuts short
                Turn turn = anyTurn(), swipe = anyTurn();
                cube.MakeTurn(turn, 0, 0.4f);
                play.Frames(1 + std::uniform_int_distribution<int>(0, 20)(random));
                cube.Swipe(swipe);
                expected = CubeRules::Apply(swipe, CubeRules::Apply(turn, expected));
                play.Frames(26);
                what = "clearing turn and a swipe";
                break;
            }
        }
        ASSERT_EQ(GameState::SideNumber(), expected) << "step " << step << ": " << what;
        // The row reached after the step is recorded, so the starting row counts only if the walk
        // comes back to it.
        seenRows.insert({expected[2], expected[1]});
        ExpectCameraShowsTheNumbering("step " + std::to_string(step) + ": " + what);
        // A failed ASSERT inside the helper returns from the helper alone, so the walk has to stop
        // here itself; otherwise one wrong turn would be reported again at each later step.
        if (HasFatalFailure() || HasFailure()) return;
    }
    EXPECT_EQ(seenRows.size(), 24u) << "the walk visits every orientation";
}

}  // namespace
