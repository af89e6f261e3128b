// The data folder must take the game's files before the game relies on it: a scripted run stops at once,
// a player's window says that progress is not being kept, and neither repeats a warning at every save.

#include "platform/DataFolderLock.h"
#include "platform/Paths.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Path of the built game, passed in by the build as a macro, so the tests below start the real
// program.
const std::string kBinary = SIXFOLD_BINARY;

// A final line end adds no empty entry, and empty text gives an empty list, so the size is the
// number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts lines and not occurrences: a line that holds the part twice counts once.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Folders the game cannot write in, made so even for root: a file, and a path below a file.
struct Unusable {
    // Shown in the trace of a failing check to tell the cases apart.
    std::string name;
    // Relative to the test's own folder.
    std::string below;
};
// Both paths depend on a regular file called afile, which a test must write into its folder before
// it goes through this list.
const std::vector<Unusable> kUnusable = {{"a file", "afile"}, {"below a file", "afile/data"}};

TEST(DataFolderTest, PrepareMakesAMissingFolderAndRefusesOneThatCannotBeWritten) {
    const testing_support::TempFolder folderGuard{"prepare"};
    const std::filesystem::path folder = folderGuard.Path();
    std::ofstream(folder / "afile") << "not a folder";
    std::string error;
    platform::Paths::UseSingleFolder(folder / "new" / "data");
    EXPECT_TRUE(platform::Paths::MakeDataFolder(error) && platform::Paths::CheckDataFolder(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new" / "data"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "new" / "data")) << "the check leaves nothing behind";
    EXPECT_TRUE(platform::Paths::MakeDataFolder(error)) << "an existing folder is fine";
    for (const Unusable& unusable : kUnusable) {
        SCOPED_TRACE(unusable.name);
        platform::Paths::UseSingleFolder(folder / unusable.below);
        error.clear();
        EXPECT_FALSE(platform::Paths::MakeDataFolder(error));
        EXPECT_NE(error.find((folder / "afile").string()), std::string::npos) << error;
    }
    platform::Paths::UseSingleFolder({});
}

TEST(DataFolderTest, AHeadlessRunStopsAtStartWithOneMessage) {
    const testing_support::TempFolder folderGuard{"headless"};
    const std::string folder = folderGuard.String();
    std::ofstream(folder + "/afile") << "not a folder";
    // The state command prints, so an empty output below proves that the script was not started.
    std::ofstream(folder + "/play.script") << "frames 1\nstate\n";
    for (const Unusable& unusable : kUnusable) {
        SCOPED_TRACE(unusable.name);
        auto run = testing_support::RunProgram(kBinary + " --headless --data-dir " + folder + "/" + unusable.below +
                                               " --script " + folder + "/play.script");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty()) << "the script never ran: " << run.out;
        auto lines = Lines(run.err);
        // Has to be an ASSERT, since lines[0] is read right after it and would not exist if
        // nothing was printed.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(folder + "/afile"), std::string::npos) << lines[0];
    }
}

TEST(DataFolderTest, TheWindowTellsThePlayerAndEachWarningComesOnce) {
    // The window needs an X display, which xvfb-run supplies. The command is looked up first, and
    // a non-zero exit code skips the test instead of failing it.
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const testing_support::TempFolder folderGuard{"window"};
    const std::string folder = folderGuard.String();
    std::ofstream(folder + "/afile") << "not a folder";
    std::ostringstream script;
    // Only locate and state print a line. With the second locate and the state added below, the
    // whole script gives three lines of output.
    script << "frames 2\nlocate notice\nclick playButton\nwait 3\n";
    // Forty changes to saved progress give the save store forty chances to repeat its warning. The
    // last one leaves PlayCount at 40, which the state line must show.
    for (int n = 1; n <= 40; ++n) script << "dev set PlayCount " << n << "\n";
    script << "locate notice\nstate\nquit\n";
    std::ofstream(folder + "/play.script") << script.str();
    // There is no --headless here, so the game takes its window path, drawing into the virtual
    // screen and using a sound driver that needs no device.
    auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + testing_support::VirtualScreen("1280x1024x24") + " " + kBinary +
        " --size 540x960 --data-dir " + folder + "/afile --script " + folder + "/play.script");
    // The same kind of folder that ends a headless run with code 1 must let a windowed game play
    // on and quit normally.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 3u) << run.out;
    // The first answer comes before the click on the play button and the second after it, so the
    // notice has to outlast the change.
    for (int i : {0, 1}) {
        auto notice = nlohmann::json::parse(out[std::size_t(i)]);
        EXPECT_TRUE(notice["visible"].get<bool>()) << out[std::size_t(i)];
        EXPECT_GT(notice["rect"][2].get<float>(), 0.0f);
    }
    EXPECT_EQ(nlohmann::json::parse(out[2])["state"]["PlayCount"], 40) << "the game goes on in memory";
    auto err = Lines(run.err);
    EXPECT_EQ(CountContaining(err, "Progress is not kept"), 1) << run.err;
    EXPECT_EQ(CountContaining(err, "save.dat"), 1) << "the save store tells once, not at each of 40 saves\n"
                                                     << run.err;
    // In a window the unusable folder is a warning and not an error, unlike in the headless test,
    // which expects an [error] line.
    EXPECT_EQ(CountContaining(err, "[error]"), 0) << run.err;
}

}  // namespace

