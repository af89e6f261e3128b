/*
 * Decodes an image with stb_image, whose rows run top down, and reads its pixels bottom up.
 */
#include "support/Picture.h"

#include <stb/stb_image.h>

#include <algorithm>

namespace testing_support {

Picture::Picture(const std::string& file) {
    int channels = 0;
    // Forcing 3 channels keeps At's three-byte stride right for grey or alpha files.
    pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 3));
}

std::array<int, 3> Picture::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    // With height 4, y 0 reads row 3 and y 9 clamps to row 0.
    const int row = std::clamp(height - 1 - y, 0, height - 1);
    const unsigned char* p = pixels.get() + (std::size_t(row) * std::size_t(width) + std::size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

void Picture::Free::operator()(unsigned char* p) const { stbi_image_free(p); }

}  // namespace testing_support
