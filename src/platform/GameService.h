#pragma once

#include <functional>
#include <string>

namespace platform {

// The platform's game service: leaderboards (and, later, sign-in and achievements). Results come back on
// the main thread.
class GameService {
public:
    virtual ~GameService() = default;

    // Reports `score` to the leaderboard `leaderboardId`; `done` learns whether the report succeeded.
    virtual void ReportScore(long score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
};

}  // namespace platform
