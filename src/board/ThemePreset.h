#pragma once

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace board {

// How a theme is obtained in the shop of themes.
enum class PriceType { Coins = 0, Ads = 1 };

// The price of a theme.
struct Price {
    PriceType type = PriceType::Coins;
    int value = 0;
};

// Which pictures label the bricks of a theme.
enum class LabelType { Text = 0, Sprite = 1 };

// A set of pictures.
struct SpritesCollection {
    std::vector<std::shared_ptr<const engine::Texture>> sprites;
};

// The labels of a theme's bricks.
struct Label {
    LabelType labelType = LabelType::Text;
    SpritesCollection linearCollection;
    SpritesCollection parallelCollection;
};

// The colour theme: `spriteColors` is the table behind every colour index (0 the free cell, 1 and up the
// colours figures and filled cells take; its length fixes the number of figure colours), and the length
// of `sprites` bounds the colour a brick keeps. The other fields describe the theme for a shop the game
// does not read.
struct ThemePreset {
    Price price;
    Label label;
    std::vector<glm::vec4> labelColors;
    std::vector<glm::vec4> spriteColors;
    std::vector<glm::vec4> spriteMaterials;
    std::vector<std::shared_ptr<const engine::Texture>> sprites;
    std::vector<glm::vec4> spriteNoLabelColors;
    glm::vec4 emptyColor{0.0f};
    glm::vec4 fieldColor{0.0f};
    glm::vec4 text{1.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};

    // The colour of a colour index; an index outside the table gives the nearest entry.
    glm::vec4 ColorOf(int colorIndex) const;
};

}  // namespace board
