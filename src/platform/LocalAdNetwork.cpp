/*
 * Plays out desktop adverts and banners as small state machines on game time. The handles the game
 * holds forward their calls to the network, which checks the slot's stage, moves it on and queues
 * the outcome. A load waits in `loads` until DeliverEvents finds it due, then travels through the
 * event thread back to the main thread, where its closure sets the new stage and raises the
 * handler. Showing goes through the presenter, whose replies are checked against `onScreen` before
 * they count. Loads complete and handlers run only inside DeliverEvents, so it must be called
 * regularly.
 */
#include "platform/LocalAdNetwork.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/AdPresenter.h"
#include "platform/Settings.h"
#include "platform/SettingsTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Game time sums float frame lengths, so a wait of whole seconds may end a hair short of its mark.
constexpr double kTimeSlack = 1e-6;

// The reward of every rewarded advert of this network.
constexpr double kRewardAmount = 1.0;
constexpr const char* kRewardType = "Reward";

const char* KindName(AdNetwork::Kind kind) {
    return kind == AdNetwork::Kind::Rewarded ? "rewarded" : "interstitial";
}

bool KnownKind(AdNetwork::Kind kind) {
    return kind == AdNetwork::Kind::Rewarded || kind == AdNetwork::Kind::Interstitial;
}

// An unset handler is skipped. Where the handler takes a `const std::string&`, callers spell out
// the argument types: deduced from a plain string argument, Args would come out as std::string and
// clash with the handler's own signature.
template <typename... Args> void Raise(const std::function<void(Args...)>& handler, Args... args) {
    if (handler) handler(args...);
}

}  // namespace

// One advert's state; only the main thread touches it, inside the network's calls and delivered events.
struct LocalAdNetwork::AdvertSlot {
    // Created and Failed may go to Loading, Loading ends in Loaded or Failed, and Loaded goes to
    // Shown. Shown is final, even after the advert closes, so a second showing needs a new advert
    // from CreateAdvert.
    enum class Stage { Created, Loading, Loaded, Failed, Shown };

    Kind kind;
    std::string unitId;
    AdEvents events;
    Stage stage = Stage::Created;
    // Game time at which the advert opened; the reward's waiting time is measured from it.
    double shownAt = 0.0;
    // Set at the first grant, so that a repeated reply from the presenter earns nothing more.
    bool rewardEarned = false;
};

// One banner's state, like AdvertSlot.
struct LocalAdNetwork::BannerSlot {
    // A banner has no separate loaded stage: a successful load puts it on screen at once. Only
    // Created and Failed accept a load; Destroyed is final, reached by Destroy or when a newer
    // banner takes the strip.
    enum class Stage { Created, Loading, Shown, Failed, Destroyed };

    std::string unitId;
    int height;
    AdEvents events;
    Stage stage = Stage::Created;
};

// The game's handle on an advert slot.
class LocalAdNetwork::LocalAdvert final : public Advert {
public:
    LocalAdvert(LocalAdNetwork& owner, std::shared_ptr<AdvertSlot> state)
        : network(owner), alive(owner.alive), slot(std::move(state)) {}

    void Load() override {
        if (Reachable()) network.LoadAdvert(slot);
    }
    // Reads only the slot, which the handle shares ownership of, so it works without asking
    // whether the network still exists.
    bool IsLoaded() const override { return slot->stage == AdvertSlot::Stage::Loaded; }
    void Show() override {
        if (Reachable()) network.ShowAdvert(slot);
    }

private:
    // Has to be asked before each use of `network`, a plain reference that dangles once the
    // network is destroyed. The slot is shared, so its unit id can still be logged then.
    bool Reachable() const {
        if (!alive.expired()) return true;
        engine::Log::Warning("The advert of unit '{}' outlived its network; nothing happens", slot->unitId);
        return false;
    }

    LocalAdNetwork& network;
    std::weak_ptr<const bool> alive;
    std::shared_ptr<AdvertSlot> slot;
};

// The game's handle on a banner slot.
class LocalAdNetwork::LocalBanner final : public Banner {
public:
    LocalBanner(LocalAdNetwork& owner, std::shared_ptr<BannerSlot> state)
        : network(owner), alive(owner.alive), slot(std::move(state)) {}

