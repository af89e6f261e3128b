#include "board/Brick.h"
#include "engine/RectTransform.h"
#include "play/FigureController.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The three resting slots stay whole on screen, however narrow the screen is, and keep the reference
// spacing at 9:16 and wider.
TEST(SlotLayoutTest, RestingSlotsStayOnScreen) {
    struct Size {
        int width, height;
    };
    for (auto [w, h] : {Size{1080, 1920}, Size{540, 1170}, Size{1080, 2400}, Size{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        play_testing::PlayScene play(w, h);
        for (int i = 0; i < 3; ++i) {
            auto rect = play.Engine().GetScene().Find("figureControllers[" + std::to_string(i) + "]");
            ASSERT_NE(rect, nullptr);
            auto corners = static_cast<engine::RectTransform&>(rect->GetTransform()).GetWorldCorners();
            // Corner 0 supplies the left edge and corner 2 the right one; half a pixel is allowed
            // for rounding.
            EXPECT_GE(corners[0].x, -0.5f);
            EXPECT_LE(corners[2].x, float(w) + 0.5f);
        }
        // 1080 / 1920 is exactly 0.5625, so the reference size itself takes this branch, as does
        // 1440 x 1920 at 0.75; the two narrower sizes skip it.
        if (float(w) / float(h) >= 0.5625f) {
            auto& middle = static_cast<engine::RectTransform&>(play.Engine().GetScene().Find("figureControllers[1]")->GetTransform());
            auto& right = static_cast<engine::RectTransform&>(play.Engine().GetScene().Find("figureControllers[2]")->GetTransform());
            EXPECT_FLOAT_EQ(right.AnchoredPosition().x - middle.AnchoredPosition().x, 360.0f);
        }
    }
}

// After a resize mid-game the slots rest exactly where a game started at the new size puts them.
TEST(SlotLayoutTest, AResizeLaysTheSlotsOutAsAFreshStartWould) {
    struct Size {
        int width, height;
    };
    auto restingPlaces = [](play_testing::PlayScene& play) {
        std::vector<glm::vec2> places;
        for (int i = 0; i < 3; ++i) places.push_back(play.Slot(i).Rect().AnchoredPosition());
        return places;
    };
    // One resize goes to a narrower ratio, 0.5625 to about 0.46, and the other to a wider one,
    // about 0.46 to 0.75, so the slots must adapt both ways.
    for (auto [from, to] : {std::pair{Size{1080, 1920}, Size{540, 1170}}, std::pair{Size{540, 1170}, Size{720, 960}}}) {
        SCOPED_TRACE(std::to_string(from.width) + "x" + std::to_string(from.height) + " to " +
                     std::to_string(to.width) + "x" + std::to_string(to.height));
        play_testing::PlayScene fresh(to.width, to.height);
        const auto expected = restingPlaces(fresh);
        play_testing::PlayScene resized(from.width, from.height);
        resized.Run("resize " + std::to_string(to.width) + " " + std::to_string(to.height));
        resized.Frames(2);
        EXPECT_EQ(restingPlaces(resized), expected);
        // The cached position is where a released slot returns to. If a resize moved only the
        // rectangle, the next release would send the slot to its old place.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(resized.Slot(i).CachedPosition(), expected[std::size_t(i)]) << "and slide back there";
    }
}

// A lifted figure, twice its size, stops at the screen's side however far the finger goes, at every ratio.
TEST(SlotLayoutTest, ALiftedFigureStaysInsideTheScreen) {
    struct Size {
        int width, height;
    };
    for (auto [w, h] : {Size{540, 960}, Size{540, 1170}, Size{720, 960}}) {
        for (int slot : {0, 2}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " slot " + std::to_string(slot));
            play_testing::PlayScene play(w, h);
            // The arguments are slot, figure, rotation and colour; figure 5 at rotation 0 is the
            // flat line of four.
            play.Run("dev offer " + std::to_string(slot) + " 5 0 2");
            const glm::vec2 press = play.Lift(slot);
            // The finger starts at the press point, then goes to each side of the screen, where a
            // figure centred on it would stick out by half its width.
            for (float x : {press.x, 0.0f, float(w)}) {
                play.Run("move " + std::to_string(x) + " " + std::to_string(press.y + 100.0f));
                // Without this check an empty slot would pass, since the loop below would have no
                // brick to measure.
                ASSERT_EQ(play.Slot(slot).bricks.size(), 4u);
                for (auto* brick : play.Slot(slot).bricks) {
                    auto corners = static_cast<engine::RectTransform&>(brick->GetTransform()).GetWorldCorners();
                    EXPECT_GE(corners[0].x, -0.5f);
                    EXPECT_LE(corners[2].x, float(w) + 0.5f);
                }
            }
            play.Run("release " + std::to_string(press.x) + " " + std::to_string(press.y));
        }
    }
}

// A wide figure lifted from a side slot is pushed inside the screen only while the pointer is near the side: wherever
// the figure fits around the pointer it sits on it (x = the pointer), elsewhere it touches the side it would reach
// past. The pointer sweeps from the slot across the screen and back.
TEST(SlotLayoutTest, AWideFigureSitsOnThePointerWhereverItFitsThere) {
    struct Size {
        int width, height;
    };
    struct Figure {
        int index, rotation;
    };
    for (auto [w, h] : {Size{540, 960}, Size{540, 1170}, Size{720, 960}}) {
        for (int slot : {0, 2}) {
            for (auto [figure, rotation] : {Figure{5, 0}, Figure{3, 180}, Figure{8, 0}}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " slot " + std::to_string(slot) +
                             " figure " + std::to_string(figure));
                play_testing::PlayScene play(w, h);
                play.Run("dev offer " + std::to_string(slot) + " " + std::to_string(figure) + " " +
                         std::to_string(rotation) + " 2");
                const glm::vec2 press = play.Lift(slot);
                auto& held = play.Slot(slot);
                std::vector<float> sweep;
                for (int step = 0; step <= 20; ++step)
                    sweep.push_back(press.x + (float(w) / 2.0f - press.x) * float(step) / 10.0f);
                sweep.push_back(press.x);
                int onPointer = 0;
                for (float x : sweep) {
                    play.Run("move " + std::to_string(x) + " " + std::to_string(press.y + 200.0f));
                    float low = float(w), high = 0.0f;
                    for (auto* brick : held.bricks)
                        for (const glm::vec3& corner :
                             static_cast<engine::RectTransform&>(brick->GetTransform()).GetWorldCorners()) {
                            low = std::min(low, corner.x);
                            high = std::max(high, corner.x);
                        }
                    const float centre = held.Rect().Position().x;
                    const bool fits = x - (centre - low) >= 0.0f && x + (high - centre) <= float(w);
                    if (fits) {
                        EXPECT_NEAR(centre, x, 1e-2f) << "pointer at " << x;
                        ++onPointer;
                    } else {
                        EXPECT_TRUE(std::abs(low) < 0.5f || std::abs(high - float(w)) < 0.5f) << "pointer at " << x;
                    }
                }
                EXPECT_GE(onPointer, 10) << "the middle of the sweep is on the pointer";
                play.Run("release " + std::to_string(press.x) + " " + std::to_string(press.y));
            }
        }
    }
}

// At rest, even four in a row keeps a margin to the screen's side in the outer slots.
TEST(SlotLayoutTest, AFigureAtRestKeepsClearOfTheScreenEdge) {
    play_testing::PlayScene play(540, 960);
    play.Run("dev offer 0 5 0 2");
    play.Run("dev offer 2 5 0 3");
    play.Frames(2);
    const float margin = 24.0f;
    for (int slot : {0, 2})
        for (auto& brick : play.Slot(slot).bricks) {
            auto corners = static_cast<engine::RectTransform&>(brick->GetTransform()).GetWorldCorners();
            // No rounding allowance here, unlike the checks on lifted figures: every brick must
            // lie between 24 and 516 on the 540 wide screen.
            EXPECT_GE(corners[0].x, margin);
            EXPECT_LE(corners[2].x, 540.0f - margin);
        }
}

}  // namespace
