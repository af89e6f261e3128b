// The real window under a virtual X server: scripted runs and sessions, screenshots, and checks on their pixels.

#include "support/Picture.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/WindowSession.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::Picture;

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

std::string Point(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

// A screen shape, in pixels.
struct Ratio {
    int width, height;
};

// The looks of a game in the real window at 9:16, 9:19.5 and 3:4, one window per look: each test finds the game
// screen past the intro and the banner's arrival, so that the layout holds still, with the first slot and the drop
// area located and the height above the finger at which a single brick is held measured.
class PlayWindowTest : public ::testing::TestWithParam<Ratio> {
protected:
    void SetUp() override {
        if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
        session.emplace(folder, size);
        auto probe = session->Run("frames 1\ndev set Tutorial 7\nclick playButton\nwait 5.6\ndev rest\n"
                                  "locate figureControllers[0]\nlocate fieldTransform\n");
        ASSERT_EQ(probe.size(), 2u) << session->Errors();
        const Box slot(probe[0]["rect"]);
        field.emplace(probe[1]["rect"]);
        sx = slot.x + slot.w / 2;
        sy = slot.y + slot.h / 2;
        pitch = field->w / 4;
        // The brick is lifted to the middle of the screen and brought back to its slot, so the board stays empty.
        auto lifted = session->Run("dev offer 0 0 0 1\npress " + Point(sx, sy) + "\nwait 0.2\nmove " + Point(w / 2, h / 2) +
                                   "\nframes 2\nstate\nmove " + Point(sx, sy) + "\nframes 2\nrelease " + Point(sx, sy) +
                                   "\nwait 0.5\n");
        ASSERT_EQ(lifted.size(), 1u) << session->Errors();
        const auto& brick = lifted[0]["play"]["slots"][0]["bricks"][0];
        held = glm::vec2(brick[0].get<float>() - w / 2, brick[1].get<float>() - h / 2);
    }
    void TearDown() override {
        if (session) {
            EXPECT_EQ(session->Quit(), 0) << session->Errors();
        }
    }

    // The finger that holds a figure's first brick over point (x, y) of the face, in cells.
    std::string Hold(float x, float y) const {
        return Point(field->x + (x + 0.5f) * pitch - held.x, field->y + (y + 0.5f) * pitch - held.y);
    }
    // The same for the first brick of a pair, which lies half a cell left of the slot's pivot.
    std::string HoldPair(float x, float y) const { return Hold(x + 0.5f, y); }
    // The screen pixel at point (x, y) of the face, in cells.
    std::pair<int, int> Pixel(float x, float y) const { return {int(field->x + x * pitch), int(field->y + y * pitch)}; }
    // A script line that saves the window as `name`, and the file it goes to.
    std::string Shot(const std::string& name) const { return "screenshot " + File(name) + "\n"; }
    std::string File(const std::string& name) const { return folder + "/" + name + ".png"; }
    std::string Slot() const { return Point(sx, sy); }

    const Ratio ratio = GetParam();
    const std::string size = std::to_string(ratio.width) + "x" + std::to_string(ratio.height);
    const float w = float(ratio.width), h = float(ratio.height);
    const testing_support::TempFolder folderGuard{"window-look"};
    const std::string folder = folderGuard.String();
    std::optional<testing_support::WindowSession> session;
    std::optional<Box> field;
    float sx = 0, sy = 0, pitch = 0;
    glm::vec2 held{0.0f};
};

// An empty, a half-full and a nearly full cube: a free cell reads dark and grey, filled ones keep their colour.
TEST_P(PlayWindowTest, FreeCellsReadDarkAndFilledCellsKeepTheirColour) {
    std::ostringstream script;
    script << "frames 2\n" << Shot("empty");
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if ((x + y) % 2 == 0) script << "dev fill " << face << " " << x << " " << y << " 1\n";
    script << "frames 2\n";
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (!(x == 1 && y == 1)) script << "dev fill " << face << " " << x << " " << y << " " << (1 + (x + y) % 2 * 5) << "\n";
    script << "frames 2\n" << Shot("full");
    session->Run(script.str());
    ASSERT_EQ(session->Quit(), 0) << session->Errors();

    Picture empty(File("empty")), full(File("full"));
    ASSERT_TRUE(empty.Loaded() && full.Loaded());
    auto [ex, ey] = Pixel(1.5f, 1.5f);
    EXPECT_LT(std::max({empty.At(ex, ey)[0], empty.At(ex, ey)[1], empty.At(ex, ey)[2]}), 110) << "a free cell is dark";
    EXPECT_LT(Spread(empty.At(ex, ey)), 40) << "and grey";
    // The middle cells (2, 2) and (2, 1) of the nearly full cube are red and blue: saturated, not washed out.
    auto [rx, ry] = Pixel(2.5f, 2.5f);
    EXPECT_GT(Spread(full.At(rx, ry)), 100) << "red stays red";
    EXPECT_GT(full.At(rx, ry)[0], full.At(rx, ry)[2] + 80);
    auto [bx, by] = Pixel(2.5f, 1.5f);
    EXPECT_GT(full.At(bx, by)[2], full.At(bx, by)[0] + 80) << "blue stays blue";
}

// A pair in sky blue held 0.4 cells right of the cells it would take: over free cells the landing is accepted and
// lit in the figure's colour, over a filled one refused and marked red, on the uncovered part of the landing cells.
TEST_P(PlayWindowTest, TheLandingIsLitOverFreeCellsAndMarkedRedOverAFilledOne) {
    auto lines = session->Run("dev init\ndev fill 2 2 2 3\ndev offer 0 1 0 5\nframes 2\npress " + Slot() +
                              "\nwait 0.2\nmove " + HoldPair(0.4f, 1.0f) + "\nframes 3\nstate\n" + Shot("drag-free") +
                              "move " + HoldPair(1.4f, 2.0f) + "\nframes 3\nstate\n" + Shot("drag-filled") + "release " +
                              HoldPair(1.4f, 2.0f) + "\nwait 0.5\n");
    ASSERT_EQ(session->Quit(), 0) << session->Errors();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json overFree = lines[0]["play"]["preview"], overFilled = lines[1]["play"]["preview"];
    ASSERT_FALSE(overFree.is_null()) << lines[0]["play"]["slots"][0] << " field " << field->x << "," << field->y
                                     << " slot " << Slot() << " held " << held.x << "," << held.y;
    EXPECT_EQ(overFree, (nlohmann::json{{"accepted", true}, {"cells", {{2, 0, 1}, {2, 1, 1}}}}));
    ASSERT_FALSE(overFilled.is_null());
    EXPECT_EQ(overFilled["accepted"], false);

    Picture free(File("drag-free")), filled(File("drag-filled"));
    ASSERT_TRUE(free.Loaded() && filled.Loaded());
    auto [fx, fy] = Pixel(0.2f, 1.5f);
    EXPECT_GT(free.At(fx, fy)[2], free.At(fx, fy)[0] + 40) << "the landing is lit in the figure's colour";
    auto [dx, dy] = Pixel(1.2f, 2.5f);
    EXPECT_GT(filled.At(dx, dy)[0], filled.At(dx, dy)[2] + 40) << "a refused landing is marked red";
}

// Four in a row lifted and pushed against either side of the screen stay whole on it.
TEST_P(PlayWindowTest, ALiftedFigureStaysOnTheScreenAtEitherSide) {
    auto lines = session->Run("dev init\ndev offer 0 5 0 2\nframes 2\npress " + Slot() + "\nwait 0.2\nmove " +
                              Point(0, sy + 200) + "\nframes 2\nstate\nmove " + Point(w, sy + 200) +
                              "\nframes 2\nstate\nrelease " + Point(w, sy + 200) + "\nwait 0.5\n");
    ASSERT_EQ(session->Quit(), 0) << session->Errors();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        const auto& bricks = line["play"]["slots"][0]["bricks"];
        ASSERT_EQ(bricks.size(), 4u);
        // A brick is 88 units wide on a 95-unit pitch.
        const float half = 0.5f * 88.0f / 95.0f * std::abs(bricks[1][0].get<float>() - bricks[0][0].get<float>());
        for (const auto& centre : bricks) {
            EXPECT_GE(centre[0].get<float>() - half, -0.5f) << "the lifted figure stays on screen";
            EXPECT_LE(centre[0].get<float>() + half, w + 0.5f) << "the lifted figure stays on screen";
        }
    }
}

