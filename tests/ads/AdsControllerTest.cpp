/*
 * Runs the whole game scene with a fake advert network in place of a real one and checks what
 * presses, grants, failures and cooldowns do to it. The fixture gives the same fake network to the
 * advert controller, which requests and shows adverts, and to a pump object, which hands the
 * network's waiting events over as frames run. A typical test therefore presses a button, closes
 * the advert on the fake, runs a frame or two, and only then reads the game state, the JSON state
 * or the captured log. Reading before that frame sees the state from before the grant, and some
 * tests check just that. The last test needs no scene and checks only where the refresh button is
 * placed.
 */
#include "ads/AdsController.h"
#include "ads/FakeAdNetwork.h"
#include "ads/FakeAdPump.h"
#include "ads/HammerAdsButton.h"
#include "ads/ResetAdsButton.h"
#include "ads/PowerUp.h"
#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "platform/Settings.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ads::AdsController;
using state::GameState;

// The whole game at 9:16, in play with the tutorial over, its advert controller on a fake network whose
// events the frames deliver; the log is captured from the first advert on.
class AdsControllerTest : public ::testing::Test {
protected:
    // The order matters: the pump and the controller need the network before LoadAdverts, and the
    // frame after it delivers the load events, so a test starts with its adverts ready to show.
    // Capturing begins last, which keeps the lines of these first loads out of what the tests
    // compare.
    void SetUp() override {
        GameState::SetTutorial(GameState::tutorialFinish);
        engine::Scene& scene = play.Engine().GetScene();
        ads = scene.FindObjectOfType<AdsController>();
        hammer = scene.FindObjectOfType<ads::HammerAdsButton>();
        reset = scene.FindObjectOfType<ads::ResetAdsButton>();
        ASSERT_TRUE(ads && hammer && reset);
        scene.CreateObject("fakeAdPump").AddComponent<ads_testing::FakeAdPump>().network = &network;
        ads->network = &network;
        ads->LoadAdverts();
        play.Frames(1);
        engine::Log::StartCapture();
    }
    void TearDown() override { engine::Log::StopCapture(); }

    // The advert lines logged so far, without their level.
    static std::vector<std::string> AdvertLines() {
        // Works as a filter on known openings, so warnings and other messages drop out silently; a
        // test that looks for a warning has to read the captured log itself.
        std::vector<std::string> lines;
        for (const std::string& line : engine::Log::Captured()) {
            // Cuts at the first ": " only, the one after the level, so a message with its own
            // colon stays whole, as "received with message: No fill" does.
            const std::string text = line.substr(line.find(": ") + 2);
            if (text.starts_with("Handle") || text.starts_with("Earn") || text.starts_with("VIDEO") || text == "?" ||
                text.starts_with("interstitial"))
                lines.push_back(text);
        }
        return lines;
    }

    // The text on the named counter's label.
    std::string CounterLabel(const std::string& name) {
        // A missing object or a missing text gives a string that no counter can equal, so the
        // comparison fails with the name in its output instead of following a null pointer.
        engine::GameObject* object = play.Engine().GetScene().Find(name);
        engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
        return label ? label->String() : "no label " + name;
    }

    // Presses the named button and lets the advert it opens be watched to the end (or closed early).
    void WatchAfterClick(const std::string& button, bool watched) {
        // The assertion below leaves only this helper when it fails, not the test that called it,
        // so the caller's later checks still run and may fail as well.
        play.Run("click " + button);
        ASSERT_NE(network.OnScreen(), nullptr) << button << " opens an advert";
        network.Close(watched);
        // The test's pump runs last in the frame, so the buttons see a grant in the frame after.
        play.Frames(2);
    }

public:
    // The grants' checks in the table reach these.
    play_testing::PlayScene play{1080, 1920};
    // Public access is needed because the tables' lambdas take a plain AdsControllerTest&, and a
    // test's own class, derived from the fixture, may not reach protected members through a
    // reference to its base.
    ads_testing::FakeAdNetwork network;
    AdsController* ads = nullptr;
    ads::HammerAdsButton* hammer = nullptr;
    ads::ResetAdsButton* reset = nullptr;
};

