/*
 * Plays adverts from the local network inside the whole game scene and checks what the overlay
 * shows, which input it takes and which events it raises. AdvertScene starts the game with
 * settings that make adverts load, and its recorder writes events into one list in the order they
 * arrive. A full-screen test gets a shown advert from Shown, runs frames to move the countdown,
 * presses buttons through script lines, and compares the list with the exact sequence expected.
 * The banner test makes its own scene for each window size, because the strip's height depends on
 * the size.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "standins/AdvertOverlay.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::AdNetwork;

// Gives `folder` the settings that let every advert load find an advert, and names it.
std::string Filling(const testing_support::TempFolder& folder) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene that reads it is built.
    std::ofstream(folder.Path() / "settings.json") << R"({"ads": {"fillRate": 1.0}})";
    return folder.String();
}

// The whole game scene on the home screen of a first run, where every advert load fills, and a recorder of the
// events of the adverts a test makes on the scene's own advert network.
class AdvertScene {
public:
    AdvertScene(int width, int height) : play(width, height, play_testing::PlayScene::Start::FirstRun, Filling(folder)) {}

    void Run(const std::string& line) { play.Run(line); }
    void Frames(int count) { play.Frames(count); }
    nlohmann::json Where(const char* name) { return play.Locate(name); }
    bool Visible(const char* name) { return Where(name)["visible"].get<bool>(); }
    std::string TextOf(const char* name) {
        // The name must belong to an object with a Text component, as neither lookup is checked
        // before it is used.
        return play.Engine().GetScene().Find(name)->GetComponent<engine::Text>()->String();
    }
    platform::LocalAdNetwork& Network() { return play.Game().Adverts(); }

    // Events of the advert called `name`, as "name:event", recorded with the thread they ran on.
    platform::AdEvents Recorder(const std::string& name) {
        // The handlers keep a pointer to this object and their own copy of the name, so the
        // AdvertScene must stay in place and outlive the adverts that use them.
        platform::AdEvents recorder;
        recorder.opening = [this, name] { Note(name + ":opening"); };
        recorder.earnedReward = [this, name](double, const std::string&) { Note(name + ":earnedReward"); };
        recorder.closed = [this, name] { Note(name + ":closed"); };
        recorder.leavingApplication = [this, name] { Note(name + ":leavingApplication"); };
        recorder.loaded = [this, name] { Note(name + ":loaded"); };
        return recorder;
    }

    // A loaded advert of `kind`, shown.
    std::unique_ptr<platform::Advert> Shown(AdNetwork::Kind kind, const std::string& name) {
        // The caller must keep the returned pointer even if it never uses it, since dropping it
        // destroys the advert.
        auto advert = Network().CreateAdvert(kind, "unit-" + name, Recorder(name));
        advert->Load();
        // 61 frames are just over a second at 60 a second, long enough for the load to finish, as
        // the next line checks.
        Frames(61);
        EXPECT_TRUE(advert->IsLoaded());
        // Drops the "loaded" event, so a test's list begins with "opening". It is cleared before
        // Show so that an event raised inside Show is kept.
        events.clear();
        advert->Show();
        return advert;
    }

    // The folder must be declared before the scene: members are built in this order, and the
    // scene's constructor argument writes the settings into the folder.
    const testing_support::TempFolder folder{"advert-overlay"};
    play_testing::PlayScene play;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

private:
    void Note(std::string event) {
        // Both lists grow together, but Shown empties only the events. After that the two no
        // longer match by index, and the threads also cover the load.
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
};

class AdvertOverlayTest : public ::testing::Test {
protected:
    AdvertScene world{540, 960};
};

TEST_F(AdvertOverlayTest, ARewardedAdvertEarnsItsRewardWhenTheCountdownEnds) {
    EXPECT_FALSE(world.Visible("advertOverlay"));
    auto advert = world.Shown(AdNetwork::Kind::Rewarded, "r");
    world.Frames(1);
    EXPECT_TRUE(world.Visible("advertOverlay"));
    EXPECT_EQ(world.Where("advertOverlay")["rect"], (nlohmann::json{0, 0, 540, 960})) << "it covers the whole window";
    EXPECT_TRUE(world.Visible("advertCloseButton")) << "a rewarded advert can be closed at once";
    EXPECT_FALSE(world.Visible("advertInstallButton"));
    // After one frame about 4.98 s are left and the text still says 5, so part of a second counts
    // as a whole one.
    EXPECT_EQ(world.TextOf("advertCountdown"), "Reward in 5 s");
    EXPECT_TRUE(world.Visible("advertRewardNote"));
    // That makes 299 frames, one short of the 300 in 5 s, so the reward must not have come yet.
    // The two frames further down carry the countdown past its end.
    world.Frames(298);
    EXPECT_EQ(world.events, (std::vector<std::string>{"r:opening"}));
    // Stops the test here if no advert is showing, because the next line reads through the result.
    ASSERT_TRUE(world.Network().Showing());
    EXPECT_GT(world.Network().Showing()->secondsLeft, 0.0);
    world.Frames(2);
    EXPECT_EQ(world.events, (std::vector<std::string>{"r:opening", "r:earnedReward"}));
    EXPECT_EQ(world.TextOf("advertCountdown"), "Reward earned!");
    EXPECT_FALSE(world.Visible("advertRewardNote")) << "nothing asks any more to watch to the end";
    EXPECT_EQ(world.Network().Showing()->secondsLeft, 0.0);
    world.Frames(120);
    world.Run("click advertCloseButton");
    world.Frames(1);
    EXPECT_FALSE(world.Visible("advertOverlay"));
    EXPECT_EQ(world.events, (std::vector<std::string>{"r:opening", "r:earnedReward", "r:closed"}));
    for (std::thread::id ranOn : world.threads) EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AdvertOverlayTest, ARewardedAdvertClosedEarlyEarnsNothing) {
    auto advert = world.Shown(AdNetwork::Kind::Rewarded, "r");
    world.Frames(120);
    world.Run("click advertCloseButton");
    // 120 frames are 2 s of the 5, and 400 more go well past the end of the countdown, so a reward
    // that was still running after the close would turn up in the list.
    world.Frames(400);
    EXPECT_EQ(world.events, (std::vector<std::string>{"r:opening", "r:closed"}));
    EXPECT_FALSE(world.Network().Showing());
}

TEST_F(AdvertOverlayTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    auto advert = world.Shown(AdNetwork::Kind::Interstitial, "i");
    world.Frames(1);
    EXPECT_FALSE(world.Visible("advertCloseButton"));
    EXPECT_TRUE(world.Visible("advertInstallButton"));
    EXPECT_EQ(world.TextOf("advertCountdown"), "Close in 3 s");
    world.Run("key escape");
    EXPECT_TRUE(world.Visible("advertOverlay")) << "the back key cannot skip the countdown";
    world.Frames(177);
    EXPECT_FALSE(world.Visible("advertCloseButton"));
    // The button is hidden before this single frame and there after it, which pins the end of the
    // countdown to one frame.
    world.Frames(1);
    EXPECT_TRUE(world.Visible("advertCloseButton")) << "after 3 s";
    world.Run("click advertCloseButton");
    world.Frames(1);
    EXPECT_EQ(world.events, (std::vector<std::string>{"i:opening", "i:closed"}));
}

TEST_F(AdvertOverlayTest, TheInstallButtonLeavesForTheStorePage) {
    auto advert = world.Shown(AdNetwork::Kind::Interstitial, "i");
    world.Frames(1);
    world.Run("click advertInstallButton");
    world.Frames(1);
    EXPECT_EQ(world.play.Backend().OpenedUrls(), (std::vector<std::string>{platform::Settings::GetString("store.page")}));
    EXPECT_EQ(world.events, (std::vector<std::string>{"i:opening", "i:leavingApplication"}));
    EXPECT_TRUE(world.Visible("advertOverlay")) << "the advert is still there when the player comes back";
}

TEST_F(AdvertOverlayTest, TheGameBeneathTakesNoInputWhileAnAdvertShows) {
    auto advert = world.Shown(AdNetwork::Kind::Rewarded, "r");
    world.Frames(1);
    world.Run("click playButton");
    world.Run("key escape");
    world.Frames(1);
    auto screens = world.play.State()["screens"];
    EXPECT_EQ(screens["screen"], "home") << "the press went to the advert, not the play button";
    EXPECT_EQ(screens["popups"], nlohmann::json::array()) << "the back key closed the advert and went no further";
    EXPECT_FALSE(world.Visible("advertOverlay"));
    EXPECT_EQ(world.events, (std::vector<std::string>{"r:opening", "r:closed"}));
    // The same press now starts the game, which shows that it was the advert that held it back
    // before.
    world.Run("click playButton");
    world.Frames(1);
    EXPECT_EQ(world.play.State()["screens"]["screen"], "game");
}

// The strip at the bottom of screens of the three shapes a phone comes in, at the adaptive height.
TEST(AdvertBannerTest, TheStripLiesAlongTheBottomAtTheAdaptiveHeight) {
    struct Case {
        int width, height;
    };
    // Three width to height ratios: 9 to 16, a taller 6 to 13 and a wider 3 to 4.
    for (const Case c : {Case{540, 960}, Case{720, 1560}, Case{1200, 1600}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        AdvertScene world(c.width, c.height);
        EXPECT_FALSE(world.Visible("bannerView"));
        const int height = world.Network().AdaptiveBannerHeight();
        EXPECT_EQ(height, platform::LocalAdNetwork::AnchoredAdaptiveHeight(c.width, c.height));
        auto banner = world.Network().CreateBanner("unit-b", height, world.Recorder("b"));
        banner->Load();
        // The strip appears from Load alone. Unlike the full-screen adverts it needs no Show, and
        // "loaded" is its only event.
        world.Frames(61);
        ASSERT_EQ(world.events, (std::vector<std::string>{"b:loaded"}));
        ASSERT_TRUE(world.Visible("bannerView"));
        const auto rect = world.Where("bannerView")["rect"];
        EXPECT_NEAR(rect[0].get<float>(), 0.0f, 0.01f);
        EXPECT_NEAR(rect[1].get<float>(), 0.0f, 0.01f);
        EXPECT_NEAR(rect[2].get<float>(), float(c.width), 0.01f);
        EXPECT_NEAR(rect[3].get<float>(), float(height), 0.01f);
        EXPECT_EQ(world.Network().BannerShown(), height);
        // The strip is checked one frame after Destroy, not straight after it.
        banner->Destroy();
        world.Frames(1);
        EXPECT_FALSE(world.Visible("bannerView"));
    }
}

}  // namespace
