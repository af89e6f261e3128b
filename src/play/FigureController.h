#pragma once

#include "engine/Component.h"
#include "engine/PointerEvents.h"

#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace board {
class Brick;
}
namespace engine {
class RectTransform;
}

namespace play {

// One figure slot under the cube. Pressing it lifts the figure towards the finger at the lift scale,
// dragging moves it, and releasing it raises PointerUp for the play loop (which places or refuses the
// figure) and slides the slot back to rest. The slot's rotation carries the figure's rotation.
class FigureController : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
public:
    // How far above the finger the figure's lowest brick is held, in interface units (a scene setting).
    float verticalOffset = 0.0f;
    // The bricks of the offered figure, children of the slot; empty once the figure was placed.
    std::vector<board::Brick*> bricks;
    int figureIndex = 0;
    // The slot can be picked up.
    bool isUse = true;
    int colorIndex = 0;
    // The turn the figure was dealt with, in degrees (0, 90, 180 or 270); the slot's rotation shows it.
    int rotation = 0;

    // True from a lift (a press, or a pick by key or controller) until its release or put-back: the figure is
    // held over the screen and the play loop shows where it would land.
    bool Held() const { return held; }

    // Starts a short shake from side to side over whatever moves the slot meanwhile; it shows that a drop was
    // refused even with the sound off. A press stops it.
    void StartShake();
    // Ends a shake at once and puts the figure's own rotation back.
    void StopShake();

    // Adds a handler of the release; handlers receive the slot.
    void AddPointerUp(std::function<void(FigureController&)> handler) { pointerUp.push_back(std::move(handler)); }

    // Computes the base of the lift scale from the screen's aspect (only at set-up).
    void ChangeScreen();
    // Puts the slot at its resting place and size at once.
    void ResetPosition();
    // The anchored position at which the figure is held for a pointer at `screenPoint` (pixels), before it is
    // kept inside the screen (the drag keeps the lifted figure from reaching past the screen's sides).
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const;
    // The world point of the slot's pivot at its resting place, where a press picks the figure up.
    glm::vec2 RestPoint() const;
    // The world point of the pivot of the lifted figure for a pointer at `screenPoint`, kept inside the screen as a
    // drag keeps it.
    glm::vec2 HeldPoint(glm::vec2 screenPoint) const;
    // The screen point at which the pointer holds the lifted figure with its pivot on the world point `heldPoint`:
    // the inverse of HeldPoint wherever the figure lies inside the screen. Without a figure the pointer is taken to
    // hold the slot by its centre line.
    glm::vec2 PointerFor(glm::vec2 heldPoint) const;
    // Moves the resting place (after a change of layout); a figure at rest goes there at once.
    void SetRestPosition(glm::vec2 position);

    // Lifts the figure towards `screenPoint` (pixels) at the lift scale, as a press there does; nothing while the
    // game is ended or the slot cannot be picked up.
    void Lift(glm::vec2 screenPoint);
    // True once a lift has reached the lift scale, from when a drag moves the figure.
    bool Lifted() const;
    // Lets the figure go where it is, as a release does: the play loop places or refuses it, then the slot
    // slides back to rest.
    void Release();
    // Slides the figure back to rest without offering it to the play loop.
    void PutBack();

    // Timed routine: slides the anchored position to `target` in 0.1 s.
    engine::Routine DoLocalMove(glm::vec2 target);
    // Timed routine: changes the local scale to `target` in 0.1 s.
    engine::Routine DoLocalScale(glm::vec3 target);

    glm::vec2 CachedPosition() const { return cachedPosition; }
    glm::vec3 CachedScale() const { return cachedScale; }
    glm::vec3 BlockScale() const { return blockScale; }
    engine::RectTransform& Rect() const { return *rectTransform; }

    // The slot's rectangle is known from creation on, so the play loop can fill it before the first frame.
    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Routine Shake();
    // The horizontal anchored position `x`, moved as little as needed for the lifted figure to lie inside the
    // screen's width.
    float KeptOnScreen(float x) const;
    // The lowest brick after the slot's rotation, in the slot's own unscaled units; the largest float without bricks.
    float LowestBrick() const;
    // The world point of the slot's pivot were its anchored position `anchored`.
    glm::vec2 WorldPointOf(glm::vec2 anchored) const;
    // The rectangle the slot is laid out in, in whose plane pointers are read; none outside an interface.
    const engine::RectTransform* ParentRect() const;

    std::vector<std::function<void(FigureController&)>> pointerUp;
    engine::RectTransform* rectTransform = nullptr;
    glm::vec2 cachedPosition{0.0f};
    glm::vec3 cachedScale{1.0f};
    glm::vec3 blockScale{1.0f};
    bool held = false;
    // The rotation a shake started from and the one it wrote last; `shaking` while it runs.
    glm::quat shakeBase{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat shakeWritten{1.0f, 0.0f, 0.0f, 0.0f};
    bool shaking = false;
};

}  // namespace play
