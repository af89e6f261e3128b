#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class EventSystem;
class RectTransform;
}  // namespace engine

namespace screens {

// Keyboard focus over the buttons of what is shown: Tab moves it to the next button a tap could press (in
// reading order, top to bottom and left to right), Shift+Tab to the one before, and Enter or Space presses
// the focused button. A ring drawn over everything shows the focused button; the focus goes when its button
// can no longer be pressed (its popup closed, its screen left).
class FocusRing : public engine::Component {
public:
    // Tells what a tap would reach; without it nothing takes the focus.
    const engine::EventSystem* events = nullptr;
    // The ring's rectangle, in a canvas of its own above everything, anchored and pivoted at the middle of its
    // parent; shown while a button has the focus.
    engine::RectTransform* ring = nullptr;
    // True while Enter and Space belong to something else (a held figure).
    std::function<bool()> taken;

    // The focused button while a tap could still press it, else nullptr.
    engine::Button* Focused() const;
    // True while a button has the focus and in the frame in which the focused one was pressed: Enter and
    // Space of that frame were the focus's.
    bool KeysTaken() const;

    void Update() override;

private:
    // Every button a tap could press now, in reading order.
    std::vector<engine::Button*> Candidates() const;
    // Lays the ring around the focused button, or hides it.
    void PlaceRing();

    engine::Button* focused = nullptr;
    // The frame in which the focused button was last pressed.
    std::optional<std::uint64_t> pressedFrame;
};

}  // namespace screens
