#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace play {
class GameController;
}

namespace ads {

// Rewarded adverts, interstitials and the banner, and the grants of their rewards. The local advert network
// comes with advertising; until then no advert is shown, so no reward arrives and no banner exists.
class AdsController : public engine::Component {
public:
    // The play loop, which the continue lets go on.
    play::GameController* gameController = nullptr;
    // The game-over popup and its continue button.
    engine::GameObject* popupPanel = nullptr;
    engine::GameObject* ContinueButton = nullptr;

    // Shows the rewarded advert of `itype` (1: the continue).
    void ShowRewardedAds(int itype);
    // Shows the interstitial of `itype` (1: after a game over, 2: leaving from the pause popup).
    void ShowInterstitial(int itype);
    // Creates and loads the banner under the game screen.
    void RequestBanner();
    // Removes the banner, if there is one.
    void DestoryBanner();

    // The continue's grant: the front face is emptied and the same game goes on (GameController::ContinueGame),
    // once per game.
    void HandleUserContinueReward();
};

}  // namespace ads
