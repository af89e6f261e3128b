/*
 * Draws the music, sound and vibration icons pixel by pixel from signed distance formulas, at
 * whatever size is asked for. Each public method hands Paint a function that builds its picture
 * from the primitives and merges them with Union. Paint samples that function at every pixel's
 * centre, turns the distance into opacity with Coverage and, for the off state, cuts a diagonal
 * slash through the result. Nothing is cached: each call makes a new texture.
 */
#include "scene/SettingIcons.h"

#include "engine/Texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

namespace scene {
namespace {

// Shapes are signed distances in picture units (the picture spans [0, 1] on both axes, y up), negative inside.
using Shape = std::function<float(glm::vec2)>;

constexpr float kSlashWidth = 0.065f;
constexpr float kSlashMargin = 0.04f;

// A straight stroke with round ends: the distance to the nearest point between `a` and `b`, less
// half the pen. The two ends must differ, or the projection divides by zero.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

// An ellipse with radii `radii` turned by `degrees`; the distance is approximate but exact enough at the edge.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    const glm::vec2 d = p - centre;
    // The point is turned back by `degrees`, so that the radii apply along the ellipse's own axes.
    const glm::vec2 q(c * d.x + s * d.y, -s * d.x + c * d.y);
    // Dividing by the radii makes the edge a unit circle; the smaller radius then brings the
    // result back to picture units.
    return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// A convex polygon given counter-clockwise.
float Convex(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    float d = -1e9f;
    const glm::vec2* previous = std::prev(corners.end());
    for (const glm::vec2& corner : corners) {
        const glm::vec2 edge = corner - *previous;
        // With counter-clockwise corners this points outward: a bottom edge running right, (1, 0),
        // gives (0, -1). Clockwise corners would point every normal inward and lose the shape.
        const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x));
        // The largest distance wins, so the result is negative only for a point inside every edge.
        d = std::max(d, glm::dot(p - *previous, outward));
        previous = &corner;
    }
    return d;
}

// The outline of a rounded rectangle, drawn with a pen of `width`.
float RoundedFrame(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius, float width) {
    const glm::vec2 centre = (min + max) * 0.5f;
    // The box is shrunk by the radius here and grown by it again in `box`, which is what rounds
    // the corners.
    const glm::vec2 half = (max - min) * 0.5f - radius;
    const glm::vec2 q = glm::abs(p - centre) - half;
    const float box = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    // Taking the absolute value turns the filled box into a line centred on its edge: a pen of
    // 0.05 reaches 0.025 to either side.
    return std::abs(box) - width * 0.5f;
}

// An arc round `centre` from `from` to `to` degrees (counter-clockwise), with round ends.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float from, float to, float width) {
    const glm::vec2 d = p - centre;
    // The angle comes back between -180 and 180, so `from` and `to` must lie in that range with
    // `from` the smaller; an arc across the 180 degree line cannot be given.
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    if (angle >= from && angle <= to) return std::abs(glm::length(d) - radius) - width * 0.5f;
    auto end = [&](float degrees) {
        const glm::vec2 at =
            centre + radius * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        return glm::length(p - at) - width * 0.5f;
    };
    return std::min(end(from), end(to));
}

float Union(std::initializer_list<float> distances) {
    return std::min(distances);
}

// Fraction of a pixel covered by a shape at signed distance `pixels` from its edge.
float Coverage(float pixels) {
    // An edge through the pixel's centre gives 0.5, half a pixel inside gives 1 and half a pixel
    // outside gives 0, so edges are softened over one pixel at any size.
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}

