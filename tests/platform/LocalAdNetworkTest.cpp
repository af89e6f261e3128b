/*
 * Checks how a local advert network loads, shows and closes adverts and banners, on a clock the
 * tests advance by hand. Frames() moves engine time on by a sixtieth of a second and then delivers
 * the network's queued events, so an expectation about time becomes a count of frames. Adverts
 * report through the callbacks of Recorder(), which append to one list of strings, while a fake
 * presenter keeps the replies that a test calls in the player's place. The clock, the random seed
 * and the log capture are shared state, so SetUp() restarts them before a test builds its network
 * with Make().
 */
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/AdPresenter.h"
#include "platform/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::AdNetwork;
using platform::LocalAdNetwork;

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the scene's overlay: remembers what it was asked to show and lets a test answer for the player.
class FakePresenter : public platform::AdPresenter {
public:
    // Keeps the replies instead of answering, so a test decides when the player finishes, presses
    // install or closes. A later Open() overwrites them, so `replies` belongs to the advert opened
    // last.
    void Open(AdNetwork::Kind kind, double seconds, Replies answers) override {
        opened.push_back({kind, seconds});
        replies = std::move(answers);
        open = true;
    }
    bool Showing() const override { return open; }
    double SecondsLeft() const override { return 0.0; }
    void ShowBanner(int height) override { banner = height; }
    void HideBanner() override { banner.reset(); }

    // Needs an earlier Open(), which supplies the reply. `open` is cleared first, so code that
    // runs inside closed() already sees Showing() as false.
    void Close() {
        open = false;
        replies.closed();
    }

    struct Opened {
        AdNetwork::Kind kind;
        double seconds;
    };
    std::vector<Opened> opened;
    Replies replies;
    bool open = false;
    std::optional<int> banner;
};

// A network on a clock of its own, with a recorder of every event of its adverts and the frame it came in.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(0.0);
        engine::Random::Seed(11);
        engine::Log::StartCapture();
    }
    void TearDown() override { engine::Log::StopCapture(); }

    // May be called repeatedly in one test: the new network replaces the old one and is given the
    // same presenter.
    void Make(LocalAdNetwork::Config config = {}) {
        network = std::make_unique<LocalAdNetwork>(config);
        network->SetPresenter(&presenter);
    }

    // Events of the advert called `name`, as "name:event", recorded as they are delivered.
    platform::AdEvents Recorder(const std::string& name) {
        // The callbacks copy `name`, because the caller's string may be gone when an event
        // arrives, but they hold a bare `this`, so no event may be delivered after the fixture has
        // died.
        platform::AdEvents recorder;
        recorder.loaded = [this, name] { Note(name + ":loaded"); };
        recorder.failedToLoad = [this, name](const std::string& m) { Note(name + ":failedToLoad " + m); };
        recorder.opening = [this, name] { Note(name + ":opening"); };
        recorder.failedToShow = [this, name](const std::string& m) { Note(name + ":failedToShow " + m); };
        recorder.earnedReward = [this, name](double amount, const std::string& type) {
            // The cast drops the decimals that std::to_string would print for a double: an amount
            // of 1.0 is recorded as "1", not "1.000000".
            Note(name + ":earnedReward " + std::to_string(int(amount)) + " " + type);
        };
        recorder.closed = [this, name] { Note(name + ":closed"); };
        recorder.leavingApplication = [this, name] { Note(name + ":leavingApplication"); };
        return recorder;
    }

    // Returns an advert that is ready to show, having spent game time on the way. Its loaded event
    // is already in `events`, which is why callers that compare the whole list clear it first.
    std::unique_ptr<platform::Advert> Loaded(AdNetwork::Kind kind, const std::string& name) {
        auto advert = network->CreateAdvert(kind, "unit-" + name, Recorder(name));
        advert->Load();
        // Rounds the load time up to whole frames and adds one to spare: a load of 1.0 second
        // gives 60 + 1 = 61 frames.
        Frames(int(std::ceil(network->Timings().loadSeconds * 60.0)) + 1);
        EXPECT_TRUE(advert->IsLoaded()) << name;
        return advert;
    }

    // Runs `count` frames, delivering the network's events in each.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Time moves before delivery, so an event that falls due at the new time arrives in
            // this same frame. The other order would make it one frame late and upset the exact
            // frame counts below.
            engine::Time::BeginFrame(kFrame);
            network->DeliverEvents();
        }
    }

    void Note(std::string event) {
        events.push_back(std::move(event));
        frames.push_back(engine::Time::FrameCount());
    }

    // Counts over everything captured since the last StartCapture(), so within a test the number
    // accumulates from one network to the next.
    int Warnings(const std::string& part) const {
        const auto lines = engine::Log::Captured();
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with("warning") && line.find(part) != std::string::npos;
        }));
    }

    // Declared before `network` so that it is destroyed after it: members die in reverse order,
    // and the network has been given a pointer to this object.
    FakePresenter presenter;
    std::unique_ptr<LocalAdNetwork> network;
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
};