namespace {

// A second copy of the game on a data folder in use stops before it touches anything there, saying why;
// the claim goes with the copy that holds it.
TEST(DataFolderLockTest, ASecondCopyOnOneDataFolderIsRefusedWithAMessage) {
    const testing_support::TempFolder folderGuard{"two-copies"};
    const std::string folder = folderGuard.String();
    std::string error;
    bool refuses = true;
    auto first = platform::DataFolderLock::Take(folderGuard.Path(), error, refuses);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_FALSE(refuses);
    EXPECT_EQ(platform::DataFolderLock::Take(folderGuard.Path(), error, refuses), nullptr);
    EXPECT_FALSE(refuses) << "a held folder is no reason to run on";
    EXPECT_NE(error.find("already running"), std::string::npos) << error;

    std::ofstream(folder + "/sixfold.log") << "the first copy's log\n";
    std::ofstream(folder + "/play.script") << "frames 1\nstate\nquit\n";
    // What a write the first copy is making looks like, or one an earlier run left when it was killed.
    const std::string unfinished = folder + "/save.dat.tmp-Ab12Cd";
    std::ofstream(unfinished) << "half a save";
    // The write check's file is taken by a folder: a copy that wrote its check before asking for the lock would
    // stop on the check, not on the lock.
    std::filesystem::create_directory(folder + "/.sixfold-write-check");
    auto second = testing_support::RunProgram(kBinary + " --headless --data-dir " + folder + " --script " + folder +
                                              "/play.script");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("Sixfold is already running with the data folder " + folder), std::string::npos)
        << second.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "/save.dat")) << "the second copy saved nothing";
    EXPECT_FALSE(std::filesystem::exists(folder + "/sixfold.1.log")) << "nor moved the first one's log";
    EXPECT_TRUE(std::filesystem::exists(unfinished)) << "nor removed the first one's unfinished write";

    // The window build tells a player with no terminal in a message box; without a display there is none to
    // show, and the copy still stops at once with its line.
    auto windowed = testing_support::RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + kBinary +
                                                " --data-dir " + folder + " --script " + folder + "/play.script");
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_NE(windowed.err.find("Sixfold is already running"), std::string::npos) << windowed.err;
    EXPECT_NE(windowed.err.find("No message box could be shown"), std::string::npos) << windowed.err;

    std::filesystem::remove(folder + "/.sixfold-write-check");
    first.reset();
    auto alone = testing_support::RunProgram(kBinary + " --headless --data-dir " + folder + " --script " + folder +
                                             "/play.script");
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_FALSE(std::filesystem::exists(unfinished)) << "a copy alone on the folder removes what a killed run left";
}

}  // namespace
