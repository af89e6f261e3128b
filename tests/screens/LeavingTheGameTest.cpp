// Leaving a game part-way through something (a button turn, the game-over spin, the game-over popup, the
// flight home) must leave nothing behind that locks, moves or covers the next game.
#include "screens/SceneManager.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

// Returned by value on purpose: State() builds a new document for each call, and a reference into
// it would outlive it.
nlohmann::json Popups(const PlayScene& play) {
    return play.State()["screens"]["popups"];
}

bool PopupShown(const PlayScene& play, const std::string& name) {
    // One copy serves both iterators; begin() and end() from two calls would belong to different
    // arrays.
    const nlohmann::json popups = Popups(play);
    return std::find(popups.begin(), popups.end(), name) != popups.end();
}

// Drops the one figure that still fits, so that the game ends on this frame and the spin begins.
void EndTheGameNow(PlayScene& play) {
    // With only corners free, the pair in slot 1 and the square in slot 2 cannot be placed, so the
    // single block from slot 0 is the last move.
    play.LeaveOnlyCorners();
    play.Run("dev offer 1 1 0 2");
    play.Run("dev offer 2 6 0 3");
    play.Drop(0, 0, 0, 3, {0, 0});
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(GameState::EndGame());
}

// From the home screen, once the flight home is over, into a game with the cube at rest.
void PlayAgain(PlayScene& play) {
    // The flight lasts 2 s and the play button is ignored until it ends; the game itself then
    // begins 2.5 s after the press, so both waits run 0.1 s over.
    play.Run("wait 2.1");
    play.Run("click playButton");
    play.Run("wait 2.6");
    ASSERT_TRUE(play.State()["screens"]["playing"]);
    play.Run("dev rest");
}

TEST(LeavingTheGameTest, HomeDuringARotationButtonTurnLeavesTheCubeFreeInTheNextGame) {
    for (const char* button : {"LeftRotationButton", "RightRotationButton"}) {
        SCOPED_TRACE(button);
        PlayScene play(1080, 1920);
        play.Run(std::string("click ") + button);
        play.Run("wait 0.3");
        ASSERT_FALSE(GameState::CanTouch()) << "the turn is under way";
        play.Run("click pauseButton");
        play.Run("click homeButton2");
        EXPECT_TRUE(GameState::CanTouch()) << "the stopped turn still lets go of the cube";

        PlayAgain(play);
        const auto before = play.State()["cube"]["SideNumber"];
        play.Run("swipe left");
        play.Run("wait 0.5");
        EXPECT_NE(play.State()["cube"]["SideNumber"], before) << "swipes turn the cube again";
        play.Run("dev rest");
        play.Run(std::string("click ") + button);
        play.Run("wait 1");
        // An ignored press would also leave face 2 in front after the rest, so the angle checked
        // next is what proves that the cube turned.
        EXPECT_EQ(play.State()["cube"]["SideNumber"][2], 2) << "the button turns the front face in its plane";
        EXPECT_NE(play.State()["cube"]["angle"], 0) << "and its press is heard";
        EXPECT_TRUE(GameState::CanTouch());
    }
}

TEST(LeavingTheGameTest, HomeDuringTheGameOverSpinStopsTheSpinAndThePopup) {
    PlayScene play(1080, 1920);
    EndTheGameNow(play);
    play.Run("wait 0.6");
    play.Run("click pauseButton");
    play.Run("click homeButton2");
    play.Run("wait 0.3");
    const auto stopped = play.State()["cube"]["SideNumber"];
    // The order is read twice, from the cube's state and from GameState, because a spin could stop
    // on screen and still save its turns.
    const GameState::SideOrder saved = GameState::SideNumber();
    play.Run("wait 3");
    // By now 0.6 + 0.3 + 3 = 3.9 s have passed since the last drop, well beyond the roughly 3 s at
    // which the popup would have come.
    EXPECT_EQ(play.State()["cube"]["SideNumber"], stopped) << "the spin does not go on over the home screen";
    EXPECT_EQ(GameState::SideNumber(), saved) << "nor saves its turns";
    EXPECT_FALSE(PopupShown(play, "gameOverPopup"));
}

TEST(LeavingTheGameTest, NoPopupOfAFinishedGameReachesTheNextOne) {
    {
        SCOPED_TRACE("pause pressed while the game-over popup is shown");
        PlayScene play(1080, 1920);
        EndTheGameNow(play);
        play.Run("wait 3.1");
        ASSERT_TRUE(PopupShown(play, "gameOverPopup"));
        play.Run("click pauseButton");
        EXPECT_FALSE(PopupShown(play, "homePopUp")) << "a finished game has nothing to pause";
        play.Run("click homeButton1");
        PlayAgain(play);
        EXPECT_EQ(Popups(play), nlohmann::json::array());
        EXPECT_FALSE(GameState::EndGame());
    }
    {
        SCOPED_TRACE("the game ended while the pause popup was open");
        PlayScene play(1080, 1920);
        EndTheGameNow(play);
        // The pause popup opens first here and the game-over popup joins it when the delay ends,
        // so two popups are open when home is pressed.
        play.Run("click pauseButton");
        play.Run("wait 3.1");
        ASSERT_TRUE(PopupShown(play, "gameOverPopup"));
        ASSERT_TRUE(PopupShown(play, "homePopUp"));
        play.Run("click homeButton2");
        EXPECT_EQ(Popups(play), nlohmann::json::array()) << "home closes both popups";
        PlayAgain(play);
        EXPECT_EQ(Popups(play), nlohmann::json::array());
    }
}

TEST(LeavingTheGameTest, ThePlayButtonWaitsForTheFlightHomeToEndWhateverPressesIt) {
    for (const char* press : {"key enter", "click playButton"}) {
        SCOPED_TRACE(press);
        PlayScene play(1080, 1920);
        play.Run("click pauseButton");
        play.Run("click homeButton2");
        // The play button is back on the screen by 1.4 s; the flight ends at 2 s.
        play.Run("wait 1.4");
        play.Run(press);
        // A game wrongly begun by the early press would be running 2.5 s later, so 3 s is long
        // enough to see it.
        play.Run("wait 3");
        EXPECT_EQ(play.State()["screens"]["screen"], "home") << "a press during the flight starts nothing";
        EXPECT_FALSE(play.State()["screens"]["playing"]);
        const auto spinning = play.State()["cube"]["SideNumber"];
        play.Run("wait 1");
        EXPECT_NE(play.State()["cube"]["SideNumber"], spinning) << "the idle spin goes on";

        play.Run(press);
        play.Run("wait 2.6");
        ASSERT_TRUE(play.State()["screens"]["playing"]) << "once home, the same press plays";
        EXPECT_NEAR(play.State()["screens"]["camera"]["fieldOfView"].get<float>(), 63.0f, 0.01f)
            << "the game's field of view, not the home screen's";
        play.Run("click pauseButton");
        play.Run("click homeButton2");
        // Past the 2 s flight, so the change measured next is the idle spin and not the end of the
        // flight.
        play.Run("wait 2.1");
        const auto home = play.State()["cube"]["SideNumber"];
        play.Run("wait 1");
        EXPECT_NE(play.State()["cube"]["SideNumber"], home) << "the idle spin resumes after every game";
    }
}

}  // namespace
