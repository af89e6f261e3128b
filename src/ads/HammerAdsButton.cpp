#include "ads/HammerAdsButton.h"

#include "ads/AdsController.h"
#include "ads/PowerUp.h"
#include "board/Block.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/TouchField.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

#include <glm/common.hpp>

namespace ads {

using state::GameState;

namespace {

// The tutorial stage from which the hammer button serves: the last, whose row gives a free hammer.
constexpr float kHammerStage = float(GameState::kTutorialStages - 1);
// How much the mark the keys aim at grows.
constexpr float kAimGrowth = 1.3f;

}  // namespace

void HammerAdsButton::Start() {
    myButton = GetComponent<engine::Button>();
    // A cooldown left by an earlier run of the game is over.
    PowerUp::Hammer().Rest();
    if (myButton) myButton->AddListener([this] { OnClick(); });
}

void HammerAdsButton::Update() {
    const float tutorial = GameState::Tutorial();
    const bool finished = tutorial >= GameState::tutorialFinish;
    const bool used = wasArmed && !canUse;
    if (canUse != wasArmed) {
        wasArmed = canUse;
        armed.Emit(canUse);
    }
    const bool playing = !GameState::EndGame();
    // In the tutorial the free hammer is offered once its step has come, and only while none is armed.
    const bool available = PowerUp::Hammer().Usable() && tutorial >= kHammerStage && (finished || !canUse);
    // An armed or put-away hammer is the player's already: its button puts it away and takes it out whatever the
    // cooldown.
    if (myButton) myButton->SetInteractable(playing && (available || (finished && (canUse || putAway))));
    if (armedLine && armedLine->ActiveSelf() != (ArmedInPlay() && playing)) armedLine->SetActive(ArmedInPlay() && playing);
    if (!canUse && finished) {
        for (auto* marker : RemoveEffect)
            if (marker) marker->SetActive(false);
        // Only the frame after a hammer was used gives turning back: other gates of the cube (a turn under way,
        // the rotation buttons) shut it too, and they must stay shut.
        if (used && turnsHeld.value_or(true) && cube)
            cube->dragLeft = cube->dragRight = cube->dragDown = cube->dragUp = cube->onDrag = true;
        turnsHeld.reset();
    }
    if (canUse && finished) FollowFront();
    const bool keysFree = !(keysTaken && keysTaken());
    if (ArmedInPlay() && playing && keysFree && engine::Input::GetKeyDown(engine::Key::Escape)) {
        putAwayByKeyInFrame = engine::Time::FrameCount();
        PutAway();
        return;
    }
    if (engine::Input::PointerPressed() && tutorial >= kHammerStage && canUse && touchField &&
        touchField->PressedThisFrame())
        Strike();
    if (tutorial >= kHammerStage && canUse && keysFree)
        AimByKeys();
    else
        ShowAim(std::nullopt);
}

bool HammerAdsButton::ArmedInPlay() const {
    return canUse && GameState::Tutorial() >= GameState::tutorialFinish && GetGameObject().ActiveInHierarchy();
}

bool HammerAdsButton::BackKeyTaken() const {
    if (putAwayByKeyInFrame == engine::Time::FrameCount()) return true;
    return ArmedInPlay() && !GameState::EndGame() && !(keysTaken && keysTaken());
}

void HammerAdsButton::FollowFront() {
    if (!block || !cube || GameState::EndGame() || !GameState::CanTouch()) return;
    const int front = GameState::SideNumber()[2];
    bool target = false;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const bool filled = block->Cells().ColorAt(front, x, y) != 0;
            target = target || filled;
            if (auto* marker = RemoveEffect[std::size_t(4 * x + y)]; marker && !filled) marker->SetActive(false);
        }
    block->CheckSideHammer(front);
    if (turnsHeld == target) return;
    turnsHeld = target;
    cube->dragLeft = cube->dragRight = cube->dragDown = cube->dragUp = cube->onDrag = !target;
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
        NotifyChanged();
    }
}

void HammerAdsButton::PutAway() {
    canUse = false;
    putAway = true;
    NotifyChanged();
}

void HammerAdsButton::NotifyChanged() { changed.Emit(); }

void HammerAdsButton::OnClick() {
    if (ArmedInPlay()) {
        PutAway();
        return;
    }
    if (putAway && GameState::Tutorial() >= GameState::tutorialFinish) {
        putAway = false;
        if (adsController) adsController->ArmHammer();
        NotifyChanged();
        return;
    }
    if (GameState::Tutorial() >= GameState::tutorialFinish) {
        if (adsController) adsController->ShowRewardedAds(2);
        services::AnalyticsMgr::EventClickButton("EventEraseBtn");
        return;
    }
    PowerUp::Hammer().Give();
    GameState::SetHammerCount(GameState::HammerCount() + 1);
    canUse = true;
    tutorialHammerTaken.Emit();
}

}  // namespace ads
