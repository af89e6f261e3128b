#include "desktop/TextRasterizer.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr std::uint64_t kUnusedFrames = 300;
// Pixels of texts not drawn this frame kept beyond this are let go, oldest first: a label that grows or
// shrinks in a tween is a new text every frame, and 300 frames of those held hundreds of megabytes.
// Texts are kept as one byte of coverage a pixel, so this holds as many texts as 8 MB did in RGBA.
constexpr std::size_t kSpareBytes = std::size_t(2) << 20;

enum Horizontal { kLeft, kCenter, kRight };

Horizontal HorizontalOf(engine::TextAnchor anchor) {
    switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft: return kLeft;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight: return kRight;
    default: return kCenter;
    }
}

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// One styled piece of a line, rendered, with the ascent of its face for lining up baselines.
struct Piece {
    SurfacePtr surface;
    int ascent;
};

// `text` rendered white in `font` as RGBA32 (bytes r, g, b, a in every byte order); null on failure.
SurfacePtr RenderRgba(TTF_Font* font, const std::string& text) {
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        engine::Log::Warning("Cannot draw the text \"{}\": {}", text, TTF_GetError());
        return nullptr;
    }
    if (rendered->format->format == SDL_PIXELFORMAT_RGBA32) return rendered;
    return SurfacePtr(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// A text's lines, each of its styled pieces rendered.
using Lines = std::vector<std::vector<Piece>>;

// The runs rendered piece by piece, a new line at each line break.
Lines RenderLines(const std::vector<engine::TextRun>& runs, TTF_Font* regular, TTF_Font* bold) {
    Lines lines(1);
    for (const auto& run : runs) {
        TTF_Font* font = run.bold ? bold : regular;
        std::size_t begin = 0;
        while (true) {
            const std::size_t end = run.text.find('\n', begin);
            const std::string part = run.text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            if (!part.empty())
                if (auto surface = RenderRgba(font, part)) lines.back().push_back({std::move(surface), TTF_FontAscent(font)});
            if (end == std::string::npos) break;
            lines.emplace_back();
            begin = end + 1;
        }
    }
    return lines;
}

// Where the lines lie in the text's picture: the baseline of line i is i line skips plus the ascent below its
// top; a picture of no width shows nothing.
struct Layout {
    int ascent = 0, lineSkip = 0, width = 0, height = 0;
    std::vector<int> lineWidths;
};

Layout LayOut(const Lines& lines, TTF_Font* regular, TTF_Font* bold) {
    Layout layout;
    layout.ascent = std::max(TTF_FontAscent(regular), TTF_FontAscent(bold));
    const int descent = std::max(-TTF_FontDescent(regular), -TTF_FontDescent(bold));
    layout.lineSkip = std::max({TTF_FontLineSkip(regular), TTF_FontLineSkip(bold), layout.ascent + descent});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineWidth = 0;
        for (const auto& piece : lines[i]) {
            lineWidth += piece.surface->w;
            layout.height =
                std::max(layout.height, int(i) * layout.lineSkip + layout.ascent - piece.ascent + piece.surface->h);
        }
        layout.lineWidths.push_back(lineWidth);
        layout.width = std::max(layout.width, lineWidth);
    }
    layout.height = std::max(layout.height, int(lines.size() - 1) * layout.lineSkip + layout.ascent + descent);
    return layout;
}

// The lines' coverage, top row first as SDL lays surfaces out; pieces that touch keep the stronger coverage.
std::vector<std::uint8_t> Stamp(const Lines& lines, const Layout& layout, int horizontal) {
    const int width = layout.width, height = layout.height;
    std::vector<std::uint8_t> coverage(std::size_t(width) * std::size_t(height), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int spare = width - layout.lineWidths[i];
        int x = horizontal == kLeft ? 0 : horizontal == kRight ? spare : spare / 2;
        for (const auto& piece : lines[i]) {
            const SDL_Surface& surface = *piece.surface;
            const int top = int(i) * layout.lineSkip + layout.ascent - piece.ascent;
            const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
            for (int row = 0; row < surface.h; ++row) {
                const int y = top + row;
                if (y < 0 || y >= height) continue;
                for (int column = 0; column < surface.w; ++column) {
                    const std::uint8_t alpha = pixels[std::size_t(row) * std::size_t(surface.pitch) + std::size_t(column) * 4 + 3];
                    auto& cell = coverage[std::size_t(y) * std::size_t(width) + std::size_t(x + column)];
                    cell = std::max(cell, alpha);
                }
            }
            x += surface.w;
        }
    }
    return coverage;
}

}  // namespace

void TextRasterizer::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TextRasterizer::TextRasterizer() : TextRasterizer(std::async(std::launch::deferred, &FontLocator::Locate)) {}

