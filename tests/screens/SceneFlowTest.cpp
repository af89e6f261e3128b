// The screen flow through the whole game scene: home, play, game over, retry, home again, the back key,
// the safe area, the remote configuration and the pacing of reviews and interstitials.
#include "board/Block.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "screens/SceneManager.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using play_testing::PlayScene;
using screens::SceneManager;
using state::GameState;

constexpr PlayScene::Start kHome = PlayScene::Start::Home;

// Takes a new snapshot at every call, so a value read earlier, such as spun below, does not change
// as the game runs on.
nlohmann::json Screens(const PlayScene& play) {
    return play.State()["screens"];
}

// The list is held in a variable because begin and end must belong to the same object; two calls
// of Screens would give iterators into different ones.
bool PopupShown(const PlayScene& play, const std::string& name) {
    const nlohmann::json popups = Screens(play)["popups"];
    return std::find(popups.begin(), popups.end(), name) != popups.end();
}

// Each axis may be off by 0.5, while the field of view must match to 0.01.
void ExpectCamera(const PlayScene& play, glm::vec3 position, float fieldOfView) {
    const nlohmann::json camera = Screens(play)["camera"];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(camera["position"][std::size_t(i)].get<float>(), position[i], 0.5f);
    EXPECT_NEAR(camera["fieldOfView"].get<float>(), fieldOfView, 0.01f);
}

// A failed ASSERT leaves only this helper, so the calling test goes on without a game over popup.
void EndTheGame(PlayScene& play) {
    play.PlayLastFigure();
    ASSERT_TRUE(PopupShown(play, "gameOverPopup"));
}

TEST(SceneFlowTest, HomePlayGameOverRetryAndHomeAgainThroughClicks) {
    PlayScene play(1080, 1920, kHome);
    const SceneManager& flow = play.Game().Flow();
    EXPECT_EQ(Screens(play)["screen"], "home");
    EXPECT_FALSE(Screens(play)["gameUI"]);
    EXPECT_FALSE(Screens(play)["playing"]);
    EXPECT_TRUE(GameState::EndGame());
    ExpectCamera(play, flow.homeCameraPos, SceneManager::kHomeFieldOfView);
    play.Run("wait 1.1");
    EXPECT_EQ(play.State()["audio"]["music"]["clip"], "HomeBGM");
    // Kept to be compared a second later; a different order of sides shows that the cube has
    // turned.
    const auto spun = play.State()["cube"]["SideNumber"];
    play.Run("wait 1");
    EXPECT_NE(play.State()["cube"]["SideNumber"], spun) << "the cube turns by itself on the home screen";

    play.Run("click playButton");
    EXPECT_FALSE(GameState::EndGame());
    // The waits of 2.4 and 0.2 s lie on either side of the start at 2.5 s: the game's screen is
    // already shown at the first, but playing begins only by the second.
    play.Run("wait 2.4");
    EXPECT_EQ(Screens(play)["screen"], "game");
    EXPECT_TRUE(Screens(play)["gameUI"]);
    EXPECT_FALSE(Screens(play)["playing"]) << "the game begins 2.5 s after the press";
    EXPECT_FALSE(flow.subCamera->GetGameObject().ActiveSelf());
    play.Run("wait 0.2");
    EXPECT_TRUE(Screens(play)["playing"]);
    EXPECT_TRUE(flow.subCamera->GetGameObject().ActiveSelf());
    ExpectCamera(play, flow.gameCameraPos, 63.0f);
    // rfind from position 0 tests for a prefix, so any clip whose name begins with GameBGM will
    // do.
    EXPECT_EQ(play.State()["audio"]["music"]["clip"].get<std::string>().rfind("GameBGM", 0), 0u);
    const auto stopped = play.State()["cube"]["SideNumber"];
    // Longer than the one second in which the idle spin was seen to change the sides, so a spin
    // still running would show.
    play.Run("wait 1.5");
    EXPECT_EQ(play.State()["cube"]["SideNumber"], stopped) << "the idle spin stops for the game";

    play.Run("dev rest");
    EndTheGame(play);
    // Read after the game over, so that the difference below is due to the retry alone.
    const int plays = GameState::PlayCount();
    play.Run("click retryButton");
    EXPECT_EQ(GameState::PlayCount(), plays + 1) << "a retry counts a play";
    EXPECT_FALSE(PopupShown(play, "gameOverPopup"));
    EXPECT_FALSE(GameState::EndGame());
    EXPECT_EQ(GameState::Score(), 0);

    EndTheGame(play);
    play.Run("click homeButton1");
    EXPECT_EQ(Screens(play)["screen"], "home");
    EXPECT_EQ(Screens(play)["popups"], nlohmann::json::array());
    EXPECT_FALSE(Screens(play)["gameUI"]);
    EXPECT_FALSE(Screens(play)["playing"]);
    EXPECT_FALSE(flow.subCamera->GetGameObject().ActiveSelf());
    EXPECT_TRUE(GameState::EndGame());
    EXPECT_EQ(GameState::Score(), 0);
    // InterstitialSide is 0 here, and a score of no deleted faces already reaches it, so the
    // interstitial comes without adding to PlayCount.
    EXPECT_EQ(GameState::PlayCount(), plays + 1)
        << "without remote pacing every return shows an interstitial uncounted";
    // The camera needs time to travel back, so its position is checked only after 2.1 s.
    play.Run("wait 2.1");
    ExpectCamera(play, flow.homeCameraPos, SceneManager::kHomeFieldOfView);
    const auto resumed = play.State()["cube"]["SideNumber"];
    play.Run("wait 1");
    EXPECT_NE(play.State()["cube"]["SideNumber"], resumed) << "the idle spin goes on";

    play.Run("click playButton");
    play.Run("wait 2.6");
    EXPECT_TRUE(Screens(play)["playing"]) << "a second game starts like the first";
    EXPECT_EQ(play.State()["play"]["figures"].size(), 3u);
}

