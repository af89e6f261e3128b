#pragma once

#include <algorithm>

namespace desktop {

// A rectangle of whole pixels of the drawable, origin bottom left, as GL's viewport and scissor take it.
struct PixelRegion {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRegion&) const = default;

    // The smallest region holding both; an empty one adds nothing.
    PixelRegion United(const PixelRegion& other) const {
        if (other.Empty()) return *this;
        if (Empty()) return other;
        const int left = std::min(x, other.x), bottom = std::min(y, other.y);
        const int right = std::max(x + width, other.x + other.width);
        const int top = std::max(y + height, other.y + other.height);
        return {left, bottom, right - left, top - bottom};
    }

    // The pixels both hold (empty when they do not meet).
    PixelRegion Intersected(const PixelRegion& other) const {
        const int left = std::max(x, other.x), bottom = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int top = std::min(y + height, other.y + other.height);
        if (right <= left || top <= bottom) return {};
        return {left, bottom, right - left, top - bottom};
    }
};

}  // namespace desktop
