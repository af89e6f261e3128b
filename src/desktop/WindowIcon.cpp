/*
 * Draws a fixed picture of a rounded square, three faces and six grooves into an RGBA buffer.
 * Pixels walks the output grid, maps sixteen points of each pixel into the drawing's 128-unit
 * space and averages what Sample returns for them. Sample tests the shapes from the topmost down
 * and returns at the first hit. The shapes are constant tables and nothing is kept between calls.
 */
#include "desktop/WindowIcon.h"

#include <glm/geometric.hpp>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace desktop {
namespace {

// The icon's drawing in the SVG's 128 x 128 units, painted in this order.
constexpr float kViewBox = 128.0f;
constexpr float kCornerRadius = 24.0f;
constexpr float kHalfStroke = 1.5f;
// Colour channels run from 0 to 255 as floats, alpha included, so Pixels divides alpha by 255
// before using it as a weight.
const glm::vec4 kBackground{0x16, 0x19, 0x28, 0xff};

struct Face {
    std::array<glm::vec2, 4> corners;
    glm::vec4 colour;
};
const std::array<Face, 3> kFaces{{
    {{{{64, 18}, {106, 40}, {64, 62}, {22, 40}}}, {0xfd, 0x9e, 0x33, 0xff}},
    {{{{22, 40}, {64, 62}, {64, 110}, {22, 88}}}, {0xf5, 0x54, 0x5c, 0xff}},
    {{{{106, 40}, {64, 62}, {64, 110}, {106, 88}}}, {0x40, 0xbf, 0xee, 0xff}},
}};
// The grooves between the cells, drawn in the background colour.
const std::array<std::array<glm::vec2, 2>, 6> kGrooves{{
    {{{43, 29}, {85, 51}}},
    {{{85, 29}, {43, 51}}},
    {{{22, 64}, {64, 86}}},
    {{{43, 51}, {43, 99}}},
    {{{64, 86}, {106, 64}}},
    {{{85, 75}, {85, 99}}},
}};

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether `p` lies inside the convex quadrilateral, whichever way round its corners go.
bool Inside(const std::array<glm::vec2, 4>& quad, glm::vec2 p) {
    // The point is inside when it lies on the same side of each edge. A point exactly on an edge
    // sets neither flag and counts as inside, so an edge shared by two faces goes to the one
    // listed first.
    bool negative = false, positive = false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const float side = Cross(quad[(i + 1) % quad.size()] - quad[i], p - quad[i]);
        negative = negative || side < 0;
        positive = positive || side > 0;
    }
    return !(negative && positive);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

bool InRoundedSquare(glm::vec2 p) {
    // Clamps to the inner square from 24 to 104, whose corners are the centres of the rounding.
    // (4, 64) is 20 from (24, 64) and inside; (4, 4) is about 28.3 from (24, 24) and outside.
    const glm::vec2 nearest = glm::clamp(p, glm::vec2(kCornerRadius), glm::vec2(kViewBox - kCornerRadius));
    return p.x >= 0 && p.y >= 0 && p.x <= kViewBox && p.y <= kViewBox && glm::distance(p, nearest) <= kCornerRadius;
}

// The colour at one point of the drawing; transparent outside it.
glm::vec4 Sample(glm::vec2 p) {
    if (!InRoundedSquare(p)) return glm::vec4(0);
    // Grooves lie on top of the faces, so they must be tested first.
    for (const auto& groove : kGrooves)
        if (DistanceToSegment(p, groove[0], groove[1]) <= kHalfStroke) return kBackground;
    for (const auto& face : kFaces)
        if (Inside(face.corners, p)) return face.colour;
    return kBackground;
}

}  // namespace

std::vector<std::uint8_t> WindowIcon::Pixels(int side) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> pixels(std::size_t(side) * std::size_t(side) * 4);
    const float unit = kViewBox / float(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Colours are summed weighted by their cover, so the edge against transparency keeps its colour.
            glm::vec4 sum(0);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid. With side 32 a pixel spans 4
                    // units, and pixel 0 is sampled at 0.5, 1.5, 2.5 and 3.5.
                    const glm::vec2 p((float(x) + (float(sx) + 0.5f) / kSamples) * unit,
                                      (float(y) + (float(sy) + 0.5f) / kSamples) * unit);
                    const glm::vec4 c = Sample(p);
                    sum += glm::vec4(glm::vec3(c) * c.w / 255.0f, c.w);
                }
            const float cover = sum.w / (255.0f * kSamples * kSamples);
            // Dividing by the summed alpha undoes the weighting. With 8 of 16 samples opaque,
            // sum.w is 2040: the colour stays at full strength and alpha becomes 128.
            const glm::vec3 colour = sum.w > 0 ? glm::vec3(sum) / (sum.w / 255.0f) : glm::vec3(0);
            std::uint8_t* out = &pixels[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
            for (int i = 0; i < 3; ++i) out[i] = std::uint8_t(std::lround(std::clamp(colour[i], 0.0f, 255.0f)));
            out[3] = std::uint8_t(std::lround(cover * 255.0f));
        }
    }
    return pixels;
}

}  // namespace desktop
