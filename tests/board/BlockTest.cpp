/*
 * Checks on the real game scene how filled faces of the cube are cleared and how hammer markers
 * are placed. A test fills cells, calls the board or drops a brick, lets the clock run, then
 * compares cell colours, drawn materials and score counters. Cell colours change during the call
 * while the drawing follows later, so the two are checked at separate moments. The counters live
 * in the static GameState, which is why tests compare them with values read beforehand rather than
 * with fixed numbers.
 */
#include "board/Block.h"
#include "board/ThemePreset.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/PlaySceneTest.h"
#include "support/SideTurns.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using play_testing::PlaySceneTest;
using play_testing::ViewCell;
using rotation::CubeRules;
using state::GameState;
using Order = CubeRules::SideOrder;
using Turn = CubeRules::Turn;
using testing_support::kRest;
using testing_support::Turned;

constexpr float kFilledAlpha = 0.185f;
constexpr float kFreeAlpha = 0.8f;

// Gives the angle in degrees between two rotations. The relative quaternion has a vector part of
// length sin(half angle) and w = cos(half angle), so a quarter turn gives atan2(0.707, 0.707) =
// 45, doubled to 90. The absolute value of w makes q and -q, which are the same rotation, count as
// 0 apart, and atan2 stays precise near zero where acos would not.
float Apart(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// The board of the real game scene, its faces filled by hand and cleared on the fixed 60 Hz clock.
class BlockTest : public PlaySceneTest {
protected:
    // Goes from cell to block, so a border cell yields the same object as the cell it is linked to
    // on the neighbouring face. An index outside BlockArray makes at() throw instead of reading
    // past the end.
    engine::GameObject& Body(int face, int x, int y) {
        return *board.BlockArray.at(std::size_t(board.Cells().BlockOf(face, x, y)));
    }
    float Alpha(int face, int x, int y) {
        return Body(face, x, y).GetComponent<engine::MeshRenderer>()->Properties().GetColor("_Color").w;
    }
    // Relies on the dissolve object being the second child of the block; reordering the children
    // breaks this lookup. ActiveSelf reads the child's own switch, whatever its parents are set
    // to.
    bool DissolveShown(int face, int x, int y) {
        return Body(face, x, y).GetTransform().GetChild(1)->GetGameObject().ActiveSelf();
    }
    bool AnyMarked() const {
        const auto& marks = GameState::IsFullSide();
        return std::any_of(marks.begin(), marks.end(), [](bool marked) { return marked; });
    }
};

TEST_F(BlockTest, TheFrontFaceAloneClearsWhereItIsAndFreesItsNeighboursBorders) {
    FillFace(2, 3);
    const int deleted = GameState::DeletedSide(), accumulated = GameState::AccumulatedSide();
    // Taken before EmptySide is called, so that the redraw time below is measured from the start
    // of the dissolve.
    const double start = engine::Time::Now();
    EXPECT_EQ(board.EmptySide(), 16);
    EXPECT_EQ(board.fullSideNum, 1);
    EXPECT_EQ(GameState::DeletedSide(), deleted + 1);
    EXPECT_EQ(GameState::AccumulatedSide(), accumulated + 1);
    EXPECT_FALSE(AnyMarked()) << "dissolved during the call";
    // Every cell of the face's blocks counts free at once, on the neighbouring faces too.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (const auto& cell : board.Cells().LinkBlock()[std::size_t(board.Cells().BlockOf(2, x, y))])
                EXPECT_EQ(board.Cells().ColorAt(cell[0], cell[1], cell[2]), 0)
                    << cell[0] << "," << cell[1] << "," << cell[2];
    // Drawn filled, dissolving, until the redraw 0.75 s later.
    RunUntil(start + 0.7);
    EXPECT_FLOAT_EQ(Alpha(2, 1, 2), kFilledAlpha);
    EXPECT_TRUE(DissolveShown(2, 1, 2));
    // The checks at 0.7 and 0.8 s bracket the redraw at 0.75 s, leaving three 60 Hz frames on
    // either side.
    RunUntil(start + 0.8);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            EXPECT_FLOAT_EQ(Alpha(2, x, y), kFreeAlpha) << x << "," << y;
            EXPECT_FALSE(DissolveShown(2, x, y)) << x << "," << y;
        }
}