TEST_F(LocalAdNetworkTest, LoadsCompleteAfterTheLoadTimeOfGameTime) {
    struct Case {
        double loadSeconds;
        std::uint64_t frame;
    };
    // The frame is the load time times 60, so 0.5 seconds ends in frame 30. A load time of 0.0
    // still needs frame 1, because the event has to wait for a delivery.
    for (const Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{2.0, 120}, Case{0.0, 1}}) {
        SCOPED_TRACE(c.loadSeconds);
        engine::Time::Reset(0.0);
        events.clear();
        frames.clear();
        Make({.loadSeconds = c.loadSeconds});
        auto advert = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit", Recorder("a"));
        advert->Load();
        // Stops one frame short of completion. For the zero-second case that is no frame at all,
        // which checks that Load() itself neither completes nor reports.
        Frames(int(c.frame) - 1);
        EXPECT_FALSE(advert->IsLoaded());
        EXPECT_TRUE(events.empty());
        Frames(1);
        EXPECT_TRUE(advert->IsLoaded());
        EXPECT_EQ(events, (std::vector<std::string>{"a:loaded"}));
    }
}

TEST_F(LocalAdNetworkTest, FillRateDecidesLoadsFromChancesTheSeedRepeats) {
    const auto outcomes = [this](double fillRate, std::uint64_t seed) {
        // The seed is set before the network and its loads exist, so the chances they take can
        // follow from it.
        engine::Random::Seed(seed);
        Make({.fillRate = fillRate});
        std::vector<std::unique_ptr<platform::Advert>> adverts;
        for (int i = 0; i < 200; ++i) {
            adverts.push_back(network->CreateAdvert(AdNetwork::Kind::Interstitial, "unit", Recorder("a")));
            adverts.back()->Load();
        }
        // One frame more than the 60 that the default load time of one second takes, so each of
        // the 200 loads has been decided.
        Frames(61);
        std::vector<bool> loaded;
        for (const auto& advert : adverts) loaded.push_back(advert->IsLoaded());
        return loaded;
    };
    const auto half = outcomes(0.5, 5);
    const long filled = std::count(half.begin(), half.end(), true);
    // With 200 loads at one half the mean is 100 and the standard deviation about 7, so 60 to 140
    // is a very wide band. The seed is fixed, so the outcome does not vary between runs.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
    // Has to come before the next call of outcomes(), which appends its own failures to the same
    // `events` list without clearing it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:failedToLoad No fill"), 200 - filled);
    EXPECT_EQ(outcomes(0.5, 5), half) << "the same seed repeats the same fills";
    EXPECT_NE(outcomes(0.5, 6), half);
    const auto none = outcomes(0.0, 5);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
    const auto all = outcomes(1.0, 5);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 200);
}

// Whatever the fill rate, loads draw nothing from the game's sequence: a load comes when the event thread
// delivers, and a draw at that moment would change the figures dealt after it from run to run.
TEST_F(LocalAdNetworkTest, FillsLeaveTheGamesRandomSequenceAlone) {
    for (double fillRate : {0.0, 0.5, 1.0}) {
        engine::Random::Seed(3);
        // Takes the first value after seed 3 and then seeds again. If creating or loading the
        // advert drew a number, the value read at the end would be a later one of the sequence and
        // differ.
        const float expected = engine::Random::Value();
        engine::Random::Seed(3);
        Make({.fillRate = fillRate});
        auto advert = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit", Recorder("a"));
        advert->Load();
        Frames(61);
        EXPECT_EQ(engine::Random::Value(), expected) << fillRate;
    }
}