// Calls the controller by kind number rather than through the buttons, and compares the complete
// list of advert lines, so an extra line or a changed order fails as well as a missing one.
TEST_F(AdsControllerTest, EachRewardLogsItsLinesAndGrantsItsSteps) {
    struct Case {
        int itype;
        // Lines expected ahead of the common ones; only kind 1 has one, the "?".
        std::vector<std::string> before;
        // Runs after the advert's close has been delivered, and checks what this kind of reward
        // changed.
        std::function<void(AdsControllerTest&)> granted;
    };
    // The loaded line belongs to the fresh advert requested to replace the one on screen, which is
    // why it comes before the reward and not before the opening.
    const std::vector<std::string> watched{"HandleRewardedAdOpening event received",
                                           "HandleRewardedAdLoaded event received", "Earn Reward",
                                           "HandleRewardedAdRewarded event received for 1 Reward",
                                           "HandleRewardedAdClosed event received"};
    const Case cases[] = {
        {2, {},
         [](AdsControllerTest& t) {
             EXPECT_EQ(GameState::AcquiredHammer(), 1);
             EXPECT_EQ(GameState::HammerCount(), 1);
             // The full cooldown is still there because only a single frame has run since the
             // advert was closed.
             EXPECT_EQ(GameState::AcquiredHammerTime(), ads::PowerUp::Hammer().Rule().CooldownSeconds());
             EXPECT_TRUE(t.hammer->canUse);
             const auto cube = t.play.State()["cube"];
             for (const char* gate : {"dragLeft", "dragRight", "dragUp", "dragDown", "onDrag"})
                 EXPECT_FALSE(cube[gate]) << gate << ": no swiping while the hammer is armed";
         }},
        {3, {},
         [](AdsControllerTest& t) {
             EXPECT_EQ(GameState::AcquiredReset(), 1);
             EXPECT_EQ(GameState::ResetCount(), 1);
             EXPECT_EQ(GameState::AcquiredResetTime(), ads::PowerUp::Refresh().Rule().CooldownSeconds());
             EXPECT_FALSE(t.reset->isClick);
         }},
        {1, {"?"},
         [](AdsControllerTest&) { EXPECT_EQ(GameState::ContinueCount(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.itype));
        // The cases share one scene, so the counts a grant raises go back to zero first; otherwise
        // the checks for exactly 1 would depend on the order of the table.
        play.Run("dev init");
        GameState::SetAcquiredHammer(0);
        GameState::SetAcquiredReset(0);
        GameState::SetContinueCount(0);
        // Capturing afresh drops the lines of the case before, so the exact comparison below sees
        // this advert alone.
        engine::Log::StartCapture();
        // Set to true by hand so that the refresh case can tell that the grant itself turned it
        // off.
        reset->isClick = true;
        ads->ShowRewardedAds(c.itype);
        // This frame delivers the opening and the fresh advert's load while the first advert is
        // still on screen; the frame after Close delivers the reward and the close.
        play.Frames(1);
        network.Close(true);
        play.Frames(1);
        std::vector<std::string> expected = c.before;
        expected.insert(expected.end(), watched.begin(), watched.end());
        EXPECT_EQ(AdvertLines(), expected);
        c.granted(*this);
        EXPECT_EQ(play.State()["ads"]["slots"][c.itype == 1 ? "continue" : c.itype == 2 ? "hammer" : "refresh"],
                  "loaded")
            << "the slot holds a fresh advert";
    }
}

// Follows one hammer from the advert to the strike: armed with swiping off, kept after a tap on a
// free cell, spent on a filled one, and swiping back one frame later.
TEST_F(AdsControllerTest, AHammerEarnedAndUsedErasesOneFilledFrontCellAndSwipingReturnsTheFrameAfter) {
    // The numbers are the side, the cell's two coordinates and the colour: this fills cell (1, 1)
    // of side 2 with colour 3, and the next line fills cell (2, 3) with colour 4.
    play.Run("dev fill 2 1 1 3");
    play.Run("dev fill 2 2 3 4");
    EXPECT_EQ(play.State()["hammer"]["counter"], "2/2");
    WatchAfterClick("hammerButton", true);
    const auto armed = play.State();
    EXPECT_TRUE(armed["hammer"]["canUse"]);
    EXPECT_EQ(armed["hammer"]["counter"], "1/2");
    EXPECT_TRUE(armed["hammer"]["interactable"]) << "the armed hammer's button puts it away";
    EXPECT_FALSE(armed["cube"]["onDrag"]);
    // A marker's index is four times the first coordinate plus the second, so the two filled cells
    // own markers 4 * 1 + 1 = 5 and 4 * 2 + 3 = 11, and the other fourteen must stay hidden.
    for (int marker = 0; marker < 16; ++marker)
        EXPECT_EQ(play.Board().RemoveEffect[std::size_t(marker)]->ActiveSelf(), marker == 4 * 1 + 1 || marker == 4 * 2 + 3)
            << "marker " << marker << " shows over a filled cell only";

    const glm::vec2 free = play.CellCentre({0, 0});
    play.Run("tap " + std::to_string(free.x) + " " + std::to_string(free.y));
    EXPECT_TRUE(hammer->canUse) << "a free cell leaves the hammer armed";
    const glm::vec2 filled = play.CellCentre({1, 1});
    play.Run("tap " + std::to_string(filled.x) + " " + std::to_string(filled.y));
    EXPECT_FALSE(hammer->canUse);
    EXPECT_EQ(play.Board().Cells().ColorAt(2, 1, 1), 0);
    EXPECT_NE(play.Board().Cells().ColorAt(2, 2, 3), 0) << "one cell per hammer";
    EXPECT_FALSE(play.State()["cube"]["onDrag"]) << "not yet in the frame of the tap";
    play.Frames(1);
    EXPECT_TRUE(play.State()["cube"]["onDrag"]);
    EXPECT_TRUE(play.State()["cube"]["dragLeft"]);
    EXPECT_FALSE(play.State()["hammer"]["interactable"]) << "cooling down";
    for (auto* marker : play.Board().RemoveEffect) EXPECT_FALSE(marker->ActiveSelf());
}

// One refresh takes the counter from 2/2 to 1/2 and disables the button although a use is left,
// because the cooldown holds it.
TEST_F(AdsControllerTest, ARefreshDealsNewFiguresOnceAndCoolsDown) {
    EXPECT_EQ(play.State()["refresh"]["counter"], "2/2");
    EXPECT_TRUE(play.State()["refresh"]["interactable"]);
    WatchAfterClick("refreshButton", true);
    const auto after = play.State();
    EXPECT_EQ(after["refresh"]["counter"], "1/2");
    EXPECT_FALSE(after["refresh"]["interactable"]);
    EXPECT_EQ(GameState::AcquiredReset(), 1);
    EXPECT_EQ(after["play"]["figures"].size(), 3u);
    for (const auto& figure : after["play"]["figures"]) EXPECT_GE(figure.get<int>(), 0) << "all three slots dealt";
}

// The opening and the fresh advert's load are logged as usual; what must be missing are the two
// reward lines between them and the close. As no cooldown starts either, the button can be pressed
// again.
TEST_F(AdsControllerTest, AnAdvertClosedEarlyGrantsNothingAndLogsOnlyTheClose) {
    WatchAfterClick("hammerButton", false);
    EXPECT_EQ(AdvertLines(), (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                                       "HandleRewardedAdLoaded event received",
                                                       "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(GameState::AcquiredHammer(), 0);
    EXPECT_EQ(GameState::AcquiredHammerTime(), 0);
    EXPECT_FALSE(hammer->canUse);
    EXPECT_TRUE(play.State()["hammer"]["interactable"]);
}

TEST_F(AdsControllerTest, ASecondPressBeforeTheFreshAdvertLoadsShowsTheErrorPanelForASecondAndAHalf) {
    // Switched only now, after the set-up has loaded its adverts, so the first press still finds
    // one to show while its replacement stays in loading.
    network.loadAtOnce = false;
    play.Run("click hammerButton");
    network.Close(false);
    play.Frames(1);
    EXPECT_EQ(play.State()["ads"]["slots"]["hammer"], "loading");
    // Starts the log again so that the second press has to produce its single line by itself.
    engine::Log::StartCapture();
    play.Run("click hammerButton");
    EXPECT_EQ(AdvertLines(), std::vector<std::string>{"VIDEO NOT LOADED"});
    EXPECT_EQ(network.OnScreen(), nullptr);
    EXPECT_TRUE(play.State()["ads"]["errorPanel"]);
    // The two waits stand on either side of the 1.5 seconds: at 1.4 the panel is still up, and at
    // 1.4 + 0.2 = 1.6 it is gone.
    play.Run("wait 1.4");
    EXPECT_TRUE(play.State()["ads"]["errorPanel"]);
    play.Run("wait 0.2");
    EXPECT_FALSE(play.State()["ads"]["errorPanel"]);
    EXPECT_EQ(GameState::AcquiredHammer(), 0);
}

// An advert that has been shown can still raise events after its slot was given to a new one.
// Neither a late failure nor a late success may change the slot, or it would report the state of
// an advert it no longer holds.
TEST_F(AdsControllerTest, LateEventsOfAReplacedAdvertLeaveTheFreshOnesSlotAlone) {
    network.loadAtOnce = false;
    play.Run("click hammerButton");
    // The shared pointer keeps the old advert's record and its callbacks alive after the close, so
    // the test can raise them late.
    const std::shared_ptr<ads_testing::FakeAdNetwork::Record> shown = network.OnScreen();
    ASSERT_NE(shown, nullptr);
    network.Close(false);
    play.Frames(1);
    ASSERT_EQ(play.State()["ads"]["slots"]["hammer"], "loading") << "the fresh advert is loading";
    for (const char* late : {"failed", "loaded"}) {
        SCOPED_TRACE(late);
        // Posted rather than called here, so the late event takes the same way through the pump as
        // the network's other events; the lambda holds its own copy of the pointer.
        network.Post([shown, late] {
            if (std::string(late) == "failed")
                shown->events.failedToLoad("late");
            else
                shown->events.loaded();
        });
        play.Frames(1);
        EXPECT_EQ(play.State()["ads"]["slots"]["hammer"], "loading") << "the old advert's event is not the new one's";
    }
    // Now the fresh advert's own load finishes, which shows that the slot was still listening to
    // the right advert.
    network.CompleteLoads();
    play.Frames(1);
    EXPECT_EQ(play.State()["ads"]["slots"]["hammer"], "loaded");
}

TEST_F(AdsControllerTest, AFailedLoadIsLoggedAndRetriedOnlyWhenAskedFor) {
    // The set-up's advert is already loaded and can be shown; it is the replacement requested for
    // it that fails.
    network.fill = false;
    WatchAfterClick("hammerButton", false);
    EXPECT_EQ(play.State()["ads"]["slots"]["hammer"], "failed");
    const auto lines = AdvertLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HandleRewardedAdFailedToLoad event received with message: No fill"),
              lines.end());
    // The number of adverts made so far tells whether a load was requested: waiting must leave it
    // as it is, and a press must raise it by exactly one, though that press shows the error panel
    // and no advert.
    const std::size_t made = network.Adverts().size();
    play.Run("wait 2");
    EXPECT_EQ(network.Adverts().size(), made) << "no retry by itself";
    play.Run("click hammerButton");
    EXPECT_EQ(network.Adverts().size(), made + 1);
    EXPECT_TRUE(play.State()["ads"]["errorPanel"]);
    EXPECT_EQ(GameState::AcquiredHammer(), 0);
}

// The waits add up to whole seconds plus 0.05, which keeps each look just past a step and not on
// its edge. With a cooldown of 10, for example, 1.05 s leaves 9, another 8 s leaves 1, and a last
// second leaves 0 and frees the button.
TEST_F(AdsControllerTest, TheCooldownEndsAfterItsOneSecondSteps) {
    const int cooldown = ads::PowerUp::Refresh().Rule().CooldownSeconds();
    WatchAfterClick("refreshButton", true);
    engine::GameObject* shade = play.Engine().GetScene().Find("refreshButtonCooldown");
    ASSERT_NE(shade, nullptr);
    play.Run("wait 1.05");
    EXPECT_EQ(GameState::AcquiredResetTime(), cooldown - 1);
    EXPECT_TRUE(shade->ActiveSelf());
    EXPECT_EQ(play.Engine().GetScene().Find("refreshButtonSeconds")->GetComponent<engine::Text>()->String(),
              std::to_string(cooldown - 1) + "s");
    play.Run("wait " + std::to_string(cooldown - 2));
    EXPECT_EQ(GameState::AcquiredResetTime(), 1);
    EXPECT_FALSE(play.State()["refresh"]["interactable"]);
    play.Run("wait 1");
    EXPECT_EQ(GameState::AcquiredResetTime(), 0);
    EXPECT_TRUE(play.State()["refresh"]["interactable"]);
    EXPECT_FALSE(shade->ActiveSelf());
}

// Four steps pass before the game ends, none while it is over, and two after the continue, so the
// count goes on from where it stopped instead of starting again or catching up.
TEST_F(AdsControllerTest, AContinueResumesTheCooldownThatTheGameOverStopped) {
    WatchAfterClick("refreshButton", true);
    play.Run("wait 4.05");
    ASSERT_EQ(GameState::AcquiredResetTime(), ads::PowerUp::Refresh().Rule().CooldownSeconds() - 4);
    play.PlayLastFigure({0, 0});
    // Read again after the last move and not taken from the check above, since playing the figure
    // may itself let time pass.
    const int stopped = GameState::AcquiredResetTime();
    play.Run("wait 3");
    EXPECT_EQ(GameState::AcquiredResetTime(), stopped) << "the game over stops the count";
    WatchAfterClick("ContinueButton", true);
    EXPECT_FALSE(GameState::EndGame());
    play.Run("wait 2.05");
    EXPECT_EQ(GameState::AcquiredResetTime(), stopped - 2) << "the continued game counts on";
}

// Closes the advert from a second thread, where the fake can only queue the events. The reward
// must wait for the main thread's next frame, because the game's state is changed there.
TEST_F(AdsControllerTest, EventsPostedFromAnotherThreadAreHandledOnlyOnTheMainThread) {
    play.Run("click hammerButton");
    play.Frames(1);
    const std::thread::id main = std::this_thread::get_id();
    // A default id equals no running thread's, so the final comparison also fails when the posted
    // event is never handled.
    std::thread::id handledOn;
    std::thread sdk([&] {
        network.Close(true);
        network.Post([&handledOn] { handledOn = std::this_thread::get_id(); });
    });
    // Joining first makes sure that both events are queued before the count is read, so the zero
    // below means held back and not merely late.
    sdk.join();
    EXPECT_EQ(GameState::AcquiredHammer(), 0) << "nothing is granted on the network's thread";
    play.Frames(1);
    EXPECT_EQ(GameState::AcquiredHammer(), 1);
    EXPECT_EQ(handledOn, main);
}

// Kinds 1 and 2 each have their own unit, whose id comes from the settings; kind 3 has none and
// must end in a warning, without the error panel.
TEST_F(AdsControllerTest, InterstitialsShowTheirOwnUnitAndLogTheirLines) {
    struct Case {
        int itype;
        const char* unit;
    };
    for (const Case c : {Case{1, "ads.units.over"}, Case{2, "ads.units.home"}}) {
        SCOPED_TRACE(c.unit);
        engine::Log::StartCapture();
        ads->ShowInterstitial(c.itype);
        ASSERT_NE(network.OnScreen(), nullptr);
        EXPECT_EQ(network.OnScreen()->unitId, platform::Settings::GetString(c.unit));
        EXPECT_EQ(network.OnScreen()->kind, platform::AdNetwork::Kind::Interstitial);
        // Delivers the opening and the replacement's load first, which fixes their place ahead of
        // the leaving and close lines.
        play.Frames(1);
        network.OnScreen()->events.leavingApplication();
        network.Close(true);
        play.Frames(1);
        EXPECT_EQ(AdvertLines(),
                  (std::vector<std::string>{"HandleAdOpened event received", "HandleAdLoaded event received",
                                            "HandleAdLeavingApplication event received",
                                            "HandleAdClosed event received"}));
    }
    engine::Log::StartCapture();
    ads->ShowInterstitial(3);
    EXPECT_EQ(network.OnScreen(), nullptr) << "no interstitial of another kind";
    EXPECT_FALSE(play.State()["ads"]["errorPanel"]);
    // Reads the raw log because AdvertLines strips the level and leaves this warning out.
    const auto lines = engine::Log::Captured();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "warning: Interstitial kind 3 is unknown; none is shown"),
              lines.end());
}

// The kind numbers the buttons ask for name one rewarded unit each; any other number serves no advert, so no
// press can earn another advert's reward, and asking whether it is ready answers no without reloading anything.
TEST_F(AdsControllerTest, EachKindNamesOneRewardedUnitAndAnyOtherShowsNone) {
    using Unit = AdsController::Unit;
    struct Case {
        int itype;
        std::optional<Unit> unit;
    };
    for (const Case c : {Case{1, Unit::Continue}, Case{2, Unit::Hammer}, Case{3, Unit::Refresh}, Case{0, std::nullopt},
                         Case{4, std::nullopt}, Case{-1, std::nullopt}})
        EXPECT_EQ(AdsController::RewardedUnit(c.itype), c.unit) << "kind " << c.itype;
    // Tries a number on either side of the valid 1 to 3 and a negative one. The request must leave
    // no trace but the warning: no advert, no load, no error panel, and the slots still loaded.
    for (int itype : {0, 4, -1}) {
        SCOPED_TRACE("kind " + std::to_string(itype));
        const std::size_t made = network.Adverts().size();
        engine::Log::StartCapture();
        EXPECT_FALSE(AdsController::GetRewardsAds(itype));
        ads->ShowRewardedAds(itype);
        play.Frames(1);
        EXPECT_EQ(network.OnScreen(), nullptr);
        EXPECT_EQ(network.Adverts().size(), made) << "nothing reloaded";
        const auto state = play.State();
        EXPECT_FALSE(state["ads"]["errorPanel"]);
        for (const char* slot : {"continue", "hammer", "refresh"}) EXPECT_EQ(state["ads"]["slots"][slot], "loaded");
        const auto lines = engine::Log::Captured();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "warning: Rewarded advert kind " + std::to_string(itype) + " is unknown; none is shown"),
                  lines.end());
    }
}

