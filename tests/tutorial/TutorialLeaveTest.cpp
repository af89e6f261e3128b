#include "board/Block.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using state::GameState;

// The slots as the script reports them, without the bricks' screen places.
nlohmann::json Offers(const nlohmann::json& state) {
    nlohmann::json offers = nlohmann::json::array();
    for (const auto& slot : state["play"]["slots"])
        offers.push_back({slot["figureIndex"], slot["rotation"], slot["colorIndex"], slot["bricks"].size()});
    return offers;
}

// Leaving for the home screen between a tutorial clear and the next stage's set-up, at any moment of that wait:
// the set-up never comes, and the next game offers three figures that all count and all come back after a quit.
TEST(TutorialLeaveTest, HomeWhileTheNextStageWaitsLeavesANormalGameBehind) {
    for (const double after : {0.0, 0.4, 0.75}) {
        SCOPED_TRACE(after);
        const testing_support::TempFolder folder{"tutorial-leave"};
        nlohmann::json offered;
        {
            PlayScene play(1080, 1920, PlayScene::Start::FirstRun, folder.String());
            play.Run("click playButton");
            play.Run("wait 2.6");
            play.Run("dev rest");
            play.Run("dev tutorial 1");
            play.Slot(1).isUse = true;
            play.Drop(1, 1, 0, 2, {1, 2});
            ASSERT_FLOAT_EQ(GameState::Tutorial(), 2.0f) << "the face was cleared";
            if (after > 0.0) play.Run("wait " + std::to_string(after));
            play.Run("click pauseButton");
            play.Run("click homeButton2");
            play.Run("wait 3");
            EXPECT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
            play.Run("click playButton");
            play.Run("wait 2.6");
            const nlohmann::json state = play.State();
            EXPECT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
            ASSERT_EQ(state["play"]["figures"].size(), 3u);
            for (const auto& figure : state["play"]["figures"]) EXPECT_GE(figure.get<int>(), 0) << "every slot counts";
            for (const auto& face : state["board"])
                for (const auto& column : face)
                    for (const auto& cell : column) EXPECT_EQ(cell, 0) << "no tutorial board under the game";
            offered = Offers(state);
        }
        PlayScene again(1080, 1920, PlayScene::Start::Home, folder.String());
        again.Run("click playButton");
        again.Run("wait 2.6");
        EXPECT_EQ(Offers(again.State()), offered) << "the three figures come back after the quit";
    }
}

// Once the tutorial is over its set-up and its deal change nothing of the game.
TEST(TutorialLeaveTest, TheTutorialsSetUpAndDealDoNothingOnceItIsFinished) {
    PlayScene play(1080, 1920);
    play.Run("dev fill 2 1 1 3");
    const nlohmann::json before = play.State();
    ASSERT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
    play.Controller().DoTutorial();
    play.Controller().SpawnTutorialFigures();
    const nlohmann::json after = play.State();
    EXPECT_EQ(after["play"]["figures"], before["play"]["figures"]);
    EXPECT_EQ(Offers(after), Offers(before));
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["tutorial"], before["tutorial"]);
}

}  // namespace
