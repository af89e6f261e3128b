#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"

namespace engine {

Graphic* Button::TargetGraphic() const { return target ? target : GetComponent<Graphic>(); }

glm::vec4 Button::CurrentTint() const {
    if (!interactable) return disabledTint;
    // A button switched off during its press never hears the release; the pointer state says it is over.
    return held && Input::PointerDown() ? pressedTint : normalTint;
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled() || GetGameObject().IsDestroyed()) return;
    // A listener may change the list (or the button); the click goes to the listeners it began with.
    auto calling = listeners;
    for (auto& listener : calling) listener();
}

void Button::OnPointerDown(PointerEventData&) { held = true; }

void Button::OnPointerUp(PointerEventData&) { held = false; }

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace engine
