/*
 * Starts whole games at several window sizes and measures where the interface ends up on screen,
 * using the rectangles and visibility that the game reports as JSON. One group of tests compares a
 * resized game with a fresh one at the same size, another checks the gaps between neighbouring
 * controls, and the rest follow the figure row while a banner loads or fails and the home screen's
 * parts as the player goes in and out of a game. A banner needs time to load and screens need time
 * to change, so the waits between commands are part of what is tested.
 */
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scene/Layout.h"
#include "support/PlayScene.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;

// The data folder of a game whose advert network fills that share of its requests (1: its banner shows).
std::string FillingFolder(const testing_support::TempFolder& folder, double fillRate) {
    // The stream is a temporary that closes at the end of this statement, so the settings are
    // fully written before the path is handed to a game. A rate of 1 gives {"ads": {"fillRate":
    // 1}}.
    std::ofstream(folder.Path() / "settings.json") << R"({"ads": {"fillRate": )" << fillRate << "}}";
    return folder.String();
}

// A game at a size, in play, with a banner on its way.
struct BannerGame {
    // The settings file is written while play is being initialised, which works only because
    // folder is already constructed by then.
    BannerGame(int width, int height, double fillRate = 1.0)
        : play(width, height, PlayScene::Start::Playing, FillingFolder(folder, fillRate)) {}

    // Must stay declared before play: members are built in this order and destroyed in reverse, so
    // the folder exists before the game starts and until after it has ended.
    testing_support::TempFolder folder{"layout"};
    PlayScene play;
};

struct Size {
    int width;
    int height;
};

