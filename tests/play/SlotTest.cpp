/*
 * Presses, drags and releases the three figure slots of the running game scene and checks where a
 * slot's rectangle ends up and at what scale. Resting values come from the slot itself, while hold
 * heights and sizes that depend on the aspect are worked out here as plain numbers. Lifts and
 * slides back are spread over frames, so a test must run frames after an input before it reads the
 * settled state. Snapshots of board and score show whether a release changed the game.
 */
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "scene/Layout.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

// Joins the coordinates with a space, as the press, move and release commands take them. The text
// has six decimals, so a fractional coordinate can arrive slightly rounded.
std::string At(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// About 0.941, the lift scale at 9:16. A fully lifted slot stands at twice this, about 1.882.
constexpr float kLiftBase = 715.0f / 760.0f;

// The slots of the game scene at 1080 x 1920, where an interface unit is a pixel; `releases` counts the
// PointerUp events of all three once CountReleases has run.
class SlotTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};
    int releases = 0;

    void CountReleases() {
        // Handlers add up, so a second call in the same test would count each release twice.
        for (int i = 0; i < 3; ++i) play.Slot(i).AddPointerUp([this](play::FigureController&) { ++releases; });
    }
};

TEST_F(SlotTest, DragsDuringTheLiftAreIgnoredAndAfterItTheFigureFollowsAtOnce) {
    auto& slot = play.Slot(0);
    const glm::vec2 rest = slot.CachedPosition();
    const glm::vec2 press = play.SlotPoint(0);
    const glm::vec2 lifted = slot.ScreenPointToAnchoredPosition(press);
    // If both points were equal, the checks below could not tell a lift from a slot that never
    // moved.
    ASSERT_NE(lifted, rest);
    play.Run("press " + At(press));

    engine::PointerEventData drag;
    drag.pressPosition = press;
    drag.position = press + glm::vec2(300.0f, 500.0f);
    for (int frame = 0; frame < 3; ++frame) {
        // Guards the premise of each round: once the scale reaches its final 1.882 the lift is
        // over and a drag would rightly move the slot.
        ASSERT_LT(slot.Rect().LocalScale().x, 2.0f * kLiftBase) << "still lifting";
        const glm::vec2 before = slot.Rect().AnchoredPosition();
        slot.OnDrag(drag);
        EXPECT_EQ(slot.Rect().AnchoredPosition(), before) << "frame " << frame;
        play.Frames(1);
        const glm::vec2 now = slot.Rect().AnchoredPosition();
        EXPECT_NEAR(now.x, rest.x, 1e-3f);
        EXPECT_GT(now.y, before.y) << "on its way up to the finger";
        EXPECT_LT(now.y, lifted.y);
    }
    // With the three frames above this makes eight, enough for the lift to end exactly on its
    // target.
    play.Frames(5);
    EXPECT_EQ(slot.Rect().LocalScale(), glm::vec3(2.0f * kLiftBase));
    EXPECT_EQ(slot.Rect().AnchoredPosition(), lifted) << "the drags of the lift left no trace";

    slot.OnDrag(drag);
    EXPECT_EQ(slot.Rect().AnchoredPosition(), slot.ScreenPointToAnchoredPosition(drag.position)) << "follows at once";
    // Towards the middle: near the sides the lifted figure stops at the screen's edge (ALiftedFigureStaysInsideTheScreen).
    const glm::vec2 next = press + glm::vec2(120.0f, 340.0f);
    play.Run("move " + At(next));
    // A tolerance, not equality, because the point went through the command's text.
    EXPECT_LT(glm::distance(slot.Rect().AnchoredPosition(), slot.ScreenPointToAnchoredPosition(next)), 1e-3f);
    play.Run("release " + At(next));
    play.Frames(8);
    EXPECT_EQ(slot.Rect().AnchoredPosition(), rest);
    EXPECT_EQ(slot.Rect().LocalScale(), slot.CachedScale());
}

