// The game binary's command line and its failures, as a player or a script sees them.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// The macro has to be a string literal with the program's path, supplied by the build. Each test
// appends its arguments to it to form one command line.
const std::string kBinary = SIXFOLD_BINARY;

TEST(CommandLineTest, VersionAndHelp) {
    auto version = testing_support::RunProgram(kBinary + " --version");
    EXPECT_EQ(version.exitCode, 0);
    // SIXFOLD_VERSION is joined to its neighbours as adjacent literals, so it must be a quoted
    // string too. The whole output is compared, down to the newline.
    EXPECT_EQ(version.out, "sixfold " SIXFOLD_VERSION "\n");
    auto shortVersion = testing_support::RunProgram(kBinary + " -V");
    EXPECT_EQ(shortVersion.exitCode, 0);
    EXPECT_EQ(shortVersion.out, version.out);
    auto help = testing_support::RunProgram(kBinary + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.find("Usage: sixfold ") != std::string::npos) << "the command, not the path it was run by:\n"
                                                                        << help.out;
    // A slash would mean that the usage text shows the path the program was run by. The check
    // covers the whole text, so an option description with a slash in it would fail as well.
    EXPECT_EQ(help.out.find("/"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("-V,--version"), std::string::npos) << help.out;
    for (const char* option : {"--headless", "--script", "--seed", "--data-dir", "--size"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Covers malformed values, an unknown option, a settings path that does not exist, and --headless
// without the script that goes with it. Each must exit with 2 and write something to the error
// stream.
TEST(CommandLineTest, BadValuesExitWithTwo) {
    for (const char* arguments : {"--size 540", "--size 0x960", "--seed minus", "--headless", "--frobnicate",
                                  "--settings /nonexistent/settings.json"}) {
        auto run = testing_support::RunProgram(kBinary + " " + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
}

TEST(CommandLineTest, HeadlessScriptPlaysTheGameSceneAndReportsErrorsByLine) {
    const testing_support::TempFolder folderGuard{"cli"};
    std::string folder = folderGuard.String();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program opens it.
    std::ofstream(folder + "/ok.script") << "frames 1\nclick playButton\nwait 3\ndev fill 2 1 1 3\nstate\n";
    auto ok = testing_support::RunProgram(kBinary + " --headless --seed 3 --data-dir " + folder + " --script " + folder +
                                          "/ok.script");
    // Stops the test on failure, because parsing output that is not JSON throws and would hide the
    // program's own error text.
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // The whole standard output must be one JSON document, so nothing but the state command may
    // print there.
    auto state = nlohmann::json::parse(ok.out);
    EXPECT_EQ(state["screen"]["width"], 540);
    EXPECT_EQ(state["frame"], 182);
    EXPECT_EQ(state["board"][2][1][1], 3);
    EXPECT_EQ(state["screens"]["screen"], "game");
    EXPECT_EQ(state["state"]["EndGame"], false) << "a game is being played";
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.dat")) << "the save store lives in the data folder";
    EXPECT_TRUE(std::filesystem::exists(folder + "/sixfold.log"));

    // The first line is valid and the second is not, so the expected prefix shows that lines count
    // from 1 and that the failing one is named. The message also has to mention --headless, the
    // mode that the screenshot clashes with.
    std::ofstream(folder + "/bad.script") << "wait 0.1\nscreenshot x.png\n";
    auto bad = testing_support::RunProgram(kBinary + " --headless --data-dir " + folder + " --script " + folder +
                                           "/bad.script");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("bad.script:2:"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("--headless"), std::string::npos) << bad.err;
}

TEST(CommandLineTest, NoDisplayExplainsWhatIsMissing) {
    const testing_support::TempFolder folderGuard{"nodisplay"};
    std::string folder = folderGuard.String();
    // Both display variables are removed and SDL is held to its x11 driver, so the run fails the
    // same way on a desktop as on a machine without a screen. The error must name the display and
    // point to --headless as the way round it.
    auto run = testing_support::RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + kBinary +
                                           " --data-dir " + folder);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

}  // namespace
