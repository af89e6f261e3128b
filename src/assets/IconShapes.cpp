/*
 * Measures how far a point lies from simple shapes and turns those distances into white pictures.
 * Each shape function returns a signed distance in picture units, so results combine by plain
 * minimum, maximum and subtraction. Paint scales the combined distance to pixels and hands it to
 * Coverage, and PaintOpacity writes the resulting opacity pixel by pixel from a callback kept by
 * the texture.
 */
#include "assets/IconShapes.h"

#include "engine/Texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace assets {

float IconShapes::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    // Position of the nearest point along the stroke, 0 at `a` and 1 at `b`; the clamp is what
    // rounds the ends. The ends must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

float IconShapes::Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float IconShapes::Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    const glm::vec2 d = p - centre;
    // Turns the point back by `degrees`, into the ellipse's own axes.
    const glm::vec2 q(c * d.x + s * d.y, -s * d.x + c * d.y);
    // Exactly zero on the edge, but an estimate elsewhere: with radii 0.2 and 0.1, a point 0.3 out
    // along the long axis gives (1.5 - 1) * 0.1 = 0.05, where the true distance is 0.1.
    return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float IconShapes::Convex(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    float d = -1e9f;
    const glm::vec2* previous = std::prev(corners.end());
    for (const glm::vec2& corner : corners) {
        const glm::vec2 edge = corner - *previous;
        // Points outward only when the corners run counter-clockwise; the other winding would turn
        // the shape inside out.
        const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x));
        d = std::max(d, glm::dot(p - *previous, outward));
        previous = &corner;
    }
    return d;
}

float IconShapes::Polygon(glm::vec2 p, std::span<const glm::vec2> corners) {
    float squared = 1e9f;
    bool inside = false;
    const glm::vec2* previous = &corners.back();
    for (const glm::vec2& corner : corners) {
        const glm::vec2 edge = *previous - corner;
        const glm::vec2 w = p - corner;
        const glm::vec2 nearest = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        squared = std::min(squared, glm::dot(nearest, nearest));
        // Crossings of a ray to the right of the point count the edges round it.
        const bool above = p.y >= corner.y;
        const bool below = p.y < previous->y;
        const bool left = edge.x * w.y > edge.y * w.x;
        // One end of an edge is compared with >= and the other with <, so a corner level with the
        // point is not counted twice. An odd number of crossings leaves the point inside.
        if ((above && below && left) || (!above && !below && !left)) inside = !inside;
        previous = &corner;
    }
    return inside ? -std::sqrt(squared) : std::sqrt(squared);
}

float IconShapes::Star(glm::vec2 p, glm::vec2 centre, float radius, float innerRadius) {
    std::array<glm::vec2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Steps of 36 degrees from straight up: even corners are the points, at 90, 162, 234, 306
        // and 378 degrees, and odd ones the inner corners between them.
        const float angle = glm::radians(90.0f + 36.0f * float(i));
        corners[i] = centre + (i % 2 == 0 ? radius : innerRadius) * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return Polygon(p, corners);
}

float IconShapes::Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto edge = [&](glm::vec2 u, glm::vec2 v) {
        const glm::vec2 e = v - u;
        const glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
        return glm::dot(p - u, n);
    };
    const float d = std::max({edge(a, b), edge(b, c), edge(c, a)});
    // Outside a triangle some edge always has the point on its inner side, so the wrong winding never wins.
    const float flipped = std::max({-edge(a, b), -edge(b, c), -edge(c, a)});
    return std::min(d, flipped);
}

float IconShapes::RoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    // Shrunk by the radius, which the last subtraction gives back as round corners. The radius
    // must not exceed half the shorter side, or this goes negative.
    const glm::vec2 half = (max - min) * 0.5f - radius;
    const glm::vec2 q = glm::abs(p - centre) - half;
    // The first term measures outside the shrunken box and the second inside it; at least one of
    // them is zero.
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float IconShapes::RoundedFrame(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius, float width) {
    return std::abs(RoundedBox(p, min, max, radius)) - width * 0.5f;
}

float IconShapes::Arc(glm::vec2 p, glm::vec2 centre, float radius, float from, float to, float width) {
    const glm::vec2 d = p - centre;
    float angle = glm::degrees(std::atan2(d.y, d.x));
    // atan2 gives -180 to 180, so smaller angles are lifted by a turn to compare with `to`: for an
    // arc from 150 to 450, 90 becomes 450 and is on it, while 120 becomes 480 and is not.
    if (angle < from) angle += 360.0f;
    if (angle >= from && angle <= to) return std::abs(glm::length(d) - radius) - width * 0.5f;
    auto end = [&](float degrees) {
        const glm::vec2 at =
            centre + radius * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        return glm::length(p - at) - width * 0.5f;
    };
    return std::min(end(from), end(to));
}

float IconShapes::Union(std::initializer_list<float> distances) {
    return std::min(distances);
}

float IconShapes::Cut(float shape, float hole) {
    return std::max(shape, -hole);
}

float IconShapes::Grow(float shape, float radius) {
    return shape - radius;
}

float IconShapes::Coverage(float pixels) {
    // Half covered on the edge itself, full from half a pixel inside and none from half a pixel
    // outside.
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}

std::shared_ptr<const engine::Texture> IconShapes::Paint(const std::string& name, int size, const Shape& shape) {
    return PaintOpacity(name, size, [shape](glm::vec2 p, float scale) { return Coverage(shape(p) * scale); });
}

std::shared_ptr<const engine::Texture> IconShapes::PaintOpacity(const std::string& name, int size,
                                                                const Opacity& opacity) {
    // The callback holds its own copies of the opacity function and size, since it may run after
    // this call has returned.
    return std::make_shared<engine::Texture>(name, size, size, [opacity, size](const engine::Texture::Pen& pen) {
        const float scale = float(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples at pixel centres: in a picture 4 pixels wide, the first is at 0.125.
                const glm::vec2 p((float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale);
                pen.SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, opacity(p, scale)));
            }
        }
    });
}

}  // namespace assets