// The panel makes room when the banner is requested, not when it arrives, so the position is
// checked both before and after the load and must be the same.
TEST_F(AdsControllerTest, TheBannerRaisesTheFigurePanelAtItsRequest) {
    struct Case {
        int reported;
        float rise;
    };
    auto& panel = *ads->figurePanel;
    // The pivot's height above the panel's lower edge, which is the panel's position with no rise:
    // a panel 400 high with its pivot at 0.5 would give 200, and a banner of 135 would lift that
    // to 335.
    const float top = panel.Pivot().y * panel.Size().y;
    // A reported height of 0 gives no usable rise, so the fallback constant is expected; a real
    // height is used as it is.
    for (const Case c : {Case{0, AdsController::kFallbackBannerRise}, Case{135, 135.0f}}) {
        SCOPED_TRACE(c.reported);
        network.bannerHeight = c.reported;
        ads->RequestBanner();
        EXPECT_EQ(play.State()["ads"]["banner"], nullptr) << "not before it loads";
        EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, top + c.rise) << "at once, so nothing moves when it loads";
        play.Frames(1);
        EXPECT_EQ(play.State()["ads"]["banner"]["height"], c.reported);
        EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, top + c.rise) << "at 1080 x 1920 a pixel is a unit";
        ads->DestoryBanner();
        EXPECT_EQ(play.State()["ads"]["banner"], nullptr);
    }
    EXPECT_EQ(network.DestroyedBanners(), 2);
    // One banner was destroyed in each case, which makes two; a further call with no banner must
    // not reach the network.
    ads->DestoryBanner();
    EXPECT_EQ(network.DestroyedBanners(), 2) << "nothing to destroy";
}