// A clear of the front face: the floating scores rise and fade without ever covering a label of the heads-up
// display, followed by their rectangles over two and a half seconds.
TEST_P(PlayWindowTest, NoFloatingScoreCoversALabelOfTheTopBar) {
    const std::vector<std::string> hud{"topScoreCounter", "topScoreCounterCaption", "sideCounter", "sideCounterCaption",
                                       "scoreCounter", "scoreCounterCaption", "hammerButtonCounter",
                                       "refreshButtonCounter", "subCameraCaption"};
    std::ostringstream script;
    for (const auto& name : hud) script << "locate " << name << "\n";
    // The front face full but for one cell, and a single for it.
    script << "dev init\n";
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (x + y > 0) script << "dev fill 2 " << x << " " << y << " " << (1 + (x + y) % 7) << "\n";
    script << "dev offer 0 0 0 2\nframes 2\npress " << Slot() << "\nwait 0.2\nmove " << Hold(0, 0) << "\nframes 2\nrelease "
           << Hold(0, 0) << "\n";
    auto locateTexts = [&] {
        for (const char* text : {"blockScoreText", "sideScoreText"}) script << "locate " << text << "\n";
    };
    for (int step = 0; step < 6; ++step) {
        script << "wait 0.05\n";
        locateTexts();
    }
    for (int step = 0; step < 8; ++step) {
        script << "wait 0.25\n";
        locateTexts();
    }
    auto lines = session->Run(script.str());
    ASSERT_EQ(session->Quit(), 0) << session->Errors();
    ASSERT_EQ(lines.size(), hud.size() + 2 * 14);
    std::vector<Box> labels;
    for (std::size_t i = 0; i < hud.size(); ++i) {
        ASSERT_EQ(lines[i]["name"], hud[i]);
        labels.emplace_back(lines[i]["rect"]);
    }
    int shown = 0;
    for (std::size_t at = hud.size(); at < lines.size(); ++at) {
        if (!lines[at]["visible"].get<bool>()) continue;
        ++shown;
        const Box text(lines[at]["rect"]);
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_FALSE(text.Overlaps(labels[i])) << lines[at]["name"] << " " << lines[at]["rect"] << " covers " << hud[i]
                                                  << " " << lines[i]["rect"] << " at " << at;
    }
    EXPECT_GT(shown, 4) << "the floating scores were seen";
}

