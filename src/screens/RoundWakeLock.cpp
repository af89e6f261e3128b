/*
 * Works out on every update, from the flow's home flag, the game's state and the two popups,
 * whether the display stays awake, and releases it on destruction.
 */
#include "screens/RoundWakeLock.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "play/GameController.h"
#include "screens/SceneManager.h"
#include "state/GameState.h"

namespace screens {
namespace {

bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

}  // namespace

bool RoundWakeLock::Playing() const {
    if (flow == nullptr || flow->isHome || flow->gameController == nullptr) return false;
    // After a return home the controller's object stays inactive until 2.5 s after the next press
    // of play.
    return flow->gameController->GetGameObject().ActiveInHierarchy() && !state::GameState::EndGame() &&
           !Shown(flow->homePopUp) && !Shown(flow->gameOverPopup);
}

void RoundWakeLock::Update() { engine::Screen::SetKeepAwake(Playing()); }

void RoundWakeLock::OnDestroy() { engine::Screen::SetKeepAwake(false); }

}  // namespace screens
