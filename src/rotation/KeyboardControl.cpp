/*
 * Polls the keys each frame and passes arrow presses to Cube::Swipe and Q and E to the rotation
 * buttons. A covering popup blocks all of them, while a held figure blocks only the arrows.
 */
#include "rotation/KeyboardControl.h"

#include "engine/Input.h"
#include "rotation/Cube.h"
#include "rotation/Rotation.h"
#include "state/GameState.h"

namespace rotation {

void KeyboardControl::Update() {
    using engine::Input;
    using engine::Key;
    if (covered && covered()) return;
    const bool arrowsFree = !(holding && holding());
    if (cube && arrowsFree && !state::GameState::EndGame() && state::GameState::CanTouch() && cube->onDrag) {
        // The checks are independent: two arrows pressed in one frame both swipe, and the second
        // swipe first snaps the earlier turn to its end.
        if (Input::GetKeyDown(Key::Left)) cube->Swipe(CubeRules::Turn::Left);
        if (Input::GetKeyDown(Key::Right)) cube->Swipe(CubeRules::Turn::Right);
        if (Input::GetKeyDown(Key::Up)) cube->Swipe(CubeRules::Turn::Up);
        if (Input::GetKeyDown(Key::Down)) cube->Swipe(CubeRules::Turn::Down);
    }
    // The buttons keep their own gate; a key works only while its button is there to press.
    if (Input::GetKeyDown(Key::Q) && leftButton && leftButton->IsActiveAndEnabled()) leftButton->ClickLeftRotation();
    if (Input::GetKeyDown(Key::E) && rightButton && rightButton->IsActiveAndEnabled()) rightButton->ClickRightRotation();
}

}  // namespace rotation
