/*
 * Forwards sign-in, best score and achievement reports to the game service, which answers through
 * callbacks. The two button handlers ask for sign-in first but go on without checking its outcome.
 * Leaderboard and achievement ids are read from the settings at each report.
 */
#include "services/PlayServiceController.h"

#include "engine/Log.h"
#include "platform/GameService.h"
#include "platform/Settings.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

namespace services {

using state::GameState;

std::string PlayServiceController::AchievementId(int faces) {
    return platform::Settings::GetString("gameService.achievements." + std::to_string(faces));
}

std::string PlayServiceController::LeaderboardId() {
    return platform::Settings::GetString("gameService.leaderboardId");
}

void PlayServiceController::Start() {
    // The stage reads 0 until GameState::Init has loaded it, so Init must run first or a returning
    // player is not signed in here.
    if (GameState::Tutorial() > 0.0f) DoAutoLogin();
}

void PlayServiceController::DoAutoLogin() {
    if (!gameService || bWaitingForAuth || gameService->IsSignedIn()) return;
    // Set before the call, so another request made while this one is pending stops at the check
    // above.
    bWaitingForAuth = true;
    gameService->SignIn([this](bool success) { AuthenticateCallback(success); });
}

void PlayServiceController::AuthenticateCallback(bool success) {
    if (success) loginSuccess = true;
}

void PlayServiceController::GetTopScore() {
    if (!gameService) return;
    gameService->ReportScore(GameState::TopScore(), LeaderboardId(), [](bool success) {
        if (success) engine::Log::Info("ReportLeaderBoard Success");
    });
}

void PlayServiceController::GetDeletedSide() {
    if (!gameService) return;
    const int cleared = GameState::AccumulatedSide();
    for (const Milestone& milestone : kMilestones) {
        // The table ascends, so the first unreached entry ends the loop: 350 cleared faces report
        // 10, 100 and 300, again on each call.
        if (cleared < milestone.faces) break;
        gameService->ReportProgress(AchievementId(milestone.faces), 100.0, [line = milestone.logLine](bool success) {
            if (success) engine::Log::Info("{}", line);
        });
    }
}

void PlayServiceController::DoLeaderBoardShow() {
    DoAutoLogin();
    GetTopScore();
    if (gameService) gameService->ShowLeaderboard();
    AnalyticsMgr::EventClickButton("EventGRankingBtn");
}

void PlayServiceController::DoAchieveBoardShow() {
    DoAutoLogin();
    if (gameService) gameService->ShowAchievements();
    // The press is counted even without a service.
    AnalyticsMgr::EventClickButton("EventGAchievementsBtn");
}

}  // namespace services