// The set-up has already loaded the slots, so LoadAdverts is called again without a network to
// empty them. The rewarded advert and the interstitial log one line each, while the two banner
// calls add none and must simply do nothing.
TEST_F(AdsControllerTest, WithoutANetworkEveryRequestEndsAtTheErrorPanel) {
    ads->network = nullptr;
    ads->LoadAdverts();
    ads->ShowRewardedAds(2);
    ads->ShowInterstitial(1);
    ads->RequestBanner();
    ads->DestoryBanner();
    EXPECT_EQ(AdvertLines(), (std::vector<std::string>{"VIDEO NULL", "VIDEO NULL"}));
    const auto state = play.State();
    EXPECT_TRUE(state["ads"]["errorPanel"]);
    for (const char* slot : {"continue", "hammer", "refresh", "over", "home"}) EXPECT_EQ(state["ads"]["slots"][slot], "none");
    EXPECT_EQ(state["ads"]["banner"], nullptr);
}

TEST_F(AdsControllerTest, TheCountersShowWhatIsLeftOfTheGamesTwo) {
    for (int used : {0, 1, 2}) {
        // With 0 as the second number only the count decides whether the button works: 0 used
        // reads 2/2, 1 reads 1/2, and 2 reads 0/2 and disables it.
        ads::PowerUp::Hammer().Hold({used, 0});
        ads::PowerUp::Refresh().Hold({used, 0});
        const std::string left = std::to_string(2 - used) + "/2";
        EXPECT_EQ(CounterLabel("hammerButtonCounter"), left) << "written at the change, with no frame between";
        EXPECT_EQ(CounterLabel("refreshButtonCounter"), left);
        EXPECT_EQ(play.State()["hammer"]["counter"], left);
        EXPECT_EQ(play.State()["refresh"]["counter"], left);
        play.Frames(1);
        EXPECT_EQ(play.State()["hammer"]["interactable"], used < 2);
        EXPECT_EQ(play.State()["refresh"]["interactable"], used < 2);
    }
}

