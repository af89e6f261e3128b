#pragma once

#include "platform/AdNetwork.h"

#include <functional>
#include <string>

namespace platform {

// What shows the local advert network's adverts inside the game's window; the scene provides it. It draws
// and times the overlay and the banner strip; the network alone decides which events follow.
class AdPresenter {
public:
    // The player's answers to an open overlay; each may be called on the main thread only.
    struct Replies {
        // The countdown of a rewarded advert ran out.
        std::function<void()> watchedToEnd;
        // The overlay was closed; no reply follows.
        std::function<void()> closed;
        // The player pressed the interstitial's install button.
        std::function<void()> installPressed;
    };

    virtual ~AdPresenter() = default;

    // Opens the full-window overlay for an advert of `kind` with a countdown of `seconds`: a rewarded one can be
    // closed at once and is watched to the end when the countdown runs out; an interstitial can be closed only
    // once it has.
    virtual void Open(AdNetwork::Kind kind, double seconds, Replies replies) = 0;
    // True while the overlay is open.
    virtual bool Showing() const = 0;
    // Seconds left of the open overlay's countdown (0 when it ran out or nothing is open).
    virtual double SecondsLeft() const = 0;

    // Shows the banner strip `height` screen pixels high along the bottom of the game screen.
    virtual void ShowBanner(int height) = 0;
    // Removes the banner strip.
    virtual void HideBanner() = 0;
};

}  // namespace platform
