#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayScene;

nlohmann::json Focus(PlayScene& play) { return play.State()["input"]["focus"]; }

bool RingShown(PlayScene& play) { return play.Engine().GetScene().Find("focusRingFrame")->ActiveInHierarchy(); }

TEST(FocusRingTest, TabWalksThePausePopupsButtonsAndEnterPressesTheFocusedOne) {
    PlayScene play(540, 960);
    EXPECT_TRUE(Focus(play).is_null());
    EXPECT_FALSE(RingShown(play));
    play.Run("click pauseButton");
    ASSERT_EQ(play.State()["screens"]["popups"], nlohmann::json::array({"homePopUp"}));

    // Only what the popup leaves a tap to reach takes the focus, top to bottom, and round again.
    play.Run("key tab");
    EXPECT_EQ(Focus(play), "resumeButton");
    EXPECT_TRUE(RingShown(play));
    play.Run("key tab");
    EXPECT_EQ(Focus(play), "homeButton2");
    play.Run("key tab");
    EXPECT_EQ(Focus(play), "resumeButton");
    play.Run("key shift+tab");
    EXPECT_EQ(Focus(play), "homeButton2");
    play.Run("key shift+tab");
    EXPECT_EQ(Focus(play), "resumeButton");

    // Space presses it as Enter does; the popup goes and so do the focus and its ring.
    play.Run("key space");
    play.Frames(1);
    EXPECT_TRUE(play.State()["screens"]["popups"].empty());
    EXPECT_TRUE(Focus(play).is_null());
    EXPECT_FALSE(RingShown(play));

    // The pause popup again: Enter on the focused home button goes home, where Enter alone would resume.
    play.Run("click pauseButton");
    play.Run("key shift+tab");
    EXPECT_EQ(Focus(play), "homeButton2");
    play.Run("key enter");
    play.Run("wait 2.5");
    EXPECT_EQ(play.State()["screens"]["screen"], "home");
}

TEST(FocusRingTest, TheRingStandsAroundTheFocusedButton) {
    PlayScene play(540, 960, PlayScene::Start::Home);
    play.Run("key tab");
    ASSERT_FALSE(Focus(play).is_null());
    const std::string name = Focus(play).get<std::string>();
    auto* button = play.Engine().GetScene().Find(name);
    auto* ring = play.Engine().GetScene().Find("focusRingFrame");
    const auto inner = static_cast<const engine::RectTransform&>(button->GetTransform()).GetWorldCorners();
    const auto outer = static_cast<const engine::RectTransform&>(ring->GetTransform()).GetWorldCorners();
    EXPECT_LT(outer[0].x, inner[0].x);
    EXPECT_LT(outer[0].y, inner[0].y);
    EXPECT_GT(outer[2].x, inner[2].x);
    EXPECT_GT(outer[2].y, inner[2].y);
}

}  // namespace
