#include "ads/AdsController.h"

#include "engine/GameObject.h"
#include "play/GameController.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

namespace ads {

using state::GameState;

void AdsController::ShowRewardedAds(int) {}

void AdsController::ShowInterstitial(int) {}

void AdsController::RequestBanner() {}

void AdsController::DestoryBanner() {}

void AdsController::HandleUserContinueReward() {
    GameState::SetContinueCount(GameState::ContinueCount() + 1);
    services::AnalyticsMgr::EventShowAds("continue_reward");
    if (gameController) gameController->ContinueGame();
    if (popupPanel) popupPanel->SetActive(false);
    if (ContinueButton) ContinueButton->SetActive(false);
}

}  // namespace ads