TEST_F(LocalAdNetworkTest, EventsPostedFromAnotherThreadRunOnTheMainThread) {
    Make();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id postedOn;
    std::optional<std::thread::id> ranOn;
    std::thread other([&] {
        postedOn = std::this_thread::get_id();
        network->Post([&] { ranOn = std::this_thread::get_id(); });
    });
    // Joining before the checks makes the other thread's write to `postedOn` visible here. Reading
    // it while that thread might still run would be a data race.
    other.join();
    EXPECT_NE(postedOn, main);
    EXPECT_FALSE(ranOn) << "nothing runs before the main thread delivers";
    network->DeliverEvents();
    ASSERT_TRUE(ranOn);
    EXPECT_EQ(*ranOn, main);

    std::optional<std::thread::id> loadedOn;
    platform::AdEvents handlers;
    handlers.loaded = [&] { loadedOn = std::this_thread::get_id(); };
    auto advert = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit", handlers);
    advert->Load();
    Frames(60);
    ASSERT_TRUE(loadedOn);
    EXPECT_EQ(*loadedOn, main) << "the network's own thread posts the load, the main thread handles it";
}

TEST_F(LocalAdNetworkTest, ASecondShowWhileOneIsOnScreenIsRefusedAndKeepsItsAdvert) {
    Make();
    auto first = Loaded(AdNetwork::Kind::Rewarded, "first");
    auto second = Loaded(AdNetwork::Kind::Interstitial, "second");
    events.clear();
    // Neither Show() is followed by a frame, so the second request meets the first advert while it
    // is still up.
    first->Show();
    second->Show();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first:opening", "second:failedToShow another advert is on screen"}));
    EXPECT_EQ(presenter.opened.size(), 1u);
    EXPECT_EQ(Warnings("another advert is on screen"), 1);
    EXPECT_TRUE(second->IsLoaded()) << "the refused advert can still be shown later";
    // Closing frees the screen at once: the next Show() is accepted although no frame has run in
    // between.
    presenter.Close();
    second->Show();
    Frames(1);
    EXPECT_EQ(events.back(), "second:opening");
    ASSERT_EQ(presenter.opened.size(), 2u);
    EXPECT_EQ(presenter.opened[1].kind, AdNetwork::Kind::Interstitial);
    EXPECT_EQ(presenter.opened[1].seconds, 3.0);
}

TEST_F(LocalAdNetworkTest, ShowsThatCannotHappenAreRefused) {
    Make();
    auto loading = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit", Recorder("loading"));
    loading->Load();
    // Asked in the same frame as Load(), so the advert is still loading. The request is refused
    // rather than kept until the load completes, as the failedToShow event below shows.
    loading->Show();
    auto shown = Loaded(AdNetwork::Kind::Rewarded, "shown");
    shown->Show();
    presenter.Close();
    // An advert can be shown once. The screen is free again after Close(), so the refusal comes
    // from the advert's own state and not from another advert being up.
    shown->Show();
    Frames(1);
    EXPECT_NE(std::find(events.begin(), events.end(), "loading:failedToShow it is not loaded"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "shown:failedToShow it was shown already"), events.end());
    // Loading does not depend on a presenter: Loaded() still succeeds, and the missing presenter
    // matters first in Show().
    network->SetPresenter(nullptr);
    auto nowhere = Loaded(AdNetwork::Kind::Interstitial, "nowhere");
    nowhere->Show();
    Frames(1);
    EXPECT_EQ(events.back(), "nowhere:failedToShow nothing can show adverts");
}

TEST_F(LocalAdNetworkTest, ARewardIsEarnedOnceAndOnlyAfterTheCountdown) {
    Make();
    auto advert = Loaded(AdNetwork::Kind::Rewarded, "r");
    events.clear();
    advert->Show();
    ASSERT_EQ(presenter.opened.size(), 1u);
    EXPECT_EQ(presenter.opened[0].seconds, 5.0);
    // 299 frames are about 4.98 of the 5 seconds, so this reply is one frame early. It is dropped
    // rather than held back: the next frame completes the 5 seconds and still no reward arrives.
    Frames(299);
    presenter.replies.watchedToEnd();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r:opening"})) << "a reward before the countdown ended";
    // The countdown is over now, and the reply is given twice to show that the second one adds no
    // second reward.
    presenter.replies.watchedToEnd();
    presenter.replies.watchedToEnd();
    Frames(1);
    presenter.Close();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r:opening", "r:earnedReward 1 Reward", "r:closed"}));
    EXPECT_FALSE(network->Showing());
}

TEST_F(LocalAdNetworkTest, AnAdvertClosedEarlyRaisesOnlyClosed) {
    Make();
    auto advert = Loaded(AdNetwork::Kind::Rewarded, "r");
    events.clear();
    advert->Show();
    // Two of the five seconds, so the advert is still on screen and its reward is not due.
    Frames(120);
    ASSERT_TRUE(network->Showing());
    EXPECT_EQ(network->Showing()->unitId, "unit-r");
    presenter.Close();
    presenter.replies.watchedToEnd();
    // Runs well past the five-second countdown, so a reward that was merely delayed by the early
    // close would turn up in the list.
    Frames(400);
    EXPECT_EQ(events, (std::vector<std::string>{"r:opening", "r:closed"}));
}

