#pragma once

#include <memory>

namespace board {
struct ThemePreset;
}
namespace engine {
class Texture;
}

namespace scene {

// The game's look made in code: the colour theme and the blocks' emission maps.
class ThemeAssets {
public:
    // Eight colours: 0 the pale free cell, 1 to 7 the figure colours, on a deep navy background.
    static std::shared_ptr<const board::ThemePreset> Theme();

    // A filled block's face: bright all over with a brighter rim, so the block glows as a tile.
    static std::shared_ptr<const engine::Texture> FillTexture();

    // A free block's face: a faint wash with a soft rim line.
    static std::shared_ptr<const engine::Texture> EmptyTexture();
};

}  // namespace scene
