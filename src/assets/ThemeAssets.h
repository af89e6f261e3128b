#pragma once

#include <memory>

namespace board {
struct ThemePreset;
}
namespace engine {
class Texture;
}

namespace assets {

// The game's look made in code: the colour theme and the blocks' emission maps.
class ThemeAssets {
public:
    // Eight colours: 0 the slate of a free cell, 1 to 7 the figure colours, on a deep navy background.
    static std::shared_ptr<const board::ThemePreset> Theme();

    // A filled block's face: its full colour with a slightly darker bevel at the rim, so it reads as a tile.
    static std::shared_ptr<const engine::Texture> FillTexture();

    // A free block's face: a dark well with a lighter rim, so the cell reads as an empty slot.
    static std::shared_ptr<const engine::Texture> EmptyTexture();

    // A hammer marker: a ring round a dot, bright on black.
    static std::shared_ptr<const engine::Texture> MarkerTexture();
};

}  // namespace assets
