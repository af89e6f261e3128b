#include "scene/Icons.h"

#include "engine/Texture.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

// Coverage of a point at signed distance d (pixels, negative inside) from an edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance from p to the triangle a, b, c (negative inside).
float TriangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto edge = [&](glm::vec2 u, glm::vec2 v) {
        glm::vec2 e = v - u;
        glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
        return glm::dot(p - u, n);
    };
    float d = std::max({edge(a, b), edge(b, c), edge(c, a)});
    // Wound the other way round the distances change sign; take the inside as negative either way.
    float flipped = std::max({-edge(a, b), -edge(b, c), -edge(c, a)});
    return std::min(d, flipped);
}

}  // namespace

std::shared_ptr<const engine::Texture> Icons::TurnArrow(int size, bool clockwise) {
    auto texture = std::make_shared<engine::Texture>(clockwise ? "turn-clockwise" : "turn-anticlockwise", size, size);
    const float s = float(size);
    const glm::vec2 centre(s * 0.5f);
    const float radius = s * 0.30f;
    const float thickness = s * 0.085f;
    // The arc leaves a gap at the top right, where the arrow head points clockwise.
    const float gapStart = glm::radians(20.0f);
    const float gapEnd = glm::radians(75.0f);
    const glm::vec2 tip = centre + radius * glm::vec2(std::cos(gapStart), std::sin(gapStart));
    const glm::vec2 tangent(std::sin(gapStart), -std::cos(gapStart));  // clockwise direction at the tip
    const glm::vec2 outward(std::cos(gapStart), std::sin(gapStart));
    const glm::vec2 headTip = tip + tangent * (s * 0.16f);
    const glm::vec2 headA = tip + outward * (s * 0.14f);
    const glm::vec2 headB = tip - outward * (s * 0.14f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            glm::vec2 d = p - centre;
            float angle = std::atan2(d.y, d.x);
            if (angle < 0) angle += glm::two_pi<float>();
            float ring = std::abs(glm::length(d) - radius) - thickness * 0.5f;
            bool inGap = angle > gapStart && angle < gapEnd;
            float arc = inGap ? 1e9f : ring;
            float head = TriangleDistance(p, headTip, headA, headB);
            float alpha = std::max(Coverage(arc), Coverage(head));
            // The other way round is the mirror image.
            texture->SetPixel(clockwise ? x : size - 1 - x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return texture;
}

}  // namespace scene
