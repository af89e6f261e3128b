// The real window under a virtual X server: a scripted run, screenshots, and checks on their pixels.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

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

// The cube's front face with a red and a blue cell and a free one between them, as the player sees it.
TEST(WindowTest, BoardDrawsFilledCellsInTheirColourWhereTheFrontFaceIs) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const testing_support::TempFolder folderGuard{"window"};
    std::string folder = folderGuard.String();
    std::string filled = folder + "/filled.png", cleared = folder + "/cleared.png";
    std::ofstream(folder + "/board.script") << "frames 1\nclick playButton\nwait 2.6\ndev rest\n"
                                               "dev fill 2 1 1 1\ndev fill 2 2 2 6\nframes 3\n"
                                               "locate BlockArray[36]\nlocate BlockArray[23]\nlocate BlockArray[35]\n"
                                               "screenshot "
                                            << filled << "\ndev init\nframes 2\nscreenshot " << cleared << "\nquit\n";
    auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' " SIXFOLD_BINARY
        " --size 540x960 --seed 1 --data-dir " +
        folder + " --script " + folder + "/board.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << run.out;
    auto centre = [&](int i) {
        const auto& r = lines[std::size_t(i)]["rect"];
        return std::pair{int(r[0].get<float>() + r[2].get<float>() / 2), int(r[1].get<float>() + r[3].get<float>() / 2)};
    };

    Picture first(filled);
    ASSERT_TRUE(first.Loaded());
    ASSERT_EQ(first.width, 540);
    ASSERT_EQ(first.height, 960);
    // The drop area at this size: centre (270, 550), side 357.5; the three cells lie inside it.
    for (int i = 0; i < 3; ++i) {
        auto [x, y] = centre(i);
        EXPECT_GT(x, 270 - 179);
        EXPECT_LT(x, 270 + 179);
        EXPECT_GT(y, 550 - 179);
        EXPECT_LT(y, 550 + 179);
    }
    auto [rx, ry] = centre(0);
    auto red = first.At(rx, ry);
    EXPECT_GT(red[0], red[1] + 60) << "red cell";
    EXPECT_GT(red[0], red[2] + 60) << "red cell";
    auto [bx, by] = centre(1);
    auto blue = first.At(bx, by);
    EXPECT_GT(blue[2], blue[0] + 40) << "blue cell";
    auto [fx, fy] = centre(2);
    auto pale = first.At(fx, fy);
    EXPECT_LT(std::max({pale[0], pale[1], pale[2]}), 110) << "a free cell reads as empty: dark";
    EXPECT_GT(std::min({pale[0], pale[1], pale[2]}), std::max({first.At(2, 2)[0], first.At(2, 2)[1], first.At(2, 2)[2]}))
        << "but lighter than the background";
    EXPECT_LT(std::max({pale[0], pale[1], pale[2]}) - std::min({pale[0], pale[1], pale[2]}), 50) << "and grey";
    const auto background = first.At(2, 2);
    EXPECT_LT(Distance(first.At(40, 700), background), 20) << "left of the cube is background";
    EXPECT_LT(Distance(first.At(500, 700), background), 20) << "right of the cube is background";
    EXPECT_LT(Distance(first.At(20, 300), background), 20) << "beside the slots is background";

    Picture second(cleared);
    ASSERT_TRUE(second.Loaded());
    auto emptied = second.At(rx, ry);
    EXPECT_LT(std::max({emptied[0], emptied[1], emptied[2]}) - std::min({emptied[0], emptied[1], emptied[2]}), 50)
        << "after the board is emptied the red cell is pale again";
}

}  // namespace
