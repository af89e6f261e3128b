/*
 * Adds the click listeners once at the start: continue asks for a rewarded advert if an ads
 * controller is set, and both buttons report their click to the analytics.
 */
#include "screens/GameOverPopup.h"

#include "ads/AdsController.h"
#include "engine/Button.h"
#include "services/AnalyticsMgr.h"

namespace screens {

void GameOverPopup::Start() {
    if (continueButton) {
        continueButton->AddListener([this] {
            if (adsController) adsController->ShowRewardedAds(1);
        });
        continueButton->AddListener([] {
            services::AnalyticsMgr::EventClickButton("EventOverContinueBtn");
        });
    }
    if (retryButton) {
        retryButton->AddListener([] {
            services::AnalyticsMgr::EventClickButton("EventOverRetryBtn");
        });
    }
}

}  // namespace screens
