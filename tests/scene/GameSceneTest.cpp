/*
 * Drives a running game scene through the board object or through script commands, then reads the
 * results back from cameras, renderers, animators and the state as JSON. The tests rest on one
 * idea: a block on an edge or corner is reachable through a cell address on each face it touches,
 * so a change made by one address must show at the others. Geometry is checked against the layout
 * constants and the block table, looks against the theme's colours, and script lines by the error
 * text they return. Changes to the board show at once, while fades and leaderboard reports need
 * frames to run.
 */
#include "board/Block.h"
#include "board/ThemePreset.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "scene/BoardBuilder.h"
#include "scene/Layout.h"
#include "support/PlaySceneTest.h"

#include <gtest/gtest.h>

namespace {

// The whole game scene in a game, with the blocks of its board at hand.
class GameSceneTest : public play_testing::PlaySceneTest {
protected:
    // Takes a block number, not a face and cell. The checked access throws for a number out of
    // range, and a negative one turns into a huge index that throws too.
    engine::GameObject& BlockObject(int block) { return *board.BlockArray.at(std::size_t(block)); }
    const engine::MaterialProperties& Body(int block) {
        return BlockObject(block).GetComponent<engine::MeshRenderer>()->Properties();
    }
    // Children are addressed by position: 0 is the glow and 1 the dissolve layer, so reordering a
    // block's children breaks the tests that use this.
    engine::GameObject& Layer(int block, int child) { return BlockObject(block).GetTransform().GetChild(child)->GetGameObject(); }
};

TEST_F(GameSceneTest, FrontFaceLiesExactlyUnderTheDropArea) {
    const auto* camera = play.Engine().GetScene().Find("mainCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 63.0f);
    const glm::vec3 centre = scene::Layout::CubeCentre();
    // A face is four blocks wide, so its edge lies two pitches from the centre, half a pitch
    // beyond the centres of the outer blocks.
    const float half = 2.0f * scene::Layout::kBlockPitch;
    const float z = scene::Layout::FrontFaceZ();
    const glm::vec2 area = scene::Layout::kDropAreaCentre;
    const float side = scene::Layout::kDropAreaSide;
    // At 1080 x 1920 an interface unit is a pixel; the face's corners land on the area's corners.
    for (auto [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
        glm::vec3 corner(centre.x + float(dx) * half, centre.y + float(dy) * half, z);
        glm::vec3 screenPoint = camera->WorldToScreenPoint(corner);
        // With dx at -1 this expects the area's left edge, area.x - side / 2, and with dx at 1 the
        // right one.
        EXPECT_NEAR(screenPoint.x, area.x + float(dx) * side / 2, 0.01f);
        EXPECT_NEAR(screenPoint.y, area.y + float(dy) * side / 2, 0.01f);
    }
}

TEST_F(GameSceneTest, EveryBlockSitsWhereAllItsCellsSay) {
    // Each cell of a block, placed by its own face's layout, must name the same small cube: this checks
    // the geometry against the block table on every shared edge and corner.
    for (int block = 0; block < board::CellGrid::kBlockCount; ++block) {
        // Dividing by the pitch gives a position in block steps from the middle of the cube, the
        // units in which the cell positions are compared.
        glm::vec3 where = BlockObject(block).GetTransform().LocalPosition() / scene::Layout::kBlockPitch;
        // A corner block has three cells in this table and an edge block two, each as face, x and
        // y.
        for (const auto& cell : board.Cells().LinkBlock()[std::size_t(block)]) {
            glm::vec3 expected = scene::BoardBuilder::CellPosition(cell[0], cell[1], cell[2]);
            EXPECT_NEAR(glm::distance(where, expected), 0.0f, 1e-5f) << "block " << block << " cell " << cell[0]
                                                                     << "," << cell[1] << "," << cell[2];
        }
        // And the block's cells lie on the faces whose side of the cube the block touches.
        EXPECT_NEAR(std::max({std::abs(where.x), std::abs(where.y), std::abs(where.z)}), 1.5f, 1e-5f);
    }
}

TEST_F(GameSceneTest, FilledBlocksGlowInTheirColourAndFreeOnesArePale) {
    const glm::vec4 red = board.theme->ColorOf(1);
    board.Fill(0, 0, 3, 1);  // a corner block, shared with faces 1 and 4
    for (int block : {0}) {
        EXPECT_EQ(Body(block).GetColor("_Color"), glm::vec4(1, 1, 1, 0.185f));
        EXPECT_EQ(Body(block).GetColor("_EmissionColor"), red);
        EXPECT_EQ(Body(block).GetColor("_DissolveEdgeColor"), red);
        EXPECT_EQ(Body(block).GetTexture("_EmissionMap"), board.FillTexture);
        EXPECT_TRUE(Layer(block, 0).ActiveSelf()) << "the glow shows";
        EXPECT_EQ(Layer(block, 0).GetComponent<engine::MeshRenderer>()->Properties().GetColor("_EmissionColor"), red);
        // The dissolve tint is the block's colour darkened by 0.15 in each channel and by 0.45 in
        // alpha, so an opaque colour would come out at alpha 0.55.
        glm::vec4 tint = red - glm::vec4(0.15f, 0.15f, 0.15f, 0.45f);
        EXPECT_EQ(Layer(block, 1).GetComponent<engine::MeshRenderer>()->Properties().GetColor("_TintColor"), tint);
        EXPECT_FALSE(Layer(block, 1).ActiveSelf()) << "the dissolve layer shows only while a face clears";
    }
    const glm::vec4 freeColour = board.theme->ColorOf(0);
    // Block 5 was not touched by the fill, so it shows the free look: alpha 0.8 against 0.185 for
    // a filled block.
    EXPECT_EQ(Body(5).GetColor("_Color"), glm::vec4(1, 1, 1, 0.8f));
    EXPECT_EQ(Body(5).GetColor("_EmissionColor"), freeColour);
    EXPECT_EQ(Body(5).GetTexture("_EmissionMap"), board.EmptyTexture);
    EXPECT_FALSE(Layer(5, 0).ActiveSelf());

    board.Fill(4, 3, 3, 0);  // the same corner, freed from the back face
    EXPECT_EQ(Body(0).GetColor("_Color"), glm::vec4(1, 1, 1, 0.8f));
    EXPECT_FALSE(Layer(0, 0).ActiveSelf());
    // Read through the address used to fill it, although the block was freed through face 4.
    EXPECT_EQ(board.Cells().ColorAt(0, 0, 3), 0);
}

TEST_F(GameSceneTest, GlowDiesAndComesBackWhenTheBlockIsFilledAgain) {
    board.Fill(2, 1, 1, 3);
    const int block = board.Cells().BlockOf(2, 1, 1);
    auto& glow = Layer(block, 0);
    // Looks the value up anew at each call, so the same lambda serves before, during and after the
    // fade.
    auto alpha = [&] { return glow.GetComponent<engine::MeshRenderer>()->Properties().GetColor("_Color").w; };
    const float rest = alpha();
    glow.GetComponent<engine::Animator>()->SetTrigger("Die");
    play.Frames(40);
    EXPECT_LT(alpha(), rest * 0.2f) << "faded";
    // Freeing the block and filling it with another colour takes it through a full off and on,
    // which must undo what the Die animation did to the alpha.
    board.Fill(2, 1, 1, 0);
    board.Fill(2, 1, 1, 4);
    play.Frames(10);
    EXPECT_FLOAT_EQ(alpha(), rest) << "a block filled again glows as before";
}

TEST_F(GameSceneTest, HammerHitFreesTheBlockOnEveryFaceAndPlaysAtTheMarker) {
    board.Fill(2, 3, 2, 5);  // right edge of the front face: shared with face 3
    // Without this check the zero expected at the same cell after the removal would also pass if
    // the fill had never reached face 3.
    ASSERT_EQ(board.Cells().ColorAt(3, 0, 2), 5);
    board.RemoveCell(2, 3, 2);
    EXPECT_EQ(board.Cells().ColorAt(2, 3, 2), 0);
    EXPECT_EQ(board.Cells().ColorAt(3, 0, 2), 0);
    auto* bomb = board.BombRemoveEffect;
    EXPECT_TRUE(bomb->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Markers are stored column by column, four to a column, so the cell at x 3, y 2 has marker 4
    // * 3 + 2 = 14.
    EXPECT_EQ(bomb->GetTransform().LocalPosition(), board.RemoveEffect[4 * 3 + 2]->GetTransform().LocalPosition());
    for (auto* marker : board.RemoveEffect) EXPECT_FALSE(marker->ActiveSelf()) << "markers start hidden";
}

TEST_F(GameSceneTest, ScriptSeesTheStateAndTheBoardAndChangesThemSafely) {
    // An empty result means the command was accepted; otherwise the result holds the error text.
    EXPECT_EQ(play.Execute("dev fill 2 0 0 3"), std::nullopt);
    EXPECT_EQ(play.Execute("dev set Score 12"), std::nullopt);
    EXPECT_EQ(play.Execute("dev set BgmState false"), std::nullopt);
    EXPECT_EQ(play.Execute("dev set Tutorial 2.1"), std::nullopt);
    struct Bad {
        const char* line;
        const char* error;
    };
    // Each line breaks one rule: a number past either end of its range, a missing or extra
    // argument, a value that is no number, or a field that scripts may not set.
    for (auto [line, error] : {Bad{"dev fill 6 0 0 1", "FACE 0-5"}, Bad{"dev fill 2 4 0 1", "X 0-3"},
                               Bad{"dev fill 2 0 0 8", "colour is 0 (free) to 7"}, Bad{"dev fill 2 0 0", "FACE X Y COLOUR"},
                               Bad{"dev remove 2 0 -1", "Y 0-3"}, Bad{"dev set Score many", "whole number"},
                               Bad{"dev set TopScore 5", "can be set"}, Bad{"dev init now", "no arguments"}}) {
        auto result = play.Execute(line);
        // Stops the test here, since the next line reads the text inside the result.
        ASSERT_TRUE(result.has_value()) << line;
        EXPECT_NE(result->find(error), std::string::npos) << line << ": " << *result;
    }
    // Read after the refused lines, so the values below also show that none of them changed the
    // state.
    auto state = play.State();
    EXPECT_EQ(state["board"][2][0][0], 3);
    EXPECT_EQ(state["board"][5][0][3], 3) << "the corner's other cells follow";
    EXPECT_EQ(state["board"][1][3][0], 3);
    EXPECT_EQ(state["state"]["Score"], 12);
    // No accepted command set this one; it rose to 12 along with Score.
    EXPECT_EQ(state["state"]["TopScore"], 12);
    EXPECT_EQ(state["state"]["BgmState"], false);
    // A tolerance is needed because 2.1 has no exact binary form; kept as a float it reads back as
    // about 2.0999999.
    EXPECT_NEAR(state["state"]["Tutorial"].get<double>(), 2.1, 1e-6);
    EXPECT_EQ(state["state"]["SideNumber"], (nlohmann::json{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(state["services"]["reportedBest"], 0) << "the leaderboard hears the best where the frame leaves it";
    // The report is sent while a frame runs, not while a command executes, so one frame turns the
    // reported best from 0 into 12.
    EXPECT_EQ(play.Execute("frames 1"), std::nullopt);
    EXPECT_EQ(play.State()["services"]["reportedBest"], 12) << "the new best went to the leaderboard";
    EXPECT_EQ(play.Execute("dev init"), std::nullopt);
    EXPECT_EQ(play.State()["board"][2][0][0], 0);
}

}  // namespace
