// The real window under a virtual X server: a scripted run, screenshots, and checks on their pixels.

#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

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
        int row = std::clamp(height - 1 - y, 0, height - 1);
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

TEST(WindowTest, DemoDrawsTheCubeWhereItIsAndTurnsItOnClick) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    std::string folder = testing_support::FreshFolder("window");
    std::string before = folder + "/before.png", after = folder + "/after.png";
    std::ostringstream script;
    script << "frames 5\n";
    for (int block = 0; block < 56; ++block) script << "locate block" << block << "\n";
    script << "locate turnButton\nscreenshot " << before << "\nclick turnButton\nwait 1\nstate\nscreenshot " << after
           << "\nquit\n";
    std::ofstream(folder + "/demo.script") << script.str();

    auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " SIXFOLD_BINARY
        " --size 540x960 --seed 1 --data-dir " +
        folder + " --script " + folder + "/demo.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 58u) << run.out;

    Picture first(before);
    ASSERT_TRUE(first.Loaded());
    ASSERT_EQ(first.width, 540);
    ASSERT_EQ(first.height, 960);
    const auto background = first.At(2, 2);

    // Every block that faces the camera is drawn at the place the game says it is: the centres of the
    // located blocks are not background, and together they cover the middle of the cube's box.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int coloured = 0;
    for (int block = 0; block < 56; ++block) {
        const auto& rect = lines[std::size_t(block)]["rect"];
        float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        left = std::min(left, x), right = std::max(right, x + w), bottom = std::min(bottom, y), top = std::max(top, y + h);
        if (Distance(first.At(int(x + w / 2), int(y + h / 2)), background) > 60) ++coloured;
    }
    EXPECT_GT(coloured, 25) << "the visible blocks are drawn";
    EXPECT_GT(left, 20.0f);
    EXPECT_LT(right, 520.0f);
    EXPECT_GT(bottom, 200.0f) << "the cube sits above the button";
    const int cx = int((left + right) / 2), cy = int((bottom + top) / 2);
    EXPECT_GT(Distance(first.At(cx, cy), background), 60) << "the cube's middle is drawn";
    EXPECT_LT(Distance(first.At(int(left) - 15, cy), background), 20) << "left of the cube is background";
    EXPECT_LT(Distance(first.At(int(right) + 15, cy), background), 20) << "right of the cube is background";

    // The button is drawn in its orange where the game has it.
    const auto& button = lines[56]["rect"];
    auto panel = first.At(int(button[0].get<float>() + button[2].get<float>() - 25),
                          int(button[1].get<float>() + button[3].get<float>() / 2));
    EXPECT_GT(panel[0], 200);
    EXPECT_GT(panel[0], panel[2] + 100) << "orange, not grey";

    // The click turned the cube a quarter, and the picture changed with it.
    const auto& state = lines[57]["demo"];
    EXPECT_EQ(state["turns"], 1);
    EXPECT_EQ(state["turning"], false);
    Picture second(after);
    ASSERT_TRUE(second.Loaded());
    int changed = 0;
    for (int y = int(bottom); y < int(top); y += 8)
        for (int x = int(left); x < int(right); x += 8)
            if (Distance(first.At(x, y), second.At(x, y)) > 40) ++changed;
    EXPECT_GT(changed, 40) << "the cube looks different after the turn";
}

}  // namespace
