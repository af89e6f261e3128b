// The game's log file as a player reporting a problem finds it: the last runs' logs kept side by side, and
// lines on disk soon after they happen, even when the game is killed.

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kBinary = SIXFOLD_BINARY;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(LogFileTest, EachStartKeepsThePreviousRunsLogsUpToTheirNumber) {
    const testing_support::TempFolder folderGuard{"logs"};
    const std::string folder = folderGuard.String();
    std::ofstream(folder + "/run.script") << "frames 1\nquit\n";
    const std::string run = kBinary + " --headless --data-dir " + folder + " --script " + folder + "/run.script";
    const int runs = int(engine::Log::kKeptRuns) + 2;
    for (int i = 0; i < runs; ++i) ASSERT_EQ(testing_support::RunProgram(run).exitCode, 0);

    std::vector<std::string> logs{"sixfold.log"};
    for (std::size_t i = 1; i <= engine::Log::kKeptRuns; ++i) logs.push_back("sixfold." + std::to_string(i) + ".log");
    for (const auto& name : logs) {
        const auto text = engine::AtomicFile::Read(folderGuard.Path() / name);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_EQ(Count(*text, "Sixfold "), 1) << name << " holds one run, started and not cut short:\n" << *text;
    }
    EXPECT_FALSE(std::filesystem::exists(folderGuard.Path() /
                                         ("sixfold." + std::to_string(engine::Log::kKeptRuns + 1) + ".log")))
        << "older runs are dropped";
}

TEST(LogFileTest, InfoLinesReachTheFileWithinSecondsEvenIfTheGameIsKilled) {
    const testing_support::TempFolder folderGuard{"killed"};
    const std::string folder = folderGuard.String();
    // The script waits for more input until the game is killed, well after the flush period.
    const int killAfter = 3 * engine::Log::kFlushSeconds;
    auto run = testing_support::RunProgram("{ printf 'frames 1\\n'; sleep " + std::to_string(killAfter + 1) +
                                           "; } | timeout -s KILL " + std::to_string(killAfter) + " " + kBinary +
                                           " --headless --data-dir " + folder + " --script -");
    EXPECT_NE(run.exitCode, 0) << "the game was killed";
    const auto text = engine::AtomicFile::Read(folderGuard.Path() / "sixfold.log");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("[info] Sixfold "), std::string::npos) << *text;
}

}  // namespace
