/*
 * Checks sign-in, score reports, achievements and the two screens of PlayServiceController against
 * a service that only records what it is asked. The fixture hands the recorder to the controller
 * through its gameService pointer. A test sets the game state, calls the controller as the start
 * or a button would, and reads the recorder's lists, together with the log and the analytics
 * journal where an action writes there too.
 */
#include "platform/RecordingGameService.h"
#include "services/PlayServiceController.h"
#include "services/ServicesFixture.h"

#include <algorithm>

namespace {

using platform::RecordingGameService;
using services::PlayServiceController;
using state::GameState;

class PlayServiceControllerTest : public services_testing::ServicesFixture {
protected:
    // Declared before the controller, which holds its address, so it is also destroyed after it.
    RecordingGameService service;
    PlayServiceController controller;

    void SetUp() override {
        // This override replaces the base version, so it has to call it: the folder, settings,
        // game state and sinks are prepared there.
        ServicesFixture::SetUp();
        controller.gameService = &service;
    }

    // Also checks that each report is for the full 100 percent, so a test that compares the ids
    // has checked the progress too.
    std::vector<std::string> ReportedIds() const {
        std::vector<std::string> ids;
        for (const auto& report : service.ProgressReports()) {
            EXPECT_EQ(report.progress, 100.0);
            ids.push_back(report.achievementId);
        }
        return ids;
    }
};

TEST_F(PlayServiceControllerTest, ReportsEveryReachedMilestoneWithItsLogLine) {
    struct Case {
        int cleared;
        std::vector<std::string> ids;
    };
    const std::vector<std::string> all = {"faces-10",   "faces-100",  "faces-300",   "faces-500",   "faces-1000",
                                          "faces-3000", "faces-5000", "faces-10000", "faces-50000", "faces-100000"};
    // 9 is one short of the first milestone and 10 just reaches it; 299 is one short of the third,
    // so two are reported. 2000000 lies far past the last and gives the same list as 100000.
    const Case cases[] = {{0, {}},       {9, {}},       {10, {"faces-10"}}, {299, {"faces-10", "faces-100"}},
                          {100000, all}, {2000000, all}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        // A new recorder is assigned into the same object: the old reports are gone and the
        // controller's pointer stays valid.
        service = RecordingGameService();
        GameState::SetAccumulatedSide(c.cleared);
        engine::Log::StartCapture();
        controller.GetDeletedSide();
        EXPECT_EQ(ReportedIds(), c.ids);
        auto lines = engine::Log::Captured();
        ASSERT_EQ(lines.size(), c.ids.size());
        // Line i must name milestone i of the controller's own table, so the lines have to come in
        // the order of that table.
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], "info: Achievement " + std::to_string(PlayServiceController::kMilestones[i].faces) +
                                    " removal Success");
    }
    // The game state still holds the 2000000 of the last case, so the full list is due again.
    service = RecordingGameService();
    controller.GetDeletedSide();
    EXPECT_EQ(ReportedIds(), all) << "every call reports all reached milestones again";
}

TEST_F(PlayServiceControllerTest, SignsInAtStartOnlyOnceTheTutorialHasBegun) {
    controller.Start();
    EXPECT_EQ(service.SignIns(), 0) << "Tutorial 0: a first run is not asked";
    controller.DoAutoLogin();
    EXPECT_EQ(service.SignIns(), 1) << "a button or the game over still asks";

    RecordingGameService other;
    // A second controller is needed because the first has already asked, and one controller asks
    // only once.
    PlayServiceController started;
    started.gameService = &other;
    // 0.5 would become 0 if it were cut to a whole number, so this also shows that a tutorial
    // barely begun counts.
    GameState::SetTutorial(0.5f);
    started.Start();
    EXPECT_EQ(other.SignIns(), 1);
    EXPECT_TRUE(started.loginSuccess);
}

TEST_F(PlayServiceControllerTest, AsksForSignInAtMostOncePerRun) {
    // With no answer set the request stays open until AnswerSignIn is called, so the second call
    // meets a sign-in that is still pending.
    service.SetSignInAnswer(std::nullopt);
    controller.DoAutoLogin();
    controller.DoAutoLogin();
    EXPECT_EQ(service.SignIns(), 1) << "nothing more while the first is pending";
    service.AnswerSignIn(false);
    EXPECT_FALSE(controller.loginSuccess);
    controller.DoAutoLogin();
    // The button would sign in as well, but the failed attempt has used up the one request. The
    // screen does not depend on the result.
    controller.DoLeaderBoardShow();
    EXPECT_EQ(service.SignIns(), 1) << "nor after it failed";
    EXPECT_EQ(service.Screens().size(), 1u) << "the screen is still asked for";
}

TEST_F(PlayServiceControllerTest, ButtonsSignInReportAndOpenTheirScreen) {
    GameState::SetScore(250);
    // The recorder and the log capture start after the score is set, so only what the button
    // itself reports and logs is counted.
    service = RecordingGameService();
    engine::Log::StartCapture();
    controller.DoLeaderBoardShow();
    EXPECT_TRUE(controller.loginSuccess);
    ASSERT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(service.Reports()[0].score, 250);
    EXPECT_EQ(service.Reports()[0].leaderboardId, "top-score");
    EXPECT_EQ(engine::Log::Captured(), std::vector<std::string>{"info: ReportLeaderBoard Success"});
    controller.DoAchieveBoardShow();
    EXPECT_EQ(service.SignIns(), 1) << "signed in already";
    EXPECT_EQ(service.Reports().size(), 1u) << "the achievements button reports no score";
    EXPECT_EQ(service.Screens(),
              (std::vector{RecordingGameService::Screen::Leaderboard, RecordingGameService::Screen::Achievements}));
    // The events are checked after both buttons, which shows that each press sends one event to
    // each sink, the engine first.
    std::vector<std::string> events;
    for (const auto& entry : journal.Entries()) events.push_back(entry.sink + " " + entry.name);
    EXPECT_EQ(events, (std::vector<std::string>{"engine EventGRankingBtn", "app EventGRankingBtn",
                                                "engine EventGAchievementsBtn", "app EventGAchievementsBtn"}));
}

}  // namespace
