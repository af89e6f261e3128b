#pragma once

#include <glm/vec2.hpp>

#include <set>
#include <string>

namespace engine {

// Keys the game reacts to; the backends map their own codes onto these. ShiftTab is Tab with Shift held.
enum class Key { Escape, Left, Right, Up, Down, Q, E, Space, Enter, F11, One, Two, Three, Tab, ShiftTab, Other };

// Buttons of a game controller in the standard layout (the d-pad and the left stick both give the four
// directions); the backends map their controllers onto these.
enum class PadButton { A, B, X, Y, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right, Other };

// Name of a key as the script runner spells it ("escape", "left", ...).
const char* KeyName(Key key);

// Parses a key name; Key::Other when unknown.
Key KeyFromName(const std::string& name);

// Name of a controller button as the script runner spells it ("a", "lb", "up", ...).
const char* PadButtonName(PadButton button);

// Parses a controller button name; PadButton::Other when unknown.
PadButton PadButtonFromName(const std::string& name);

// The key a controller button stands for (the d-pad for the arrows, A for Enter, B for Escape, the shoulders
// for Q and E); Key::Other for the buttons that have no key of their own (X, Y and Start).
Key KeyOfPadButton(PadButton button);

// One change of the single pointer (mouse or first finger) in screen pixels, origin bottom left.
struct PointerChange {
    enum class Kind { Press, Move, Release } kind;
    glm::vec2 position;
};

// What the player did this frame, filled by the backend before anything else runs.
class Input {
public:
    // Where the pointer is now, in screen pixels.
    static glm::vec2 PointerPosition() { return pointerPosition; }

    // Whether the primary pointer (left button or a finger) is held down.
    static bool PointerDown() { return pointerDown; }

    // True only in the frame in which the primary pointer went down, even when it came up again in that frame.
    static bool PointerPressed() { return pointerPressed; }

    // True only in the frame in which `key` went down.
    static bool GetKeyDown(Key key) { return keysDown.contains(key); }

    // Records a key press for this frame.
    static void PressKey(Key key) { keysDown.insert(key); }

    // True only in the frame in which controller button `button` went down.
    static bool GetPadButtonDown(PadButton button) { return padButtonsDown.contains(button); }

    // Records a controller button press for this frame; a button that stands for a key presses that key too,
    // so that every key's action is also the button's.
    static void PressPadButton(PadButton button);

    // Whether a game controller is connected.
    static bool PadConnected() { return padConnected; }

    // Records that a game controller was connected or the last one went away.
    static void SetPadConnected(bool connected) { padConnected = connected; }

    // Forgets this frame's key, button and pointer presses; called at the start of every frame.
    static void BeginFrame() {
        keysDown.clear();
        padButtonsDown.clear();
        pointerPressed = false;
    }

    // Moves the pointer, kept on the screen, and sets its button state.
    static void SetPointer(glm::vec2 position, bool down) {
        pointerPosition = ClampToScreen(position);
        if (down && !pointerDown) pointerPressed = true;
        pointerDown = down;
    }

    // The point of the screen nearest to `position`; a coordinate that is not a number goes to 0. Pointer
    // input is clamped where it enters, so that no game code sees a point off the screen, infinite or NaN.
    static glm::vec2 ClampToScreen(glm::vec2 position);

private:
    static inline glm::vec2 pointerPosition{0, 0};
    static inline bool pointerDown = false;
    static inline bool pointerPressed = false;
    static inline std::set<Key> keysDown;
    static inline std::set<PadButton> padButtonsDown;
    static inline bool padConnected = false;
};

}  // namespace engine
