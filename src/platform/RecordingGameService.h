#pragma once

#include "platform/GameService.h"

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A game service that keeps every request in memory: the observable for tests. Reports always succeed;
// sign-in answers at once with a chosen result, or is held until the test answers it.
class RecordingGameService final : public GameService {
public:
    struct ScoreReport {
        long score;
        std::string leaderboardId;
    };
    struct ProgressReport {
        std::string achievementId;
        double progress;
    };
    enum class Screen { Leaderboard, Achievements };

    // How later sign-ins are answered: at once with `answer`, or held (nothing) until AnswerSignIn.
    void SetSignInAnswer(std::optional<bool> answer) { signInAnswer = answer; }

    // Answers the held sign-in requests with `success`.
    void AnswerSignIn(bool success) {
        auto waiting = std::exchange(held, {});
        for (auto& done : waiting) Finish(success, done);
    }

    void SignIn(std::function<void(bool)> done) override {
        ++signIns;
        if (signInAnswer)
            Finish(*signInAnswer, done);
        else
            held.push_back(std::move(done));
    }
    bool IsSignedIn() const override { return signedIn; }

    void ReportScore(long score, const std::string& leaderboardId, std::function<void(bool)> done) override {
        reports.push_back({score, leaderboardId});
        if (done) done(true);
    }
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override {
        progressReports.push_back({achievementId, progress});
        if (done) done(true);
    }
    void ShowLeaderboard() override { screens.push_back(Screen::Leaderboard); }
    void ShowAchievements() override { screens.push_back(Screen::Achievements); }
    bool ScreenOpen() const override { return false; }

    // How many sign-in requests came.
    int SignIns() const { return signIns; }
    // Every score report so far, oldest first.
    const std::vector<ScoreReport>& Reports() const { return reports; }
    // Every achievement report so far, oldest first.
    const std::vector<ProgressReport>& ProgressReports() const { return progressReports; }
    // Every screen asked for, oldest first.
    const std::vector<Screen>& Screens() const { return screens; }

private:
    void Finish(bool success, const std::function<void(bool)>& done) {
        signedIn = signedIn || success;
        if (done) done(success);
    }

    std::optional<bool> signInAnswer = true;
    std::vector<std::function<void(bool)>> held;
    int signIns = 0;
    bool signedIn = false;
    std::vector<ScoreReport> reports;
    std::vector<ProgressReport> progressReports;
    std::vector<Screen> screens;
};

}  // namespace platform
