/*
 * Plays figures onto the front face through the scene helper and checks where the bricks land,
 * what a refused drop leaves behind, and how score, face bonus and vibration respond. A typical
 * case resets the board, offers a figure in slot 1, lifts and aims it, records the cells under its
 * bricks and then releases at the returned pointer. Expected cells are worked out separately from
 * the shape table, so drawing and placing are each held against the same answer. The score lives
 * in the static GameState, so checks either compare with a value read beforehand or set it up
 * first.
 */
#include "board/Block.h"
#include "board/Brick.h"
#include "board/Figures1010.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "platform/Haptics.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "scene/Layout.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

// The cells a figure covers on screen at a rotation (counter-clockwise, as the slot's z rotation turns x
// towards y), read from the shape table and moved so that their bounding box starts at (0, 0).
std::set<ViewCell> ShapeCells(int figure, int rotation) {
    // Rows in the table run from the top down while view cells count upwards, so row 0 of a
    // two-row shape gets y = 1.
    const auto& shape = board::Figures1010::Figures()[std::size_t(figure)];
    const int rows = int(shape.size());
    std::vector<ViewCell> cells;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < int(shape[std::size_t(row)].size()); ++col)
            if (shape[std::size_t(row)][std::size_t(col)] != 0) cells.push_back({col, rows - 1 - row});
    // A quarter turn takes (x, y) to (-y, x), so (1, 0) goes to (0, 1). The pair copies both old
    // values before either is assigned; assigning them one after the other would use the changed x
    // for y.
    for (int turn = 0; turn < rotation / 90; ++turn)
        for (auto& [x, y] : cells) std::tie(x, y) = std::pair{-y, x};
    // Turning leaves negative coordinates: (0, 0), (1, 0), (2, 0) turned twice is (0, 0), (-1, 0),
    // (-2, 0), whose minimum of -2 is then subtracted to give 0 to 2 again. The start value 99
    // only has to exceed every coordinate.
    int minX = 99, minY = 99;
    for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
    std::set<ViewCell> moved;
    for (auto [x, y] : cells) moved.insert({x - minX, y - minY});
    return moved;
}

std::set<ViewCell> Shifted(const std::set<ViewCell>& cells, ViewCell by) {
    std::set<ViewCell> shifted;
    for (auto [x, y] : cells) shifted.insert({x + by.first, y + by.second});
    return shifted;
}

std::string At(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Drops from slot 1 onto the front face at 1080 x 1920, where an interface unit is a pixel, so brick and cell
// positions read the same in both; the cube stays at rest, so the front is face 2 unturned.
class DropTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 1;
    PlayScene play{1080, 1920};

    // What a refused drop must leave as it was.
    struct Snapshot {
        nlohmann::json board;
        int score;
        // Pointers are compared, so the very same bricks must still be in the slot in the same
        // order; equal bricks made anew would count as a change.
        std::vector<board::Brick*> bricks;
        int figureIndex;
        std::vector<int> figures;
        bool operator==(const Snapshot&) const = default;
    };
    // Positions are left out, so a snapshot may be taken while the figure is lifted and still
    // match after it has slid back.
    Snapshot Take() {
        return {play.State()["board"], GameState::Score(), play.Slot(kSlot).bricks, play.Slot(kSlot).figureIndex,
                play.Controller().figures};
    }
    // State is compared right after the release, before any frame runs, because a refusal must not
    // change it even for a moment. Ten frames then let the slide finish, and the position and
    // scale must equal the cached ones exactly.
    void ExpectRefusedAndBackAtRest(const Snapshot& before) {
        EXPECT_TRUE(Take() == before) << "board, score and slot unchanged";
        play.Frames(10);
        auto& slot = play.Slot(kSlot);
        EXPECT_EQ(slot.Rect().AnchoredPosition(), slot.CachedPosition()) << "slid back to rest";
        EXPECT_EQ(slot.Rect().LocalScale(), slot.CachedScale());
        for (auto* brick : slot.bricks) EXPECT_TRUE(brick->GetGameObject().ActiveSelf()) << "the figure is still shown";
    }
    // Returns one cell per brick, in brick order and with repeats kept, so a caller can tell from
    // the count when two bricks share a cell. It must be called between lift and release, since a
    // placed figure leaves the slot empty.
    std::vector<ViewCell> CellsUnderBricks() {
        std::vector<ViewCell> cells;
        for (glm::vec2 centre : play.BrickCentres(kSlot)) cells.push_back(play.CellUnder(centre));
        return cells;
    }
    // The reference belongs to a brick still in the slot; an index beyond the figure's bricks
    // throws instead of reading past the end.
    engine::RectTransform& BrickRect(int brick) {
        return static_cast<engine::RectTransform&>(play.Slot(kSlot).bricks.at(std::size_t(brick))->GetTransform());
    }
};