// What the back key does depends on what is shown: the quit question at home, the pause popup in a
// game, and the way home once the game is over.
TEST(SceneFlowTest, BackKeyOpensAndClosesTheQuitQuestionAtHomeAndPausesOrLeavesTheGame) {
    PlayScene play(1080, 1920, kHome);
    // The first press opens the popup and the second closes it, so the loop ends with nothing left
    // open.
    for (bool shown : {true, false}) {
        play.Run("key escape");
        EXPECT_EQ(PopupShown(play, "quitPopUp"), shown);
    }
    play.Run("click playButton");
    play.Run("wait 2.6");
    for (bool shown : {true, false}) {
        play.Run("key escape");
        EXPECT_EQ(PopupShown(play, "homePopUp"), shown) << "the back key pauses, and again resumes";
        EXPECT_EQ(Screens(play)["screen"], "game");
    }
    play.Run("click pauseButton");
    ASSERT_TRUE(PopupShown(play, "homePopUp"));
    play.Run("click resumeButton");
    EXPECT_FALSE(PopupShown(play, "homePopUp"));

    play.Run("dev rest");
    EndTheGame(play);
    play.Run("key escape");
    EXPECT_EQ(Screens(play)["screen"], "home") << "with the game over shown the back key goes home";
    EXPECT_FALSE(PopupShown(play, "gameOverPopup"));
    // The key must go to the game over popup alone; a pause popup opened by the same press would
    // be left over on the home screen.
    EXPECT_FALSE(PopupShown(play, "homePopUp"));
}

TEST(SceneFlowTest, EnterPressesTheMainButtonOfWhatIsShownAndTheCubeKeysRestUnderAPopup) {
    PlayScene play(1080, 1920, kHome);
    play.Run("key enter");
    play.Run("wait 2.6");
    ASSERT_TRUE(Screens(play)["playing"]) << "Enter is the play button on the home screen";
    play.Run("dev rest");
    play.Run("key escape");
    ASSERT_TRUE(PopupShown(play, "homePopUp"));
    play.Run("key right");
    play.Run("wait 0.5");
    // These are the sides of a cube that has not been turned, so the arrow key had no effect.
    EXPECT_EQ(play.State()["cube"]["SideNumber"], (nlohmann::json{0, 1, 2, 3, 4, 5})) << "paused, the arrows rest";
    play.Run("key enter");
    EXPECT_FALSE(PopupShown(play, "homePopUp")) << "Enter resumes";
    play.Run("key right");
    play.Run("wait 0.5");
    // The same key now turns the cube, which shows that it was the popup that held it back before.
    EXPECT_NE(play.State()["cube"]["SideNumber"], (nlohmann::json{0, 1, 2, 3, 4, 5}));
    play.Run("dev rest");
    EndTheGame(play);
    play.Run("key enter");
    EXPECT_FALSE(PopupShown(play, "gameOverPopup")) << "Enter retries";
    EXPECT_FALSE(GameState::EndGame());
}

