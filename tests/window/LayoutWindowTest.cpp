// The game screen's layout in the real window under a virtual X server, checked on its pixels.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A loaded PNG, addressed with the game's screen coordinates (origin bottom left).
class Picture {
public:
    explicit Picture(const std::string& file) {
        int channels = 0;
        pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 3));
    }
    bool Loaded() const { return pixels != nullptr; }
    std::array<int, 3> At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        const int row = std::clamp(height - 1 - y, 0, height - 1);
        const unsigned char* p = pixels.get() + (std::size_t(row) * std::size_t(width) + std::size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    int width = 0, height = 0;

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels;
};

int Distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A Korean player's game screen at 9:19.5 with the banner up: the home screen's reward panel has gone with the
// home screen, so the band between the banner and the figures is the bare background, and the turn buttons
// leave a strip of background along both edges of the window.
TEST(LayoutWindowTest, AKoreanPlayersGameScreenShowsNoRewardPanelAndItsTurnButtonsKeepOffTheEdges) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const testing_support::TempFolder folderGuard{"window"};
    const std::string folder = folderGuard.String();
    const std::string shot = folder + "/game.png";
    std::ofstream(folder + "/layout.script") << "frames 2\ndev set Tutorial 7\nclick playButton\nwait 4\n"
                                                "locate bannerView\nlocate figureControllers[0]\n"
                                                "locate LeftRotationButton\nlocate RightRotationButton\n"
                                                "screenshot "
                                             << shot << "\nquit\n";
    const auto run = testing_support::RunProgram(
        "LC_ALL=ko_KR.UTF-8 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
        testing_support::VirtualScreen("1280x1280x24") + " " SIXFOLD_BINARY " --size 540x1170 --seed 1 --data-dir " +
        folder + " --script " + folder + "/layout.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, nlohmann::json> rect;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        const auto located = nlohmann::json::parse(line);
        rect[located["name"].get<std::string>()] = located["rect"];
    }
    ASSERT_EQ(rect.size(), 4u) << run.out;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.width, 540);
    const std::array<int, 3> background = picture.At(270, 1169 - 300);

    const int bannerTop = int(rect["bannerView"][1].get<float>() + rect["bannerView"][3].get<float>());
    const int slotBottom = int(rect["figureControllers[0]"][1].get<float>());
    ASSERT_LT(bannerTop + 20, slotBottom);
    int panelPixels = 0;
    for (int y = bannerTop + 10; y < slotBottom; y += 4)
        for (int x = 0; x < 540; x += 6) panelPixels += Distance(picture.At(x, y), background) > 24;
    EXPECT_EQ(panelPixels, 0) << "nothing between the banner and the figures";

    for (const char* name : {"LeftRotationButton", "RightRotationButton"}) {
        const int middle = int(rect[name][1].get<float>() + rect[name][3].get<float>() / 2);
        for (int x : {0, 3, 6, 533, 536, 539})
            EXPECT_LE(Distance(picture.At(x, middle), background), 24) << name << " at x " << x;
    }
}

// A window resized while its game screen is up, on a software renderer that shows frames by copying parts of a
// kept back buffer: the first frame of the new size is shown whole, so the run goes on and the picture fills
// the new window (a part copied at the old size once made the X server refuse the frame and end the game).
TEST(LayoutWindowTest, AWindowResizedDuringPlayGoesOnDrawingAtItsNewSize) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const testing_support::TempFolder folderGuard{"window"};
    const std::string folder = folderGuard.String();
    const std::string shot = folder + "/resized.png";
    std::ofstream(folder + "/resize.script") << "frames 2\ndev set Tutorial 7\nclick playButton\nwait 2.6\n"
                                                "resize 540 1170\nwait 1\nresize 400 960\nwait 1\nscreenshot "
                                             << shot << "\nquit\n";
    const auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + testing_support::VirtualScreen("1280x1280x24") +
        " " SIXFOLD_BINARY " --size 540x960 --seed 1 --data-dir " + folder + " --script " + folder + "/resize.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.height, 960);
}

}  // namespace
