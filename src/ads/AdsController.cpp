/*
 * Keeps one advert ready per unit, shows it on request, and turns an earned reward into a
 * continued game, a hammer or new figures. Showing an advert moves it out of its slot and at once
 * loads a replacement, while its events come back through handlers built here. Those handlers
 * reach the controller through the shared `life` pointer, and generation numbers keep late load
 * events from marking a newer advert or banner. A reward also starts or resumes a cooldown
 * routine. The banner is handled apart: the figure panel is raised to leave room for it whenever
 * the screen size changes.
 */
#include "ads/AdsController.h"

#include "ads/HammerAdsButton.h"
#include "ads/PowerUp.h"
#include "ads/ResetAdsButton.h"
#include "board/Block.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/Settings.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

#include <utility>

namespace ads {

using engine::Log;
using platform::AdNetwork;
using services::AnalyticsMgr;
using state::GameState;

namespace {

// The reference height of the interface; a banner's pixels become interface units by this over the screen's.
constexpr float kReferenceHeight = 1920.0f;

}  // namespace

// The advert handlers hold copies of this shared pointer, not a bare `this`. Once its target is
// set to null, a late event finds no controller and does nothing.
AdsController::AdsController() : life(std::make_shared<AdsController*>(this)) {}

AdsController::~AdsController() {
    *life = nullptr;
    if (_instance == this) _instance = nullptr;
}

// Uses the remembered controller, else one found in the scene, else a new one on its own object,
// so callers can use the result without a null check.
AdsController* AdsController::Instance() {
    if (_instance) return _instance;
    engine::Scene& scene = engine::Engine::Current().GetScene();
    _instance = scene.FindObjectOfType<AdsController>();
    if (!_instance) _instance = &scene.CreateObject("AdsController").AddComponent<AdsController>();
    return _instance;
}

void AdsController::Awake() {
    // The first controller to wake stays the shared one; a later one does not replace it.
    if (!_instance) _instance = this;
}

// Room for the banner is made here, before a banner has been requested, so the panel need not jump
// when one appears.
void AdsController::Start() {
    LoadAdverts();
    KeepBannerPlace(AdaptiveHeight());
}

void AdsController::Update() {
    // KeepBannerPlace records the size it worked with, and both branches below reach it, so the
    // work is done once per size change and not every frame.
    if (engine::Screen::Width() == placedWidth && engine::Screen::Height() == placedHeight) return;
    // A banner is made for one screen size: a new one of the new size takes its place, as at a fresh start.
    if (bannerView)
        RequestBanner();
    else
        KeepBannerPlace(AdaptiveHeight());
}

// Without a network the height is 0, which KeepBannerPlace takes as a sign to use its fallback
// rise.
int AdsController::AdaptiveHeight() const { return network ? network->AdaptiveBannerHeight() : 0; }

// Does the same clearing as the destructor. Whichever runs first cuts the handlers off, and the
// second run changes nothing.
void AdsController::OnDestroy() {
    *life = nullptr;
    if (_instance == this) _instance = nullptr;
}

void AdsController::LoadAdverts() {
    if (network) {
        const std::string appId = platform::Settings::GetString("ads.appId");
        network->Initialize(appId, [] {});
        network->Initialize(appId, [] {});
    }
    // Runs without a network too: CreateAndLoad then leaves the slots empty and marked None.
    for (Unit unit : {Unit::Continue, Unit::Hammer, Unit::Refresh, Unit::Over, Unit::Home}) CreateAndLoad(unit);
}

std::string AdsController::UnitId(Unit unit) {
    switch (unit) {
        case Unit::Continue: return platform::Settings::GetString("ads.units.continue");
        case Unit::Hammer: return platform::Settings::GetString("ads.units.hammer");
        case Unit::Refresh: return platform::Settings::GetString("ads.units.refresh");
        case Unit::Over: return platform::Settings::GetString("ads.units.over");
        case Unit::Home: return platform::Settings::GetString("ads.units.home");
    }
    return {};
}

void AdsController::CreateAndLoad(Unit unit) {
    Slot& slot = slots[std::size_t(unit)];
    // Raised before the new advert is made, so events of the old one no longer match. If the slot
    // goes from 4 to 5, a late "loaded" carrying 4 leaves the new advert's state alone.
    ++slot.generation;
    if (!network) {
        slot.advert.reset();
        slot.state = SlotState::None;
        return;
    }
    // The three units that give something in return use rewarded adverts; Over and Home are
    // interstitials.
    const bool rewarded = unit == Unit::Continue || unit == Unit::Hammer || unit == Unit::Refresh;
    slot.advert = network->CreateAdvert(rewarded ? AdNetwork::Kind::Rewarded : AdNetwork::Kind::Interstitial,
                                        UnitId(unit),
                                        rewarded ? RewardedEvents(unit, slot.generation)
                                                 : InterstitialEvents(unit, slot.generation));
    if (!slot.advert) {
        Log::Warning("The advert network made no advert for unit {}", int(unit));
        slot.state = SlotState::None;
        return;
    }
    // Set before Load, because a handler that ran inside that call would otherwise have its Loaded
    // or Failed overwritten.
    slot.state = SlotState::Loading;
    slot.advert->Load();
}

void AdsController::Mark(Unit unit, int generation, SlotState state) {
    Slot& slot = slots[std::size_t(unit)];
    // An event from a replaced advert carries an older generation and is dropped here.
    if (slot.generation == generation) slot.state = state;
}

// Builds the two load events shared by both kinds of advert; the member pointers choose which
// handler runs. The generation guards only the slot's state, so the handler itself runs for a
// replaced advert as well.
platform::AdEvents AdsController::LoadEvents(Unit unit, int generation, void (AdsController::*loaded)(),
                                             void (AdsController::*failed)(const std::string&)) {
    platform::AdEvents events;
    events.loaded = [life = life, unit, generation, loaded] {
        if (!*life) return;
        (*life)->Mark(unit, generation, SlotState::Loaded);
        ((*life)->*loaded)();
    };
    events.failedToLoad = [life = life, unit, generation, failed](const std::string& message) {
        if (!*life) return;
        (*life)->Mark(unit, generation, SlotState::Failed);
        ((*life)->*failed)(message);
    };
    return events;
}

platform::AdEvents AdsController::RewardedEvents(Unit unit, int generation) {
    platform::AdEvents events = LoadEvents(unit, generation, &AdsController::HandleRewardedAdLoaded,
                                           &AdsController::HandleRewardedAdFailedToLoad);
    events.opening = [life = life] {
        if (*life) (*life)->HandleRewardedAdOpening();
    };
    events.failedToShow = [life = life](const std::string& message) {
        if (*life) (*life)->HandleRewardedAdFailedToShow(message);
    };
    // The unit is captured instead of looked up in the slot, and no generation is tested: by the
    // time a reward arrives, ShowAndReplace has already put another advert there.
    events.earnedReward = [life = life, unit](double amount, const std::string& type) {
        if (!*life) return;
        AdsController& self = **life;
        if (unit == Unit::Continue) self.HandleUserContinueReward(amount, type);
        else if (unit == Unit::Hammer) self.HandleUserHammerReward(amount, type);
        else self.HandleUserResetReward(amount, type);
    };
    events.closed = [life = life] {
        if (*life) (*life)->HandleRewardedAdClosed();
    };
    return events;
}

platform::AdEvents AdsController::InterstitialEvents(Unit unit, int generation) {
    platform::AdEvents events =
        LoadEvents(unit, generation, &AdsController::HandleOnAdLoaded, &AdsController::HandleOnAdFailedToLoad);
    events.opening = [life = life] {
        if (*life) (*life)->HandleOnAdOpened();
    };
    events.failedToShow = [](const std::string& message) { Log::Warning("interstitial failed to show: {}", message); };
    // Interstitials give nothing, so a reported reward is logged and no grant method is called.
    events.earnedReward = [](double, const std::string& type) {
        Log::Warning("An interstitial reported a reward ({}); ignored", type);
    };
    events.closed = [life = life] {
        if (*life) (*life)->HandleOnAdClosed();
    };
    events.leavingApplication = [life = life] {
        if (*life) (*life)->HandleOnAdLeavingApplication();
    };
    return events;
}

// Needs a slot that holds an advert, which is why the Show methods ask GetRewardsAds or
// GetInterstitialAds first. Moving the advert out before the refill keeps CreateAndLoad from
// replacing the one just shown.
void AdsController::ShowAndReplace(Unit unit) {
    // The advert being shown keeps its handlers, so its reward and close still arrive after the slot has a
    // fresh one.
    std::unique_ptr<platform::Advert> shown = std::move(slots[std::size_t(unit)].advert);
    shown->Show();
    Instance()->CreateAndLoad(unit);
}

// Turns the callers' numbers into units: 1 continues the game, 2 gives the hammer, 3 refreshes the
// figures. Other numbers give nullopt.
std::optional<AdsController::Unit> AdsController::RewardedUnit(int itype) {
    switch (itype) {
        case 1: return Unit::Continue;
        case 2: return Unit::Hammer;
        case 3: return Unit::Refresh;
        default: return std::nullopt;
    }
}

void AdsController::ShowRewardedAds(int itype) {
    const std::optional<Unit> unit = RewardedUnit(itype);
    // A number that names no advert must not serve another one's reward.
    if (!unit) {
        Log::Warning("Rewarded advert kind {} is unknown; none is shown", itype);
        return;
    }
    // A refusal has already started a new load inside GetRewardsAds, so the player sees the error
    // panel now and may succeed on a later try.
    if (!GetRewardsAds(itype)) {
        StartErrorPanel();
        return;
    }
    if (*unit == Unit::Continue) Log::Info("?");
    ShowAndReplace(*unit);
}

// More than a query: when the advert isn't ready, it also starts a fresh load. An unknown kind
// answers false and loads nothing.
bool AdsController::GetRewardsAds(int itype) {
    const std::optional<Unit> unit = RewardedUnit(itype);
    if (!unit) return false;
    AdsController& self = *Instance();
    const Slot& slot = self.slots[std::size_t(*unit)];
    if (slot.advert && slot.advert->IsLoaded()) return true;
    Log::Info("{}", slot.advert ? "VIDEO NOT LOADED" : "VIDEO NULL");
    // This replaces whatever the slot holds, including an advert that is still loading, whose late
    // events then no longer match the generation.
    self.CreateAndLoad(*unit);
    return false;
}

// Kind 1 shows the Over advert and kind 2 the Home advert.
void AdsController::ShowInterstitial(int itype) {
    if (itype != 1 && itype != 2) {
        Log::Warning("Interstitial kind {} is unknown; none is shown", itype);
        return;
    }
    if (!GetInterstitialAds(itype)) {
        StartErrorPanel();
        return;
    }
    ShowAndReplace(itype == 2 ? Unit::Home : Unit::Over);
}

bool AdsController::GetInterstitialAds(int itype) {
    // An unknown kind answers true and starts no load, so true does not prove that an advert
    // exists. ShowInterstitial therefore tests the kind itself before asking.
    if (itype != 1 && itype != 2) return true;
    const Unit unit = itype == 2 ? Unit::Home : Unit::Over;
    AdsController& self = *Instance();
    const Slot& slot = self.slots[std::size_t(unit)];
    if (slot.advert && slot.advert->IsLoaded()) return true;
    Log::Info("{}", slot.advert ? "VIDEO NOT LOADED" : "VIDEO NULL");
    self.CreateAndLoad(unit);
    return false;
}

void AdsController::StartErrorPanel() {
    // A second refusal keeps the panel up for its full time from then on.
    StopRoutine("ShowErrorPanel");
    // Started under the same name that is stopped above; with a different name the earlier routine
    // would go on and hide the panel too soon.
    StartRoutine("ShowErrorPanel", ShowErrorPanel());
}

engine::Routine AdsController::ShowErrorPanel() {
    if (errorPanel) errorPanel->SetActive(true);
    co_await engine::WaitSeconds{kErrorPanelSeconds};
    // Tested again because the panel pointer may have changed during the wait.
    if (errorPanel) errorPanel->SetActive(false);
}

bool AdsController::ErrorPanelShown() const { return errorPanel && errorPanel->ActiveSelf(); }

// Makes room first, then drops the old banner and asks for a new one at the current height.
// Without a network the room is still kept, but there is no banner.
void AdsController::RequestBanner() {
    const int height = AdaptiveHeight();
    Log::Info("Height : {}", height);
    KeepBannerPlace(height);
    bannerView.reset();
    bannerLoaded = false;
    bannerHeight = height;
    // A late "loaded" from the banner just dropped carries the old number and can't mark the new
    // one as loaded.
    ++bannerGeneration;
    if (!network) return;
    platform::AdEvents events;
    events.loaded = [life = life, generation = bannerGeneration] {
        if (*life && (*life)->bannerGeneration == generation) (*life)->bannerLoaded = true;
    };
    events.failedToLoad = [](const std::string& message) { Log::Warning("banner Failed : {}", message); };
    bannerView = network->CreateBanner(platform::Settings::GetString("ads.units.banner"), bannerHeight, std::move(events));
    if (bannerView) bannerView->Load();
}

void AdsController::KeepBannerPlace(int height) {
    // Recorded before the early return, so a missing panel does not make Update try again every
    // frame.
    placedWidth = engine::Screen::Width();
    placedHeight = engine::Screen::Height();
    if (!figurePanel) return;
    // The panel's bottom edge comes to rest on the banner's top edge; the banner's height is in pixels.
    const float scale = engine::Screen::Height() > 0 ? float(engine::Screen::Height()) / kReferenceHeight : 1.0f;
    // On a screen 960 pixels high the scale is 960 / 1920 = 0.5, so a banner of 50 pixels takes 50
    // / 0.5 = 100 interface units.
    const float rise = height > 0 ? float(height) / scale : kFallbackBannerRise;
    const glm::vec2 at = figurePanel->AnchoredPosition();
    // The position refers to the pivot, so the pivot's distance from the bottom edge is added. A
    // panel 400 high with pivot 0.5 and a rise of 100 is placed at 200 + 100 = 300.
    const float bottom = figurePanel->Pivot().y * figurePanel->Size().y;
    figurePanel->SetAnchoredPosition({at.x, bottom + rise});
}

// The panel stays raised after the banner is gone. The new generation makes a pending "loaded"
// event of the old banner harmless.
void AdsController::DestoryBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
    bannerLoaded = false;
    ++bannerGeneration;
}