TEST_F(DropTest, EveryFigureLandsOnTheCellsUnderItsBricksAtEveryRotation) {
    for (int figure = 0; figure < board::Figures1010::kCount; ++figure) {
        for (int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE("figure " + std::to_string(figure) + " at " + std::to_string(rotation));
            const std::set<ViewCell> shape = ShapeCells(figure, rotation);
            int width = 0, height = 0;
            for (auto [x, y] : shape) width = std::max(width, x + 1), height = std::max(height, y + 1);
            // A figure of width w fits at columns 0 to 4 - w, which is what the remainder by 5 - w
            // allows, and likewise for rows. The tee, figure 3, turned by 90 is 2 wide and 3 high,
            // so it aims at (4 % 3, 7 % 2) = (1, 1). Varying the target with figure and rotation
            // spreads the drops over the face.
            const ViewCell target{(figure + rotation / 90) % (5 - width), (2 * figure + rotation / 90) % (5 - height)};
            // Colours run from 1 to 7 and avoid 0, which empties a cell.
            const int colour = 1 + figure % 7;
            play.Run("dev init");
            play.Run("dev offer 1 " + std::to_string(figure) + " " + std::to_string(rotation) + " " + std::to_string(colour));
            const glm::vec2 pointer = play.LiftAndAim(kSlot, target);

            const std::vector<ViewCell> under = CellsUnderBricks();
            const std::set<ViewCell> cells(under.begin(), under.end());
            // A set drops repeats, so equal sizes prove that no two bricks hover over the same
            // cell.
            ASSERT_EQ(cells.size(), under.size()) << "one brick over each cell";
            EXPECT_EQ(cells, Shifted(shape, target)) << "the lifted figure shows its shape, turned";

            // Read before the release, so that the check below measures only the points of this
            // drop, one for each brick.
            const int score = GameState::Score();
            play.Run("release " + At(pointer));
            EXPECT_EQ(play.FilledFrontCells(), cells);
            for (auto [x, y] : cells) EXPECT_EQ(play.Board().Cells().ColorAt(2, x, y), colour);
            EXPECT_EQ(GameState::Score(), score + int(cells.size()));
            EXPECT_TRUE(play.Slot(kSlot).bricks.empty());
            EXPECT_EQ(play.Controller().figures[kSlot], -1);
            // With slot 1 emptied, the bricks still active in the pool must be exactly those
            // waiting in slots 0 and 2.
            EXPECT_EQ(play.State()["play"]["pool"]["active"].get<std::size_t>(),
                      play.Slot(0).bricks.size() + play.Slot(2).bricks.size())
                << "placed bricks went back to the pool";
        }
    }
}

TEST_F(DropTest, OneBrickOffTheFaceRefusesTheWholeFigure) {
    struct Case {
        const char* edge;
        int figure, rotation;
        ViewCell at;
    };
    // Figure 5 is a bar of four, upright at 90 degrees: from y = -1 it covers -1 to 2, and from y
    // = 1 it covers 1 to 4, one brick too low or too high. Figure 1 is a pair, so at x = -1 its
    // left brick is outside.
    for (auto [edge, figure, rotation, at] : {Case{"right", 4, 0, {2, 0}}, Case{"bottom", 5, 90, {0, -1}},
                                              Case{"top", 5, 90, {3, 1}}, Case{"left", 1, 0, {-1, 2}}}) {
        SCOPED_TRACE(edge);
        play.Run("dev init");
        play.Run("dev offer 1 " + std::to_string(figure) + " " + std::to_string(rotation) + " 3");
        const glm::vec2 pointer = play.LiftAndAim(kSlot, at);
        auto under = CellsUnderBricks();
        // Makes sure the case tests what it says: with no brick outside the drop would be legal,
        // and with more than one it would not show that a single brick is enough to refuse.
        ASSERT_EQ(std::count_if(under.begin(), under.end(),
                                [](ViewCell c) { return c.first < 0 || c.first > 3 || c.second < 0 || c.second > 3; }),
                  1)
            << "exactly one brick lies off the face";
        const Snapshot before = Take();
        play.Run("release " + At(pointer));
        ExpectRefusedAndBackAtRest(before);
        EXPECT_TRUE(play.FilledFrontCells().empty());
    }
}