    void Load() override {
        if (Reachable()) network.LoadBanner(slot);
    }
    void Destroy() override {
        if (Reachable()) network.DestroyBanner(slot);
    }

private:
    bool Reachable() const {
        if (!alive.expired()) return true;
        engine::Log::Warning("The banner of unit '{}' outlived its network; nothing happens", slot->unitId);
        return false;
    }

    LocalAdNetwork& network;
    std::weak_ptr<const bool> alive;
    std::shared_ptr<BannerSlot> slot;
};

LocalAdNetwork::Config LocalAdNetwork::ReadSettings() {
    const Config defaults;
    Config read;
    read.loadSeconds = Settings::GetNumber("ads.loadSeconds", defaults.loadSeconds);
    read.fillRate = Settings::GetNumber("ads.fillRate", defaults.fillRate);
    read.rewardedSeconds = Settings::GetNumber("ads.rewardedSeconds", defaults.rewardedSeconds);
    read.interstitialSeconds = Settings::GetNumber("ads.interstitialSeconds", defaults.interstitialSeconds);
    read.bannerHeight = Settings::GetInt("ads.bannerHeight", defaults.bannerHeight);
    return read;
}

// On 1080x1920 a unit is 3 pixels, the width is 360 units, the share clamps to 0 and the result is
// 50 units, 150 pixels. On 1920x1080 a unit is 1.6875 pixels, the width is about 1138 units, the
// share clamps to 1 and 90 units round to 152 pixels. A width of 564 units lies halfway and gives
// 70 units.
int LocalAdNetwork::AnchoredAdaptiveHeight(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    const double pixelsPerUnit = 3.0 * double(screenHeight) / 1920.0;
    const double widthUnits = double(screenWidth) / pixelsPerUnit;
    const double share = std::clamp((widthUnits - kNarrowScreenUnits) / (kWideScreenUnits - kNarrowScreenUnits), 0.0, 1.0);
    const double heightUnits = kNarrowBannerUnits + share * (kWideBannerUnits - kNarrowBannerUnits);
    return int(std::lround(heightUnits * pixelsPerUnit));
}

namespace {
// Which of the game's derived random sources the fills are ("fill" in ASCII).
constexpr std::uint64_t kFillChances = 0x66696C6C;
}  // namespace

LocalAdNetwork::LocalAdNetwork(Config wanted) : config(wanted), fillChances(engine::Random::SeedFor(kFillChances)) {
    std::vector<std::string> clamped;
    // The settings' own ranges, which the settings loader holds files to as well.
    const auto clamp = [&clamped](double& value, const char* key) {
        // The entry is used without a null check, so each key passed below must exist in
        // SettingsTable.
        const SettingsTable::Entry* entry = SettingsTable::Find(key);
        const double kept = std::clamp(value, entry->low, entry->high);
        if (kept != value) clamped.push_back(fmt::format("{} {} to {}", key, value, kept));
        value = kept;
    };
    clamp(config.loadSeconds, "ads.loadSeconds");
    clamp(config.fillRate, "ads.fillRate");
    clamp(config.rewardedSeconds, "ads.rewardedSeconds");
    clamp(config.interstitialSeconds, "ads.interstitialSeconds");
    if (!clamped.empty())
        engine::Log::Warning("Advert settings out of range, clamped: {}", fmt::join(clamped, ", "));
    // Comes after the clamping; the mutexes and queues the thread uses were all built before this
    // body began.
    StartEvents();
}

void LocalAdNetwork::Initialize(const std::string& appId, std::function<void()> done) {
    if (appId.empty()) engine::Log::Warning("The advert network has no application id (setting ads.appId)");
    // Goes through the event thread like the other events, so `done` runs in a later DeliverEvents
    // and not inside this call.
    Submit([done = std::move(done)] {
        if (done) done();
    });
}

std::unique_ptr<Advert> LocalAdNetwork::CreateAdvert(Kind kind, const std::string& unitId, AdEvents events) {
    // A handle is still returned, so the game learns of the mistake through failedToLoad as with
    // any other failed load.
    if (!KnownKind(kind)) engine::Log::Error("Unknown advert kind {} for unit '{}': it never loads", int(kind), unitId);
    auto slot = std::make_shared<AdvertSlot>(AdvertSlot{kind, unitId, std::move(events)});
    return std::make_unique<LocalAdvert>(*this, std::move(slot));
}

