#include "ads/AdsController.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

bool Visible(PlayScene& play, const std::string& name) {
    play.Run("locate " + name);
    const engine::GameObject* object = play.Engine().GetScene().Find(name);
    return object && object->ActiveInHierarchy();
}

// The spin before the popup carries a banner; the popup comes over a dimmed screen, without the rotation buttons
// beside it, and marks a new best score only when the game beat the best of the games before it.
TEST(GameOverBannerTest, TheSpinSaysWhyAndThePopupMarksOnlyANewBest) {
    PlayScene play{540, 1170};
    EXPECT_FALSE(Visible(play, "noMoreMovesBanner"));
    play.LeaveOnlyCorners();
    play.Run("dev offer 1 1 0 2");
    play.Run("dev offer 2 6 0 3");
    play.Drop(0, 0, 0, 3, {0, 0});
    ASSERT_TRUE(GameState::EndGame());
    play.Run("wait 1");
    EXPECT_TRUE(Visible(play, "noMoreMovesBanner")) << "during the spin";
    EXPECT_TRUE(Visible(play, "LeftRotationButton"));
    play.Run("wait 2.1");
    ASSERT_TRUE(Visible(play, "gameOverPopup"));
    EXPECT_FALSE(Visible(play, "noMoreMovesBanner")) << "gone when the popup comes";
    EXPECT_FALSE(Visible(play, "LeftRotationButton")) << "put away beside the popup";
    EXPECT_FALSE(Visible(play, "RightRotationButton"));
    EXPECT_TRUE(Visible(play, "newBestMark")) << "the first game's score is a new best";
    // The dim layer behind the card covers the whole screen, as the pause popup's does.
    auto corners = static_cast<engine::RectTransform&>(play.Engine().GetScene().Find("gameOverPopup")->GetTransform())
                       .GetWorldCorners();
    EXPECT_LE(corners[0].x, 0.5f);
    EXPECT_LE(corners[0].y, 0.5f);
    EXPECT_GE(corners[2].x, 539.5f);
    EXPECT_GE(corners[2].y, 1169.5f);

    play.Run("click retryButton");
    play.Frames(2);
    EXPECT_FALSE(Visible(play, "gameOverPopup"));
    EXPECT_TRUE(Visible(play, "LeftRotationButton")) << "back as they were";
    EXPECT_TRUE(Visible(play, "RightRotationButton"));

    // The same score again is no new best.
    play.LeaveOnlyCorners();
    play.Run("dev offer 1 1 0 2");
    play.Run("dev offer 2 6 0 3");
    play.Drop(0, 0, 0, 3, {0, 0});
    play.Run("wait 3.1");
    ASSERT_TRUE(Visible(play, "gameOverPopup"));
    EXPECT_FALSE(Visible(play, "newBestMark"));
}

// Once the game's one continue is used, the card closes up over the button's place: the buttons under it rise
// into it and the card ends above them, while its top and everything above the button stay where they were.
TEST(GameOverBannerTest, WithoutTheContinueButtonTheCardLeavesNoGap) {
    PlayScene play{540, 960};
    auto rect = [&play](const char* name) { return play.Locate(name)["rect"]; };
    play.PlayLastFigure();
    ASSERT_TRUE(Visible(play, "ContinueButton"));
    const auto card = rect("gameOverPopupCard"), title = rect("gameOverTitle"), retry = rect("retryButton"),
               home = rect("homeButton1"), continued = rect("ContinueButton");

    // The continue's reward hides the button for the rest of the game.
    auto* ads = play.Engine().GetScene().FindObjectOfType<ads::AdsController>();
    ads->ContinueButton->SetActive(false);
    play.Frames(1);
    ASSERT_TRUE(Visible(play, "gameOverPopup"));
    // From the middle of the row below to the middle of the continue button.
    const float rise = (continued[1].get<float>() + continued[3].get<float>() / 2.0f) -
                       (retry[1].get<float>() + retry[3].get<float>() / 2.0f);
    EXPECT_NEAR(rect("retryButton")[1].get<float>(), retry[1].get<float>() + rise, 0.51f);
    EXPECT_NEAR(rect("homeButton1")[1].get<float>(), home[1].get<float>() + rise, 0.51f);
    EXPECT_EQ(rect("gameOverTitle"), title);
    const auto shorter = rect("gameOverPopupCard");
    EXPECT_NEAR(shorter[1].get<float>() + shorter[3].get<float>(), card[1].get<float>() + card[3].get<float>(), 0.51f)
        << "the top stays";
    EXPECT_NEAR(shorter[1].get<float>(), card[1].get<float>() + rise, 0.51f) << "the bottom rises with the buttons";

    // A new game offers the continue again, in its own place.
    play.Run("click retryButton");
    play.Frames(2);
    play.PlayLastFigure();
    ASSERT_TRUE(Visible(play, "ContinueButton"));
    EXPECT_EQ(rect("gameOverPopupCard"), card);
    EXPECT_EQ(rect("retryButton"), retry);
    EXPECT_EQ(rect("ContinueButton"), continued);
}

}  // namespace