TEST_F(DropTest, OneFilledCellRefusesTheWholeFigure) {
    // The tee at (1, 1) covers (1, 1), (2, 1), (3, 1) and then (2, 2) in the order its bricks were made; a filled
    // cell under the last brick must stop the drop as surely as one under the first.
    for (ViewCell filled : {ViewCell{1, 1}, ViewCell{3, 1}, ViewCell{2, 2}}) {
        SCOPED_TRACE(std::to_string(filled.first) + "," + std::to_string(filled.second));
        play.Run("dev init");
        // The cell is filled after the reset, which would otherwise clear it, and before the
        // snapshot, so it counts as part of the board that must stay unchanged.
        play.Run("dev fill 2 " + std::to_string(filled.first) + " " + std::to_string(filled.second) + " 6");
        play.Run("dev offer 1 3 0 2");
        const glm::vec2 pointer = play.LiftAndAim(kSlot, {1, 1});
        const Snapshot before = Take();
        play.Run("release " + At(pointer));
        ExpectRefusedAndBackAtRest(before);
        EXPECT_EQ(play.FilledFrontCells(), (std::set<ViewCell>{filled}));
    }
}

TEST_F(DropTest, BricksMustFallOnAsManyCellsAsTheyAreAndHangTogether) {
    // A pair aimed at (1, 1); then its second brick is moved by hand, in the slot's own units (a quarter of the
    // slot apart is one cell once lifted).
    struct Case {
        const char* what;
        glm::vec2 secondBrickMove;
        std::set<ViewCell> placed;
    };
    const float quarter = play.Slot(kSlot).Rect().Size().x / 4.0f;
    // The pair starts over (1, 1) and (2, 1). Moving the second brick by -0.7 puts it at 1.3,
    // which rounds to column 1 where the first already is; by +1 it reaches column 3 and leaves a
    // gap; straight up it touches the first only at a corner. The last move ends at (1, 2.1),
    // which rounds to (1, 2) directly above the first, so that drop is accepted.
    for (const auto& [what, move, placed] :
         {Case{"both round to one cell", {-0.7f * quarter, 0.0f}, {}},
          Case{"a cell between them", {quarter, 0.0f}, {}},
          Case{"diagonal neighbours", {0.0f, quarter}, {}},
          Case{"stacked instead of side by side", {-quarter, quarter * 1.1f}, {{1, 1}, {1, 2}}}}) {
        SCOPED_TRACE(what);
        play.Run("dev init");
        play.Run("dev offer 1 1 0 5");
        const glm::vec2 pointer = play.LiftAndAim(kSlot, {1, 1});
        // The brick is moved after the lift, so the pointer and the first brick stay aimed at (1,
        // 1) and only the figure's shape changes.
        BrickRect(1).SetAnchoredPosition(BrickRect(1).AnchoredPosition() + move);
        const Snapshot before = Take();
        play.Run("release " + At(pointer));
        if (placed.empty()) {
            ExpectRefusedAndBackAtRest(before);
            EXPECT_TRUE(play.FilledFrontCells().empty());
        } else {
            EXPECT_EQ(play.FilledFrontCells(), placed);
            EXPECT_EQ(GameState::Score(), before.score + 2);
        }
    }
}

TEST_F(DropTest, ScoreCountsBricksAndTheBestScoreFollows) {
    // Raising the score to 50 lifts the best score with it, and setting it back to 0 leaves the
    // best where it was.
    play.Run("dev set Score 50");
    play.Run("dev set Score 0");
    ASSERT_EQ(GameState::TopScore(), 50);
    play.Drop(kSlot, 6, 0, 1, {0, 0});
    EXPECT_EQ(GameState::Score(), 4);
    EXPECT_EQ(GameState::TopScore(), 50) << "below the best, the best stays";
    play.Drop(kSlot, 1, 0, 2, {2, 0});
    EXPECT_EQ(GameState::Score(), 6);
    // From 48 the four bricks of the bar pass the old best of 50 and reach 52, so the best must
    // take the new score and not merely grow by the bricks placed.
    play.Run("dev set Score 48");
    play.Drop(kSlot, 5, 0, 3, {0, 3});
    EXPECT_EQ(GameState::Score(), 52);
    EXPECT_EQ(GameState::TopScore(), 52) << "a new best follows the score";
    EXPECT_EQ(play.State()["state"]["TopScore"], 52);
}

