/*
 * Follows the clearing of full faces in the running game scene, step by step on the engine's
 * clock. A test fills faces and calls EmptySide, which returns the score, marks the full faces and
 * starts a sequence: the cube turns a marked face to the front, dissolves it, turns on to the
 * next, then brings the player's face back and frees the touches. The timed test compares
 * numbering, touch state and marks at set moments; the other watches the camera shake and the
 * floating bonus text. The cases share one scene, so the board and the cube are reset before each.
 */
#include "board/Block.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "screens/MainCamera.h"
#include "scripting/ScriptCommands.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/PlaySceneTest.h"
#include "support/SideTurns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_testing::PlaySceneTest;
using rotation::CubeRules;
using state::GameState;
using Order = CubeRules::SideOrder;
using Turn = CubeRules::Turn;
using testing_support::kRest;
using testing_support::Turned;

// The clearing sequence of the real game scene, its faces filled by hand, on the fixed 60 Hz clock.
class FaceClearingTest : public PlaySceneTest {
protected:
    // A missing object or text component yields a marker string, so the comparison fails with a
    // readable message instead of reading through a null pointer.
    std::string BonusText() {
        engine::GameObject* object = play.Engine().GetScene().Find("sideScoreText");
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->String() : std::string("(no sideScoreText)");
    }
};

