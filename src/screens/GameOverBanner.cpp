/*
 * Counts the banner down after GameEnded and keeps the new-best mark, the rotation buttons and the
 * card in line with the popup. Update reads the popup's state once and passes it on. The rotation
 * buttons and the card are touched only when their condition changes, because saved flags and
 * relative shifts would go wrong if applied twice.
 */
#include "screens/GameOverBanner.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "state/GameState.h"

#include <algorithm>
#include <cstddef>

namespace screens {

using state::GameState;

void GameOverBanner::Start() {
    bestBefore = GameState::TopScore();
    if (banner) banner->GetGameObject().SetActive(false);
    if (newBest) newBest->SetActive(false);
}

void GameOverBanner::GameEnded() {
    bannerLeft = kBannerTime;
    if (banner) banner->GetGameObject().SetActive(true);
}

void GameOverBanner::Update() {
    // A game starts at 0 points; the best of the games before it is the one to beat.
    if (GameState::Score() == 0) bestBefore = GameState::TopScore();
    const bool popupShown = popupPanel && popupPanel->ActiveInHierarchy();
    if (bannerLeft > 0.0f && (popupShown || !GameState::EndGame())) bannerLeft = 0.0f;
    // A banner whose time has run out but which is still active passes once more, to be hidden.
    if (banner && (bannerLeft > 0.0f || banner->GetGameObject().ActiveSelf())) {
        bannerLeft = std::max(0.0f, bannerLeft - engine::Time::DeltaTime());
        banner->GetGameObject().SetActive(bannerLeft > 0.0f);
        const float shown = kBannerTime - bannerLeft;
        glm::vec4 colour = banner->Color();
        // 0.1 s after the start or before the end the opacity is 0.1 / 0.25 = 0.4; between the
        // fades it is held at 1.
        colour.w = std::clamp(std::min(shown, bannerLeft) / kFade, 0.0f, 1.0f);
        banner->SetColor(colour);
    }
    // Only equalling the earlier best does not earn the mark.
    if (newBest) newBest->SetActive(popupShown && GameState::Score() > bestBefore && GameState::Score() >= GameState::TopScore());
    KeepButtonsBehind(popupShown);
    CloseContinueGap();
}

void GameOverBanner::CloseContinueGap() {
    if (!card || !continueButton || continueButton->ActiveSelf() != gapClosed) return;
    gapClosed = !continueButton->ActiveSelf();
    // With a gap of 120 the card loses 120 in height, its centre rises 60, its children drop 60
    // and the lower buttons rise 120; a negative step undoes exactly that.
    const float step = gapClosed ? continueGap : -continueGap;
    // The card's children stand about its centre: moving the centre up by half the step and the children down
    // by as much keeps them in place, the lower buttons then rise by the whole step.
    card->SetSize(card->Size() - glm::vec2(0.0f, step));
    card->SetAnchoredPosition(card->AnchoredPosition() + glm::vec2(0.0f, step / 2.0f));
    for (int i = 0; i < card->ChildCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(card->GetChild(i));
        if (child && child->AnchorMin() == child->AnchorMax())
            child->SetAnchoredPosition(child->AnchoredPosition() - glm::vec2(0.0f, step / 2.0f));
    }
    for (engine::RectTransform* button : lowerButtons)
        if (button) button->SetAnchoredPosition(button->AnchoredPosition() + glm::vec2(0.0f, step));
}

void GameOverBanner::KeepButtonsBehind(bool popupShown) {
    if (popupShown == buttonsPutAway) return;
    for (std::size_t i = 0; i < rotationButtons.size(); ++i) {
        if (!rotationButtons[i]) continue;
        if (popupShown) {
            // Saved only on the change to shown; a second pass would record the buttons as hidden.
            buttonsWereShown[i] = rotationButtons[i]->ActiveSelf();
            rotationButtons[i]->SetActive(false);
        } else {
            rotationButtons[i]->SetActive(buttonsWereShown[i]);
        }
    }
    buttonsPutAway = popupShown;
}

}  // namespace screens
