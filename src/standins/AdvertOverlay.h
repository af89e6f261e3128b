#pragma once

#include "engine/Component.h"
#include "platform/AdPresenter.h"

#include <cstdint>

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace standins {

// The local advert network's look: a full-window overlay over the whole game, whose backdrop takes every
// press, holding an advert card with a countdown, and the banner strip along the bottom of the screen. The
// countdown runs on game time. A rewarded advert can be closed at any time (early, it earns nothing); an
// interstitial's close button appears when its countdown ends, and its install button opens the store page.
// The back key acts as the close button while one is shown and goes no further.
class AdvertOverlay : public engine::Component, public platform::AdPresenter {
public:
    // Scene references: the canvas the overlay and the strip stand on, the overlay (hidden until opened), its
    // countdown line, its buttons and the strip (hidden until shown).
    engine::Canvas* canvas = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::Text* countdown = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::GameObject* installButton = nullptr;
    // The line that stands in the install button's place on a rewarded advert.
    engine::GameObject* rewardNote = nullptr;
    engine::GameObject* bannerView = nullptr;

    void Open(platform::AdNetwork::Kind kind, double seconds, Replies replies) override;
    bool Showing() const override;
    double SecondsLeft() const override { return Showing() ? secondsLeft : 0.0; }
    void ShowBanner(int height) override;
    void HideBanner() override;

    // The close button: hides the overlay and tells the network.
    void Close();
    // The install button: tells the network the player leaves, and opens the store page (setting "store.page").
    void Install();

    // True while the overlay is open, and for the rest of the frame in which the back key closed it, so that
    // nothing else acts on that press.
    bool BackKeyTaken() const;

    // Counts down, ends the countdown and keeps the strip at its height in pixels.
    void Update() override;

private:
    // The strip's height follows the screen's, so that it stays `bannerPixels` high.
    void FitBanner();
    void ShowCountdown();

    platform::AdNetwork::Kind kind = platform::AdNetwork::Kind::Rewarded;
    Replies replies;
    double endsAt = 0.0;
    double secondsLeft = 0.0;
    bool countdownOver = false;
    int bannerPixels = 0;
    std::uint64_t closedByKeyInFrame = 0;
};

}  // namespace standins
