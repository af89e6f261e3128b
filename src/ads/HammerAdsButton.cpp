#include "ads/HammerAdsButton.h"

#include "ads/AdsController.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

namespace ads {

using state::GameState;

namespace {

// The tutorial stage from which the hammer button serves, and the one at which the tutorial is over.
constexpr float kHammerStage = 6.0f;

}  // namespace

void HammerAdsButton::Start() {
    myButton = GetComponent<engine::Button>();
    // A cooldown left by an earlier run of the game is over.
    GameState::SetAcquiredHammerTime(0);
    if (myButton) myButton->AddListener([this] { OnClick(); });
}

void HammerAdsButton::Update() {
    const float tutorial = GameState::Tutorial();
    const bool finished = tutorial >= GameState::tutorialFinish;
    const bool used = wasArmed && !canUse;
    if (canUse != wasArmed) {
        wasArmed = canUse;
        for (const auto& listener : armedListeners) listener(canUse);
    }
    if (myButton)
        myButton->SetInteractable(GameState::AcquiredHammer() <= GameState::acquiredHammerMax - 1 &&
                                  GameState::AcquiredHammerTime() == 0 && !GameState::EndGame() &&
                                  tutorial >= kHammerStage && (finished || !canUse));
    if (!canUse && finished) {
        for (auto* marker : RemoveEffect)
            if (marker) marker->SetActive(false);
        // Only the frame after a hammer was used gives swiping back: other gates of the cube (a turn under
        // way, the rotation buttons) shut it too, and they must stay shut.
        if (used && cube) cube->dragLeft = cube->dragRight = cube->dragDown = cube->dragUp = cube->onDrag = true;
    }
    if (engine::Input::PointerPressed() && tutorial >= kHammerStage && canUse) Strike();
}

void HammerAdsButton::Strike() {
    if (!gameController || !cube || !block) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    const glm::ivec2 view = gameController->BrickPositionToCoords({pointer, 0.0f}, {0.5f, 0.5f});
    const glm::ivec2 cell = cube->RotateIndex(view);
    if (cell.x < 0 || cell.x > 3 || cell.y < 0 || cell.y > 3) return;
    const int front = GameState::SideNumber()[2];
    if (block->Cells().ColorAt(front, cell.x, cell.y) != 0) {
        block->RemoveCell(front, cell.x, cell.y);
        canUse = false;
    }
}

void HammerAdsButton::OnClick() {
    if (GameState::Tutorial() >= GameState::tutorialFinish) {
        if (adsController) adsController->ShowRewardedAds(2);
        services::AnalyticsMgr::EventClickButton("EventEraseBtn");
        return;
    }
    GameState::SetAcquiredHammer(GameState::AcquiredHammer() + 1);
    GameState::SetHammerCount(GameState::HammerCount() + 1);
    canUse = true;
    for (const auto& listener : tutorialHammer) listener();
}

}  // namespace ads