int LocalAdNetwork::AdaptiveBannerHeight() const {
    if (config.bannerHeight < 0) return AnchoredAdaptiveHeight(engine::Screen::Width(), engine::Screen::Height());
    // A taller banner would lift the figures it pushes up off the top of the screen.
    const int highest = engine::Screen::Height() / kMostBannerShare;
    // On a screen 1920 pixels high the limit is 480: a setting of 300 is used as it is, one of 600
    // becomes 480.
    if (config.bannerHeight <= highest) return config.bannerHeight;
    if (!warnedTallBanner)
        engine::Log::Warning("The setting ads.bannerHeight ({} pixels) is more than a quarter of the screen; {} is used",
                             config.bannerHeight, highest);
    warnedTallBanner = true;
    return highest;
}

std::unique_ptr<Banner> LocalAdNetwork::CreateBanner(const std::string& unitId, int height, AdEvents events) {
    if (height <= 0) height = AnchoredAdaptiveHeight(engine::Screen::Width(), engine::Screen::Height());
    auto slot = std::make_shared<BannerSlot>(BannerSlot{unitId, height, std::move(events)});
    return std::make_unique<LocalBanner>(*this, std::move(slot));
}

void LocalAdNetwork::DeliverEvents() {
    // Loads all take the same time, so they fall due in the order they started.
    const double now = engine::Time::Now();
    while (!loads.empty() && loads.front().due <= now + kTimeSlack) {
        Submit(std::move(loads.front().event));
        loads.pop_front();
    }
    // Without this wait, whether a load submitted just above runs in this frame or the next would
    // depend on thread timing. It must not be done while holding `queueMutex`, which the event
    // thread needs in order to post.
    WaitForPosts();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex);
        // Taking the whole batch and releasing the lock before running it lets handlers call back
        // into the network. Whatever they submit lands in the emptied queue and waits for the next
        // delivery.
        due.swap(queue);
    }
    for (auto& event : due) event();
}

void LocalAdNetwork::Post(std::function<void()> event) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(event));
}

std::optional<LocalAdNetwork::OnScreen> LocalAdNetwork::Showing() const {
    if (!onScreen) return std::nullopt;
    return OnScreen{onScreen->kind, onScreen->unitId, presenter ? presenter->SecondsLeft() : 0.0};
}

std::optional<int> LocalAdNetwork::BannerShown() const {
    if (!bannerOnScreen) return std::nullopt;
    return bannerOnScreen->height;
}

// The two extremes answer without drawing a number, so at a rate of 0 or 1 the random source does
// not advance. At 0.25, a draw of 0.1 fills and one of 0.6 does not.
bool LocalAdNetwork::Fills() {
    if (config.fillRate >= 1.0) return true;
    if (config.fillRate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillChances) < config.fillRate;
}

void LocalAdNetwork::LoadAdvert(const std::shared_ptr<AdvertSlot>& slot) {
    using Stage = AdvertSlot::Stage;
    if (slot->stage == Stage::Loading || slot->stage == Stage::Loaded || slot->stage == Stage::Shown) {
        engine::Log::Warning("The {} advert of unit '{}' is already loading or loaded; the load is ignored",
                             KindName(slot->kind), slot->unitId);
        return;
    }
    // The outcome is settled now and only told when the load falls due. Fills comes last in the
    // chain, so a request with an unknown kind or no unit id uses up no random draw.
    slot->stage = Stage::Loading;
    std::string failure;
    if (!KnownKind(slot->kind))
        failure = "Unknown advert kind";
    else if (slot->unitId.empty())
        failure = "No unit id";
    else if (!Fills())
        failure = kNoFill;
    loads.push_back({engine::Time::Now() + config.loadSeconds, [slot, failure] {
                         if (slot->stage != Stage::Loading) return;
                         if (failure.empty()) {
                             slot->stage = Stage::Loaded;
                             Raise(slot->events.loaded);
                         } else {
                             slot->stage = Stage::Failed;
                             Raise<const std::string&>(slot->events.failedToLoad, failure);
                         }
                     }});
}

// Leaves the stage alone: a loaded advert refused because another is on screen can be shown later.
// The failure reaches the game at a later delivery, not inside Show.
void LocalAdNetwork::Refuse(const std::shared_ptr<AdvertSlot>& slot, std::string message) {
    engine::Log::Warning("The {} advert of unit '{}' is not shown: {}", KindName(slot->kind), slot->unitId, message);
    Submit([slot, message = std::move(message)] { Raise<const std::string&>(slot->events.failedToShow, message); });
}