// The game over, with lone free middle cells everywhere and the last single dropped on one of the front's two: the
// popup dims what lies around it and the back view stays inside the screen.
TEST_P(PlayWindowTest, TheGameOverDimsAroundItsPopupAndKeepsTheBackViewOnTheScreen) {
    std::ostringstream script;
    script << "frames 2\n" << Shot("playing") << "dev init\n";
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (!((x == 1 && y == 1) || (face == 2 && x == 2 && y == 2)))
                    script << "dev fill " << face << " " << x << " " << y << " " << (1 + (x + y + face) % 7) << "\n";
    script << "dev offer 0 0 0 3\ndev offer 1 1 0 4\ndev offer 2 6 0 5\nframes 2\npress " << Slot() << "\nwait 0.2\nmove "
           << Hold(1, 1) << "\nframes 2\nrelease " << Hold(1, 1) << "\nwait 3.5\n"
           << Shot("gameover") << "locate subCamera\nstate\n";
    auto lines = session->Run(script.str());
    ASSERT_EQ(session->Quit(), 0) << session->Errors();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Box(lines[0]["rect"]).Inside(w, h)) << "the back view " << lines[0]["rect"];
    EXPECT_EQ(lines[1]["state"]["EndGame"], true);

    Picture playing(File("playing")), over(File("gameover"));
    ASSERT_TRUE(playing.Loaded() && over.Loaded());
    EXPECT_LT(Distance(over.At(4, int(h) - 4), {0, 0, 0}), Distance(playing.At(4, int(h) - 4), {0, 0, 0}) - 10)
        << "dimmed behind the popup";
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PlayWindowTest,
                         ::testing::Values(Ratio{540, 960}, Ratio{540, 1170}, Ratio{720, 960}), [](const auto& ratio) {
                             return std::to_string(ratio.param.width) + "x" + std::to_string(ratio.param.height);
                         });

}  // namespace
