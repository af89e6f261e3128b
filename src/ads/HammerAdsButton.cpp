#include "ads/HammerAdsButton.h"

#include "ads/AdsController.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

#include <glm/common.hpp>

namespace ads {

using state::GameState;

namespace {

// The tutorial stage from which the hammer button serves, and the one at which the tutorial is over.
constexpr float kHammerStage = 6.0f;
// How much the mark the keys aim at grows.
constexpr float kAimGrowth = 1.3f;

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
    if (tutorial >= kHammerStage && canUse && !(keysTaken && keysTaken()))
        AimByKeys();
    else
        ShowAim(std::nullopt);
}

void HammerAdsButton::Strike() {
    if (!gameController) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    StrikeAt(gameController->BrickPositionToCoords({pointer, 0.0f}, {0.5f, 0.5f}));
}

void HammerAdsButton::AimByKeys() {
    using engine::Input;
    using engine::Key;
    if (!cube || !block) return;
    const int front = GameState::SideNumber()[2];
    auto filled = [&](glm::ivec2 view) {
        const glm::ivec2 cell = cube->RotateIndex(view);
        return block->Cells().ColorAt(front, cell.x, cell.y) != 0;
    };
    const bool left = Input::GetKeyDown(Key::Left), right = Input::GetKeyDown(Key::Right);
    const bool down = Input::GetKeyDown(Key::Down), up = Input::GetKeyDown(Key::Up);
    if (!keyAim) {
        // The aim shows at the first arrow, on the first filled cell in reading order, top row first; until then
        // the hammer looks as it does for the pointer.
        if (!(left || right || down || up)) return;
        glm::ivec2 first(0, 3);
        for (int y = 3; y >= 0 && !filled(first); --y)
            for (int x = 0; x < 4 && !filled(first); ++x) first = {x, y};
        ShowAim(first);
        return;
    }
    glm::ivec2 aim = *keyAim + glm::ivec2(int(right) - int(left), int(up) - int(down));
    aim = glm::clamp(aim, glm::ivec2(0), glm::ivec2(3));
    ShowAim(aim);
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter)) {
        StrikeAt(aim);
        if (!canUse) ShowAim(std::nullopt);
    }
}

void HammerAdsButton::ShowAim(std::optional<glm::ivec2> view) {
    keyAim = view;
    engine::GameObject* mark = nullptr;
    if (view && cube) {
        const glm::ivec2 cell = cube->RotateIndex(*view);
        mark = RemoveEffect[std::size_t(4 * cell.x + cell.y)];
    }
    if (mark == aimedMark) return;
    if (aimedMark) aimedMark->GetTransform().SetLocalScale(markScale);
    aimedMark = mark;
    if (!mark) return;
    markScale = mark->GetTransform().LocalScale();
    mark->GetTransform().SetLocalScale(markScale * kAimGrowth);
}

void HammerAdsButton::StrikeAt(glm::ivec2 view) {
    if (!cube || !block) return;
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