// Gives the height in pixels, and only once the banner has loaded; until then there is nothing on
// screen to measure.
std::optional<int> AdsController::BannerHeight() const {
    if (!bannerView || !bannerLoaded) return std::nullopt;
    return bannerHeight;
}

void AdsController::LogReward(double amount, const std::string& type) {
    Log::Info("Earn Reward");
    Log::Info("HandleRewardedAdRewarded event received for {} {}", amount, type);
}

// CountDown does not count while GameState::EndGame() holds, so the cooldowns are resumed only
// after the game has been told to continue. Listeners are told last, when the counts and panels
// are already up to date.
void AdsController::HandleUserContinueReward(double amount, const std::string& type) {
    LogReward(amount, type);
    GameState::SetContinueCount(GameState::ContinueCount() + 1);
    AnalyticsMgr::EventShowAds("continue_reward");
    if (gameController) gameController->ContinueGame();
    if (popupPanel) popupPanel->SetActive(false);
    if (ContinueButton) ContinueButton->SetActive(false);
    ResumeCooldowns();
    NotifyGranted();
}

void AdsController::NotifyGranted() { granted.Emit(); }

// Only a cooldown with time left and no running routine is started. Restarting a running one would
// begin its current second again.
void AdsController::ResumeCooldowns() {
    // The game over stopped the count where it stood; the continued game is the same one, so it counts on.
    if (PowerUp::Hammer().Held().cooldownLeft > 0 && !hammerCooldown.IsRunning())
        StartCooldown(hammerCooldown, CountHammerTime());
    if (PowerUp::Refresh().Held().cooldownLeft > 0 && !resetCooldown.IsRunning())
        StartCooldown(resetCooldown, CountResetTime());
}

