/*
 * On an Enter press, clicks the first shown choice's button and stops there, even if that button
 * cannot be clicked.
 */
#include "scene/EnterKey.h"

#include "engine/Button.h"
#include "engine/Input.h"

namespace scene {

void EnterKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Enter)) return;
    for (const Choice& choice : choices) {
        if (!choice.shown()) continue;
        if (choice.button && choice.button->Interactable()) choice.button->Click();
        return;
    }
}

}  // namespace scene
