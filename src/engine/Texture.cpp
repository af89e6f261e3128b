/*
 * Holds a picture's pixels, either allocated as zeros at once or left empty until Paint runs the
 * painter. Pixels and SetPixel call Paint first, so a later write lands on top of the painted
 * picture. SetPixel and the painter's Pen share Write, which ignores points outside the picture.
 * HandOver drops both the pixels and any painter still waiting.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

Texture::Texture(std::string textureName, int w, int h, Layout pixelLayout)
    : name(std::move(textureName)), width(w), height(h), layout(pixelLayout),
      pixels(std::size_t(w) * std::size_t(h) * std::size_t(Channels()), 0) {}

Texture::Texture(std::string textureName, int w, int h, Painter paint)
    : name(std::move(textureName)), width(w), height(h), layout(Layout::Rgba), painter(std::move(paint)) {}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    Paint();
    return pixels;
}

void Texture::Paint() const {
    if (!painter || handedOver) return;
    // Taken first, so that a painter reading the pixels back (or throwing) does not paint again.
    const Painter paint = std::move(painter);
    painter = nullptr;
    pixels.assign(Bytes(), 0);
    paint(Pen(*this));
}

std::size_t Texture::Bytes() const {
    return std::size_t(width) * std::size_t(height) * std::size_t(Channels());
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    assert(!handedOver);
    if (handedOver) return;
    Paint();
    Write(x, y, color);
    ++revision;
}

void Texture::Write(int x, int y, glm::vec4 color) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const auto channels = std::size_t(Channels());
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * channels;
    // Coverage has one channel, so the loop reads only color[3], the alpha; Rgba reads components
    // 0 to 3.
    const int first = layout == Layout::Coverage ? 3 : 0;
    // Adding 0.5 rounds to nearest: 0.5 becomes 128 rather than 127.
    for (std::size_t i = 0; i < channels; ++i)
        pixels[at + i] = std::uint8_t(std::clamp(color[first + int(i)], 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Texture::SetCoverageRow(int y, const std::uint8_t* alphas) {
    assert(layout == Layout::Coverage && !handedOver);
    if (handedOver || y < 0 || y >= height) return;
    std::memcpy(pixels.data() + std::size_t(y) * std::size_t(width), alphas, std::size_t(width));
    ++revision;
}

void Texture::HandOver() const {
    handedOver = true;
    painter = nullptr;
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<std::uint8_t>().swap(pixels);
}

}  // namespace engine