void AdsController::HandleUserHammerReward(double amount, const std::string& type) {
    LogReward(amount, type);
    GrantHammer();
}

// Gives the same hammer without an advert's amount and type to log.
void AdsController::HandleUserHammerReward_2() {
    Log::Info("Earn Reward");
    GrantHammer();
}

// Grant comes before the cooldown is started because CountDown ends at once if it finds no time
// left.
void AdsController::GrantHammer() {
    PowerUp::Hammer().Grant();
    GameState::SetHammerCount(GameState::HammerCount() + 1);
    AnalyticsMgr::EventShowAds("hammer_reward");
    StartCooldown(hammerCooldown, CountHammerTime());
    ArmHammer();
    NotifyGranted();
}

void AdsController::ArmHammer() {
    // Clears all the drag flags together, so a drag under way when the hammer is armed does not
    // carry on.
    if (cube) cube->dragLeft = cube->dragRight = cube->dragDown = cube->dragUp = cube->onDrag = false;
    if (hammerAdsButton) {
        hammerAdsButton->canUse = true;
        hammerAdsButton->putAway = false;
    }
    if (block) block->CheckSideHammer(GameState::SideNumber()[2]);
}

// Follows the order of GrantHammer: the grant first, then the cooldown, and the listeners last.
// Clearing isClick on the button comes after the new figures are asked for.
void AdsController::HandleUserResetReward(double amount, const std::string& type) {
    LogReward(amount, type);
    PowerUp::Refresh().Grant();
    GameState::SetResetCount(GameState::ResetCount() + 1);
    AnalyticsMgr::EventShowAds("reset_reward");
    if (gameController) gameController->SpawnNewFigures();
    StartCooldown(resetCooldown, CountResetTime());
    if (resetAdsButton) resetAdsButton->isClick = false;
    NotifyGranted();
}

