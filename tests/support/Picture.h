#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace testing_support {

// A PNG the game wrote, its pixels addressed with the game's screen coordinates (origin bottom left);
// points off the picture read the nearest pixel on its edge.
class Picture {
public:
    // Loads the file; a file that is missing or not a PNG leaves the picture empty.
    explicit Picture(const std::string& file);

    // Whether the file was read.
    bool Loaded() const { return pixels != nullptr; }
    // The red, green and blue of the pixel at (x, y), y counted up from the bottom row.
    std::array<int, 3> At(int x, int y) const;

    int width = 0, height = 0;

private:
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> pixels;
};

}  // namespace testing_support
