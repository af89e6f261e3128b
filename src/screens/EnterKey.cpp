/*
 * Turns a key or pad press into a click on the first choice that is shown, provided a tap at that
 * button's centre would reach it.
 */
#include "screens/EnterKey.h"

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace screens {

bool EnterKey::Reachable(const engine::EventSystem& events, engine::Button& button) {
    if (!button.Interactable() || !button.IsActiveAndEnabled()) return false;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.GetTransform());
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their mean is the centre.
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    return events.ClickTargetAt(centre) == &button.GetGameObject();
}

void EnterKey::Update() {
    const bool down = (key != engine::Key::Other && engine::Input::GetKeyDown(key)) ||
                      (padButton != engine::PadButton::Other && engine::Input::GetPadButtonDown(padButton));
    if (!down || !events || (taken && taken())) return;
    for (const Choice& choice : choices) {
        if (!choice.shown()) continue;
        // A blocked button ends the search too, so the press never falls through to a later
        // choice.
        if (choice.button && Reachable(*events, *choice.button)) choice.button->Click();
        return;
    }
}

}  // namespace screens
