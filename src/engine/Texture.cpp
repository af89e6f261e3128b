#include "engine/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(std::string textureName, int w, int h)
    : name(std::move(textureName)), width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4, 0) {}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    for (int i = 0; i < 4; ++i)
        pixels[at + std::size_t(i)] = std::uint8_t(std::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    ++revision;
}

}  // namespace engine
