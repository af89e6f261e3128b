#pragma once

#include "platform/AdNetwork.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class AdPresenter;

// The desktop's advert network, part of the game. A load completes after a set time of game time and fails
// ("No fill") by the fill rate, drawn from the game's seeded random source so that a headless run repeats.
// Adverts show through the presenter the scene sets. Like a phone SDK it raises every event on a thread of
// its own, into a queue that DeliverEvents empties on the main thread; DeliverEvents first waits for that
// thread to post everything handed to it so far, so a run sees each event at the same frame every time.
// Everything but Post is for the main thread. Adverts and banners that outlive the network do nothing.
class LocalAdNetwork final : public AdNetwork {
public:
    // The network's timings, from the "ads.*" settings.
    struct Config {
        double loadSeconds = 1.0;
        // The share of loads that succeed, 0 to 1.
        double fillRate = 1.0;
        double rewardedSeconds = 5.0;
        double interstitialSeconds = 3.0;
        // The banner height in screen pixels; negative: the anchored adaptive height of the screen.
        int bannerHeight = -1;
    };

    // What the overlay shows.
    struct OnScreen {
        Kind kind;
        std::string unitId;
        double secondsLeft;
    };

    // Smallest and largest anchored adaptive banner heights, in device-independent units, and the screen
    // widths at which they apply; between them the height grows linearly with the width.
    static constexpr double kNarrowBannerUnits = 50.0;
    static constexpr double kWideBannerUnits = 90.0;
    static constexpr double kNarrowScreenUnits = 400.0;
    static constexpr double kWideScreenUnits = 728.0;

    // A banner takes at most this share (one part in four) of the screen's height.
    static constexpr int kMostBannerShare = 4;

    // The message of a load that found no advert.
    static constexpr const char* kNoFill = "No fill";

    // The timings of the settings "ads.loadSeconds", "ads.fillRate", "ads.rewardedSeconds",
    // "ads.interstitialSeconds" and "ads.bannerHeight", the defaults where one is missing.
    static Config ReadSettings();

    // The anchored adaptive banner's height in pixels on a screen of that size. A device-independent unit is
    // three interface units (a 1080-unit-wide canvas is 360 units wide, as a typical phone), so
    // 3 * height / 1920 pixels; a 9:16 screen gets 50 units, 150 interface units. 0 for an empty screen.
    static int AnchoredAdaptiveHeight(int screenWidth, int screenHeight);

    // A network with `config`; a fill rate outside 0..1 or a time outside 0..60 s is clamped, with one warning.
    explicit LocalAdNetwork(Config config);
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;
    // Stops the event thread; events not yet delivered are dropped.
    ~LocalAdNetwork() override;

    // Ready at the next delivery; without an application id it warns and works all the same.
    void Initialize(const std::string& appId, std::function<void()> done) override;
    // An advert of an unknown kind or without a unit id is logged and fails every load.
    std::unique_ptr<Advert> CreateAdvert(Kind kind, const std::string& unitId, AdEvents events) override;
    // The "ads.bannerHeight" setting (at most a quarter of the screen's height, with one warning when it is
    // more), else the anchored adaptive height of the current screen.
    int AdaptiveBannerHeight() const override;
    // A banner asked for at no height (0 or less) is drawn at the anchored adaptive height of the screen.
    std::unique_ptr<Banner> CreateBanner(const std::string& unitId, int height, AdEvents events) override;
    void DeliverEvents() override;

    // Queues `event` to run at the next DeliverEvents, after the events queued before it; any thread.
    void Post(std::function<void()> event);

    // Where adverts are shown (nullptr: nowhere, so every show fails); the scene sets it and clears it before it
    // goes.
    void SetPresenter(AdPresenter* overlay) { presenter = overlay; }

    // The timings in use, after clamping.
    const Config& Timings() const { return config; }
    // The advert on screen, or nothing.
    std::optional<OnScreen> Showing() const;
    // The height in pixels of the banner strip on screen, or nothing.
    std::optional<int> BannerShown() const;

private:
    struct AdvertSlot;
    struct BannerSlot;
    class LocalAdvert;
    class LocalBanner;
    // A load that completes at `due` (game time) with `event`.
    struct PendingLoad {
        double due;
        std::function<void()> event;
    };

    void LoadAdvert(const std::shared_ptr<AdvertSlot>& slot);
    void ShowAdvert(const std::shared_ptr<AdvertSlot>& slot);
    void LoadBanner(const std::shared_ptr<BannerSlot>& slot);
    void DestroyBanner(const std::shared_ptr<BannerSlot>& slot);
    // Whether a load now finds an advert, by the fill rate, drawn from the network's own chances.
    bool Fills();
    void Refuse(const std::shared_ptr<AdvertSlot>& slot, std::string message);
    // Starts the event thread (LocalAdNetworkEvents.cpp, which the web build replaces with a thread-free one).
    void StartEvents();
    // Hands `event` to the event thread, which posts it.
    void Submit(std::function<void()> event);
    // Returns once the event thread has posted everything handed to it.
    void WaitForPosts();
    void RunEventThread();

    Config config;
    // The banner setting's warning is given once, not at every banner.
    mutable bool warnedTallBanner = false;
    // The network's chances of filling, apart from the game's random sequence: loads come at moments the
    // event thread's deliveries decide, and would otherwise shift what the game draws after them.
    std::mt19937_64 fillChances;
    AdPresenter* presenter = nullptr;
    std::deque<PendingLoad> loads;
    std::shared_ptr<AdvertSlot> onScreen;
    std::shared_ptr<BannerSlot> bannerOnScreen;

    std::mutex handOffMutex;
    std::condition_variable handedOff;
    std::condition_variable allPosted;
    std::deque<std::function<void()>> handOff;
    std::uint64_t submitted = 0;
    std::uint64_t posted = 0;
    bool stopping = false;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;

    std::thread eventThread;
    // Expires with the network, so that its adverts and banners know it is gone.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

}  // namespace platform