TEST_F(FaceClearingTest, TheRealGameClearsOnTheClockOfTheSteps) {
    // A turn takes effect at once and every step waits 0.5 s after it.
    struct Sample {
        // Seconds since the call to EmptySide. The samples of a case must ascend, since the clock
        // only runs forward.
        double at;
        Order sides;
        bool canTouch;
        // The faces of the case still marked and not yet dissolved; the others are free.
        std::vector<int> waiting;
    };
    struct Case {
        const char* name;
        std::vector<int> full;
        // The permission flag of the cube to switch off for this case; null leaves all turns
        // allowed.
        bool rotation::Cube::*refused;
        std::vector<Sample> samples;
    };
    // The orders expected on the way. toBottom is {3, 2, 5, 4, 0, 1}, and a further right turn
    // gives {3, 0, 2, 5, 4, 1}: face 2 is in front again, but its neighbours are not back at rest.
    const Order right = Turned(kRest, {Turn::Right}), twice = Turned(right, {Turn::Right});
    const Order toRight = Turned(kRest, {Turn::Left}), toBottom = Turned(toRight, {Turn::Up});
    // Steps fall on multiples of 0.5 s, and most samples stand 0.05 s to either side, three
    // frames, so a wait ending a frame late does no harm. With faces 2 and 1 full, the front
    // clears at 0, the cube turns at 0.5, the left face dissolves at 1.0, the cube turns back at
    // 1.5 and touches return at 2.0. Without a full front the first turn already happens during
    // the call, which moves everything 0.5 s earlier.
    const Case cases[] = {
        {"the front alone clears during the call",
         {2},
         nullptr,
         {{0.0, kRest, false, {}}, {0.45, kRest, false, {}}, {0.55, kRest, true, {}}, {2.0, kRest, true, {}}}},
        {"front, then left, then back",
         {2, 1},
         nullptr,
         {{0.0, kRest, false, {1}},
          {0.45, kRest, false, {1}},
          {0.55, right, false, {1}},
          {1.05, right, false, {}},
          {1.45, right, false, {}},
          {1.55, kRest, false, {}},
          {1.95, kRest, false, {}},
          {2.05, kRest, true, {}}}},
        {"the top by a down turn and back by an up turn",
         {0},
         nullptr,
         {{0.0, Turned(kRest, {Turn::Down}), false, {0}},
          {0.45, Turned(kRest, {Turn::Down}), false, {0}},
          {0.55, Turned(kRest, {Turn::Down}), false, {}},
          {1.05, kRest, false, {}},
          {1.45, kRest, false, {}},
          {1.55, kRest, true, {}}}},
        {"the back by two right turns and back by two more",
         {4},
         nullptr,
         {{0.25, right, false, {4}},
          {0.75, twice, false, {4}},
          {1.05, twice, false, {}},
          {1.55, Turned(twice, {Turn::Right}), false, {}},
          {2.05, kRest, false, {}},
          {2.55, kRest, true, {}}}},
        {"three faces, and the face of the player comes back",
         {2, 3, 5},
         nullptr,
         {{0.55, toRight, false, {3, 5}},
          {1.05, toRight, false, {5}},
          {1.55, toBottom, false, {5}},
          {2.05, toBottom, false, {}},
          {2.55, Turned(toBottom, {Turn::Right}), false, {}},
          {3.05, Turned(toBottom, {Turn::Right}), true, {}}}},
        // A refused turn dissolves the marked face where it is, half a second later.
        {"left, refused",
         {1},
         &rotation::Cube::dragRight,
         {{0.45, kRest, false, {1}}, {0.55, kRest, false, {}}, {0.95, kRest, false, {}}, {1.05, kRest, true, {}}}},
        {"right, refused", {3}, &rotation::Cube::dragLeft, {{0.55, kRest, false, {}}, {1.5, kRest, true, {}}}},
        {"top, refused", {0}, &rotation::Cube::dragDown, {{0.55, kRest, false, {}}, {1.5, kRest, true, {}}}},
        {"bottom, refused", {5}, &rotation::Cube::dragUp, {{0.55, kRest, false, {}}, {1.5, kRest, true, {}}}},
        {"back, refused", {4}, &rotation::Cube::dragRight, {{0.55, kRest, false, {}}, {1.5, kRest, true, {}}}},
        {"the turn back refused: touches come back where the cube stands",
         {1},
         &rotation::Cube::dragLeft,
         {{0.45, right, false, {1}},
          {0.55, right, false, {}},
          {1.45, right, false, {}},
          {1.55, right, true, {}},
          {2.5, right, true, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the cube turned and one turn forbidden, so all of that is
        // undone before this case's own refusal is set.
        board.Initialize();
        scripting::ScriptCommands::Rest(cube);
        cube.AllowAllTurns();
        if (c.refused) cube.*c.refused = false;
        for (int face : c.full) FillFace(face, 3 + face % 4);
        // Front cells that no neighbour shares; they must survive unless the front is full.
        const bool frontFull = std::count(c.full.begin(), c.full.end(), 2) > 0;
        if (!frontFull) {
            board.Fill(2, 1, 1, 6);
            board.Fill(2, 2, 2, 6);
        }
        const int faces = int(c.full.size());
        // The counters keep running from case to case, so their growth is compared and not their
        // value.
        const int deleted = GameState::DeletedSide(), accumulated = GameState::AccumulatedSide();
        const double start = engine::Time::Now();
        // This call also starts the sequence. The score grows with the square of the number of
        // faces: 16 for one, 64 for two, 144 for three.
        EXPECT_EQ(board.EmptySide(), 16 * faces * faces);
        EXPECT_EQ(board.fullSideNum, faces);
        EXPECT_EQ(GameState::DeletedSide(), deleted + faces);
        EXPECT_EQ(GameState::AccumulatedSide(), accumulated + faces);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE("at " + std::to_string(s.at) + " s");
            RunUntil(start + s.at);
            EXPECT_EQ(GameState::SideNumber(), s.sides);
            EXPECT_EQ(GameState::CanTouch(), s.canTouch);
            // A marked face must still hold its blocks, and an unmarked one must be free. The
            // probe is the inner cell (1, 1), because edge cells are shared and can vanish along
            // with a neighbour.
            for (int face : c.full) {
                const bool waiting = std::count(s.waiting.begin(), s.waiting.end(), face) > 0;
                EXPECT_EQ(GameState::IsFullSide()[std::size_t(face)], waiting) << "face " << face;
                if (waiting)
                    EXPECT_NE(board.Cells().ColorAt(face, 1, 1), 0) << "face " << face << " not yet dissolved";
                else
                    EXPECT_TRUE(FaceFree(face)) << "face " << face;
            }
        }
        if (!frontFull) {
            EXPECT_EQ(board.Cells().ColorAt(2, 1, 1), 6) << "the front face is not cleared by mistake";
            EXPECT_EQ(board.Cells().ColorAt(2, 2, 2), 6);
        }
        // The dissolves end before the next case fills the board again.
        RunUntil(engine::Time::Now() + 1.0);
    }
}

TEST_F(FaceClearingTest, EveryClearedFaceShakesTheCameraAndFloatsTheBonusAsItStandsThen) {
    FillFace(2, 3);
    FillFace(1, 4);
    // Both values are static and may carry over from earlier play, so they are cleared to prove
    // that the call sets them.
    screens::MainCamera::shake = 0.0f;
    screens::MainCamera::returnPos = false;
    const double start = engine::Time::Now();
    board.EmptySide();
    EXPECT_EQ(screens::MainCamera::shake, 0.5f) << "the front is cleared during the call";
    EXPECT_TRUE(screens::MainCamera::returnPos);
    play.Engine().RunFrame();
    // Two faces are full, so each is worth 16 * 2 = 32, together the 64 that EmptySide returns for
    // two.
    EXPECT_EQ(BonusText(), "+32");
    RunUntil(start + 0.6);
    // The first shake has to run out here, or the 0.5 found later could not be credited to the
    // second face.
    EXPECT_LE(screens::MainCamera::shake, 0.0f);
    // A drop that fills no face in the meantime counts no full face any more.
    EXPECT_EQ(board.EmptySide(), 0);
    // The left face is still marked and filled at 0.6 s, yet the second call does not count it
    // again and leaves the number of full faces at 0. The turn came at 0.5 s, so the dissolve is
    // due at 1.0 s, and the bonus, worked out at that moment, becomes 16 * 0.
    RunUntil(start + 1.0);
    EXPECT_EQ(screens::MainCamera::shake, 0.5f) << "the left face is cleared after its turn";
    play.Engine().RunFrame();
    EXPECT_EQ(BonusText(), "+0");
}

}  // namespace
