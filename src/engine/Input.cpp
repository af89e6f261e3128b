#include "engine/Input.h"

#include <array>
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

}  // namespace engine
