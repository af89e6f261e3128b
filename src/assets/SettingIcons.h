#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace assets {

// The pictures of the three settings toggles, drawn in code: white, anti-aliased, on a transparent ground,
// `size` pixels square. The "off" picture is the "on" one struck through by a slash with a clear margin, so
// that the pair reads as one switch.
class SettingIcons {
public:
    SettingIcons() = delete;

    // A pair of beamed notes.
    static std::shared_ptr<const engine::Texture> Music(int size, bool on);
    // A loudspeaker sending out two sound waves.
    static std::shared_ptr<const engine::Texture> Sound(int size, bool on);
    // A phone between vibration marks.
    static std::shared_ptr<const engine::Texture> Vibration(int size, bool on);
};

}  // namespace assets