TEST(SceneFlowTest, HomeWithinTheFirstSecondsOfPlayCancelsTheStartOfTheGame) {
    PlayScene play(1080, 1920, kHome);
    play.Run("click playButton");
    // The pause button has flown onto the screen by 1.5 s; the game begins at 2.5 s.
    play.Run("wait 1.5");
    play.Run("click pauseButton");
    play.Run("click homeButton2");
    // Ends 4.5 s after the press on play, well past the 2.5 s mark, so a start still pending would
    // have switched the game on by now.
    play.Run("wait 3");
    EXPECT_EQ(Screens(play)["screen"], "home");
    EXPECT_FALSE(Screens(play)["playing"]) << "the game's objects are not switched on";
    EXPECT_FALSE(play.Game().Flow().subCamera->GetGameObject().ActiveSelf());
}

// Deleted faces decide first. At 30 and at 100 a review is due unless its flag is set, and the one
// at 100 sets both flags. Otherwise, reaching the side limit brings an interstitial uncounted.
// Below the limit each return adds one to PlayCount, and the interstitial comes on multiples of
// the count: with a count of 2, plays going from 0 to 1 show nothing and from 1 to 2 show it.
TEST(SceneFlowTest, ReturnHomeShowsTheReviewTwiceInALifetimeElseAPacedInterstitial) {
    struct Case {
        int deleted, playCount;
        bool review30, review100;
        int side, count;
        SceneManager::HomeAdvert shown;
        int playCountAfter;
        bool review30After, review100After;
    };
    using enum SceneManager::HomeAdvert;
    const Case cases[] = {
        {30, 0, false, false, 30, 2, Review, 0, true, false},
        {99, 0, true, false, 30, 2, Interstitial, 0, true, false},
        {100, 0, false, false, 30, 2, Review, 0, true, true},
        {100, 0, true, false, 30, 2, Review, 0, true, true},
        {120, 3, true, true, 30, 2, Interstitial, 3, true, true},
        {29, 0, true, true, 30, 2, None, 1, true, true},
        {29, 1, true, true, 30, 2, Interstitial, 2, true, true},
        {0, 0, false, false, 0, 0, Interstitial, 0, false, false},
        // A pacing of zero or less means no counted interstitials, not a division by zero.
        {10, 5, false, false, 30, 0, None, 6, false, false},
        {10, 5, false, false, 30, -3, None, 6, false, false},
    };
    // One scene serves all cases, so each must set every value the decision reads; the flags and
    // counts left by the case before would otherwise carry over.
    PlayScene play(1080, 1920, kHome);
    SceneManager& flow = play.Game().Flow();
    for (const Case& c : cases) {
        SCOPED_TRACE("faces " + std::to_string(c.deleted) + ", plays " + std::to_string(c.playCount) + ", count " +
                     std::to_string(c.count));
        GameState::SetDeletedSide(c.deleted);
        GameState::SetPlayCount(c.playCount);
        GameState::SetReview30(c.review30);
        GameState::SetReview100(c.review100);
        GameState::SetInterstitialSide(c.side);
        GameState::SetInterstitialCount(c.count);
        EXPECT_EQ(flow.ReviewOrInterstitial(1), c.shown);
        EXPECT_EQ(GameState::PlayCount(), c.playCountAfter);
        EXPECT_EQ(GameState::Review30(), c.review30After);
        EXPECT_EQ(GameState::Review100(), c.review100After);
        // The popup is looked for one frame after the call.
        play.Run("frames 1");
        EXPECT_EQ(PopupShown(play, "reviewPopup"), c.shown == Review);
        // Closes the prompt so that the next case does not find it still open.
        if (PopupShown(play, "reviewPopup")) play.Run("click reviewLater");
    }

    // Only the counted interstitial of the pause popup's way home is logged.
    engine::Log::StartCapture();
    GameState::SetDeletedSide(3);
    GameState::SetPlayCount(1);
    GameState::SetInterstitialSide(30);
    GameState::SetInterstitialCount(2);
    EXPECT_EQ(flow.ReviewOrInterstitial(2), Interstitial);
    const auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    // 3 faces are below the limit of 30 and PlayCount goes from 1 to 2, a multiple of 2, so this
    // is the counted kind. The line must appear exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "info: Show Interstitial"), 1);
}

TEST(SceneFlowTest, TheReviewPromptClosesWithTheBackKeyWithoutOpeningTheQuitQuestion) {
    PlayScene play(1080, 1920, kHome);
    // 30 faces with the first review not yet shown is the case that brings up the prompt.
    GameState::SetDeletedSide(30);
    play.Game().Flow().ReviewOrInterstitial(1);
    play.Run("frames 1");
    ASSERT_TRUE(PopupShown(play, "reviewPopup"));
    play.Run("key escape");
    EXPECT_FALSE(PopupShown(play, "reviewPopup"));
    // One press must close one thing: if it also reached the home screen, the quit question would
    // open behind the prompt.
    EXPECT_FALSE(PopupShown(play, "quitPopUp"));
}

