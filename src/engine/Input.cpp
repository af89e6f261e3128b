#include "engine/Input.h"

#include "engine/Screen.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<Key, const char*>, 10> kNames{{{Key::Escape, "escape"},
                                                              {Key::Left, "left"},
                                                              {Key::Right, "right"},
                                                              {Key::Up, "up"},
                                                              {Key::Down, "down"},
                                                              {Key::Q, "q"},
                                                              {Key::E, "e"},
                                                              {Key::Space, "space"},
                                                              {Key::Enter, "enter"},
                                                              {Key::F11, "f11"}}};
}  // namespace

const char* KeyName(Key key) {
    for (auto [k, name] : kNames)
        if (k == key) return name;
    return "other";
}

Key KeyFromName(const std::string& name) {
    for (auto [k, n] : kNames)
        if (name == n) return k;
    return Key::Other;
}

glm::vec2 Input::ClampToScreen(glm::vec2 position) {
    // fmax returns the number when the other argument is NaN.
    return {std::fmin(std::fmax(position.x, 0.0f), float(Screen::Width())),
            std::fmin(std::fmax(position.y, 0.0f), float(Screen::Height()))};
}

}  // namespace engine
