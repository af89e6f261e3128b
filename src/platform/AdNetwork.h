#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The events an advert raises. The network posts them from its own thread; they reach these handlers
// only on the main thread, when the game drains the network's queue (AdNetwork::DeliverEvents), so a
// handler may touch game state and the scene.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    // Rewarded adverts only: watched to the end.
    std::function<void(double amount, const std::string& type)> earnedReward;
    std::function<void()> closed;
    // Interstitials only: the player followed the advert out of the game.
    std::function<void()> leavingApplication;
};

// One advert of a unit: created, loaded once, shown at most once. The network keeps an advert's state
// alive while it is on screen, so events of an advert that its owner has already replaced still arrive.
class Advert {
public:
    virtual ~Advert() = default;

    // Starts loading; `loaded` or `failedToLoad` follows later.
    virtual void Load() = 0;
    // True once loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    // Shows the advert over the whole window; refused with `failedToShow` when it is not loaded or another
    // advert is on screen.
    virtual void Show() = 0;
};

// A banner strip along the bottom of the game screen, shown from its load until it is destroyed.
class Banner {
public:
    virtual ~Banner() = default;

    // Starts loading; the strip appears once loaded.
    virtual void Load() = 0;
    // Removes the strip.
    virtual void Destroy() = 0;
};

// The advertising service: rewarded adverts, interstitials and the anchored adaptive banner.
class AdNetwork {
public:
    enum class Kind { Rewarded, Interstitial };

    virtual ~AdNetwork() = default;

    // Sets the network up for the application id; `done` runs on the main thread once it is ready.
    virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
    // A new advert of `kind` for the unit id, raising `events`.
    virtual std::unique_ptr<Advert> CreateAdvert(Kind kind, const std::string& unitId, AdEvents events) = 0;
    // The height in screen pixels of the anchored adaptive banner at the full screen width (0: unknown).
    virtual int AdaptiveBannerHeight() const = 0;
    // A new banner of that height for the unit id, raising `events` (loaded, failedToLoad).
    virtual std::unique_ptr<Banner> CreateBanner(const std::string& unitId, int height, AdEvents events) = 0;
    // Runs the handlers of every event posted so far; called by the game at one fixed point of the frame.
    virtual void DeliverEvents() = 0;
};

}  // namespace platform
