/*
 * Translates keys and controller buttons to and from script names, and keeps pointer positions on
 * the screen. Two constant tables hold the names; each lookup scans one from the front and falls
 * back to Other or "other". A controller press also enters the key set that PressKey fills, so
 * GetKeyDown answers for both devices.
 */
#include "engine/Input.h"

#include "engine/Screen.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Key::Other has no row, so KeyName reaches its fallback for it. The size must match the rows: a
// larger one would leave a row with a null name, which KeyFromName must not compare with a string.
constexpr std::array<std::pair<Key, const char*>, 15> kNames{{{Key::Escape, "escape"},
                                                              {Key::Left, "left"},
                                                              {Key::Right, "right"},
                                                              {Key::Up, "up"},
                                                              {Key::Down, "down"},
                                                              {Key::Q, "q"},
                                                              {Key::E, "e"},
                                                              {Key::Space, "space"},
                                                              {Key::Enter, "enter"},
                                                              {Key::F11, "f11"},
                                                              {Key::One, "1"},
                                                              {Key::Two, "2"},
                                                              {Key::Three, "3"},
                                                              {Key::Tab, "tab"},
                                                              {Key::ShiftTab, "shift+tab"}}};

struct PadName {
    PadButton button;
    const char* name;
    Key key;
};
// "up", "down", "left" and "right" are in both tables, so a name means a key or a button depending
// on which parser reads it.
constexpr std::array<PadName, 11> kPadNames{{{PadButton::A, "a", Key::Enter},
                                             {PadButton::B, "b", Key::Escape},
                                             {PadButton::X, "x", Key::Other},
                                             {PadButton::Y, "y", Key::Other},
                                             {PadButton::Start, "start", Key::Other},
                                             {PadButton::LeftShoulder, "lb", Key::Q},
                                             {PadButton::RightShoulder, "rb", Key::E},
                                             {PadButton::Up, "up", Key::Up},
                                             {PadButton::Down, "down", Key::Down},
                                             {PadButton::Left, "left", Key::Left},
                                             {PadButton::Right, "right", Key::Right}}};
}  // namespace

const char* KeyName(Key key) {
    for (auto [k, name] : kNames)
        if (k == key) return name;
    return "other";
}

// The match is exact and case-sensitive: "escape" gives Key::Escape, "Escape" gives Key::Other.
Key KeyFromName(const std::string& name) {
    for (auto [k, n] : kNames)
        if (name == n) return k;
    return Key::Other;
}

const char* PadButtonName(PadButton button) {
    for (const PadName& pad : kPadNames)
        if (pad.button == button) return pad.name;
    return "other";
}

PadButton PadButtonFromName(const std::string& name) {
    for (const PadName& pad : kPadNames)
        if (name == pad.name) return pad.button;
    return PadButton::Other;
}

Key KeyOfPadButton(PadButton button) {
    for (const PadName& pad : kPadNames)
        if (pad.button == button) return pad.key;
    return Key::Other;
}

void Input::PressPadButton(PadButton button) {
    // An unmapped button leaves no trace, so GetPadButtonDown(PadButton::Other) stays false.
    if (button == PadButton::Other) return;
    padButtonsDown.insert(button);
    // B records PadButton::B and Key::Escape; X records only the button. As keysDown is a set,
    // Enter and A in one frame leave a single Key::Enter.
    if (Key key = KeyOfPadButton(button); key != Key::Other) keysDown.insert(key);
}

// On an 800 by 600 screen (-5, 700) becomes (0, 600); the far edges are included. The fmax has to
// be the inner call: with fmin first, NaN would become the width or height instead of 0.
glm::vec2 Input::ClampToScreen(glm::vec2 position) {
    // fmax returns the number when the other argument is NaN.
    return {std::fmin(std::fmax(position.x, 0.0f), float(Screen::Width())),
            std::fmin(std::fmax(position.y, 0.0f), float(Screen::Height()))};
}

}  // namespace engine
