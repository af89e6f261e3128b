#include "engine/RectTransform.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <sstream>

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
            EXPECT_GE(corners[0].x, -0.5f);
            EXPECT_LE(corners[2].x, float(w) + 0.5f);
        }
        if (float(w) / float(h) >= 0.5625f) {
            auto& middle = static_cast<engine::RectTransform&>(play.Engine().GetScene().Find("figureControllers[1]")->GetTransform());
            auto& right = static_cast<engine::RectTransform&>(play.Engine().GetScene().Find("figureControllers[2]")->GetTransform());
            EXPECT_FLOAT_EQ(right.AnchoredPosition().x - middle.AnchoredPosition().x, 360.0f);
        }
    }
}

}  // namespace
