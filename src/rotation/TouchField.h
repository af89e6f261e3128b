#pragma once

#include "engine/Component.h"
#include "engine/PointerEvents.h"

#include <cstdint>
#include <optional>

namespace engine {
class RectTransform;
}

namespace rotation {

class Cube;

// The invisible area over the cube that turns a press, drag and release into a swipe. A press counts only
// while a game is played, nothing holds touches off and swipes are on; its release then turns the cube.
class TouchField : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    Cube* cube = nullptr;
    // A press was accepted and its release is awaited.
    bool isDrag = false;
    engine::RectTransform* rect = nullptr;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // True when a press of this frame came down on the field, that is on the cube: no part of the interface
    // above it took the press. Whether the press may swipe does not matter.
    bool PressedThisFrame() const;

private:
    // Presses, drags and releases count only while a game is played and the cube may be swiped.
    bool Open() const;

    std::optional<std::uint64_t> pressFrame;
};

}  // namespace rotation
