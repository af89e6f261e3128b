#pragma once

#include "desktop/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace desktop {

// GL copies of the game's textures: each is uploaded on first use and again only when its Revision()
// changes; a copy is deleted once the game lets go of its texture.
class GlTextureCache {
public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // Makes the 1 x 1 white texture that stands in for a missing one.
    void Initialise();

    // The GL texture holding the current pixels of `texture` (White() for none).
    GLuint Get(const std::shared_ptr<const engine::Texture>& texture);

    // Paints, side by side on workers, the pictures among `wanted` that Get would upload next and that are not
    // painted yet, so that a frame showing many new ones (the first above all) waits for the longest alone.
    void PaintAhead(const std::vector<const engine::Texture*>& wanted) const;

    // Paints the pictures among `wanted` that are neither painted nor handed over yet, each once, side by side
    // on workers when there are several, and returns once all are; it touches no GL state, so any thread may
    // call it while no other one looks at those pictures.
    static void Paint(const std::vector<const engine::Texture*>& wanted);

    // Opaque white, so that "colour times texture" shaders also draw untextured surfaces.
    GLuint White() const { return white; }

    // Deletes the copies of textures nobody holds any more; call once per frame.
    void Collect();

    // The next smaller mipmap level of pixels of that size with `channels` bytes each: each texel the rounded
    // average of its 2 x 2 box above, a last odd row or column joining the box before it.
    static std::vector<std::uint8_t> LevelBelow(const std::vector<std::uint8_t>& above, int width, int height,
                                                int channels = 4);

private:
    // Whether Get would upload the pixels of `texture` now.
    bool Uploads(const engine::Texture& texture) const;

    struct Entry {
        std::weak_ptr<const engine::Texture> source;
        std::uint64_t revision = 0;
        GLuint name = 0;
    };

    std::unordered_map<const engine::Texture*, Entry> entries;
    GLuint white = 0;
};

}  // namespace desktop
