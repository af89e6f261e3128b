#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA image made by the game (icons, gradients, masks); the backend uploads it once on first use.
class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Pixels row by row from the bottom row up, 4 bytes each (r, g, b, a).
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

    // Sets one pixel from a colour with components in [0, 1].
    void SetPixel(int x, int y, glm::vec4 color);

    // A number that changes whenever the pixels change (the backend re-uploads then).
    std::uint64_t Revision() const { return revision; }

private:
    std::string name;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 1;
};

}  // namespace engine
