/*
 * Checks a game service that keeps scores and achievements in an SQLite file, together with
 * sign-in and the handing of screens to a presenter. A report is accepted first and answered
 * through its callback later, on a delivery; the helpers Score() and Progress() join the two steps
 * with Settle() and return the answer. Dates come from a function that reads the fixture's `day`,
 * so a test changes the calendar by assigning to it. Opening the service again on the same file
 * plays the part of a restart.
 */
#include "engine/Log.h"
#include "platform/GameServicePresenter.h"
#include "platform/LocalGameService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using platform::LocalGameService;

// A data folder of its own and a calendar the test turns by hand.
class LocalGameServiceTest : public ::testing::Test {
protected:
    // The three members depend on each other in this order: the folder is made first and its path
    // feeds the next two. It is also the last of them to be destroyed.
    const testing_support::TempFolder folderGuard{"services"};
    std::filesystem::path folder = folderGuard.Path();
    std::filesystem::path file = folder / "services.db";
    std::string day = "2025-03-01";

    void TearDown() override { engine::Log::StopCapture(); }

    std::unique_ptr<LocalGameService> Open() {
        // The function reads `day` whenever it is called, so a new date also applies to a service
        // that is already open.
        return std::make_unique<LocalGameService>(file, [this] { return day; });
    }

    // Settle() has to run before the return, because the callback writes to the local `answer`
    // through a reference. A report that gets no answer counts as false.
    static bool Score(LocalGameService& service, long score, const std::string& board = "top-score") {
        bool answer = false;
        service.ReportScore(score, board, [&](bool success) { answer = success; });
        service.Settle();
        return answer;
    }
    static bool Progress(LocalGameService& service, const std::string& id, double progress) {
        bool answer = false;
        service.ReportProgress(id, progress, [&](bool success) { answer = success; });
        service.Settle();
        return answer;
    }

    std::string Bytes(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// An SQLite file made by hand with `sql`.
void MakeDatabase(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(LocalGameServiceTest, SignInIsTheDesktopUser) {
    auto service = Open();
    EXPECT_FALSE(service->IsSignedIn());
    int answers = 0;
    // The sum tells the cases apart: 1 is a single success, 2 would be two of them, and a failure
    // adds 100.
    service->SignIn([&](bool success) { answers += success ? 1 : 100; });
    EXPECT_EQ(answers, 1) << "answered once, with success, before the call returned";
    EXPECT_TRUE(service->IsSignedIn());
    EXPECT_FALSE(service->PlayerName().empty());
}

TEST_F(LocalGameServiceTest, KeepsTheBestOfEachDayHighestFirst) {
    auto service = Open();
    EXPECT_TRUE(Score(*service, 50));
    EXPECT_TRUE(Score(*service, 120));
    // The first day receives 50, 120 and 80 and keeps 120. The answer says that the report was
    // handled, not that it set a record.
    EXPECT_TRUE(Score(*service, 80)) << "a lower report succeeds but keeps the day's best";
    day = "2025-03-02";
    EXPECT_TRUE(Score(*service, 300));
    day = "2025-03-03";
    EXPECT_TRUE(Score(*service, 120));
    // A higher score on another board, which would head the list below if boards were not kept
    // apart.
    EXPECT_TRUE(Score(*service, 999, "other-board"));

    auto best = service->TopScores("top-score", 10);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].score, 300);
    EXPECT_EQ(best[0].date, "2025-03-02");
    EXPECT_EQ(best[1].score, 120);
    EXPECT_EQ(best[1].date, "2025-03-01") << "the earlier day first among equal scores";
    EXPECT_EQ(best[2].date, "2025-03-03");
    EXPECT_EQ(service->TopScores("top-score", 2).size(), 2u);
    EXPECT_EQ(service->BestScore("top-score"), 300);
    EXPECT_EQ(service->BestScore("never-reported"), std::nullopt);
}

TEST_F(LocalGameServiceTest, UnlockDateIsTheFirstDayProgressReachedAHundred) {
    auto service = Open();
    EXPECT_TRUE(Progress(*service, "faces-10", 40.0));
    EXPECT_EQ(service->FindAchievement("faces-10")->unlockedOn, "") << "still locked";
    day = "2025-03-05";
    EXPECT_TRUE(Progress(*service, "faces-10", 100.0));
    // Neither a second 100 on a later day nor a drop to 30 may touch the record, so the date stays
    // at the fifth and the progress at 100.
    day = "2025-03-09";
    EXPECT_TRUE(Progress(*service, "faces-10", 100.0));
    EXPECT_TRUE(Progress(*service, "faces-10", 30.0));
    auto known = service->FindAchievement("faces-10");
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->unlockedOn, "2025-03-05");
    EXPECT_EQ(known->progress, 100.0) << "progress never goes back";
    EXPECT_EQ(service->FindAchievement("faces-100"), std::nullopt);
}

