#pragma once

#include "engine/Component.h"

#include <array>
#include <string>

namespace platform {
class GameService;
}

namespace services {

// Connects the game to the platform's game service: signs the player in at most once per run, reports the
// best score to the top-score leaderboard, unlocks the ten achievements of faces cleared over all games,
// and opens the service's leaderboard and achievement screens.
class PlayServiceController : public engine::Component {
public:
    // An achievement: the cleared faces over all games that unlock it and the line logged when its report
    // succeeded.
    struct Milestone {
        int faces;
        const char* logLine;
    };
    static constexpr std::array<Milestone, 10> kMilestones{{{10, "Achievement 10 removal Success"},
                                                            {100, "Achievement 100 removal Success"},
                                                            {300, "Achievement 300 removal Success"},
                                                            {500, "Achievement 500 removal Success"},
                                                            {1000, "Achievement 1000 removal Success"},
                                                            {3000, "Achievement 3000 removal Success"},
                                                            {5000, "Achievement 5000 removal Success"},
                                                            {10000, "Achievement 10000 removal Success"},
                                                            {50000, "Achievement 50000 removal Success"},
                                                            {100000, "Achievement 100000 removal Success"}}};

    // The achievement id of a milestone: the setting "gameService.achievements.<faces>".
    static std::string AchievementId(int faces);
    // The top-score leaderboard's id: the setting "gameService.leaderboardId".
    static std::string LeaderboardId();

    // The service every call goes to (a scene setting); without one the calls do nothing.
    platform::GameService* gameService = nullptr;
    // A sign-in has been asked for in this run; never cleared, so the game asks at most once per run.
    bool bWaitingForAuth = false;
    // The sign-in reported success.
    bool loginSuccess = false;

    // Signs in once the player has begun the tutorial.
    void Start() override;

    // Asks the service to sign the player in, unless it was asked already in this run or the player is in.
    void DoAutoLogin();
    // The sign-in's answer.
    void AuthenticateCallback(bool success);
    // Reports the best score to the top-score leaderboard.
    void GetTopScore();
    // Reports every milestone that the faces cleared over all games have reached.
    void GetDeletedSide();
    // The leaderboard button: signs in, reports the best score and opens the leaderboard screen.
    void DoLeaderBoardShow();
    // The achievements button: signs in and opens the achievements screen.
    void DoAchieveBoardShow();
};

}  // namespace services