TextRasterizer::TextRasterizer(std::future<FontLocator::Faces> located) {
    if (TTF_Init() != 0) {
        engine::Log::Error("SDL_ttf could not start ({}); texts are not drawn", TTF_GetError());
        return;
    }
    ready = true;
    faces = located.get();
}

TextRasterizer::~TextRasterizer() {
    cache.clear();
    for (OpenFont& open : fonts) open.font.reset();
    if (ready) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(bool bold, int pixelSize) {
    // One font a weight, set to each size as it is wanted: a face opened once per size kept its own copy of
    // the face's tables (the Hangul ones are large), and a label in a tween wants a new size every frame.
    OpenFont& open = fonts[bold ? 1 : 0];
    if (!open.font) {
        // A face that failed to open is not tried again, so that its failure is reported once.
        if (open.failed) return nullptr;
        const auto& file = bold ? faces.bold : faces.regular;
        open.font.reset(TTF_OpenFont(file.c_str(), pixelSize));
        if (!open.font) {
            engine::Log::Error("Cannot open the font {} at {} px: {}", file.string(), pixelSize, TTF_GetError());
            open.failed = true;
            return nullptr;
        }
        open.size = pixelSize;
    }
    if (open.size != pixelSize) {
        if (TTF_SetFontSize(open.font.get(), pixelSize) != 0) {
            engine::Log::Warning("Cannot set the font to {} px: {}", pixelSize, TTF_GetError());
            return nullptr;
        }
        open.size = pixelSize;
    }
    return open.font.get();
}

std::size_t TextRasterizer::OpenFonts() const {
    return std::size_t(std::count_if(fonts.begin(), fonts.end(), [](const OpenFont& open) { return bool(open.font); }));
}

const RasterizedText& TextRasterizer::Rasterize(const engine::Text& text, float pixelsPerUnit) {
    const int pixelSize = int(std::lround(float(text.FontSize()) * pixelsPerUnit));
    if (!ready || faces.regular.empty() || pixelSize < 1) return nothing;

    auto runs = text.Runs();
    if (text.Bold())
        for (auto& run : runs) run.bold = true;
    const Horizontal horizontal = HorizontalOf(text.Alignment());
    std::string key = fmt::format("{}|{}", pixelSize, int(horizontal));
    for (const auto& run : runs) fmt::format_to(std::back_inserter(key), "|{}{}:{}", run.bold ? 'b' : 'r', run.text.size(), run.text);

    auto [entry, added] = cache.try_emplace(std::move(key));
    if (added) {
        entry->second.text = Render(runs, pixelSize, horizontal);
        cachedBytes += Bytes(entry->second.text);
    }
    entry->second.lastUsed = frame;
    return entry->second.text;
}

std::size_t TextRasterizer::Bytes(const RasterizedText& text) {
    return text.texture ? text.texture->Bytes() : 0;
}

void TextRasterizer::EndFrame() {
    const std::uint64_t drawn = frame++;
    std::erase_if(cache, [this](const auto& item) {
        if (frame - item.second.lastUsed <= kUnusedFrames) return false;
        cachedBytes -= Bytes(item.second.text);
        return true;
    });
    std::size_t spare = 0;
    std::vector<decltype(cache)::iterator> unused;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.lastUsed == drawn) continue;
        spare += Bytes(it->second.text);
        unused.push_back(it);
    }
    if (spare <= kSpareBytes) return;
    std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : unused) {
        if (spare <= kSpareBytes) break;
        spare -= Bytes(it->second.text);
        cachedBytes -= Bytes(it->second.text);
        cache.erase(it);
    }
}

void TextRasterizer::DropUndrawn() {
    if (frame == 0) return;
    const std::uint64_t drawn = frame - 1;
    std::erase_if(cache, [this, drawn](const auto& item) {
        if (item.second.lastUsed == drawn) return false;
        cachedBytes -= Bytes(item.second.text);
        return true;
    });
}

RasterizedText TextRasterizer::Render(const std::vector<engine::TextRun>& runs, int pixelSize, int horizontal) {
    TTF_Font* regular = Font(false, pixelSize);
    TTF_Font* bold = Font(true, pixelSize);
    if (regular == nullptr || bold == nullptr) return {};
    const Lines lines = RenderLines(runs, regular, bold);
    const Layout layout = LayOut(lines, regular, bold);
    if (layout.width == 0) return {};
    const std::vector<std::uint8_t> coverage = Stamp(lines, layout, horizontal);
    std::string name;
    for (const auto& run : runs) name += run.text;
    const int width = layout.width, height = layout.height;
    auto texture = std::make_shared<engine::Texture>("text: " + name, width, height, engine::Texture::Layout::Coverage);
    for (int y = 0; y < height; ++y) texture->SetCoverageRow(height - 1 - y, coverage.data() + std::size_t(y) * std::size_t(width));
    return {std::move(texture), glm::vec2(float(width), float(height))};
}

}  // namespace desktop
