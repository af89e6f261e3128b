#include "desktop/GlTextureCache.h"

#include "engine/Texture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace desktop {
namespace {
// Uploads the picture with its whole mipmap chain. The levels are made here rather than by glGenerateMipmap,
// which a software renderer runs as shader draws: it compiled those shaders at the first upload of a run
// (some 150 ms before the first frame) and paid a draw per level for every new text.
void Upload(GLuint name, GLsizei width, GLsizei height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::vector<std::uint8_t> above(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    GLint index = 0;
    while (width > 1 || height > 1) {
        std::vector<std::uint8_t> level = GlTextureCache::LevelBelow(above, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, ++index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above.swap(level);
    }
}

GLuint Make() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}
}  // namespace

std::vector<std::uint8_t> GlTextureCache::LevelBelow(const std::vector<std::uint8_t>& above, int width, int height) {
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    std::vector<std::uint8_t> level(std::size_t(w) * std::size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(y * 2, height - 1);
        const int y1 = y == h - 1 ? height : y0 + 2;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(x * 2, width - 1);
            const int x1 = x == w - 1 ? width : x0 + 2;
            const auto count = unsigned((y1 - y0) * (x1 - x0));
            for (std::size_t c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx)
                        sum += above[(std::size_t(yy) * std::size_t(width) + std::size_t(xx)) * 4 + c];
                level[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + c] =
                    std::uint8_t((sum + count / 2) / count);
            }
        }
    }
    return level;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.name);
    if (white != 0) glDeleteTextures(1, &white);
}

void GlTextureCache::Initialise() {
    if (white != 0) return;
    constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
    white = Make();
    Upload(white, 1, 1, kWhite.data());
}

GLuint GlTextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white;
    Entry& entry = entries[texture.get()];
    // A texture made at the address of a released one is a new texture: the old weak pointer has expired.
    bool stale = entry.source.lock() != texture;
    if (entry.name == 0) entry.name = Make();
    if (stale || entry.revision != texture->Revision()) {
        Upload(entry.name, texture->Width(), texture->Height(), texture->Pixels().data());
        entry.source = texture;
        entry.revision = texture->Revision();
    }
    return entry.name;
}

void GlTextureCache::Collect() {
    std::erase_if(entries, [](auto& item) {
        if (!item.second.source.expired()) return false;
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

}  // namespace desktop