TEST_F(BlockTest, ADropThatFillsTheFrontFacePaysSixteenOnTopOfItsOwnPoints) {
    FillFace(2, 3);
    // Reopens one inner cell, leaving 15 of 16 filled, so it is the dropped brick that completes
    // the face.
    board.Fill(2, 1, 2, 0);
    const int score = GameState::Score(), deleted = GameState::DeletedSide();
    play.Drop(1, 0, 0, 2, {1, 2});  // a single brick into the one free cell
    EXPECT_EQ(GameState::Score(), score + 1 + 16);
    EXPECT_EQ(GameState::DeletedSide(), deleted + 1);
    EXPECT_TRUE(FaceFree(2));
    EXPECT_EQ(GameState::SideNumber(), kRest);
}

TEST_F(BlockTest, ACellRefilledDuringTheDissolveKeepsItsColour) {
    FillFace(2, 3);
    const double start = engine::Time::Now();
    board.EmptySide();
    RunUntil(start + 0.3);
    // Colour 5 differs from the face's former 3, so the checks can tell a redraw that reads the
    // cell's current colour from one that draws the old colour or simply frees every dissolved
    // block.
    board.Fill(2, 1, 1, 5);
    RunUntil(start + 0.8);
    EXPECT_EQ(board.Cells().ColorAt(2, 1, 1), 5);
    EXPECT_FLOAT_EQ(Alpha(2, 1, 1), kFilledAlpha);
    EXPECT_EQ(Body(2, 1, 1).GetComponent<engine::MeshRenderer>()->Properties().GetColor("_EmissionColor"),
              board.theme->ColorOf(5));
    EXPECT_FALSE(DissolveShown(2, 1, 1));
    EXPECT_FLOAT_EQ(Alpha(2, 2, 1), kFreeAlpha) << "its neighbours are drawn free";
}

TEST_F(BlockTest, EmptyClearsTheFrontAtOnceWithNoScoreAndNoTurn) {
    FillFace(2, 2);
    // Set by hand because filling the cells does not go through the full-face check here; it lets
    // the test see that Empty removes the mark as well.
    GameState::IsFullSide()[2] = true;
    const int score = GameState::Score(), deleted = GameState::DeletedSide(),
              accumulated = GameState::AccumulatedSide();
    EXPECT_EQ(board.Empty(2), 0);
    EXPECT_TRUE(FaceFree(2));
    EXPECT_EQ(board.Cells().ColorAt(1, 3, 2), 0) << "the shared border too";
    EXPECT_FALSE(GameState::IsFullSide()[2]);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            EXPECT_FLOAT_EQ(Alpha(2, x, y), kFreeAlpha) << "redrawn free at once";
            EXPECT_FALSE(DissolveShown(2, x, y));
        }
    EXPECT_TRUE(GameState::CanTouch());
    // Lets the game run on, so that a turn or score that was merely scheduled by the call would
    // show up in the checks below.
    play.Run("wait 1");
    EXPECT_EQ(GameState::SideNumber(), kRest);
    EXPECT_EQ(GameState::Score(), score);
    EXPECT_EQ(GameState::DeletedSide(), deleted);
    EXPECT_EQ(GameState::AccumulatedSide(), accumulated);
}

