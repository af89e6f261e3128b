#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <memory>

namespace board {

struct ThemePreset;

// One square of an offered figure, an interface image coloured from the theme by its colour index.
class Brick : public engine::Component {
public:
    // The theme the brick takes its colours from (a scene setting).
    void SetTheme(std::shared_ptr<const ThemePreset> value) { theme = std::move(value); }
    const std::shared_ptr<const ThemePreset>& Theme() const { return theme; }

    int ColorIndex() const { return colorIndex; }
    // Recolours the brick's image with the theme colour of `value` lightened by 0.15 (alpha kept), and
    // keeps that colour, bounded by the number of theme sprites, in Color().
    void SetColorIndex(int value);

    // The brick's theme colour, kept when the colour index is set.
    glm::vec4 Color() const { return color; }

private:
    glm::vec4 color{1.0f};
    int colorIndex = 0;
    std::shared_ptr<const ThemePreset> theme;
};

}  // namespace board
