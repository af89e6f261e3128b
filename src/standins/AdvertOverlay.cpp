/*
 * Runs one advert at a time: Open keeps the reply callbacks and an end mark in game time, and
 * Update turns that mark into the seconds left and ends the countdown once. The overlay object's
 * active flag alone says whether an advert is open, so without an overlay Close, Install and the
 * countdown do nothing. The banner strip is independent of this and is refitted while it is shown,
 * advert or not.
 */
#include "standins/AdvertOverlay.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace standins {
namespace {

// Game time sums float frame lengths, so a countdown of whole seconds may end a hair short of its mark.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void AdvertOverlay::Open(platform::AdNetwork::Kind advertKind, double seconds, Replies answers) {
    kind = advertKind;
    replies = std::move(answers);
    endsAt = engine::Time::Now() + seconds;
    secondsLeft = seconds;
    countdownOver = false;
    const bool rewarded = kind == platform::AdNetwork::Kind::Rewarded;
    if (closeButton) closeButton->SetActive(rewarded);
    if (installButton) installButton->SetActive(!rewarded);
    if (rewardNote) rewardNote->SetActive(rewarded);
    if (overlay) overlay->SetActive(true);
    ShowCountdown();
}

bool AdvertOverlay::Showing() const {
    return overlay && overlay->ActiveSelf();
}

void AdvertOverlay::ShowBanner(int height) {
    bannerPixels = height;
    if (bannerView) bannerView->SetActive(true);
    // The strip is activated first, because FitBanner passes over an inactive one.
    FitBanner();
}

void AdvertOverlay::HideBanner() {
    if (bannerView) bannerView->SetActive(false);
}

void AdvertOverlay::Close() {
    if (!Showing()) return;
    overlay->SetActive(false);
    // The callbacks are taken out before the call, with the overlay already hidden, so a reply
    // that opens the next advert keeps the callbacks it sets.
    if (auto closed = std::exchange(replies, Replies{}).closed) closed();
}

void AdvertOverlay::Install() {
    if (!Showing() || kind != platform::AdNetwork::Kind::Interstitial) return;
    if (replies.installPressed) replies.installPressed();
    const std::string page = platform::Settings::GetString("store.page");
    if (page.empty())
        engine::Log::Warning("The advert's store page is not set (setting store.page)");
    else
        engine::Application::OpenUrl(page);
}

bool AdvertOverlay::BackKeyTaken() const {
    return Showing() || closedByKeyInFrame == engine::Time::FrameCount();
}

void AdvertOverlay::Update() {
    FitBanner();
    if (!Showing()) return;
    secondsLeft = std::max(0.0, endsAt - engine::Time::Now());
    // The flag lets this branch run once per advert; otherwise a rewarded one would report
    // watchedToEnd on every later frame.
    if (!countdownOver && secondsLeft <= kTimeSlack) {
        secondsLeft = 0.0;
        countdownOver = true;
        if (kind == platform::AdNetwork::Kind::Rewarded) {
            // The reward is earned: the line asking to watch on has had its say.
            if (rewardNote) rewardNote->SetActive(false);
            if (replies.watchedToEnd) replies.watchedToEnd();
        } else if (closeButton) {
            closeButton->SetActive(true);
        }
    }
    ShowCountdown();
    if (engine::Input::GetKeyDown(engine::Key::Escape) && closeButton && closeButton->ActiveSelf()) {
        // The frame is noted before Close runs the closed reply, so code called from there already
        // finds the key taken.
        closedByKeyInFrame = engine::Time::FrameCount();
        Close();
    }
}

void AdvertOverlay::FitBanner() {
    if (!bannerView || !bannerView->ActiveSelf() || !canvas) return;
    auto& strip = static_cast<engine::RectTransform&>(bannerView->GetTransform());
    // Dividing by the canvas scale turns pixels into canvas units: 90 pixels at scale 1.5 give 60.
    strip.SetSizeDelta({0.0f, float(bannerPixels) / canvas->Scale()});
}

void AdvertOverlay::ShowCountdown() {
    if (!countdown) return;
    // Rounds up, so 4.2 s left reads 5; the slack keeps 3.0000005 from reading 4.
    const int seconds = int(std::ceil(secondsLeft - kTimeSlack));
    if (kind == platform::AdNetwork::Kind::Rewarded)
        countdown->SetString(countdownOver ? "Reward earned!" : fmt::format("Reward in {} s", seconds));
    else
        countdown->SetString(countdownOver ? "Thanks for watching" : fmt::format("Close in {} s", seconds));
}

}  // namespace standins
