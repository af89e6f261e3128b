#pragma once

#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// An RGBA image made by the game (icons, gradients, masks); the backend uploads it once on first use.
// Not for sharing between threads: it may be painted by the first reader of its pixels.
class Texture {
public:
    // How the pixels are kept.
    enum class Layout {
        // 4 bytes each: r, g, b, a.
        Rgba,
        // 1 byte each, the alpha of a white pixel: a text's glyphs in a quarter of the memory.
        Coverage,
    };

    Texture(std::string name, int width, int height, Layout layout = Layout::Rgba);

    // Writes the pixels of a texture while its painter paints it.
    class Pen {
    public:
        // As Texture::SetPixel.
        void SetPixel(int x, int y, glm::vec4 color) const { texture.Write(x, y, color); }

    private:
        friend class Texture;
        explicit Pen(const Texture& painted) : texture(painted) {}
        const Texture& texture;
    };
    using Painter = std::function<void(const Pen&)>;

    // An RGBA texture painted when its pixels are first wanted (by the backend that shows it, or by
    // Pixels()), starting from transparent black: a picture that is never shown costs neither the time to
    // paint it nor its memory. The painter runs once, on the thread that first wants the pixels.
    Texture(std::string name, int width, int height, Painter painter);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Bytes per pixel: 4 for Rgba, 1 for Coverage.
    int Channels() const { return layout == Layout::Coverage ? 1 : 4; }

    // Pixels row by row from the bottom row up, Channels() bytes each (r, g, b, a, or the white's alpha);
    // empty once a backend has taken the picture (see HandOver). Paints a texture that has a painter first.
    const std::vector<std::uint8_t>& Pixels() const;

    // Bytes of the picture, Width() x Height() x Channels(), whether its pixels are still here or not.
    std::size_t Bytes() const;

    // Sets one pixel from a colour with components in [0, 1]; a coverage texture keeps only its alpha.
    void SetPixel(int x, int y, glm::vec4 color);

    // Sets a coverage texture's row `y` (from the bottom) to `Width()` alpha bytes from `alphas`.
    void SetCoverageRow(int y, const std::uint8_t* alphas);

    // Called by a backend that keeps its own copy of the picture (a graphics driver it was uploaded to):
    // the pixels here are freed, and the picture lives on in that copy. A texture is filled by whoever makes
    // it before it is shown, and is constant from then on, so nothing writes to it afterwards.
    void HandOver() const;

    // Whether HandOver freed the pixels.
    bool HandedOver() const { return handedOver; }

    // Whether the pixels are there to read without painting (no painter, or its one run is over).
    bool Painted() const { return !painter; }

    // A number that changes whenever the pixels change (the backend re-uploads then).
    std::uint64_t Revision() const { return revision; }

private:
    std::string name;
    int width;
    int height;
    Layout layout;
    // Runs the painter, if there is one still to run.
    void Paint() const;
    // Sets one pixel without counting a change: painting makes the picture the texture always stood for.
    void Write(int x, int y, glm::vec4 color) const;

    // Mutable for painting on first use and for HandOver: the picture the texture stands for does not
    // change when it is painted late or moves to the backend.
    mutable std::vector<std::uint8_t> pixels;
    mutable Painter painter;
    mutable bool handedOver = false;
    std::uint64_t revision = 1;
};

}  // namespace engine