// A grant, the tutorial's free hammer and a new game reach the counters' labels as they happen.
TEST_F(AdsControllerTest, EveryChangeOfWhatTheGameHoldsReachesItsCounterAtOnce) {
    struct Case {
        const char* what;
        // Makes the change on the running scene; the labels are read straight after it returns.
        std::function<void(AdsControllerTest&)> change;
        const char* hammerLeft;
        const char* refreshLeft;
    };
    const Case cases[] = {
        {"a hammer granted", [](AdsControllerTest& t) { t.ads->HandleUserHammerReward(1.0, "Reward"); }, "1/2", "2/2"},
        {"a refresh granted", [](AdsControllerTest& t) { t.ads->HandleUserResetReward(1.0, "Reward"); }, "2/2", "1/2"},
        {"the tutorial's hammer",
         [](AdsControllerTest& t) {
             GameState::SetTutorial(6.0f);
             t.hammer->OnClick();
         },
         "1/2", "2/2"},
        {"a new game after both were used",
         [](AdsControllerTest& t) {
             // Both start used up with time left on them, so a label that the new game forgets
             // would still read 0/2.
             ads::PowerUp::Hammer().Hold({2, 12});
             ads::PowerUp::Refresh().Hold({2, 7});
             t.play.Controller().ResetGame();
         },
         "2/2", "2/2"},
        {"a developer's set",
         [](AdsControllerTest& t) {
             t.play.Run("dev set AcquiredHammer 2");
             t.play.Run("dev set AcquiredReset 1");
         },
         "0/2", "1/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings each case back to a finished tutorial and two full counters, whatever the one
        // before left; the tutorial's case leaves its stage 6 behind, for instance.
        play.Run("dev init");
        GameState::SetTutorial(GameState::tutorialFinish);
        ads::PowerUp::Hammer().Reset();
        ads::PowerUp::Refresh().Reset();
        c.change(*this);
        EXPECT_EQ(CounterLabel("hammerButtonCounter"), c.hammerLeft);
        EXPECT_EQ(CounterLabel("refreshButtonCounter"), c.refreshLeft);
    }
    EXPECT_EQ(GameState::AcquiredHammerTime(), 0) << "a new game has no cooldown left";
    EXPECT_EQ(GameState::AcquiredResetTime(), 0);
}

// Each button must leave two traces: an event of its own for the press, and an advert event that
// carries the reward's zone as the value of one of its parameters.
TEST_F(AdsControllerTest, EachPressAndGrantReachesTheAnalytics) {
    struct Case {
        const char* button;
        const char* click;
        const char* zone;
    };
    for (const Case c : {Case{"hammerButton", "EventEraseBtn", "hammer_reward"},
                         Case{"refreshButton", "EventChangeBlockBtn", "reset_reward"}}) {
        SCOPED_TRACE(c.button);
        WatchAfterClick(c.button, true);
        bool clicked = false, granted = false;
        // Copied out first, so the loops run over a value that lives as long as they do.
        const nlohmann::json events = play.State()["analytics"];
        for (const auto& event : events) {
            clicked = clicked || event["name"] == c.click;
            if (event["name"] == "EventShowAds")
                for (const auto& param : event["params"]) granted = granted || param["value"] == c.zone;
        }
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(granted);
    }
}

TEST_F(AdsControllerTest, TheHammerIconSwingsWhileAHammerIsArmed) {
    engine::Transform& icon = play.Engine().GetScene().Find("hammerButtonIcon")->GetTransform();
    // The hammer needs a filled cell to strike; a tap on a free one would leave it armed and the
    // icon swinging.
    play.Run("dev fill 2 0 0 3");
    WatchAfterClick("hammerButton", true);
    play.Run("wait 0.3");
    const float swung = icon.EulerAngles().z;
    // Only a range is checked, as the angle depends on where in the swing the wait ends; the lower
    // bound shows that the icon has really moved.
    EXPECT_GT(swung, 5.0f);
    EXPECT_LT(swung, 40.5f);
    const glm::vec2 cell = play.CellCentre({0, 0});
    play.Run("tap " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    play.Frames(1);
    const float stopped = icon.EulerAngles().z;
    play.Run("wait 0.3");
    EXPECT_FLOAT_EQ(icon.EulerAngles().z, stopped) << "the swing ends where it is";
}

// Whether swiping is off depends on two things together, an armed hammer and a filled cell to use
// it on. The new game's empty board therefore lets the cube turn, and filling a cell stops it
// again until the hammer is spent.
TEST_F(AdsControllerTest, AnArmedHammerOutlivesTheGameAndIsStillUsedInTheNext) {
    play.Run("dev fill 2 3 0 5");
    WatchAfterClick("hammerButton", true);
    play.Controller().ResetGame();
    play.Frames(2);
    EXPECT_TRUE(hammer->canUse);
    EXPECT_EQ(GameState::AcquiredHammer(), 0) << "the counters are the new game's";
    EXPECT_TRUE(play.State()["cube"]["onDrag"]) << "on the empty board the hammer waits and the cube turns";
    play.Run("dev fill 2 3 0 5");
    play.Frames(1);
    EXPECT_FALSE(play.State()["cube"]["onDrag"]) << "swiping stays off while a filled cell waits for the hammer";
    const glm::vec2 cell = play.CellCentre({3, 0});
    play.Run("tap " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    play.Frames(1);
    EXPECT_EQ(play.Board().Cells().ColorAt(2, 3, 0), 0);
    EXPECT_TRUE(play.State()["cube"]["onDrag"]);
}

// In this stage the press arms the hammer at once: it counts as one taken and is announced once,
// but opens no advert and starts no cooldown.
TEST_F(AdsControllerTest, TheTutorialsHammerIsFreeAndNeedsNoAdvert) {
    GameState::SetTutorial(6.0f);
    int taken = 0;
    const engine::Connection heard = hammer->TutorialHammerTaken().Connect([&taken] { ++taken; });
    play.Frames(1);
    play.Run("click hammerButton");
    EXPECT_EQ(network.OnScreen(), nullptr);
    EXPECT_TRUE(hammer->canUse);
    EXPECT_EQ(GameState::AcquiredHammer(), 1);
    EXPECT_EQ(GameState::AcquiredHammerTime(), 0) << "no cooldown";
    EXPECT_EQ(taken, 1);
    play.Frames(1);
    EXPECT_FALSE(play.State()["hammer"]["interactable"]) << "one hammer at a time in the tutorial";
    EXPECT_FALSE(play.State()["refresh"]["interactable"]) << "no refresh in the tutorial";
}

// The results fit the neighbour's x plus half its width plus 82.5, held at 437: 200 + 50 + 82.5 =
// 332.5 stays as it is, 300 + 100 + 82.5 = 482.5 is cut to 437, and a neighbour of no width at 0
// leaves just the 82.5.
TEST(ResetAdsButtonTest, StandsAfterItsNeighbourUpToTheEdge) {
    struct Case {
        float x, width, placed;
    };
    for (const Case c : {Case{300.0f, 200.0f, 437.0f}, Case{200.0f, 100.0f, 332.5f}, Case{0.0f, 0.0f, 82.5f}})
        EXPECT_FLOAT_EQ(ads::ResetAdsButton::PlacedX(c.x, c.width), c.placed) << c.x << " " << c.width;
}

}  // namespace
