#include "rotation/Rotation.h"

#include "audio/SoundManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"

namespace rotation {

using state::GameState;

void Rotation::Start() {
    if (!cube) cube = GetScene().FindObjectOfType<Cube>();
    myButton = GetComponent<engine::Button>();
}

void Rotation::Update() {
    if (!field) return;
    // A pressed button stays put, except that a play area refitted to a new screen size takes it along, as
    // a fresh start at that size would place it.
    const glm::vec2 beside(field->Size().x, field->LocalPosition().y);
    if (settingCheck && beside == placedBeside) return;
    placedBeside = beside;
    float x = 65.0f + field->Size().x * 0.5f;
    if (GetGameObject().Name() == kLeftButtonName) x = -x;
    glm::vec3 position(x, field->LocalPosition().y, GetTransform().Position().z);
    GetTransform().SetLocalPosition(position);
}

void Rotation::ClickLeftRotation() {
    settingCheck = true;
    if (GameState::CanTouch()) StartRoutine(LeftRotate());
}

void Rotation::ClickRightRotation() {
    settingCheck = true;
    if (GameState::CanTouch()) StartRoutine(RightRotate());
}

engine::Routine Rotation::LeftRotate() { return Rotate(true); }

engine::Routine Rotation::RightRotate() { return Rotate(false); }

engine::Routine Rotation::Rotate(bool left) {
    // The last step runs however the routine ends: hiding the play screen stops the routine between two
    // turns, and a cube left with CanTouch false would refuse every later swipe and press.
    struct Release {
        engine::Button* button;
        ~Release() {
            GameState::SetCanTouch(true);
            if (button) button->SetInteractable(true);
        }
    };
    GameState::SetCanTouch(false);
    if (GameState::VibrationState()) platform::Haptics::Current().Vibrate(50, 30);
    services::AnalyticsMgr::EventClickButton(left ? "EventLeft90PresetBtn" : "EventRight90PresetBtn");
    if (myButton) myButton->SetInteractable(false);
    const Release release{myButton};
    auto turnAndWait = [this](CubeRules::Turn turn) {
        if (cube) cube->MakeTurn(turn, 0, term);
        // The sound goes with every step, also when the cube refused the turn.
        if (soundManager) soundManager->PlayRotateCube();
    };
    turnAndWait(CubeRules::Turn::Down);
    co_await engine::WaitSeconds{term};
    turnAndWait(left ? CubeRules::Turn::Left : CubeRules::Turn::Right);
    co_await engine::WaitSeconds{term};
    turnAndWait(CubeRules::Turn::Up);
    co_await engine::WaitSeconds{term};
}

}  // namespace rotation