std::shared_ptr<const engine::Texture> Paint(const std::string& name, int size, bool on, const Shape& shape) {
    auto texture = std::make_shared<engine::Texture>(name + (on ? "-on" : "-off"), size, size);
    const float scale = float(size);
    const glm::vec2 slashFrom(0.14f, 0.86f);
    const glm::vec2 slashTo(0.86f, 0.14f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale);
            float alpha = Coverage(shape(p) * scale);
            if (!on) {
                const float slash = Segment(p, slashFrom, slashTo, kSlashWidth);
                const float margin = slash - kSlashMargin;
                // The wider band is erased first and the slash laid over it, which leaves a clear
                // gap on both sides. At size 100, a point 0.05 from the slash's middle line is
                // 1.75 pixels outside the slash but 2.25 inside the band, so it ends up
                // transparent.
                alpha = std::max(Coverage(slash * scale), alpha * (1.0f - Coverage(margin * scale)));
            }
            // Even transparent pixels are white, so that blending between neighbours brings no
            // dark fringe.
            texture->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<const engine::Texture> SettingIcons::Music(int size, bool on) {
    return Paint("icon-music", size, on, [](glm::vec2 p) {
        const float stem = 0.055f;
        const glm::vec2 headRadii(0.105f, 0.075f);
        const glm::vec2 leftHead(0.31f, 0.27f);
        const glm::vec2 rightHead(0.65f, 0.33f);
        const float leftStemX = leftHead.x + 0.085f;
        const float rightStemX = rightHead.x + 0.085f;
        const float leftTop = 0.76f;
        const float rightTop = 0.82f;
        const float beam = 0.12f;
        // Heads and beam both rise by 0.06 from left to right, so the stems are equally long. Each
        // stem stops halfway up the beam, at 0.70 on the left, which hides its round end.
        return Union({
            Ellipse(p, leftHead, headRadii, 25.0f),
            Ellipse(p, rightHead, headRadii, 25.0f),
            Segment(p, {leftStemX, leftHead.y + 0.02f}, {leftStemX, leftTop - beam * 0.5f}, stem),
            Segment(p, {rightStemX, rightHead.y + 0.02f}, {rightStemX, rightTop - beam * 0.5f}, stem),
            Convex(p, {{leftStemX - stem * 0.5f, leftTop - beam},
                       {rightStemX + stem * 0.5f, rightTop - beam},
                       {rightStemX + stem * 0.5f, rightTop},
                       {leftStemX - stem * 0.5f, leftTop}}),
        });
    });
}

std::shared_ptr<const engine::Texture> SettingIcons::Sound(int size, bool on) {
    return Paint("icon-sound", size, on, [](glm::vec2 p) {
        const glm::vec2 mouth(0.50f, 0.5f);
        const float wave = 0.06f;
        // The speaker's box and cone overlap between x 0.27 and 0.29, so no soft seam shows where
        // they join.
        return Union({
            Convex(p, {{0.14f, 0.39f}, {0.29f, 0.39f}, {0.29f, 0.61f}, {0.14f, 0.61f}}),
            Convex(p, {{0.27f, 0.39f}, {0.49f, 0.19f}, {0.49f, 0.81f}, {0.27f, 0.61f}}),
            Arc(p, mouth, 0.13f, -45.0f, 45.0f, wave),
            Arc(p, mouth, 0.27f, -50.0f, 50.0f, wave),
        });
    });
}

std::shared_ptr<const engine::Texture> SettingIcons::Vibration(int size, bool on) {
    return Paint("icon-vibration", size, on, [](glm::vec2 p) {
        const float pen = 0.05f;
        const float mark = 0.05f;
        // The marks mirror each other about x = 0.5. The inner ones end at 0.275 and the frame's
        // line begins at 0.325, which keeps them apart.
        return Union({
            RoundedFrame(p, {0.35f, 0.17f}, {0.65f, 0.83f}, 0.06f, pen),
            Segment(p, {0.46f, 0.75f}, {0.54f, 0.75f}, 0.03f),
            glm::length(p - glm::vec2(0.5f, 0.245f)) - 0.025f,
            Segment(p, {0.25f, 0.38f}, {0.25f, 0.62f}, mark),
            Segment(p, {0.75f, 0.38f}, {0.75f, 0.62f}, mark),
            Segment(p, {0.15f, 0.43f}, {0.15f, 0.57f}, mark),
            Segment(p, {0.85f, 0.43f}, {0.85f, 0.57f}, mark),
        });
    });
}

}  // namespace scene
