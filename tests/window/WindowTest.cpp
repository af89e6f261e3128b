// The real window under a virtual X server: a scripted run, screenshots, and checks on their pixels.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <glm/vec2.hpp>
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
#include <utility>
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

// The spread between a pixel's strongest and weakest channel: 0 for grey, large for a saturated colour.
int Spread(std::array<int, 3> p) { return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}); }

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
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + testing_support::VirtualScreen("1280x1024x24") + " " SIXFOLD_BINARY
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
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + testing_support::VirtualScreen("1280x1280x24") + " " SIXFOLD_BINARY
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
// A screen rectangle from a `locate` answer.
struct Box {
    float x, y, w, h;
    explicit Box(const nlohmann::json& rect)
        : x(rect[0].get<float>()), y(rect[1].get<float>()), w(rect[2].get<float>()), h(rect[3].get<float>()) {}
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(float width, float height) const { return x >= -0.5f && y >= -0.5f && x + w <= width + 0.5f && y + h <= height + 0.5f; }
};

// Runs a script in the real window at `size`; returns the JSON lines it printed.
std::vector<nlohmann::json> RunWindow(const std::string& folder, const std::string& size, const std::string& script) {
    const std::string file = folder + "/run.script";
    std::ofstream(file) << script;
    std::filesystem::remove_all(folder + "/data");
    auto run = testing_support::RunProgram(
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + testing_support::VirtualScreen("1280x1300x24") + " " SIXFOLD_BINARY
        " --size " + size + " --seed 1 --data-dir " + folder + "/data --script " + file);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string Point(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

// Plays through the looks of a game at 9:16, 9:19.5 and 3:4: an empty, a half-full and a nearly full cube, a drag
// over free cells and over a filled one, a clear, a lifted figure pushed at both sides of the screen and the game
// over; checks the pictures where they must read, and by rectangles that no floating score covers a label of the
// heads-up display and that the lifted figure and the back view stay inside the screen.
TEST(WindowTest, PlayReadsAtEveryRatio) {
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
    const testing_support::TempFolder folderGuard{"window-look"};
    const std::string folder = folderGuard.String();
    const std::vector<std::string> hud{"topScoreCounter", "topScoreCounterCaption", "sideCounter", "sideCounterCaption",
                                       "scoreCounter", "scoreCounterCaption", "hammerButtonCounter",
                                       "refreshButtonCounter", "subCameraCaption"};
    // Past the intro and the banner's arrival, so that the layout holds still.
    const std::string start = "frames 1\ndev set Tutorial 7\nclick playButton\nwait 5.6\ndev rest\n";
    for (auto [width, height] : {std::pair{540, 960}, std::pair{540, 1170}, std::pair{720, 960}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        const float w = float(width), h = float(height);
        // Where the slot and the drop area are, and how far above the finger a single brick is held.
        auto probe = RunWindow(folder, size,
                               start + "locate figureControllers[0]\nlocate fieldTransform\ndev offer 0 0 0 1\n");
        ASSERT_EQ(probe.size(), 2u);
        const Box slot(probe[0]["rect"]), field(probe[1]["rect"]);
        const float sx = slot.x + slot.w / 2, sy = slot.y + slot.h / 2, pitch = field.w / 4;
        auto lifted = RunWindow(folder, size,
                                start + "dev offer 0 0 0 1\npress " + Point(sx, sy) + "\nwait 0.2\nmove " +
                                    Point(w / 2, h / 2) + "\nframes 2\nstate\nrelease " + Point(w / 2, h / 2) + "\n");
        ASSERT_EQ(lifted.size(), 1u);
        const auto& brick = lifted[0]["play"]["slots"][0]["bricks"][0];
        const glm::vec2 held(brick[0].get<float>() - w / 2, brick[1].get<float>() - h / 2);
        // The finger that holds a figure's first brick over point (x, y) of the face, in cells.
        auto hold = [&](float x, float y) {
            return Point(field.x + (x + 0.5f) * pitch - held.x, field.y + (y + 0.5f) * pitch - held.y);
        };
        // The same for the first brick of a pair, which lies half a cell left of the slot's pivot.
        auto holdPair = [&](float x, float y) { return hold(x + 0.5f, y); };
        auto pixel = [&](float x, float y) { return std::pair{int(field.x + x * pitch), int(field.y + y * pitch)}; };

        std::ostringstream script;
        auto shot = [&](const std::string& name) { script << "screenshot " << folder << "/" << name << ".png\n"; };
        auto locateTexts = [&] {
            for (const char* text : {"blockScoreText", "sideScoreText"}) script << "locate " << text << "\n";
        };
        script << start;
        for (const auto& name : hud) script << "locate " << name << "\n";
        script << "frames 2\n";
        shot("empty");
        for (int face = 0; face < 6; ++face)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if ((x + y) % 2 == 0) script << "dev fill " << face << " " << x << " " << y << " 1\n";
        script << "frames 2\n";
        shot("half");
        for (int face = 0; face < 6; ++face)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if (!(x == 1 && y == 1)) script << "dev fill " << face << " " << x << " " << y << " " << (1 + (x + y) % 2 * 5) << "\n";
        script << "frames 2\n";
        shot("full");
        // A pair in sky blue held 0.4 cells right of the cells it would take: over free cells, then over a filled one.
        script << "dev init\ndev fill 2 2 2 3\ndev offer 0 1 0 5\nframes 2\npress " << Point(sx, sy) << "\nwait 0.2\n";
        script << "move " << holdPair(0.4f, 1.0f) << "\nframes 3\nstate\n";
        shot("drag-free");
        script << "move " << holdPair(1.4f, 2.0f) << "\nframes 3\nstate\n";
        shot("drag-filled");
        script << "release " << holdPair(1.4f, 2.0f) << "\nwait 0.5\n";
        // Four in a row pushed against either side of the screen.
        script << "dev init\ndev offer 0 5 0 2\nframes 2\npress " << Point(sx, sy) << "\nwait 0.2\n";
        script << "move " << Point(0, sy + 200) << "\nframes 2\nstate\nmove " << Point(w, sy + 200) << "\nframes 2\nstate\n";
        script << "release " << Point(w, sy + 200) << "\nwait 0.5\n";
        // A clear: the front face full but for one cell, and a single for it.
        script << "dev init\n";
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (x + y > 0) script << "dev fill 2 " << x << " " << y << " " << (1 + (x + y) % 7) << "\n";
        script << "dev offer 0 0 0 2\nframes 2\npress " << Point(sx, sy) << "\nwait 0.2\nmove " << hold(0, 0)
               << "\nframes 2\nrelease " << hold(0, 0) << "\n";
        for (int step = 0; step < 6; ++step) {
            script << "wait 0.05\n";
            if (step == 1) shot("clear01");
            locateTexts();
        }
        shot("clear03");
        for (int step = 0; step < 8; ++step) {
            script << "wait 0.25\n";
            locateTexts();
        }
        // The game over: lone free middle cells everywhere, the last single on one of the front's two.
        script << "dev init\n";
        for (int face = 0; face < 6; ++face)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    if (!((x == 1 && y == 1) || (face == 2 && x == 2 && y == 2)))
                        script << "dev fill " << face << " " << x << " " << y << " " << (1 + (x + y + face) % 7) << "\n";
        script << "dev offer 0 0 0 3\ndev offer 1 1 0 4\ndev offer 2 6 0 5\nframes 2\npress " << Point(sx, sy)
               << "\nwait 0.2\nmove " << hold(1, 1) << "\nframes 2\nrelease " << hold(1, 1) << "\nwait 3.5\n";
        shot("gameover");
        script << "locate subCamera\nstate\nquit\n";

        auto lines = RunWindow(folder, size, script.str());
        ASSERT_GT(lines.size(), hud.size() + 6);
        std::vector<Box> labels;
        for (std::size_t i = 0; i < hud.size(); ++i) {
            ASSERT_EQ(lines[i]["name"], hud[i]);
            labels.emplace_back(lines[i]["rect"]);
        }
        std::size_t at = hud.size();
        const nlohmann::json overFree = lines[at++]["play"]["preview"], overFilled = lines[at++]["play"]["preview"];
        ASSERT_FALSE(overFree.is_null()) << lines[hud.size()]["play"]["slots"][0] << " field " << probe[1] << " slot "
                                         << probe[0] << " held " << held.x << "," << held.y;
        EXPECT_EQ(overFree, (nlohmann::json{{"accepted", true}, {"cells", {{2, 0, 1}, {2, 1, 1}}}}));
        ASSERT_FALSE(overFilled.is_null());
        EXPECT_EQ(overFilled["accepted"], false);
        for (int side = 0; side < 2; ++side) {
            const auto& bricks = lines[at++]["play"]["slots"][0]["bricks"];
            ASSERT_EQ(bricks.size(), 4u);
            // A brick is 88 units wide on a 95-unit pitch.
            const float half = 0.5f * 88.0f / 95.0f * std::abs(bricks[1][0].get<float>() - bricks[0][0].get<float>());
            for (const auto& centre : bricks) {
                EXPECT_GE(centre[0].get<float>() - half, -0.5f) << "the lifted figure stays on screen";
                EXPECT_LE(centre[0].get<float>() + half, w + 0.5f) << "the lifted figure stays on screen";
            }
        }
        int shown = 0;
        for (; at < lines.size() && lines[at].contains("name") && lines[at]["name"] != "subCamera"; ++at) {
            if (!lines[at]["visible"].get<bool>()) continue;
            ++shown;
            const Box text(lines[at]["rect"]);
            for (std::size_t i = 0; i < labels.size(); ++i)
                EXPECT_FALSE(text.Overlaps(labels[i])) << lines[at]["name"] << " " << lines[at]["rect"] << " covers " << hud[i] << " "
                                                      << lines[i]["rect"] << " at " << at;
        }
        EXPECT_GT(shown, 4) << "the floating scores were seen";
        ASSERT_LT(at, lines.size());
        EXPECT_TRUE(Box(lines[at]["rect"]).Inside(w, h)) << "the back view " << lines[at]["rect"];
        EXPECT_EQ(lines.back()["state"]["EndGame"], true);

        Picture empty(folder + "/empty.png"), full(folder + "/full.png"), free(folder + "/drag-free.png"),
            filled(folder + "/drag-filled.png"), over(folder + "/gameover.png");
        ASSERT_TRUE(empty.Loaded() && full.Loaded() && free.Loaded() && filled.Loaded() && over.Loaded());
        auto [ex, ey] = pixel(1.5f, 1.5f);
        EXPECT_LT(std::max({empty.At(ex, ey)[0], empty.At(ex, ey)[1], empty.At(ex, ey)[2]}), 110) << "a free cell is dark";
        EXPECT_LT(Spread(empty.At(ex, ey)), 40) << "and grey";
        // The middle cells (2, 2) and (2, 1) of the nearly full cube are red and blue: saturated, not washed out.
        auto [rx, ry] = pixel(2.5f, 2.5f);
        EXPECT_GT(Spread(full.At(rx, ry)), 100) << "red stays red";
        EXPECT_GT(full.At(rx, ry)[0], full.At(rx, ry)[2] + 80);
        auto [bx, by] = pixel(2.5f, 1.5f);
        EXPECT_GT(full.At(bx, by)[2], full.At(bx, by)[0] + 80) << "blue stays blue";
        // The uncovered part of the landing cells shows the preview: sky blue over free cells, red where refused.
        auto [fx, fy] = pixel(0.2f, 1.5f);
        EXPECT_GT(free.At(fx, fy)[2], free.At(fx, fy)[0] + 40) << "the landing is lit in the figure's colour";
        auto [dx, dy] = pixel(1.2f, 2.5f);
        EXPECT_GT(filled.At(dx, dy)[0], filled.At(dx, dy)[2] + 40) << "a refused landing is marked red";
        // The game-over popup dims what lies around it.
        EXPECT_LT(Distance(over.At(4, int(h) - 4), {0, 0, 0}), Distance(empty.At(4, int(h) - 4), {0, 0, 0}) - 10)
            << "dimmed behind the popup";
    }
}

}  // namespace
