// The real window under a virtual X server: a scripted run, screenshots, and checks on their pixels.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// The first frame of each tutorial stage in the real window at three screen shapes: the instruction line lies
// whole on the screen and clear of every offered figure, and the hand (placing stages) or the swipe arrow (turning
// stages) is drawn where the tutorial says it is.
struct TutorialShape {
    int width, height;
};

class TutorialWindowTest : public ::testing::TestWithParam<TutorialShape> {};

bool White(std::array<int, 3> pixel) { return std::min({pixel[0], pixel[1], pixel[2]}) >= 245; }

// Points inside the white picture of a pointer, from its located rectangle: along the hand's pointing finger,
// which runs down from the fingertip (the pivot), or around the middle of the arrow, where its shaft lies
// whichever way it points.
std::vector<std::pair<int, int>> PointerPoints(const nlohmann::json& rect, bool hand) {
    const float x = rect[0].get<float>(), y = rect[1].get<float>(), w = rect[2].get<float>(), h = rect[3].get<float>();
    std::vector<std::pair<int, int>> points;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        if (hand) points.emplace_back(int(x + w * 0.385f), int(y + h * (0.75f - 0.15f * t)));
        else points.emplace_back(int(x + w * (0.48f + 0.04f * t)), int(y + h * 0.5f));
    }
    return points;
}

TEST_P(TutorialWindowTest, EachStageOpensWithItsLineWholeAndItsPointerDrawn) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const TutorialShape shape = GetParam();
    const testing_support::TempFolder folderGuard{"window-tutorial"};
    const std::string folder = folderGuard.String();
    std::ostringstream script;
    script << "frames 1\nclick playButton\nwait 2.6\ndev rest\n";
    // Each stage is looked at twice: while its pointer is hidden at the start of its loop, and once it is shown.
    for (int stage = 0; stage < 6; ++stage)
        script << "dev tutorial " << stage << "\nwait 0.1\nscreenshot " << folder << "/hidden" << stage << ".png\n"
               << "wait 1.1\nlocate tutorialText\nlocate " << (stage < 2 ? "tutorialFinger" : "tutorialArrow")
               << "\nstate\nscreenshot " << folder << "/stage" << stage << ".png\n";
    script << "locate LeftRotationButton\nlocate RightRotationButton\nquit\n";
    std::ofstream(folder + "/tutorial.script") << script.str();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1280x24' " SIXFOLD_BINARY
        " --size " + size + " --seed 1 --data-dir " + folder + " --script " + folder + "/tutorial.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 6u * 3u + 2u) << run.out;

    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(size + ", stage " + std::to_string(stage));
        const nlohmann::json& text = lines[std::size_t(stage) * 3]["rect"];
        const nlohmann::json& pointer = lines[std::size_t(stage) * 3 + 1]["rect"];
        const nlohmann::json& state = lines[std::size_t(stage) * 3 + 2];
        EXPECT_EQ(state["tutorial"]["stage"].get<float>(), float(stage));
        Picture shown(folder + "/stage" + std::to_string(stage) + ".png"),
            hidden(folder + "/hidden" + std::to_string(stage) + ".png");
        ASSERT_TRUE(shown.Loaded() && hidden.Loaded());

        // The line's letters: white pixels in its box, none of them on the screen's outermost columns.
        const int bottom = int(text[1].get<float>()), top = int(text[1].get<float>() + text[3].get<float>());
        int letters = 0, left = shown.width, right = -1;
        for (int y = bottom; y < top; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (White(shown.At(x, y))) {
                    ++letters;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GT(letters, 200) << "the instruction line is drawn";
        EXPECT_GT(left, 2) << "and not cut at the left edge";
        EXPECT_LT(right, shown.width - 3) << "nor at the right edge";
        EXPECT_GE(bottom, 0);
        EXPECT_LE(top, shown.height);

        // No offered brick reaches into the line: each brick's centre lies more than half a brick above it.
        for (const auto& slot : state["play"]["slots"]) {
            const auto& bricks = slot["bricks"];
            float spacing = float(shown.height);
            for (std::size_t a = 0; a < bricks.size(); ++a)
                for (std::size_t b = a + 1; b < bricks.size(); ++b)
                    spacing = std::min(spacing, std::hypot(bricks[a][0].get<float>() - bricks[b][0].get<float>(),
                                                           bricks[a][1].get<float>() - bricks[b][1].get<float>()));
            if (bricks.size() < 2) spacing = 40.0f;
            for (const auto& brick : bricks) EXPECT_GT(brick[1].get<float>() - spacing / 2.0f, float(top)) << brick;
        }

        // Stage 5 points at the rotation buttons by their pulse, not with a pointer.
        if (stage == 5) continue;
        // The pointer is on the screen and its white picture is drawn where it is located, which it was not
        // while hidden.
        ASSERT_GT(pointer[2].get<float>(), 0.0f) << "the pointer is shown";
        EXPECT_GE(pointer[0].get<float>(), 0.0f);
        EXPECT_LE(pointer[0].get<float>() + pointer[2].get<float>(), float(shown.width));
        bool seenBefore = true;
        for (auto [x, y] : PointerPoints(pointer, stage < 2)) {
            EXPECT_TRUE(White(shown.At(x, y))) << x << ", " << y;
            seenBefore = seenBefore && White(hidden.At(x, y));
        }
        EXPECT_FALSE(seenBefore) << "white there before the pointer was shown: the check proves nothing";
    }
    EXPECT_TRUE(lines[18]["visible"].get<bool>()) << "stage 5 shows the rotation buttons";
    EXPECT_TRUE(lines[19]["visible"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, TutorialWindowTest,
                         ::testing::Values(TutorialShape{540, 960}, TutorialShape{540, 1170}, TutorialShape{720, 960}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