// Gives 540x960 for a width of 540 and a height of 960, used to label failures.
std::string Name(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// A rectangle of the screen as `locate` reports it.
struct Rect {
    // The origin is the lower left corner and y grows upwards, which is why the top is y plus
    // height.
    float x, y, width, height;
    float Right() const { return x + width; }
    float Top() const { return y + height; }
    // The same rectangle scaled about its centre.
    Rect Scaled(float factor) const {
        // The position moves by half of the change in size, which keeps the centre still. With x
        // 100, width 50 and factor 1.2, x becomes 95 and the width 60, so the centre stays at 125.
        return {x + width * (1.0f - factor) / 2.0f, y + height * (1.0f - factor) / 2.0f, width * factor, height * factor};
    }
};

// The reported array is in the order x, y, width, height.
Rect RectOf(const nlohmann::json& located) {
    const auto& r = located["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The objects whose place a size decides.
const std::vector<std::string> kLaidOut = {
    "figurePanel",    "figureControllers[0]", "figureControllers[1]", "figureControllers[2]",
    "fieldTransform", "LeftRotationButton",   "RightRotationButton",  "hammerButton",
    "refreshButton",  "pauseButton",          "bannerView",           "subCamera",
    "subCameraCaption"};

// Everything a size decides, in a game at that size that has shown its banner.
nlohmann::json Layout(PlayScene& play) {
    // Besides the listed objects this keeps the advert state's own account of the banner, which is
    // null until one has loaded.
    nlohmann::json all;
    for (const std::string& name : kLaidOut) all[name] = play.Locate(name);
    all["banner"] = play.State()["ads"]["banner"];
    return all;
}

// Banner data and visibility must match exactly. Positions and sizes may differ by 0.51, enough
// for half a pixel of rounding but not for a whole pixel.
void ExpectSameLayout(const nlohmann::json& resized, const nlohmann::json& fresh) {
    EXPECT_EQ(resized["banner"], fresh["banner"]);
    for (const std::string& name : kLaidOut) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resized[name]["visible"], fresh[name]["visible"]);
        const Rect a = RectOf(resized[name]), b = RectOf(fresh[name]);
        EXPECT_NEAR(a.x, b.x, 0.51f);
        EXPECT_NEAR(a.y, b.y, 0.51f);
        EXPECT_NEAR(a.width, b.width, 0.51f);
        EXPECT_NEAR(a.height, b.height, 0.51f);
    }
}

TEST(ScreenLayoutTest, AfterAResizeTheGameScreenIsLaidOutAsAFreshStartAtThatSize) {
    struct Case {
        Size from, to;
    };
    // The cases make the window taller, narrower, wider and shorter at once, and then larger and
    // smaller in both directions.
    for (const Case c : {Case{{540, 960}, {540, 1170}}, Case{{540, 960}, {400, 960}}, Case{{540, 1170}, {720, 960}},
                         Case{{540, 960}, {1080, 2400}}, Case{{1080, 2400}, {540, 960}}}) {
        SCOPED_TRACE(Name(c.from) + " to " + Name(c.to));
        // Declared outside the block so that the measurements outlive the first game, which is
        // destroyed before the fresh one starts.
        nlohmann::json resized;
        {
            BannerGame game(c.from.width, c.from.height);
            PlayScene& play = game.play;
            // Lets the banner load before the resize, so that the change of size has a shown
            // banner to deal with.
            play.Run("wait 1.5");
            // A pressed turn button no longer follows the play area by itself; a new size still lays it out.
            play.Run("click RightRotationButton");
            play.Run("wait 1");
            play.Run("resize " + std::to_string(c.to.width) + " " + std::to_string(c.to.height));
            // The same wait as the fresh game gets below, so both are measured with their banners
            // in place.
            play.Run("wait 1.5");
            resized = Layout(play);
        }
        BannerGame fresh(c.to.width, c.to.height);
        fresh.play.Run("wait 1.5");
        ExpectSameLayout(resized, Layout(fresh.play));
    }
}

TEST(ScreenLayoutTest, NothingTouchesFromNineBySixteenToNineByNineteenAndAHalf) {
    for (const Size size : {Size{540, 960}, Size{540, 1170}, Size{720, 960}}) {
        SCOPED_TRACE(Name(size));
        PlayScene play(size.width, size.height);
        const float width = float(size.width);
        // The size of one interface unit in window pixels, taken from the height alone, so a wider
        // window does not change it.
        const float pixel = float(size.height) / scene::Layout::kReference.y;

        // Four-wide bars in the outer slots keep off the window's edges.
        play.Run("dev offer 0 5 0 1");
        play.Run("dev offer 2 5 0 2");
        play.Frames(2);
        // Positions in the state are treated as brick centres, so half a brick is needed to get
        // from there to its outer edge.
        const float brickHalf = 88.0f * 0.66f / 2.0f * pixel;
        // Both start at the opposite side of the window, so the first brick replaces them and
        // later ones can only widen the span.
        float left = width, right = 0.0f;
        // Kept in a named value so that the JSON stays alive while the loops walk through parts of
        // it.
        const nlohmann::json state = play.State();
        for (const auto& slot : state["play"]["slots"])
            for (const auto& brick : slot["bricks"]) {
                left = std::min(left, brick[0].get<float>() - brickHalf);
                right = std::max(right, brick[0].get<float>() + brickHalf);
            }
        EXPECT_GE(left, 16.0f);
        EXPECT_LE(right, width - 16.0f);

        // The turn buttons keep off the edges, and pulsing at 1.2 x they keep off the cube.
        const Rect field = RectOf(play.Locate("fieldTransform"));
        const Rect turnLeft = RectOf(play.Locate("LeftRotationButton"));
        const Rect turnRight = RectOf(play.Locate("RightRotationButton"));
        EXPECT_GE(turnLeft.x, 8.0f);
        EXPECT_LE(turnRight.Right(), width - 8.0f);
        // Growing about its centre, a button pushes out by a tenth of its width on each side at
        // 1.2 x.
        EXPECT_LT(turnLeft.Scaled(1.2f).Right(), field.x);
        EXPECT_GT(turnRight.Scaled(1.2f).x, field.Right());

        // The power-up buttons stand clear of the pause button and of the small cube in the back view.
        const Rect pause = RectOf(play.Locate("pauseButton"));
        const Rect hammer = RectOf(play.Locate("hammerButton"));
        const Rect refresh = RectOf(play.Locate("refreshButton"));
        EXPECT_GT(hammer.x, pause.Right());
        EXPECT_GT(refresh.x, hammer.Right());
        const auto* back = play.Engine().GetScene().Find("subCamera")->GetComponent<engine::Camera>();
        ASSERT_NE(back, nullptr);
        float backLeft = width;
        const glm::vec3 centre = scene::Layout::CubeCentre();
        // From the cube's centre to its outer surface: 1.5 pitches to the centre of an outer
        // block, then half a block more.
        const float reach = 1.5f * scene::Layout::kBlockPitch + scene::Layout::kBlockSize / 2.0f;
        // Projects all eight corners of the cube and keeps the leftmost, because which corner that
        // is depends on the back camera's view.
        for (float x : {-reach, reach})
            for (float y : {-reach, reach})
                for (float z : {-reach, reach}) backLeft = std::min(backLeft, back->WorldToScreenPoint(centre + glm::vec3(x, y, z)).x);
        EXPECT_LT(refresh.Right() + 8.0f, backLeft);
    }
}

TEST(ScreenLayoutTest, TheFigureRowKeepsItsPlaceWhenTheBannerLoads) {
    BannerGame game(540, 1170);
    PlayScene& play = game.play;
    // Taken before any waiting, while the banner is still on its way.
    const nlohmann::json before = play.State()["play"]["slots"];
    ASSERT_EQ(play.State()["ads"]["banner"], nullptr) << "the banner has not loaded yet";
    const Rect panel = RectOf(play.Locate("figurePanel"));
    play.Run("wait 1.5");
    ASSERT_NE(play.State()["ads"]["banner"], nullptr);
    // Compared exactly, bricks included: the room for the banner is kept from the start, so its
    // arrival may not shift the figures.
    EXPECT_EQ(play.State()["play"]["slots"], before);
    const Rect banner = RectOf(play.Locate("bannerView"));
    EXPECT_FLOAT_EQ(RectOf(play.Locate("figurePanel")).y, panel.y);
    EXPECT_NEAR(panel.y, banner.Top(), 0.51f) << "the panel stands on the banner";
}

TEST(ScreenLayoutTest, ABannerThatFailsToLoadLeavesTheFigureRowWhereItStands) {
    // A fill rate of 0 leaves every advert request unanswered by an advert.
    BannerGame game(540, 960, 0.0);
    PlayScene& play = game.play;
    const nlohmann::json before = play.State()["play"]["slots"];
    const Rect panel = RectOf(play.Locate("figurePanel"));
    // Twice the time in which a banner loads in the test above, so its absence here is no matter
    // of being early.
    play.Run("wait 3");
    EXPECT_EQ(play.State()["ads"]["banner"], nullptr) << "no advert fills the banner";
    EXPECT_EQ(play.State()["play"]["slots"], before);
    EXPECT_FLOAT_EQ(RectOf(play.Locate("figurePanel")).y, panel.y);
}

TEST(ScreenLayoutTest, TheRewardPanelAndTheBackCaptionShowOnlyWithTheirScreens) {
    // Set before the game is constructed and restored after it is destroyed, so the whole game
    // runs under this locale.
    const testing_support::ScopedEnvironment korea("LC_ALL", "ko_KR.UTF-8");
    PlayScene play(540, 960, PlayScene::Start::Home);
    EXPECT_TRUE(play.Locate("QPPanel")["visible"]);
    EXPECT_FALSE(play.Locate("subCameraCaption")["visible"]);
    play.Run("click playButton");
    play.Run("wait 1");
    EXPECT_FALSE(play.Locate("subCameraCaption")["visible"]) << "not before the back view shows";
    // Makes 2.6 seconds since the press on play; the caption was still hidden after 1 second.
    play.Run("wait 1.6");
    EXPECT_FALSE(play.Locate("QPPanel")["visible"]) << "the panel went with the home screen";
    EXPECT_TRUE(play.Locate("subCameraCaption")["visible"]);
    EXPECT_TRUE(play.Locate("subCamera")["visible"]);

    play.Run("click pauseButton");
    play.Run("click homeButton2");
    // The caption has to go almost at once, well before the home screen is back.
    play.Run("wait 0.1");
    EXPECT_FALSE(play.Locate("subCameraCaption")["visible"]);
    play.Run("wait 2.5");
    EXPECT_TRUE(play.Locate("QPPanel")["visible"]) << "and comes back with it";
    EXPECT_TRUE(play.Locate("playButton")["visible"]);

    // A second flight in puts it away again.
    play.Run("click playButton");
    play.Run("wait 2.6");
    EXPECT_FALSE(play.Locate("QPPanel")["visible"]);

    // Home again within the scaling of the first flight: the home screen stays.
    play.Run("click pauseButton");
    play.Run("click homeButton2");
    play.Run("wait 2.5");
    play.Run("click playButton");
    // Breaks off the flight into the game long before the 2.6 seconds after which the panel was
    // seen to be gone.
    play.Run("wait 0.3");
    // Escape brings up the pause popup here, which holds the home button pressed next.
    play.Run("key escape");
    play.Run("click homeButton2");
    // Now 2.8 seconds have passed since play was pressed, so anything the broken-off flight had
    // still planned for the home screen would have shown by this point.
    play.Run("wait 2.5");
    EXPECT_TRUE(play.Locate("QPPanel")["visible"]);
    EXPECT_TRUE(play.Locate("playButton")["visible"]);
}

}  // namespace
