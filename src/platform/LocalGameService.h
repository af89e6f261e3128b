#pragma once

#include "platform/BackgroundJobs.h"
#include "platform/GameService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class GameServicePresenter;
class SqliteDatabase;
class SqliteStatement;

// The desktop's game service: the local player is the desktop user, whose sign-in always succeeds. Each
// leaderboard keeps the best score of every day, achievements keep their highest progress and the date it
// first reached 100; both live in an SQLite file and outlast the process. Reports are kept whether or not
// the player signed in during this run, so nothing reached before the first sign-in is lost. The screens
// are the game's own, shown by the presenter the scene sets. The file is opened and written on a worker, so
// neither the start nor a report waits for SQLite; a report's answer comes on the main thread at the next
// DeliverAnswers after its write, a refused report's before the call returns. Reads wait for the writes.
class LocalGameService final : public GameService {
public:
    // A day's best on a leaderboard.
    struct DayBest {
        long score;
        std::string date;
    };
    // What the service knows of one achievement.
    struct Achievement {
        double progress;
        // The day progress first reached 100; empty while locked.
        std::string unlockedOn;
    };
    // Today's date as "YYYY-MM-DD".
    using Calendar = std::function<std::string()>;

    // "services.db" in the data folder.
    static std::filesystem::path DefaultFile();

    // Opens (or makes) the service's database at `file`; `today` dates the records.
    explicit LocalGameService(const std::filesystem::path& file, Calendar today = Calendar());
    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;
    ~LocalGameService() override;

    void SignIn(std::function<void(bool success)> done) override;
    bool IsSignedIn() const override { return signedIn; }
    // Refuses a negative score or an empty id; otherwise keeps the day's best (dated now).
    void ReportScore(long score, const std::string& leaderboardId, std::function<void(bool success)> done) override;
    // Refuses progress outside 0 to 100 or an empty id; otherwise keeps the highest progress.
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool success)> done) override;
    // Both go to the presenter; without one they are logged and ignored.
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    bool ScreenOpen() const override;

    // Answers the reports whose writes are done; called on the main thread (at each frame's end).
    void DeliverAnswers();
    // Waits for every write so far, then answers the reports.
    void Settle();

    // Where the screens are shown (nullptr: nowhere); the scene sets it and clears it before it goes.
    void SetPresenter(GameServicePresenter* screens) { presenter = screens; }

    // The desktop user's name, known once signed in.
    const std::string& PlayerName() const { return playerName; }

    // The best days of a leaderboard, highest score first (earlier day first among equals), at most `count`.
    std::vector<DayBest> TopScores(const std::string& leaderboardId, int count) const;

    // The best score ever kept on a leaderboard, or nothing.
    std::optional<long> BestScore(const std::string& leaderboardId) const;

    // What is known of an achievement, or nothing when it was never reported.
    std::optional<Achievement> FindAchievement(const std::string& achievementId) const;

private:
    // Opens the file and prepares the statements; the first job of the worker.
    void Open(const std::filesystem::path& file);
    // Runs `statement` (bound by the caller) on the worker and queues `done` with its outcome.
    void Keep(std::function<bool()> statement, std::function<void(bool success)> done);

    // Touched by the worker's jobs, or on the main thread once Wait has returned.
    std::unique_ptr<SqliteDatabase> database;
    std::unique_ptr<SqliteStatement> keepScore;
    std::unique_ptr<SqliteStatement> keepProgress;
    std::unique_ptr<SqliteStatement> topScores;
    std::unique_ptr<SqliteStatement> bestScore;
    std::unique_ptr<SqliteStatement> findAchievement;
    Calendar today;
    GameServicePresenter* presenter = nullptr;
    bool signedIn = false;
    std::string playerName;
    std::mutex answersMutex;
    // Answers of finished writes, not yet delivered.
    std::vector<std::pair<std::function<void(bool)>, bool>> answers;
    // Last, so it goes first: its pending writes run while the statements still exist.
    mutable BackgroundJobs jobs;
};

}  // namespace platform