TEST(SceneFlowTest, RewardPointsGrowWithTheScoreAboveOneHundredThreeHundredAndFiveHundred) {
    // Pairs on both sides of each limit show that the limit itself still belongs to the lower
    // step: 100 gives 0 and 101 gives 1. Above 500 the points stay at 3.
    for (auto [score, points] :
         {std::pair{0, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 2}, {500, 2}, {501, 3}, {9000, 3}})
        EXPECT_EQ(SceneManager::QPPoints(score), points) << score;
}

TEST(SceneFlowTest, SafeAreaSetsBothPanelsTheSubCameraAndTheTopAnchorExceptOnTheKnownPhones) {
    struct Case {
        const char* model;
        float expectedTop;  // AnchorMax.y once the safe area below is applied; -1: the old anchors stay
    };
    // The safe area below starts at 60 and is 1740 high, so its top lies at 1800 of 1920, or
    // 0.9375. The second model gets 0.05 less, 0.8875, and the third keeps its anchors.
    for (auto [model, expectedTop] :
         {Case{"", 1800.0f / 1920.0f}, Case{"Xiaomi POCOPHONE F1", 1800.0f / 1920.0f - 0.05f},
          Case{"samsung SM-G973N", -1}}) {
        SCOPED_TRACE(model);
        PlayScene play(1080, 1920, kHome);
        SceneManager& flow = play.Game().Flow();
        // Has to be set before the frame that applies the safe area, since the result depends on
        // the model.
        flow.deviceModel = model;
        const glm::vec2 before = flow.gamePanel->AnchorMax();
        engine::Screen::SetSafeArea({0.0f, 60.0f, 1080.0f, 1740.0f});
        play.Run("frames 1");
        // The safe area is shared by the whole process. It is put back before the checks, so that
        // the continue below cannot skip this and the next scene starts without it.
        engine::Screen::SetSafeArea({});
        if (expectedTop < 0) {
            EXPECT_EQ(flow.gamePanel->AnchorMax(), before);
            continue;
        }
        for (const engine::RectTransform* panel : {flow.gamePanel, flow.homePanel}) {
            EXPECT_FLOAT_EQ(panel->AnchorMin().y, 60.0f / 1920.0f);
            EXPECT_FLOAT_EQ(panel->AnchorMax().y, expectedTop);
        }
        EXPECT_FLOAT_EQ(GameState::AnchorMax().y, expectedTop);
        // The sub camera's view follows the top anchor at a fixed distance: 0.9375 gives 0.6075
        // and 0.8875 gives 0.5575.
        EXPECT_FLOAT_EQ(flow.subCamera->Viewport().y, expectedTop - 0.33f);
    }
}

// Version 19 counts as newer than the running game, while 18 or no version at all does not. The
// pacing values come from the same cache.
TEST(SceneFlowTest, ANewerVersionInTheCachedRemoteConfigurationShowsTheUpdatePopup) {
    struct Case {
        const char* cache;
        bool update;
        int side, count;
    };
    for (auto [cache, update, side, count] :
         {Case{R"({"AOS_version": 19, "Interstitial_side": 12, "Interstitial_count": 3})", true, 12, 3},
          Case{R"({"AOS_version": 18})", false, 0, 0}, Case{"{}", false, 0, 0}}) {
        SCOPED_TRACE(cache);
        // The cache an earlier run left, and a configuration address nobody answers, so this run's fetch fails
        // and only the cache counts.
        const testing_support::TempFolder folderGuard{"remote"};
        const std::string folder = folderGuard.String();
        // The stream is a temporary that closes at the end of the statement, so both files are
        // complete before the scene reads them at its start.
        std::ofstream(folder + "/remote-config.json") << cache;
        std::ofstream(folder + "/settings.json") << R"({"remoteConfig": {"url": "https://127.0.0.1:9/config.json"}})";
        PlayScene play(1080, 1920, kHome, folder);
        EXPECT_EQ(PopupShown(play, "updatePopup"), update);
        // The last two caches carry no pacing values and so give 0 for both.
        EXPECT_EQ(GameState::InterstitialSide(), side) << "the remote value, or 0, replaces the default of 30";
        EXPECT_EQ(GameState::InterstitialCount(), count);
    }
}

}  // namespace