TEST_F(SlotTest, AnEmptySlotRaisesNoReleaseAndSlidesBack) {
    play.Drop(0, 0, 0, 1, {0, 0});
    ASSERT_TRUE(play.Slot(0).bricks.empty());
    // Attached only after the drop that emptied slot 0, so that the release of that drop is not
    // counted.
    CountReleases();
    const nlohmann::json board = play.State()["board"];
    const int score = GameState::Score();

    const glm::vec2 press = play.Lift(0);
    play.Run("release " + At(press));
    EXPECT_EQ(releases, 0);
    play.Frames(8);
    EXPECT_EQ(play.Slot(0).Rect().AnchoredPosition(), play.Slot(0).CachedPosition());
    EXPECT_EQ(play.Slot(0).Rect().LocalScale(), play.Slot(0).CachedScale());
    EXPECT_EQ(play.State()["board"], board);
    EXPECT_EQ(GameState::Score(), score);

    // The counterpart with a full slot proves that the handlers work, so the zero above comes from
    // the empty slot.
    const glm::vec2 other = play.Lift(1);
    play.Run("release " + At(other));
    EXPECT_EQ(releases, 1) << "a slot with a figure does raise it";
}

TEST_F(SlotTest, ARotatedFigureIsHeldByItsLowestBrickAfterTheTurn) {
    // Bricks sit a quarter of the 380-unit slot apart, centred on it: a flat line's bricks lie on the centre
    // line, an upright one reaches 1.5 quarters below it; the L's long row is 47.5 below, its upright side 95.
    struct Case {
        int figure, rotation;
        // Height of the lowest brick's centre measured from the slot's centre, in interface units;
        // zero or negative.
        float lowest;
    };
    auto& slot = play.Slot(1);
    // The slots' anchor line is the bottom of their panel, which stands on the banner's place.
    const float anchorLine = static_cast<engine::RectTransform*>(slot.Rect().Parent())->GetWorldCorners()[0].y;
    for (auto [figure, rotation, lowest] : {Case{5, 0, 0.0f}, Case{5, 90, -142.5f}, Case{5, 180, 0.0f},
                                            Case{5, 270, -142.5f}, Case{4, 0, -47.5f}, Case{4, 90, -95.0f},
                                            Case{4, 180, -47.5f}, Case{4, 270, -95.0f}}) {
        SCOPED_TRACE("figure " + std::to_string(figure) + " at " + std::to_string(rotation));
        play.Run("dev offer 1 " + std::to_string(figure) + " " + std::to_string(rotation) + " 2");
        const glm::vec2 press = play.Lift(1);
        // The slot's x counts from the middle of the 1080-wide screen, hence 540. Subtracting
        // `lowest` raises the slot until its lowest brick is at the held height: the upright line
        // with -142.5 stands 142.5 higher than the flat one with 0.
        const glm::vec2 expected{press.x - 540.0f, press.y - anchorLine + scene::Layout::kVerticalOffset - lowest};
        EXPECT_NEAR(slot.Rect().AnchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(slot.Rect().AnchoredPosition().y, expected.y, 1e-3f);
        play.Run("release " + At(press));
        play.Frames(8);
    }
    // The safe area's top scales the height.
    GameState::SetAnchorMax({1.0f, 0.9f});
    // The upright line is used because its 142.5 must be scaled along with the rest: at 0.9 it
    // adds 128.25, so a factor applied to the finger's height alone would show.
    play.Run("dev offer 1 5 90 2");
    EXPECT_NEAR(slot.ScreenPointToAnchoredPosition({540.0f, 300.0f}).y,
                (300.0f - anchorLine + scene::Layout::kVerticalOffset + 142.5f) * 0.9f, 1e-3f);
}

TEST(SlotScaleTest, LiftScaleAndDropAreaFollowTheAspectDownFromNineBySixteen) {
    struct Case {
        int width, height;
        float ratio;  // of the aspect to 9:16, at most 1
    };
    // 1440 x 1920 is 0.75, wider than 9:16 (0.5625), so its ratio is capped at 1. 1080 x 2400 is
    // 0.45, and 0.45 / 0.5625 gives 0.8.
    for (auto [width, height, ratio] : {Case{1080, 1920, 1.0f}, Case{540, 960, 1.0f}, Case{1440, 1920, 1.0f},
                                        Case{1200, 1600, 1.0f}, Case{1080, 2400, 0.8f}, Case{900, 2000, 0.8f}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PlayScene play(width, height);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(play.Slot(i).BlockScale().x, kLiftBase * ratio, 1e-5f);
        EXPECT_EQ(play.Slot(0).BlockScale(), glm::vec3(play.Slot(0).BlockScale().x));
        // Only the 520 part shrinks with the aspect: ratio 1 gives 715, ratio 0.8 gives 195 + 416
        // = 611.
        const float side = std::min(715.0f, 195.0f + 520.0f * ratio);
        EXPECT_NEAR(play.Controller().fieldTransform->Size().x, side, 1e-3f);
        EXPECT_NEAR(play.Controller().fieldTransform->Size().y, side, 1e-3f);

        // A later size change re-sizes the drop area in the next frame; the lift scale stays as it was set up.
        const glm::vec3 scale = play.Slot(0).BlockScale();
        // Each case changes to the other ratio, so the side must really move, from 611 to 715 or
        // from 715 to 611.
        play.Run(ratio < 1.0f ? "resize 1080 1920" : "resize 720 1600");
        const float newSide = ratio < 1.0f ? 715.0f : 195.0f + 520.0f * 0.8f;
        EXPECT_NEAR(play.Controller().fieldTransform->Size().x, newSide, 1e-3f);
        EXPECT_EQ(play.Slot(0).BlockScale(), scale);
    }
}

TEST_F(SlotTest, WhileTheGameIsEndedOrASlotIsOffThePressIsIgnoredButTheReleaseStillCounts) {
    // The slot is moved off its resting place by hand, so that a slide back would show.
    struct Case {
        const char* what;
        bool endGame, isUse;
        bool slidesBack;
    };
    CountReleases();
    auto& slot = play.Slot(2);
    const glm::vec2 rest = slot.CachedPosition();
    const glm::vec2 aside = rest + glm::vec2(40.0f, -60.0f);
    // Runs on across the cases, because `releases` is not set back between them.
    int expectedReleases = 0;
    for (auto [what, endGame, isUse, slidesBack] :
         {Case{"ended", true, true, false}, Case{"not usable", false, false, true}, Case{"both", true, false, false}}) {
        SCOPED_TRACE(what);
        play.Run(std::string("dev set EndGame ") + (endGame ? "true" : "false"));
        slot.isUse = isUse;
        slot.Rect().SetAnchoredPosition(aside);
        const nlohmann::json board = play.State()["board"];
        const auto bricks = slot.bricks;

        const glm::vec2 press = play.Lift(2);
        EXPECT_EQ(slot.Rect().AnchoredPosition(), aside) << "no lift";
        EXPECT_EQ(slot.Rect().LocalScale(), slot.CachedScale());
        play.Run("move " + At(press + glm::vec2(0.0f, 700.0f)));
        EXPECT_EQ(slot.Rect().AnchoredPosition(), aside) << "no drag";
        play.Run("release " + At(press + glm::vec2(0.0f, 700.0f)));
        EXPECT_EQ(releases, ++expectedReleases) << "the drop handler still hears the release";
        EXPECT_EQ(play.State()["board"], board) << "and refuses the figure that rests under the cube";
        EXPECT_EQ(GameState::Score(), 0);
        EXPECT_EQ(slot.bricks, bricks);
        play.Frames(8);
        // Only a running game slides the slot back. With EndGame set it stays 40 right of and 60
        // below its resting place, whether or not the slot is usable.
        EXPECT_EQ(slot.Rect().AnchoredPosition(), slidesBack ? rest : aside);
    }
}

}  // namespace
