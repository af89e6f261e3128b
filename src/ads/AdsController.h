#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/AdNetwork.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace board {
class Block;
}
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace play {
class GameController;
}
namespace rotation {
class Cube;
}

namespace ads {

class HammerAdsButton;
class PowerUp;
class ResetAdsButton;

// The game's one contact with the advert network: it keeps the three rewarded adverts (continue, hammer,
// refresh) and the two interstitials (after a game over, leaving from the pause popup) loaded, shows them,
// turns earned rewards into power-ups with their 30-second cooldowns, shows the banner under the game screen
// and a short error panel when an advert is asked for but not ready. Its handlers run where the scene drains
// the network's events. Without a network every request finds no advert and ends at the error panel.
class AdsController : public engine::Component {
public:
    // The five advert units, in the order the controller loads them.
    enum class Unit { Continue, Hammer, Refresh, Over, Home };
    static constexpr int kUnitCount = 5;
    // Where an advert unit stands: no advert yet, loading, ready to show, or its last load failed.
    enum class SlotState { None, Loading, Loaded, Failed };

    // Seconds the error panel stays up.
    static constexpr float kErrorPanelSeconds = 1.5f;
    // The figure panel's rise, in interface units, when the network cannot tell the banner's height.
    static constexpr float kFallbackBannerRise = 150.0f;

    // Scene references.
    rotation::Cube* cube = nullptr;
    board::Block* block = nullptr;
    engine::GameObject* popupPanel = nullptr;
    engine::GameObject* errorPanel = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    HammerAdsButton* hammerAdsButton = nullptr;
    ResetAdsButton* resetAdsButton = nullptr;
    play::GameController* gameController = nullptr;
    engine::RectTransform* figurePanel = nullptr;
    // The advert network; none means that no advert ever loads.
    platform::AdNetwork* network = nullptr;

    AdsController();
    ~AdsController() override;

    // The controller of the scene: the known one, else the one found in the scene, else a new object
    // "AdsController" carrying a new one.
    static AdsController* Instance();

    void Awake() override;
    // Loads the adverts and keeps the banner's place under the figure panel from the first frame, so that
    // nothing moves under the player's finger when a banner shows.
    void Start() override;
    // After a change of the screen size: the banner's place, and the banner itself, at the new size.
    void Update() override;
    void OnDestroy() override;

    // Initialises the network with the application id and creates and loads all five adverts.
    void LoadAdverts();

    // The rewarded unit of kind number `itype` (1: continue, 2: hammer, 3: refresh); none for any other number.
    static std::optional<Unit> RewardedUnit(int itype);
    // Shows the rewarded advert of `itype`, or the error panel when it is not ready; the advert shown is replaced
    // at once by a fresh one that loads. A kind that names no rewarded advert shows none, with a warning.
    void ShowRewardedAds(int itype);
    // True when the rewarded advert of `itype` is loaded; otherwise it is reloaded and the answer is false. A kind
    // that names no rewarded advert answers false and reloads nothing.
    static bool GetRewardsAds(int itype);
    // Shows the interstitial of `itype` (1: after a game over, 2: leaving from the pause popup), or the error
    // panel when it is not ready.
    void ShowInterstitial(int itype);
    // True when the interstitial of `itype` is loaded or `itype` names none; otherwise it is reloaded and the
    // answer is false.
    static bool GetInterstitialAds(int itype);
    // Creates and loads a new banner of the adaptive height; the figure panel rises above its place at once.
    void RequestBanner();
    // Removes the banner, if there is one; the figure panel stays where it is.
    void DestoryBanner();

    // The grants of the three rewarded adverts, with the reward the network reported.
    void HandleUserContinueReward(double amount, const std::string& type);
    void HandleUserHammerReward(double amount, const std::string& type);
    void HandleUserResetReward(double amount, const std::string& type);
    // The hammer grant without the reward's details, for a binding of the scene.
    void HandleUserHammerReward_2();

    // The log-only handlers of the network's events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // Timed routines: one second off the hammer's or the refresh's cooldown at a time, down to 0, ending
    // early when the game ends.
    engine::Routine CountHammerTime();
    engine::Routine CountResetTime();
    // Timed routine: the error panel for 1.5 s.
    engine::Routine ShowErrorPanel();

    // Where the unit's current advert stands.
    SlotState StateOf(Unit unit) const { return slots[std::size_t(unit)].state; }
    // Whether the error panel is up.
    bool ErrorPanelShown() const;
    // The height in pixels of the banner on screen, none while no banner has loaded.
    std::optional<int> BannerHeight() const;

    // After a continue or when a stored round is laid out again: starts again the cooldowns the game state
    // holds that are not counting.
    void ResumeCooldowns();
    // Arms a hammer that was granted: swipes rest and the front face's filled cells show their markers until
    // it strikes.
    void ArmHammer();
    // Raised at once after a grant has changed what the round holds: a continue, a hammer, a refresh's figures.
    engine::Signal<void()>& Granted() { return granted; }

private:
    // One unit's current advert; `generation` tells its events from those of adverts it replaced.
    struct Slot {
        std::unique_ptr<platform::Advert> advert;
        SlotState state = SlotState::None;
        int generation = 0;
    };
    // The controller as the network's handlers see it: cleared when the controller goes, so late events of
    // adverts still on screen find nobody.
    using Life = std::shared_ptr<AdsController*>;

    // Creates and loads a fresh advert of the unit, replacing the current one.
    void CreateAndLoad(Unit unit);
    // The load events every advert shares: they mark the unit's slot (when still current) and log.
    platform::AdEvents LoadEvents(Unit unit, int generation, void (AdsController::*loaded)(),
                                  void (AdsController::*failed)(const std::string&));
    platform::AdEvents RewardedEvents(Unit unit, int generation);
    platform::AdEvents InterstitialEvents(Unit unit, int generation);
    // The unit's advert state after one of its events, when that advert is still the unit's current one.
    void Mark(Unit unit, int generation, SlotState state);
    // Shows the unit's advert and replaces it by a fresh one.
    void ShowAndReplace(Unit unit);
    // The rewarded grants' shared opening lines.
    static void LogReward(double amount, const std::string& type);
    // Starts the cooldown routine `name` afresh, so two grants never count down twice a second.
    void StartCooldown(engine::RoutineHandle& handle, engine::Routine routine);
    void GrantHammer();
    void NotifyGranted();
    void StartErrorPanel();
    // Puts the figure panel's bottom edge on the top edge of a banner `height` pixels high, or 150 units up when
    // the height is unknown (0), and notes the screen size it was placed for.
    void KeepBannerPlace(int height);
    // The network's anchored adaptive banner height for the screen as it is now; 0 without a network.
    int AdaptiveHeight() const;
    static engine::Routine CountDown(PowerUp& powerUp);
    static std::string UnitId(Unit unit);

    static inline AdsController* _instance = nullptr;
    std::array<Slot, kUnitCount> slots;
    std::unique_ptr<platform::Banner> bannerView;
    int bannerHeight = 0;
    bool bannerLoaded = false;
    int bannerGeneration = 0;
    int placedWidth = 0;
    int placedHeight = 0;
    engine::RoutineHandle hammerCooldown;
    engine::RoutineHandle resetCooldown;
    Life life;
    engine::Signal<void()> granted;
};

}  // namespace ads
