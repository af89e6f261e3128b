#pragma once

#include "engine/Input.h"
#include "engine/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

// Routes pointer changes to interface handlers: a press goes to the topmost raycast target under it (or
// the nearest ancestor that handles presses); drags and the release go to that same object wherever the
// pointer is; a click follows when the release is over the object that got the press.
class EventSystem {
public:
    explicit EventSystem(Scene& scene);

    // Delivers one pointer change.
    void Route(const PointerChange& change);

    // The graphics hit at a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;

    // The object a tap at a screen point would click, or nullptr: off the screen, nothing there, or
    // nothing there that handles clicks.
    GameObject* ClickTargetAt(glm::vec2 screenPoint) const;

    // Every visible graphic in drawing order: canvases by sorting order, then each tree depth first.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Every active canvas, lowest sorting order first.
    std::vector<Canvas*> Canvases() const;

    // Forgets a press whose object went away.
    void Forget(GameObject& object);

    // The object holding the current press, or nullptr.
    GameObject* PressedObject() const { return pressTarget; }

private:
    void Press(glm::vec2 position);
    void Drag(glm::vec2 position);
    // Ends the press; the click follows only when `mayClick` and the release is over the click target.
    void Release(glm::vec2 position, bool mayClick);

    Scene& scene;
    PointerEventData data;
    GameObject* pressTarget = nullptr;  // receives up (and down)
    GameObject* dragTarget = nullptr;   // receives drags
    GameObject* clickTarget = nullptr;  // may receive the click
    bool pressed = false;
    // Every canvas of the scene as of scene revision `canvasRevision`.
    mutable std::vector<Canvas*> knownCanvases;
    mutable std::uint64_t canvasRevision = ~std::uint64_t(0);
};

}  // namespace engine