void LocalAdNetwork::ShowAdvert(const std::shared_ptr<AdvertSlot>& slot) {
    using Stage = AdvertSlot::Stage;
    if (slot->stage == Stage::Shown) return Refuse(slot, "it was shown already");
    if (slot->stage != Stage::Loaded) return Refuse(slot, "it is not loaded");
    if (onScreen || (presenter && presenter->Showing())) return Refuse(slot, "another advert is on screen");
    if (!presenter) return Refuse(slot, "nothing can show adverts");
    slot->stage = Stage::Shown;
    slot->shownAt = engine::Time::Now();
    // Set before the presenter opens, because its replies are ignored unless this slot is the one
    // on screen. Opening is likewise submitted first, so the game hears of it before any reward or
    // closing.
    onScreen = slot;
    Submit([slot] { Raise(slot->events.opening); });
    const double seconds = slot->kind == Kind::Rewarded ? config.rewardedSeconds : config.interstitialSeconds;
    AdPresenter::Replies replies;
    // The replies hold the network by plain pointer, so the presenter must not call them after the
    // network is gone.
    replies.watchedToEnd = [this, slot] {
        // The time is checked here again instead of taking the presenter's word: shown at 12.0
        // with 5 rewarded seconds, an advert earns from 17.0 on, less the slack. The reply must
        // also come before `closed`, which clears `onScreen`.
        const bool counted = engine::Time::Now() + kTimeSlack >= slot->shownAt + config.rewardedSeconds;
        if (onScreen != slot || slot->kind != Kind::Rewarded || slot->rewardEarned || !counted) {
            engine::Log::Warning("The advert of unit '{}' cannot earn a reward now; nothing is granted", slot->unitId);
            return;
        }
        slot->rewardEarned = true;
        Submit([slot] { Raise<double, const std::string&>(slot->events.earnedReward, kRewardAmount, kRewardType); });
    };
    replies.closed = [this, slot] {
        // Makes a second closing harmless: the first one cleared `onScreen`, so the event is
        // raised once.
        if (onScreen != slot) return;
        onScreen.reset();
        Submit([slot] { Raise(slot->events.closed); });
    };
    replies.installPressed = [this, slot] {
        if (onScreen != slot || slot->kind != Kind::Interstitial) return;
        Submit([slot] { Raise(slot->events.leavingApplication); });
    };
    presenter->Open(slot->kind, seconds, std::move(replies));
}

// As with adverts, success or failure is decided at the start and applied when due, and an empty
// unit id costs no random draw.
void LocalAdNetwork::LoadBanner(const std::shared_ptr<BannerSlot>& slot) {
    using Stage = BannerSlot::Stage;
    if (slot->stage != Stage::Created && slot->stage != Stage::Failed) {
        engine::Log::Warning("The banner of unit '{}' is already loading, shown or destroyed; the load is ignored",
                             slot->unitId);
        return;
    }
    slot->stage = Stage::Loading;
    const std::string failure = slot->unitId.empty() ? "No unit id" : Fills() ? "" : kNoFill;
    loads.push_back({engine::Time::Now() + config.loadSeconds, [this, slot, failure] {
                         // Destroy may have been called while the load was waiting; the banner
                         // then stays off the screen and no event is raised.
                         if (slot->stage != Stage::Loading) return;
                         if (!failure.empty()) {
                             slot->stage = Stage::Failed;
                             Raise<const std::string&>(slot->events.failedToLoad, failure);
                             return;
                         }
                         slot->stage = Stage::Shown;
                         // One strip at a time: a newer banner takes the place of the one shown.
                         if (bannerOnScreen) bannerOnScreen->stage = Stage::Destroyed;
                         // The strip is recorded and drawn before the handler runs, so a handler
                         // asking BannerShown already gets this banner's height.
                         bannerOnScreen = slot;
                         if (presenter) presenter->ShowBanner(slot->height);
                         Raise(slot->events.loaded);
                     }});
}

void LocalAdNetwork::DestroyBanner(const std::shared_ptr<BannerSlot>& slot) {
    slot->stage = BannerSlot::Stage::Destroyed;
    // A banner that is still loading, or that a newer one replaced, must not take down the strip
    // of another.
    if (bannerOnScreen != slot) return;
    bannerOnScreen.reset();
    if (presenter) presenter->HideBanner();
}

}  // namespace platform
