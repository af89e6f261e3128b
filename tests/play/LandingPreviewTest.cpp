/*
 * Checks that the landing preview of a held figure agrees with what the drop then does, by driving
 * a play scene with script lines and reading its state back as JSON. A test readies the board and
 * an offer, lifts the figure from slot 1 with LiftAndAim, and uses the pointer position that call
 * returns for the moves and the release. The order counts: the preview is null before the lift and
 * after the release, so it has to be read while the figure is held.
 */
#include "engine/RectTransform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "support/PlayScene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;

constexpr int kSlot = 1;

using BoardCell = std::tuple<int, int, int>;

// A cell counts as filled when its colour is not 0. A set lets two moments be compared whatever
// the colours are.
std::set<BoardCell> FilledCells(const nlohmann::json& board) {
    std::set<BoardCell> filled;
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (board[std::size_t(face)][std::size_t(x)][std::size_t(y)].get<int>() != 0) filled.insert({face, x, y});
    return filled;
}

std::string At(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The landing shown while a figure is held is the drop's own verdict: whatever the preview says just before the
// release is what the release does, for figures aimed between cells, over filled cells, half off the face and on
// a face turned in its plane.
TEST(LandingPreviewTest, ThePreviewBeforeTheReleaseIsWhatTheReleaseDoes) {
    struct Case {
        const char* name;
        int figure, rotation;
        ViewCell target;
        glm::vec2 nudge;  // in cells, away from the exact cell centres
        const char* setUp;
        bool accepted;
    };
    // The square of "half off the face" would need columns 3 and 4, but a face ends at column 3,
    // so it is refused on an empty board.
    const std::vector<Case> cases{
        {"free cells", 3, 0, {1, 1}, {0.0f, 0.0f}, "", true},
        {"between cells", 1, 0, {1, 2}, {0.45f, -0.3f}, "", true},
        {"past the half", 1, 0, {1, 2}, {0.55f, 0.2f}, "", true},
        {"over a filled cell", 5, 90, {2, 0}, {0.1f, 0.1f}, "dev fill 2 2 3 4", false},
        {"half off the face", 6, 0, {3, 1}, {0.0f, 0.0f}, "", false},
        {"face turned a quarter", 4, 90, {1, 0}, {0.2f, 0.0f}, "key e", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene play{1080, 1920};
        play.Run("dev init");
        if (*c.setUp) play.Run(c.setUp);
        play.Frames(40);
        play.Run("dev offer 1 " + std::to_string(c.figure) + " " + std::to_string(c.rotation) + " 3");
        EXPECT_TRUE(play.State()["play"]["preview"].is_null()) << "nothing held";
        // The nudge is in cells and the pointer in pixels, so it is scaled by the pitch: 0.45
        // moves the pointer by 45% of a cell. 0.45 and 0.55 lie on either side of the half-way
        // point between two cells; which cell wins is not fixed here, only that preview and drop
        // agree.
        glm::vec2 pointer = play.LiftAndAim(kSlot, c.target) + c.nudge * play.CellPitch();
        play.Run("move " + At(pointer));
        // Kept as a copy, because the state has no preview left once the figure is released.
        const nlohmann::json preview = play.State()["play"]["preview"];
        ASSERT_FALSE(preview.is_null());
        EXPECT_EQ(preview["accepted"].get<bool>(), c.accepted);
        const std::set<BoardCell> before = FilledCells(play.State()["board"]);
        play.Run("release " + At(pointer));
        const std::set<BoardCell> after = FilledCells(play.State()["board"]);

        std::set<BoardCell> shown;
        for (const auto& cell : preview["cells"]) shown.insert({cell[0].get<int>(), cell[1].get<int>(), cell[2].get<int>()});
        if (preview["accepted"].get<bool>()) {
            // A block on an edge of the cube shows on more than one face, so one placed brick can
            // add several board cells. Only those on the preview's face are compared. That face is
            // read from the first lit cell, so an accepted preview must list at least one.
            std::set<BoardCell> added;
            for (const auto& cell : after)
                if (!before.contains(cell) && std::get<0>(cell) == std::get<0>(*shown.begin())) added.insert(cell);
            EXPECT_EQ(added, shown) << "the drop filled the cells the preview lit";
        } else {
            EXPECT_EQ(after, before) << "the drop was refused, as the preview said";
        }
    }
}

TEST(LandingPreviewTest, ItFollowsTheHeldFigureWhereverItIsMovedAndEndsWithTheRelease) {
    PlayScene play{1080, 1920};
    play.Run("dev init");
    play.Run("dev fill 2 0 0 5");
    play.Run("dev offer 1 0 0 3");
    const glm::vec2 pointer = play.LiftAndAim(kSlot, {2, 2});
    EXPECT_EQ(play.State()["play"]["preview"], (nlohmann::json{{"accepted", true}, {"cells", {{2, 2, 2}}}}));

    // Moved by something other than the pointer: the preview follows the figure, not the finger.
    auto& rect = play.Slot(kSlot).Rect();
    // At 1080 x 1920 an interface unit is a pixel.
    const glm::vec2 cell(play.CellPitch());
    // Two cells back in x and y lead from (2, 2) to (0, 0), the corner filled above. No pointer
    // event goes with this, so the preview has to be renewed by the frame itself.
    rect.SetAnchoredPosition(rect.AnchoredPosition() - 2.0f * cell);
    play.Frames(1);
    EXPECT_EQ(play.State()["play"]["preview"], (nlohmann::json{{"accepted", false}, {"cells", {{2, 0, 0}}}}))
        << "over the filled corner";
    rect.SetAnchoredPosition(rect.AnchoredPosition() - 3.0f * cell);
    play.Frames(1);
    EXPECT_TRUE(play.State()["play"]["preview"].is_null()) << "nowhere over the face";

    play.Run("release " + At(pointer));
    EXPECT_TRUE(play.State()["play"]["preview"].is_null());
}

TEST(LandingPreviewTest, ARefusedFigureWobblesInPlaceAndComesBackToItsOwnRotation) {
    PlayScene play{1080, 1920};
    play.Run("dev init");
    play.Run("dev offer 1 1 90 3");
    auto& slot = play.Slot(kSlot);
    const glm::quat rotation = slot.Rect().LocalRotation();
    const glm::vec2 pointer = play.LiftAndAim(kSlot, {3, 3});
    play.Run("release " + At(pointer));
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        play.Frames(1);
        // The inverse of the resting rotation times the current one is the turn between them, so
        // its angle is 0 at rest and grows with the wobble in either direction.
        widest = std::max(widest, glm::degrees(glm::angle(glm::inverse(rotation) * slot.Rect().LocalRotation())));
        if (frame == 8) {
            EXPECT_EQ(slot.Rect().AnchoredPosition(), slot.CachedPosition()) << "slid back meanwhile";
        }
    }
    EXPECT_GT(widest, 2.0f) << "the figure wobbled";
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rotation) * slot.Rect().LocalRotation())), 0.01f)
        << "and is back at its own rotation";

    // A new deal while it wobbles keeps the dealt rotation.
    play.Run("release " + At(play.LiftAndAim(kSlot, {3, 3})));
    play.Frames(3);
    play.Run("dev offer 1 5 0 2");
    // As long as the first wobble was given to end, so a leftover wobble would have put the old 90
    // degrees back by now.
    play.Frames(30);
    EXPECT_EQ(play.State()["play"]["slots"][kSlot]["rotation"], 0);
}

}  // namespace
