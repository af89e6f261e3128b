/*
 * Runs the refresh button: it sets its place, decides each frame whether it can be pressed, and
 * passes a press on to the advert controller. Start places it once; after that Update compares the
 * screen size with the remembered one and places it again only on a difference.
 */
#include "ads/ResetAdsButton.h"

#include "ads/AdsController.h"
#include "ads/PowerUp.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

#include <algorithm>

namespace ads {

using state::GameState;

// A neighbour at 300 of width 100 gives 300 + 50 + 82.5 = 432.5; one at 310 would give 442.5 and
// is held at 437.
float ResetAdsButton::PlacedX(float enterX, float enterWidth) { return std::min(enterX + enterWidth / 2.0f + kGap, kMostX); }

bool ResetAdsButton::Offered(bool usable, bool endGame, float tutorial) {
    return usable && !endGame && tutorial >= GameState::tutorialFinish;
}

void ResetAdsButton::Start() {
    myButton = GetComponent<engine::Button>();
    // A cooldown left by an earlier run of the game is over.
    PowerUp::Refresh().Rest();
    if (myButton) myButton->AddListener([this] { OnClick(); });
    rect = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    ChangeScreen();
}

void ResetAdsButton::Update() {
    if (myButton)
        myButton->SetInteractable(Offered(PowerUp::Refresh().Usable(), GameState::EndGame(), GameState::Tutorial()));
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) ChangeScreen();
}

void ResetAdsButton::ChangeScreen() {
    if (rect && enterBlock) {
        const glm::vec3 at = rect->LocalPosition();
        rect->SetLocalPosition({PlacedX(enterBlock->LocalPosition().x, enterBlock->Size().x), at.y, at.z});
    }
    // Stored even when nothing could be placed, so Update does not try again every frame.
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

void ResetAdsButton::OnClick() {
    // Raised before the advert is asked for, so a grant arriving within that call would not have
    // its clearing overwritten.
    isClick = true;
    if (adsController) adsController->ShowRewardedAds(3);
    services::AnalyticsMgr::EventClickButton("EventChangeBlockBtn");
}

}  // namespace ads