TEST_F(BlockTest, NoFullFaceStartsNothing) {
    // Both faces end up one inner cell short, 15 of 16. The second FillFace also recolours the
    // border shared with the first, so the later checks read an inner cell for colour 2 and a cell
    // of face 0 for colour 1.
    FillFace(2, 2);
    board.Fill(2, 2, 2, 0);
    FillFace(0, 1);
    board.Fill(0, 1, 2, 0);
    const int deleted = GameState::DeletedSide(), accumulated = GameState::AccumulatedSide();
    EXPECT_EQ(board.EmptySide(), 0);
    EXPECT_EQ(board.fullSideNum, 0);
    EXPECT_TRUE(GameState::CanTouch());
    EXPECT_FALSE(AnyMarked());
    play.Run("wait 1");
    EXPECT_EQ(GameState::DeletedSide(), deleted);
    EXPECT_EQ(GameState::AccumulatedSide(), accumulated);
    EXPECT_EQ(board.Cells().ColorAt(2, 1, 1), 2);
    EXPECT_EQ(board.Cells().ColorAt(0, 3, 3), 1);
    EXPECT_EQ(GameState::SideNumber(), kRest);
}

TEST_F(BlockTest, HammerMarkersStayUprightAndShowOverTheFilledViewCell) {
    const auto* camera = play.Engine().GetScene().Find("mainCamera")->GetComponent<engine::Camera>();
    // The four numberings with face 2 in front, one for each in-plane angle: each right-button press turns
    // it a quarter.
    Order sides = kRest;
    for (int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        // The game state and the cube must be given the same numbering; the assertion on the angle
        // stops the test if the cube did not take the orientation the rest of the loop assumes.
        GameState::SetSideNumber(sides);
        cube.ChangeCube(1, sides, 0.0f, true);
        ASSERT_EQ(cube.angle, angle);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                board.Initialize();
                // Markers lit for the previous cell are switched off by hand, so that the count
                // below holds only what this pass shows.
                for (auto* marker : board.RemoveEffect) marker->SetActive(false);
                // Translates the cell seen on screen into the board's own cell, since the face may
                // be turned in its plane. At 90 degrees view cell (0, 0) is board cell (3, 0),
                // whose marker index is 4 * 3 + 0 = 12.
                const glm::ivec2 cell = cube.RotateIndex({x, y});
                board.Fill(2, cell.x, cell.y, 4);
                board.CheckSideHammer(-1);
                EXPECT_LT(Apart(board.RemoveEffectmom->GetTransform().LocalRotation(),
                                engine::EulerToQuat({0, 0, -float(angle)})),
                          0.01f);
                int shown = -1, count = 0;
                for (int m = 0; m < 16; ++m) {
                    auto& marker = *board.RemoveEffect[std::size_t(m)];
                    // Each marker turns by +angle against the -angle of RemoveEffectmom, and the
                    // two cancel out in the world rotation checked further down.
                    EXPECT_LT(Apart(marker.GetTransform().LocalRotation(), engine::EulerToQuat({0, 0, float(angle)})),
                              0.01f);
                    if (marker.ActiveSelf()) shown = m, ++count;
                }
                // Has to stop the test on failure: with no active marker, shown would still be -1
                // and be used as an index below.
                ASSERT_EQ(count, 1) << "view " << x << "," << y;
                EXPECT_EQ(shown, 4 * cell.x + cell.y);
                if (angle == 90 && x == 0 && y == 0) {
                    EXPECT_EQ(cell, glm::ivec2(3, 0));
                    EXPECT_EQ(shown, 12);
                }
                const glm::vec3 seen =
                    camera->WorldToScreenPoint(board.RemoveEffect[std::size_t(shown)]->GetTransform().Position());
                EXPECT_EQ(play.CellUnder({seen.x, seen.y}), (ViewCell{x, y})) << "the marker shows over its view cell";
                // With the upright marker the screen's up is the marker's up.
                const glm::vec3 up =
                    board.RemoveEffect[std::size_t(shown)]->GetTransform().Rotation() * glm::vec3(0, 1, 0);
                EXPECT_LT(glm::distance(up, glm::vec3(0, 1, 0)), 1e-4f);
            }
        }
        // Rolls the cube a quarter while face 2 returns to the front. From rest, Down brings 0 to
        // the front and puts 2 at the bottom, Right turns the cube about the vertical axis, and Up
        // fetches 2 from the bottom again; face 1 is then on top and face 0 on the right.
        sides = Turned(sides, {Turn::Down, Turn::Right, Turn::Up});
    }
}

}  // namespace
