/*
 * Keeps scores and achievements in a local SQLite database. Opening the file and each write are
 * posted to `jobs`; a write's result waits in `answers`, guarded by its mutex, until
 * DeliverAnswers hands it to the caller's callback. The reading methods wait for the posted jobs
 * first, so they see earlier reports and find their statements prepared. Opening is the first job
 * posted, and the others rely on it having run. Sign-in and rejected reports touch no database and
 * answer at once, inside the call.
 */
#include "platform/LocalGameService.h"

#include "engine/Log.h"
#include "platform/GameServicePresenter.h"
#include "platform/Paths.h"
#include "platform/SavingProblems.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"
#include "platform/WallClock.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kSchemaVersion = 1;

// One row per leaderboard and day, so the table holds daily bests and not every score. `unlocked`
// stays NULL until the achievement is complete.
constexpr const char* kSchema =
    "CREATE TABLE scores (leaderboard TEXT NOT NULL, day TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY (leaderboard, day));"
    "CREATE TABLE achievements (id TEXT PRIMARY KEY, progress REAL NOT NULL, unlocked TEXT)";

// The desktop user's login name: the environment's, else the account database's.
std::string DesktopUser() {
    // An empty USER counts as missing, and a user without an account entry ends up with the fixed
    // name.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_name && *account->pw_name)
        return account->pw_name;
    return "Player";
}

void Answer(const std::function<void(bool)>& done, bool success) {
    if (done) done(success);
}

}  // namespace

std::filesystem::path LocalGameService::DefaultFile() {
    return Paths::DataFolder() / "services.db";
}

LocalGameService::LocalGameService(const std::filesystem::path& file, Calendar calendar)
    : today(calendar ? std::move(calendar) : Calendar(&WallClock::LocalDate)) {
    // Announced before the job is posted, so that OpeningDone cannot come ahead of it.
    SavingProblems::OpeningStarted();
    jobs.Post([this, file] {
        Open(file);
        SavingProblems::OpeningDone();
    });
}

void LocalGameService::Open(const std::filesystem::path& file) {
    database = std::make_unique<SqliteDatabase>(file, kSchemaVersion, kSchema);
    // A day's score can only rise: after 300, a report of 200 leaves 300 and one of 450 replaces
    // it.
    keepScore = database->Prepare("INSERT INTO scores (leaderboard, day, score) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT (leaderboard, day) DO UPDATE SET score = max(score, excluded.score)");
    // Progress never falls, and the first unlocking day stands. A report of 40 stores NULL for the
    // day, since the CASE has no ELSE; a later 100 stores its own day, and coalesce keeps that one
    // when 100 is reported again.
    keepProgress = database->Prepare(
        "INSERT INTO achievements (id, progress, unlocked) VALUES (?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END) "
        "ON CONFLICT (id) DO UPDATE SET progress = max(progress, excluded.progress), "
        "unlocked = coalesce(unlocked, excluded.unlocked)");
    // Among equal scores the earlier day ranks first. SQLite reads a negative LIMIT as no limit.
    topScores = database->Prepare(
        "SELECT score, day FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, day ASC LIMIT ?2");
    bestScore = database->Prepare("SELECT max(score) FROM scores WHERE leaderboard = ?1");
    findAchievement = database->Prepare("SELECT progress, unlocked FROM achievements WHERE id = ?1");
}

LocalGameService::~LocalGameService() = default;

void LocalGameService::SignIn(std::function<void(bool)> done) {
    if (!signedIn) {
        playerName = DesktopUser();
        signedIn = true;
        engine::Log::Info("Signed in to the local game service as {}", playerName);
    }
    Answer(done, true);
}

void LocalGameService::ReportScore(long score, const std::string& leaderboardId, std::function<void(bool)> done) {
    if (score < 0 || leaderboardId.empty()) return Answer(done, false);
    // The day is taken now, not when the job runs, so a score reported just before midnight counts
    // for the day it was made.
    Keep(
        [this, score, leaderboardId, day = today()] {
            return keepScore->Bind(1, leaderboardId).Bind(2, day).Bind(3, std::int64_t(score)).Run();
        },
        std::move(done));
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress,
                                      std::function<void(bool)> done) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(progress >= 0.0 && progress <= 100.0) || achievementId.empty()) return Answer(done, false);
    Keep([this, achievementId, progress,
          day = today()] { return keepProgress->Bind(1, achievementId).Bind(2, progress).Bind(3, day).Run(); },
         std::move(done));
}

void LocalGameService::Keep(std::function<bool()> statement, std::function<void(bool)> done) {
    jobs.Post([this, statement = std::move(statement), done = std::move(done)]() mutable {
        const bool success = statement();
        // Locked only after the statement has run, so a slow write does not hold up
        // DeliverAnswers.
        std::lock_guard lock(answersMutex);
        answers.emplace_back(std::move(done), success);
    });
}

void LocalGameService::DeliverAnswers() {
    std::vector<std::pair<std::function<void(bool)>, bool>> ready;
    {
        std::lock_guard lock(answersMutex);
        // The callbacks run after the lock is released, so they may report again; those answers
        // come with a later delivery.
        ready.swap(answers);
    }
    for (const auto& [done, success] : ready) Answer(done, success);
}

// Once the wait is over, each report queued before it has left its answer, so this delivery covers
// them all. Reports made by the callbacks themselves are not waited for.
void LocalGameService::Settle() {
    jobs.Wait();
    DeliverAnswers();
}

void LocalGameService::ShowLeaderboard() {
    if (presenter)
        presenter->Present(GameServicePresenter::Screen::Leaderboard);
    else
        engine::Log::Warning("The leaderboard screen is not available");
}

void LocalGameService::ShowAchievements() {
    if (presenter)
        presenter->Present(GameServicePresenter::Screen::Achievements);
    else
        engine::Log::Warning("The achievements screen is not available");
}

bool LocalGameService::ScreenOpen() const {
    return presenter && presenter->Showing();
}

std::vector<LocalGameService::DayBest> LocalGameService::TopScores(const std::string& leaderboardId, int count) const {
    jobs.Wait();
    std::vector<DayBest> best;
    topScores->Bind(1, leaderboardId).Bind(2, std::int64_t(count));
    while (topScores->Next()) best.push_back({long(topScores->Integer(0)), topScores->Text(1)});
    return best;
}

std::optional<long> LocalGameService::BestScore(const std::string& leaderboardId) const {
    jobs.Wait();
    bestScore->Bind(1, leaderboardId);
    std::optional<long> best;
    // max() over no rows still yields one row, holding NULL, so an unknown leaderboard is told
    // apart by IsNull and not by a missing row.
    if (bestScore->Next() && !bestScore->IsNull(0)) best = long(bestScore->Integer(0));
    bestScore->Reset();
    return best;
}

std::optional<LocalGameService::Achievement> LocalGameService::FindAchievement(const std::string& achievementId) const {
    jobs.Wait();
    findAchievement->Bind(1, achievementId);
    std::optional<Achievement> found;
    if (findAchievement->Next()) found = Achievement{findAchievement->Real(0), findAchievement->Text(1)};
    // The id is the primary key, so at most one row matches and a single step is enough; the reset
    // ends the read instead of leaving the statement open on that row.
    findAchievement->Reset();
    return found;
}

}  // namespace platform
