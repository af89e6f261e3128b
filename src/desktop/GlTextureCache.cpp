#include "desktop/GlTextureCache.h"

#include "engine/Texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <future>
#include <thread>
#include <vector>

namespace desktop {
namespace {
// A web page has no thread to start: there Get paints each picture as it uploads it.
#ifdef __EMSCRIPTEN__
constexpr bool kPaintsOnWorkers = false;
#else
constexpr bool kPaintsOnWorkers = true;
#endif

// Whether every pixel is white, so that the picture is its alpha alone (texts, masks).
bool WhiteCoverage(const std::uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (pixels[i * 4] != 255 || pixels[i * 4 + 1] != 255 || pixels[i * 4 + 2] != 255) return false;
    return true;
}

// Uploads the picture with its whole mipmap chain. The levels are made here rather than by glGenerateMipmap,
// which a software renderer runs as shader draws: it compiled those shaders at the first upload of a run
// (some 150 ms before the first frame) and paid a draw per level for every new text. A white picture (every
// text) is kept as one byte of coverage per texel that the shader reads as white with that alpha: the same
// colours in a quarter of the memory. `channels` is 4 for RGBA pixels and 1 for coverage ones.
void Upload(GLuint name, GLsizei width, GLsizei height, const std::uint8_t* pixels, int channels) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    const bool oneByte = channels == 1;
    const bool coverage = kGlTextureSwizzle && (oneByte || WhiteCoverage(pixels, count));
    const GLint inside = coverage ? GL_R8 : GL_RGBA8;
    const GLenum given = coverage ? GL_RED : GL_RGBA;
    if constexpr (kGlTextureSwizzle) {
        const std::array<GLint, 4> swizzle = coverage ? std::array<GLint, 4>{GL_ONE, GL_ONE, GL_ONE, GL_RED}
                                                      : std::array<GLint, 4>{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle.data());
    }
    std::vector<std::uint8_t> above;
    if (oneByte && !coverage) {
        above.assign(count * 4, 255);
        for (std::size_t i = 0; i < count; ++i) above[i * 4 + 3] = pixels[i];
    } else if (oneByte) {
        above.assign(pixels, pixels + count);
    } else if (coverage) {
        above.resize(count);
        for (std::size_t i = 0; i < count; ++i) above[i] = pixels[i * 4 + 3];
    } else {
        above.assign(pixels, pixels + count * 4);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, inside, width, height, 0, given, GL_UNSIGNED_BYTE, above.data());
    GLint index = 0;
    while (width > 1 || height > 1) {
        std::vector<std::uint8_t> level = GlTextureCache::LevelBelow(above, width, height, coverage ? 1 : 4);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, ++index, inside, width, height, 0, given, GL_UNSIGNED_BYTE, level.data());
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

std::vector<std::uint8_t> GlTextureCache::LevelBelow(const std::vector<std::uint8_t>& above, int width, int height,
                                                     int channels) {
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    const auto n = std::size_t(channels);
    std::vector<std::uint8_t> level(std::size_t(w) * std::size_t(h) * n, 0);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(y * 2, height - 1);
        const int y1 = y == h - 1 ? height : y0 + 2;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(x * 2, width - 1);
            const int x1 = x == w - 1 ? width : x0 + 2;
            const auto count = unsigned((y1 - y0) * (x1 - x0));
            for (std::size_t c = 0; c < n; ++c) {
                unsigned sum = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx)
                        sum += above[(std::size_t(yy) * std::size_t(width) + std::size_t(xx)) * n + c];
                level[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * n + c] =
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
    Upload(white, 1, 1, kWhite.data(), 4);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white;
    Entry& entry = entries[texture.get()];
    // A texture made at the address of a released one is a new texture: the old weak pointer has expired.
    bool stale = entry.source.lock() != texture;
    if (entry.name == 0) entry.name = Make();
    if (stale || entry.revision != texture->Revision()) {
        // Only this cache takes pictures, once each: one handed over and then changed or shown again as
        // new would have nothing left to upload.
        assert(!texture->HandedOver());
        if (texture->HandedOver()) return white;
        Upload(entry.name, texture->Width(), texture->Height(), texture->Pixels().data(), texture->Channels());
        entry.source = texture;
        entry.revision = texture->Revision();
        // The driver keeps the picture now; a second copy here would only take memory.
        texture->HandOver();
    }
    return entry.name;
}

bool GlTextureCache::Uploads(const engine::Texture& texture) const {
    if (texture.Width() <= 0 || texture.Height() <= 0 || texture.HandedOver()) return false;
    const auto found = entries.find(&texture);
    return found == entries.end() || found->second.source.lock().get() != &texture ||
           found->second.revision != texture.Revision();
}

void GlTextureCache::PaintAhead(const std::vector<const engine::Texture*>& wanted) const {
    if (!kPaintsOnWorkers) return;
    std::vector<const engine::Texture*> uploaded;
    for (const engine::Texture* texture : wanted)
        if (texture != nullptr && Uploads(*texture) && std::find(uploaded.begin(), uploaded.end(), texture) == uploaded.end())
            uploaded.push_back(texture);
    // One picture alone is painted as it is uploaded, with no worker to start.
    if (uploaded.size() >= 2) Paint(uploaded);
}

void GlTextureCache::Paint(const std::vector<const engine::Texture*>& wanted) {
    std::vector<const engine::Texture*> painted;
    for (const engine::Texture* texture : wanted)
        if (texture != nullptr && !texture->HandedOver() && !texture->Painted() &&
            std::find(painted.begin(), painted.end(), texture) == painted.end())
            painted.push_back(texture);
    if (!kPaintsOnWorkers || painted.size() < 2) {
        for (const engine::Texture* texture : painted) (void)texture->Pixels();
        return;
    }
    // Each picture is painted by one worker alone, and all of them are done before the caller goes on.
    const std::size_t workers = std::min<std::size_t>(painted.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> done;
    for (std::size_t worker = 0; worker < workers; ++worker)
        done.push_back(std::async(std::launch::async, [&painted, worker, workers] {
            for (std::size_t i = worker; i < painted.size(); i += workers) (void)painted[i]->Pixels();
        }));
    for (auto& finished : done) finished.get();
}

void GlTextureCache::Collect() {
    std::erase_if(entries, [](auto& item) {
        if (!item.second.source.expired()) return false;
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

}  // namespace desktop