TEST(FaceBonusTest, CompletingFacesAddsSixteenTimesTheSquareOfTheirNumber) {
    // Faces 2 and 3 share face 2's right column, whose lowest cell is also the corner of face 5. Each case starts a
    // scene of its own, since clearing turns the cube.
    struct Case {
        const char* what;
        std::vector<int> filledFaces;
        int bonus;
    };
    // The bonus is 16 times the number of faces squared: 16 for one, 16 * 4 = 64 for two and 16 *
    // 9 = 144 for three.
    for (const auto& [what, faces, bonus] :
         {Case{"the front face", {2}, 16}, Case{"the front and its right neighbour", {2, 3}, 64},
          Case{"the front, its right and its bottom neighbours", {2, 3, 5}, 144}}) {
        SCOPED_TRACE(what);
        PlayScene play(1080, 1920);
        for (int face : faces)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    play.Run("dev fill " + std::to_string(face) + " " + std::to_string(x) + " " + std::to_string(y) + " 4");
        // Colour 0 reopens face 2's right column. Since those cells are shared, faces 3 and 5 lose
        // their completeness as well, and the upright bar dropped at (3, 0) closes all the filled
        // faces in one move.
        for (int y = 0; y < 4; ++y) play.Run("dev fill 2 3 " + std::to_string(y) + " 0");
        // This count runs on over time, so the test compares its growth, whereas DeletedSide is
        // expected to equal the faces of this drop alone.
        const int accumulated = GameState::AccumulatedSide();
        play.Drop(1, 5, 90, 2, {3, 0});
        EXPECT_EQ(GameState::Score(), 4 + bonus) << "the bricks plus the faces";
        EXPECT_EQ(GameState::DeletedSide(), int(faces.size()));
        EXPECT_EQ(GameState::AccumulatedSide(), accumulated + int(faces.size())) << "every face cleared together counts";
    }
}

// Counts the vibrations the game asks for.
class RecordingHaptics : public platform::Haptics {
public:
    std::vector<std::pair<int, int>> calls;
    void Vibrate(int milliseconds, int amplitude) override { calls.emplace_back(milliseconds, amplitude); }
};

TEST_F(DropTest, APlacementVibratesOnceWhenVibrationIsOnAndARefusalNever) {
    RecordingHaptics haptics;
    // The game is handed a pointer to a local object, so the last line must take it back before
    // the object is destroyed. The checks between are EXPECTs, which carry on after a failure; an
    // ASSERT could leave early and skip that line.
    platform::Haptics::Use(&haptics);
    play.Drop(kSlot, 0, 0, 1, {0, 0});
    EXPECT_EQ(haptics.calls, (std::vector<std::pair<int, int>>{{50, 50}}));
    // The same cell is aimed at again, so this drop is refused and the count must stay at one.
    play.Drop(kSlot, 0, 0, 1, {0, 0});
    EXPECT_EQ(haptics.calls.size(), 1u) << "refused over the filled cell";
    play.Run("dev set VibrationState false");
    // With vibration off the brick is still placed, as the filled cells below confirm; only the
    // call is left out.
    play.Drop(kSlot, 0, 0, 1, {1, 0});
    EXPECT_EQ(haptics.calls.size(), 1u);
    EXPECT_EQ(play.FilledFrontCells(), (std::set<ViewCell>{{0, 0}, {1, 0}}));
    platform::Haptics::Use(nullptr);
}

TEST_F(DropTest, FrontFaceCellsLieUnderTheMatchingCellsOfTheDropArea) {
    const auto* camera = play.Engine().GetScene().Find("mainCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const float z = scene::Layout::FrontFaceZ();
    const float pitch = play.CellPitch();
    // The drop area is 715 pixels wide, so a cell measures 178.75.
    ASSERT_FLOAT_EQ(pitch, 715.0f / 4.0f);
    // Each cell of face 2 (the front at rest, seen unturned) is drawn by its block; the centre of the block's front
    // side must appear inside the view cell that a drop on that cell aims at.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            const int block = play.Board().Cells().BlockOf(2, x, y);
            const glm::vec3 where = play.Board().BlockArray.at(std::size_t(block))->GetTransform().Position();
            // The block's own position gives x and y, but z is taken from the front face, because
            // the player sees the front side and the block's centre lies deeper in the cube.
            const glm::vec3 onScreen = camera->WorldToScreenPoint({where.x, where.y, z});
            EXPECT_EQ(play.CellUnder(onScreen), (ViewCell{x, y}));
            // Being inside the cell would still allow an error of almost half a cell, about 89
            // pixels; this holds it to 5 percent, just under 9.
            EXPECT_NEAR(glm::distance(glm::vec2(onScreen), play.CellCentre({x, y})), 0.0f, 0.05f * pitch)
                << "near the cell's centre, not at its edge";
        }
    }
}

}  // namespace
