#include "engine/Texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

Texture::Texture(std::string textureName, int w, int h, Layout pixelLayout)
    : name(std::move(textureName)), width(w), height(h), layout(pixelLayout),
      pixels(std::size_t(w) * std::size_t(h) * std::size_t(Channels()), 0) {}

std::size_t Texture::Bytes() const {
    return std::size_t(width) * std::size_t(height) * std::size_t(Channels());
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    assert(!handedOver);
    if (handedOver || x < 0 || y < 0 || x >= width || y >= height) return;
    const auto channels = std::size_t(Channels());
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * channels;
    const int first = layout == Layout::Coverage ? 3 : 0;
    for (std::size_t i = 0; i < channels; ++i)
        pixels[at + i] = std::uint8_t(std::clamp(color[first + int(i)], 0.0f, 1.0f) * 255.0f + 0.5f);
    ++revision;
}

void Texture::SetCoverageRow(int y, const std::uint8_t* alphas) {
    assert(layout == Layout::Coverage && !handedOver);
    if (handedOver || y < 0 || y >= height) return;
    std::memcpy(pixels.data() + std::size_t(y) * std::size_t(width), alphas, std::size_t(width));
    ++revision;
}

void Texture::HandOver() const {
    handedOver = true;
    std::vector<std::uint8_t>().swap(pixels);
}

}  // namespace engine
