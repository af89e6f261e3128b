#pragma once

#include <functional>
#include <string>

namespace platform {

// The platform's game service: sign-in of the local player, a leaderboard, achievements and the service's
// own screens for both. Every result comes back on the main thread, possibly before the call returns.
class GameService {
public:
    virtual ~GameService() = default;

    // Asks the service to sign the local player in; `done` learns whether it worked.
    virtual void SignIn(std::function<void(bool success)> done) = 0;

    // Whether the local player is signed in now.
    virtual bool IsSignedIn() const = 0;

    // Reports `score` to the leaderboard `leaderboardId`; `done` learns whether the report succeeded.
    virtual void ReportScore(long score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;

    // Reports `progress` (0 to 100, 100 = unlocked) of the achievement `achievementId`; `done` learns whether
    // the report succeeded.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool success)> done) = 0;

    // Opens the service's leaderboard screen.
    virtual void ShowLeaderboard() = 0;

    // Opens the service's achievements screen.
    virtual void ShowAchievements() = 0;

    // True while one of the service's own screens is shown; the game's back key leaves it to that screen.
    virtual bool ScreenOpen() const = 0;
};

}  // namespace platform
