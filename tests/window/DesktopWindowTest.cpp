// The window as the desktop sees it, under a virtual X server with a laptop's 1366 x 768 screen: its
// icon, its first size and its minimum size, read back with the X tools a window manager relies on.

#include "engine/AtomicFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

int Number(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? std::stoi(match[1]) : -1;
}

TEST(DesktopWindowTest, TheDefaultWindowFitsASmallScreenWithItsIconAndMinimumSize) {
    if (testing_support::RunProgram("command -v xvfb-run xprop xwininfo").exitCode != 0)
        GTEST_SKIP() << "xvfb-run or the X tools are missing";
    const testing_support::TempFolder folderGuard{"desktop-window"};
    const std::string folder = folderGuard.String();
    // The X tools run beside the game once its window exists; the script waits for their "quit".
    std::ofstream(folder + "/probe.sh")
        << "for i in $(seq 100); do xwininfo -name Sixfold >/dev/null 2>&1 && break; sleep 0.1; done\n"
           "echo 'frames 2'\n"
           "sleep 0.5\n"
           "xwininfo -name Sixfold > " << folder << "/xwininfo.txt 2>&1\n"
           "xprop -name Sixfold WM_NORMAL_HINTS > " << folder << "/xprop.txt 2>&1\n"
           "xprop -name Sixfold _NET_WM_ICON 2>&1 | head -c 200 >> " << folder << "/xprop.txt\n"
           "echo quit\n";
    auto run = testing_support::RunProgram(
        testing_support::VirtualScreen("1366x768x24") + " sh -c 'sh " + folder +
        "/probe.sh | SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " SIXFOLD_BINARY " --data-dir " + folder +
        " --script -'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string info = engine::AtomicFile::Read(folder + "/xwininfo.txt").value_or("");
    const std::string props = engine::AtomicFile::Read(folder + "/xprop.txt").value_or("");

    const int width = Number(info, R"(Width: (\d+))"), height = Number(info, R"(Height: (\d+))");
    ASSERT_GT(height, 0) << info;
    EXPECT_LE(height + 64, 768) << "room is left for the title bar";
    EXPECT_LE(width, 1366);
    EXPECT_NEAR(double(width) / height, 540.0 / 960.0, 0.005) << width << "x" << height;

    EXPECT_NE(props.find("_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64)"), std::string::npos) << props;
    EXPECT_NE(props.find("program specified minimum size: 270 by 480"), std::string::npos) << props;
}

}  // namespace
