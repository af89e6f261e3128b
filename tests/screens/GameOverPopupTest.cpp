/*
 * Plays scripted games to their end and checks what the game-over popup shows and what each way
 * out of it restores. One test lets the last fitting figure drop, waits out the delay and retries;
 * the other takes the continue reward, ends the same game again and then retries. Script lines
 * drive the scene, and results come partly from the State() document, partly from the static
 * GameState.
 */
#include "ads/AdsController.h"
#include "board/Block.h"
#include "board/CellGrid.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "play/GameController.h"
#include "screens/GameOverPopup.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

namespace {

TEST(GameOverPopupTest, ShowsThreeSecondsAfterTheLastFitAndRetryStartsAFreshGame) {
    play_testing::PlayScene play(1080, 1920);
    play.LeaveOnlyCorners();
    // Offers name a slot, a figure, its rotation and its colour. The pair needs two joined cells
    // and the square four, so once slot 0's single block has dropped, neither has room.
    play.Run("dev offer 1 1 0 2");
    play.Run("dev offer 2 6 0 3");
    play.Drop(0, 0, 0, 3, {0, 0});
    auto* panel = play.Engine().GetScene().Find("gameOverPopup");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(state::GameState::EndGame()) << "the pair and the square fit nowhere";
    EXPECT_FALSE(panel->ActiveSelf());
    play.Run("wait 3.1");
    EXPECT_TRUE(panel->ActiveSelf());
    // One point for the single cell of the dropped figure.
    EXPECT_EQ(play.State()["state"]["Score"], 1);

    play.Run("click retryButton");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(state::GameState::EndGame());
    // State() returns a fresh document: keep it, since the loops below hold references into it.
    const auto after = play.State();
    EXPECT_EQ(after["state"]["Score"], 0);
    for (const auto& face : after["board"])
        for (const auto& column : face)
            for (const auto& cell : column) EXPECT_EQ(cell, 0);
    EXPECT_EQ(after["play"]["figures"].size(), 3u);
    for (const auto& figure : after["play"]["figures"]) EXPECT_GE(figure.get<int>(), 0);
}

TEST(GameOverPopupTest, ContinueEmptiesOnlyTheFrontFaceOnceAndRetryOffersItAgain) {
    play_testing::PlayScene play(1080, 1920);
    play.PlayLastFigure({0, 0});
    auto* panel = play.Engine().GetScene().Find("gameOverPopup");
    ASSERT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(play.Controller().ContinueButton->ActiveSelf());
    // The game-over spin has turned the cube: the face emptied is the one in front when the reward comes.
    const int front = state::GameState::SideNumber()[2];
    const int score = state::GameState::Score();
    // Calls the reward handler directly, so no advert has to play for the continue to happen.
    play.Engine().GetScene().Find("adsController")->GetComponent<ads::AdsController>()->HandleUserContinueReward(1.0, "Reward");
    EXPECT_EQ(state::GameState::ContinueCount(), 1);
    EXPECT_FALSE(state::GameState::EndGame()) << "the same game goes on";
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(play.Controller().ContinueButton->ActiveSelf());
    EXPECT_EQ(state::GameState::Score(), score);
    const board::CellGrid& cells = play.Board().Cells();
    for (int face = 0; face < 6; ++face) {
        // A face has 16 cells and shares an edge of 4 with each neighbour, so a bound of 8 leaves
        // room for that edge and for cells that were free before.
        int filled = 0;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) filled += cells.ColorAt(face, x, y) > 0 ? 1 : 0;
        if (face == front)
            EXPECT_EQ(filled, 0) << "the front face is empty";
        else
            EXPECT_GE(filled, 8) << "face " << face << " keeps its cells, but for the edges it shares with the front";
    }

    play.Run("wait 1");
    play.Run("dev rest");
    play.PlayLastFigure({3, 3});  // a corner the first game left free
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(play.Controller().ContinueButton->ActiveSelf()) << "a game is continued once";
    play.Run("click retryButton");
    EXPECT_EQ(state::GameState::ContinueCount(), 0);
    EXPECT_TRUE(play.Controller().ContinueButton->ActiveSelf());
}

}  // namespace