// Stops the earlier count before keeping the new handle. Two counts running for one power-up would
// tick it twice a second.
void AdsController::StartCooldown(engine::RoutineHandle& handle, engine::Routine routine) {
    if (handle) StopRoutine(handle);
    handle = StartRoutine(std::move(routine));
}

engine::Routine AdsController::CountHammerTime() { return CountDown(PowerUp::Hammer()); }

engine::Routine AdsController::CountResetTime() { return CountDown(PowerUp::Refresh()); }

// Ticks the power-up once per second until no time is left or the game ends. The time is tested
// again after the wait because it may have run out meanwhile. The end of the game is tested only
// before a wait, so a game that ends mid-second still gets that second's tick.
engine::Routine AdsController::CountDown(PowerUp& powerUp) {
    while (powerUp.Held().cooldownLeft > 0 && !GameState::EndGame()) {
        co_await engine::WaitSeconds{1.0f};
        if (powerUp.Held().cooldownLeft > 0) powerUp.Tick();
    }
}

void AdsController::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

// Only logs: the slot is already marked Failed, and the next GetRewardsAds call for that unit
// starts another load.
void AdsController::HandleRewardedAdFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: {}", message);
}

void AdsController::HandleRewardedAdOpening() { Log::Info("HandleRewardedAdOpening event received"); }

void AdsController::HandleRewardedAdFailedToShow(const std::string& message) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: {}", message);
}

// Nothing needs reloading on close, since ShowAndReplace asked for the replacement right after
// showing the advert.
void AdsController::HandleRewardedAdClosed() { Log::Info("HandleRewardedAdClosed event received"); }

void AdsController::HandleOnAdLoaded() { Log::Info("HandleAdLoaded event received"); }

// As with rewarded adverts, no retry starts here; the next GetInterstitialAds call for the unit
// makes one.
void AdsController::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("interstitial Failed : {}", message);
}

void AdsController::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdsController::HandleOnAdClosed() { Log::Info("HandleAdClosed event received"); }

void AdsController::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

}  // namespace ads
