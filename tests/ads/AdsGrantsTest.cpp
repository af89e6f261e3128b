// The advert controller alone on the headless engine, with no network and no game around it: what each grant
// does to the game-over popup and its continue button, and how a cooldown counts through a game over.

#include "ads/AdsController.h"
#include "ads/PowerUp.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"
#include "state/GameState.h"
#include "support/GameData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ads::AdsController;
using state::GameState;

// The controller on a data folder of its own, with bare objects standing in for the game-over popup and its
// continue button.
class AdsGrantsTest : public ::testing::Test {
protected:
    const testing_support::TempFolder folderGuard{"ads-grants"};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    AdsController* ads = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* continueButton = nullptr;

    void SetUp() override {
        testing_support::OpenGameData(folderGuard.Path());
        engine::Scene& scene = engine.GetScene();
        popup = &scene.CreateObject("gameOverPopup");
        continueButton = &scene.CreateObject("ContinueButton");
        ads = &scene.CreateObject("adsController").AddComponent<AdsController>();
        ads->popupPanel = popup;
        ads->ContinueButton = continueButton;
        GameState::SetEndGame(false);
        engine.RunFrame();
    }
    void TearDown() override {
        testing_support::CloseGameData();
    }
    void RunFor(double seconds) {
        const double until = engine::Time::Now() + seconds;
        while (engine::Time::Now() + 1e-9 < until) engine.RunFrame();
    }
};

// Only the continue's grant closes the game-over popup and takes its continue button away, since a game is
// continued once; the power-ups' grants leave both as they are.
TEST_F(AdsGrantsTest, OnlyTheContinuesGrantTakesTheContinueButtonAway) {
    struct Case {
        const char* grant;
        void (AdsController::*handler)(double, const std::string&);
        bool continued;
    };
    for (const auto& [grant, handler, continued] :
         {Case{"continue", &AdsController::HandleUserContinueReward, true},
          Case{"hammer", &AdsController::HandleUserHammerReward, false},
          Case{"refresh", &AdsController::HandleUserResetReward, false}}) {
        SCOPED_TRACE(grant);
        GameState::SetContinueCount(0);
        popup->SetActive(true);
        continueButton->SetActive(true);
        (ads->*handler)(1.0, "Reward");
        EXPECT_EQ(popup->ActiveSelf(), !continued);
        EXPECT_EQ(continueButton->ActiveSelf(), !continued);
        EXPECT_EQ(GameState::ContinueCount(), continued ? 1 : 0);
    }
}

// A power-up's cooldown loses a second a second while the game goes on, stands still from the game over on
// (once the second under way has ended) and counts on from there when a continue resumes the game.
TEST_F(AdsGrantsTest, ACooldownStandsStillThroughTheGameOverAndCountsOnAfterAContinue) {
    struct Case {
        const char* grant;
        void (AdsController::*handler)(double, const std::string&);
        int (*left)();
        int cooldown;
    };
    for (const auto& [grant, handler, left, cooldown] :
         {Case{"hammer", &AdsController::HandleUserHammerReward, &GameState::AcquiredHammerTime,
               ads::PowerUp::Hammer().Rule().CooldownSeconds()},
          Case{"refresh", &AdsController::HandleUserResetReward, &GameState::AcquiredResetTime,
               ads::PowerUp::Refresh().Rule().CooldownSeconds()}}) {
        SCOPED_TRACE(grant);
        GameState::SetEndGame(false);
        (ads->*handler)(1.0, "Reward");
        EXPECT_EQ(left(), cooldown);
        RunFor(2.5);
        EXPECT_EQ(left(), cooldown - 2);
        GameState::SetEndGame(true);
        RunFor(0.6);
        const int stopped = left();
        EXPECT_GE(stopped, cooldown - 3);
        RunFor(5.0);
        EXPECT_EQ(left(), stopped) << "the game over stops the count";
        // The game's own continue takes the game over back before the controller resumes the count.
        GameState::SetEndGame(false);
        ads->HandleUserContinueReward(1.0, "Reward");
        RunFor(2.05);
        EXPECT_EQ(left(), stopped - 2) << "the continued game counts on";
    }
}

}  // namespace
