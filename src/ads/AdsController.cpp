#include "ads/AdsController.h"

#include "board/Block.h"
#include "engine/GameObject.h"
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
    // The face at the front when the reward arrives: the cube has turned during the game-over spin.
    if (block) block->Empty(GameState::SideNumber()[2]);
    GameState::SetEndGame(false);
    if (popupPanel) popupPanel->SetActive(false);
    if (ContinueButton) ContinueButton->SetActive(false);
}

}  // namespace ads