TEST_F(LocalAdNetworkTest, OnlyAnInterstitialsInstallLeavesTheApplication) {
    Make();
    for (auto kind : {AdNetwork::Kind::Rewarded, AdNetwork::Kind::Interstitial}) {
        auto advert = Loaded(kind, "a");
        events.clear();
        advert->Show();
        // Both kinds get the same press while their advert is up, so a difference in events can
        // come from the kind alone.
        presenter.replies.installPressed();
        Frames(1);
        const bool left = std::find(events.begin(), events.end(), "a:leavingApplication") != events.end();
        EXPECT_EQ(left, kind == AdNetwork::Kind::Interstitial);
        // Without this the advert of the next kind would be refused, since one is still on screen.
        // Its closed event arrives during the next Loaded() and is cleared with the rest.
        presenter.Close();
    }
}

TEST_F(LocalAdNetworkTest, EventsOfAReplacedAdvertStillArrive) {
    Make();
    auto advert = Loaded(AdNetwork::Kind::Rewarded, "old");
    advert->Show();
    // The assignment destroys the old advert object while its showing is still under way, so the
    // events that follow cannot depend on that object being alive.
    advert = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit-new", Recorder("new"));
    advert->Load();
    // 300 frames cover both waits at once: the old advert's countdown of 5 seconds and the new
    // one's load of 1 second.
    Frames(300);
    presenter.replies.watchedToEnd();
    presenter.Close();
    Frames(1);
    EXPECT_NE(std::find(events.begin(), events.end(), "old:earnedReward 1 Reward"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "old:closed"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "new:loaded"), events.end());
}

TEST_F(LocalAdNetworkTest, BadAdvertsFailEveryLoadWithAMessage) {
    Make();
    // A cast can produce a value outside the enumerators, so the kind has to be checked when the
    // program runs. The event gives a general message, while the log line also carries the number
    // 7.
    auto unknown = network->CreateAdvert(AdNetwork::Kind(7), "unit", Recorder("unknown"));
    auto unnamed = network->CreateAdvert(AdNetwork::Kind::Rewarded, "", Recorder("unnamed"));
    unknown->Load();
    unnamed->Load();
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"unknown:failedToLoad Unknown advert kind",
                                                "unnamed:failedToLoad No unit id"}));
    const auto lines = engine::Log::Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Unknown advert kind 7") != std::string::npos; }));
}

TEST_F(LocalAdNetworkTest, SettingsOutOfRangeAreClampedWithOneWarning) {
    // Three of the four settings are out of range, yet one warning covers them all. The
    // interstitial's 3.0 is within range and must come through unchanged.
    Make({.loadSeconds = -2.0, .fillRate = 1.5, .rewardedSeconds = -1.0, .interstitialSeconds = 3.0});
    EXPECT_EQ(network->Timings().loadSeconds, 0.0);
    EXPECT_EQ(network->Timings().fillRate, 1.0);
    EXPECT_EQ(network->Timings().rewardedSeconds, 0.0);
    EXPECT_EQ(network->Timings().interstitialSeconds, 3.0);
    EXPECT_EQ(Warnings("clamped"), 1);
    Make({.fillRate = -0.5});
    EXPECT_EQ(network->Timings().fillRate, 0.0);
    EXPECT_EQ(Warnings("clamped"), 2);
    // The upper bound for times is 60 seconds, and 61.0 lies just beyond it. The warning count
    // goes on from the networks made above, hence 3.
    Make({.loadSeconds = 61.0, .rewardedSeconds = 1e9, .interstitialSeconds = 1e9});
    EXPECT_EQ(network->Timings().loadSeconds, 60.0);
    EXPECT_EQ(network->Timings().rewardedSeconds, 60.0) << "an advert of a minute at most can always be closed";
    EXPECT_EQ(network->Timings().interstitialSeconds, 60.0);
    EXPECT_EQ(Warnings("clamped"), 3);
    Make();
    EXPECT_EQ(Warnings("clamped"), 3) << "settings in range are taken quietly";
}

TEST_F(LocalAdNetworkTest, InitializeAnswersOnTheNextDelivery) {
    Make();
    int ready = 0;
    network->Initialize("app", [&] { ++ready; });
    // An empty id brings a warning, and a null callback must be tolerated when the answers are
    // delivered.
    network->Initialize("", nullptr);
    EXPECT_EQ(ready, 0);
    network->DeliverEvents();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Warnings("application id"), 1);
}

