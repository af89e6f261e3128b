#pragma once

#include "platform/GameService.h"

#include <vector>

namespace platform {

// A game service that keeps the reports it gets in memory and answers every one with success: the
// stand-in until the local leaderboard lands, and the observable for tests.
class RecordingGameService final : public GameService {
public:
    struct ScoreReport {
        long score;
        std::string leaderboardId;
    };

    void ReportScore(long score, const std::string& leaderboardId, std::function<void(bool)> done) override {
        reports.push_back({score, leaderboardId});
        if (done) done(true);
    }

    // Every report so far, oldest first.
    const std::vector<ScoreReport>& Reports() const { return reports; }

private:
    std::vector<ScoreReport> reports;
};

}  // namespace platform
