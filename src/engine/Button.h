#pragma once

#include "engine/Component.h"
#include "engine/PointerEvents.h"

#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace engine {

class Graphic;

// A clickable control: it calls its listeners when a press and release both happen over it while it is
// interactable, and tints its target graphic for the pressed and disabled states.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Adds a listener called on every click.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    // The graphic that is tinted; the object's own graphic when unset.
    void SetTargetGraphic(Graphic* graphic) { target = graphic; }
    Graphic* TargetGraphic() const;

    // Multipliers of the target's colour in each state.
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // The tint for the current state, multiplied into the target's colour when drawn.
    glm::vec4 CurrentTint() const;

    // Calls the listeners as a click does, when interactable and active.
    void Click();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    std::vector<std::function<void()>> listeners;
    bool interactable = true;
    bool held = false;
    Graphic* target = nullptr;
};

}  // namespace engine
