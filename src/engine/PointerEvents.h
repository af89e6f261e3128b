#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// What an interface handler learns about a pointer event; positions in screen pixels, origin bottom left.
struct PointerEventData {
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // movement since the last event of this press
    GameObject* pressed = nullptr;  // the object that received the press, or nullptr
};

// Receives the press that begins over it (the topmost raycast target, or an ancestor of it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Receives every move of a press that began over it, wherever the pointer is.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

// Receives the release of a press that began over it, wherever the release happens.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Receives a click: a release over the same object that received the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