TEST_F(LocalGameServiceTest, AnswersComeOnTheCallingThreadWhenDelivered) {
    auto service = Open();
    std::vector<int> answered;
    bool refused = true;
    service->ReportScore(-1, "top-score", [&](bool success) { refused = !success; });
    EXPECT_TRUE(refused) << "a refusal is answered before the call returns";
    const auto caller = std::this_thread::get_id();
    // `score` is copied into the callback because the loop variable is gone by the time of
    // delivery, whereas `answered` outlives the service's answers and is held by reference.
    for (int score : {10, 20, 30})
        service->ReportScore(score, "top-score", [&, score](bool success) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            if (success) answered.push_back(score);
        });
    // Shows that writing and answering are separate: all three scores are already stored, yet
    // their callbacks are still waiting for DeliverAnswers().
    EXPECT_EQ(service->BestScore("top-score"), 30) << "a read waits for the writes before it";
    EXPECT_TRUE(answered.empty()) << "nothing is answered outside a delivery";
    service->DeliverAnswers();
    EXPECT_EQ(answered, (std::vector{10, 20, 30})) << "answered once each, in the order reported";
    service->DeliverAnswers();
    EXPECT_EQ(answered.size(), 3u);
}

TEST_F(LocalGameServiceTest, RefusesReportsThatMakeNoSense) {
    auto service = Open();
    EXPECT_FALSE(Score(*service, -1));
    EXPECT_FALSE(Score(*service, 10, ""));
    // NaN compares false with everything, so a test for "below 0 or above 100" would let it
    // through. It needs a check of its own or one phrased as "within 0 to 100".
    for (double progress : {-0.5, 100.5, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(Progress(*service, "faces-10", progress)) << progress;
    EXPECT_FALSE(Progress(*service, "", 100.0));
    EXPECT_TRUE(service->TopScores("top-score", 10).empty());
    // A refused report leaves no record behind, not even one with zero progress.
    EXPECT_EQ(service->FindAchievement("faces-10"), std::nullopt);
}

TEST_F(LocalGameServiceTest, ScoresAndUnlocksOutliveARestart) {
    {
        // The inner scope destroys the first service before the file is opened again, so what is
        // read later comes from disk.
        auto service = Open();
        Score(*service, 420);
        Progress(*service, "faces-10", 100.0);
    }
    day = "2025-04-01";
    auto again = Open();
    EXPECT_EQ(again->BestScore("top-score"), 420);
    ASSERT_TRUE(again->FindAchievement("faces-10").has_value());
    EXPECT_EQ(again->FindAchievement("faces-10")->unlockedOn, "2025-03-01");
    // The date is now a month later, so even a low 10 becomes a second entry. On the first day it
    // would have vanished behind the 420.
    EXPECT_TRUE(Score(*again, 10));
    EXPECT_EQ(again->TopScores("top-score", 10).size(), 2u);
}

TEST_F(LocalGameServiceTest, UnusableDatabaseIsKeptAsideWithOneWarningAndMadeAnew) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not a database", [](const auto& path) { std::ofstream(path, std::ios::binary) << std::string(3000, 'x'); }},
        {"another program's", [](const auto& path) { MakeDatabase(path, "CREATE TABLE notes (text TEXT)"); }},
        {"a newer schema",
         [](const auto& path) {
             MakeDatabase(path, "CREATE TABLE scores (x); PRAGMA application_id = 1398294084; PRAGMA user_version = 2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case in an empty folder. Otherwise the copy set aside by the previous case
        // would already hold the name ending in "broken-1".
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make(file);
        // Read before the service sees the file, as the reference for the later check that the
        // copy is identical byte for byte.
        const std::string original = Bytes(file);
        engine::Log::StartCapture();
        auto service = Open();
        // Lets pending work finish before the log is read, so the count of one line is final.
        service->Settle();
        auto lines = engine::Log::Captured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
        EXPECT_EQ(Bytes(folder / "services.db.broken-1"), original) << "the old file is kept whole";

        EXPECT_TRUE(Score(*service, 77));
        // Closes the first service so that the score has to come from the new file. The temporary
        // from Open() below dies at the end of its statement, so the log check after it covers
        // closing too.
        service.reset();
        engine::Log::StartCapture();
        EXPECT_EQ(Open()->BestScore("top-score"), 77) << "the new file is a good one";
        EXPECT_TRUE(engine::Log::Captured().empty());
    }
}

// A presenter that notes what it was asked to show.
class NotingPresenter : public platform::GameServicePresenter {
public:
    std::vector<Screen> shown;
    void Present(Screen screen) override { shown.push_back(screen); }
    // Turns true with the first screen and stays so, which is what ScreenOpen() reports at the end
    // of the test.
    bool Showing() const override { return !shown.empty(); }
};

TEST_F(LocalGameServiceTest, ScreensGoToThePresenter) {
    auto service = Open();
    // Capturing starts after the service has opened, so the single line counted below belongs to
    // the request.
    engine::Log::StartCapture();
    service->ShowLeaderboard();
    EXPECT_FALSE(service->ScreenOpen());
    EXPECT_EQ(engine::Log::Captured().size(), 1u) << "without a presenter the request is logged";
    NotingPresenter presenter;
    service->SetPresenter(&presenter);
    service->ShowAchievements();
    service->ShowLeaderboard();
    EXPECT_EQ(presenter.shown,
              (std::vector{NotingPresenter::Screen::Achievements, NotingPresenter::Screen::Leaderboard}));
    EXPECT_TRUE(service->ScreenOpen());
}

}  // namespace