TEST_F(LocalAdNetworkTest, AnchoredAdaptiveHeightFollowsTheScreenWidth) {
    struct Case {
        int width, height, pixels;
    };
    // A unit is 3 * height / 1920 pixels: 50 units below 400 units of width, 90 from 728 on, linear between.
    for (const Case c : {Case{1080, 1920, 150}, Case{886, 1920, 150}, Case{540, 960, 75}, Case{1200, 1920, 150},
                         Case{1440, 1920, 179}, Case{1692, 1920, 210}, Case{2184, 1920, 270}, Case{3000, 1920, 270},
                         Case{0, 1920, 0}}) {
        EXPECT_EQ(LocalAdNetwork::AnchoredAdaptiveHeight(c.width, c.height), c.pixels) << c.width << "x" << c.height;
    }
}

// The figures stand on the banner: one taller than a quarter of the screen would lift them off its top.
TEST_F(LocalAdNetworkTest, ABannerSettingTakesAtMostAQuarterOfTheScreen) {
    engine::Screen::SetSize(540, 960);
    struct Case {
        int setting, pixels;
    };
    // A quarter of 960 is 240, so 240 itself is accepted without a warning and 241 is the first
    // setting to be cut.
    for (const Case c : {Case{0, 0}, Case{240, 240}, Case{241, 240}, Case{960, 240}, Case{5000, 240}}) {
        Make({.bannerHeight = c.setting});
        EXPECT_EQ(network->AdaptiveBannerHeight(), c.pixels) << c.setting;
        // Asks a second time so that the count below would show a warning repeated on each call.
        network->AdaptiveBannerHeight();
        EXPECT_EQ(Warnings("ads.bannerHeight"), c.setting > 240 ? 1 : 0) << "once a network, naming the key";
        // Starts an empty capture, so the next network's warnings are counted from zero.
        engine::Log::StartCapture();
    }
    engine::Screen::SetSize(1080, 1920);
    Make({.bannerHeight = 300});
    EXPECT_EQ(network->AdaptiveBannerHeight(), 300) << "a quarter of this screen is 480";
}

TEST_F(LocalAdNetworkTest, BannersShowOnceLoadedUntilDestroyed) {
    Make({.bannerHeight = 0});
    EXPECT_EQ(network->AdaptiveBannerHeight(), 0) << "the setting forces the height";
    // The height given here wins over the setting of 0, which affects AdaptiveBannerHeight() and
    // not a banner with a height of its own.
    auto banner = network->CreateBanner("unit", 120, Recorder("b"));
    banner->Load();
    Frames(59);
    EXPECT_FALSE(presenter.banner);
    Frames(1);
    EXPECT_EQ(presenter.banner, 120);
    EXPECT_EQ(network->BannerShown(), 120);
    EXPECT_EQ(events, (std::vector<std::string>{"b:loaded"}));
    // Takes effect at once: the presenter's banner is gone before another frame runs.
    banner->Destroy();
    EXPECT_FALSE(presenter.banner);
    EXPECT_FALSE(network->BannerShown());

    auto early = network->CreateBanner("unit", 0, Recorder("early"));
    early->Load();
    early->Destroy();
    // Twice the default load time, so a load that survived Destroy() would have had time to show
    // the banner.
    Frames(120);
    EXPECT_FALSE(presenter.banner) << "a banner destroyed while loading never shows";

    // A height of 0 asks for the one that follows from the screen width, 150 pixels at 1080 by
    // 1920, even though this network's setting is 0.
    auto unsized = network->CreateBanner("unit", 0, Recorder("unsized"));
    unsized->Load();
    Frames(60);
    EXPECT_EQ(presenter.banner, network->AnchoredAdaptiveHeight(1080, 1920)) << "no height: the adaptive one";
}

TEST_F(LocalAdNetworkTest, AdvertsThatOutliveTheirNetworkDoNothing) {
    Make();
    auto advert = network->CreateAdvert(AdNetwork::Kind::Rewarded, "unit", Recorder("a"));
    auto banner = network->CreateBanner("unit", 100, Recorder("b"));
    // Both objects stay usable after this: Load(), Show() and Destroy() each log one warning,
    // while IsLoaded() answers false without adding a fourth.
    network.reset();
    advert->Load();
    advert->Show();
    banner->Destroy();
    EXPECT_FALSE(advert->IsLoaded());
    EXPECT_EQ(Warnings("outlived its network"), 3);
}

}  // namespace
