#pragma once

#include "desktop/FontLocator.h"

#include "engine/Text.h"
#include "engine/Texture.h"

#include <SDL_ttf.h>
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace desktop {

// One text block drawn into pixels, the size of its lines' extent.
struct RasterizedText {
    std::shared_ptr<const engine::Texture> texture;  // a coverage texture of the glyphs, rows bottom-up; null when empty
    glm::vec2 size{0.0f};                            // pixels
};

// Draws interface texts with SDL_ttf into textures, once per distinct text: a label that does not change
// costs nothing per frame. Without any usable font it logs once and draws nothing.
class TextRasterizer {
public:
    // Starts SDL_ttf and finds the fonts; failures are logged once and leave every text empty.
    TextRasterizer();
    // The same with the fonts that `located` finds: a search the caller started ahead, beside other work.
    explicit TextRasterizer(std::future<FontLocator::Faces> located);
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;
    ~TextRasterizer();

    // The text's runs rendered at fontSize * pixelsPerUnit pixels; cached until unused for a while.
    const RasterizedText& Rasterize(const engine::Text& text, float pixelsPerUnit);

    // Call once per drawn frame; drops cache entries not used for many frames, and the oldest of those not
    // used in this frame while they hold more than a few megabytes.
    void EndFrame();

    // Drops every text not used in the last drawn frame (fonts stay open, for the next new text): called
    // once the picture is still, when nothing else is drawn until something changes.
    void DropUndrawn();

    // Bytes of the pictures of the texts the cache holds (as uploaded textures once they have been drawn).
    std::size_t CachedBytes() const { return cachedBytes; }

    // Faces open: at most one a weight, whatever the sizes drawn.
    std::size_t OpenFonts() const;

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    struct Entry {
        RasterizedText text;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(bool bold, int pixelSize);
    RasterizedText Render(const std::vector<engine::TextRun>& runs, int pixelSize, int horizontal);
    static std::size_t Bytes(const RasterizedText& text);

    bool ready = false;
    FontLocator::Faces faces;
    struct OpenFont {
        std::unique_ptr<TTF_Font, FontCloser> font;
        int size = 0;
        bool failed = false;
    };

    // Regular, then bold.
    std::array<OpenFont, 2> fonts;
    std::unordered_map<std::string, Entry> cache;
    std::uint64_t frame = 0;
    std::size_t cachedBytes = 0;
    RasterizedText nothing;
};

}  // namespace desktop
