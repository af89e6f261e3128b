#include "assets/ServiceIcons.h"

#include "engine/Texture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace assets {
namespace {

// Shapes are signed distances in picture units (the picture spans [0, 1] on both axes, y up), negative inside.
using Shape = std::function<float(glm::vec2)>;

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

// A rectangle from `low` to `high` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 low, glm::vec2 high, float radius) {
    const glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 half = (high - low) * 0.5f - glm::vec2(radius);
    const glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The upper half of a ring round `centre`, of radius `radius` and stroke `width`.
float UpperArc(glm::vec2 p, glm::vec2 centre, float radius, float width) {
    if (p.y >= centre.y) return std::abs(glm::length(p - centre) - radius) - width * 0.5f;
    const glm::vec2 left(centre.x - radius, centre.y), right(centre.x + radius, centre.y);
    return std::min(glm::length(p - left), glm::length(p - right)) - width * 0.5f;
}

// Painted when first shown.
std::shared_ptr<const engine::Texture> Draw(const std::string& name, int size, const Shape& shape) {
    return std::make_shared<engine::Texture>(name, size, size, [shape, size](const engine::Texture::Pen& pen) {
        const float pixel = 1.0f / float(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
                const float alpha = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                pen.SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
            }
        }
    });
}

}  // namespace

std::shared_ptr<const engine::Texture> ServiceIcons::Close(int size) {
    return Draw("service-close", size, [](glm::vec2 p) {
        return std::min(Segment(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.11f),
                        Segment(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.11f));
    });
}

std::shared_ptr<const engine::Texture> ServiceIcons::Lock(int size) {
    return Draw("service-lock", size, [](glm::vec2 p) {
        const float body = Box(p, {0.22f, 0.12f}, {0.78f, 0.56f}, 0.07f);
        const float shackle = UpperArc(p, {0.5f, 0.56f}, 0.17f, 0.09f);
        // The keyhole is cut out of the body.
        const float hole =
            std::min(glm::length(p - glm::vec2(0.5f, 0.38f)) - 0.065f, Segment(p, {0.5f, 0.36f}, {0.5f, 0.24f}, 0.05f));
        return std::min(std::max(body, -hole), shackle);
    });
}

std::shared_ptr<const engine::Texture> ServiceIcons::Tick(int size) {
    return Draw("service-tick", size, [](glm::vec2 p) {
        return std::min(Segment(p, {0.18f, 0.52f}, {0.41f, 0.28f}, 0.12f),
                        Segment(p, {0.41f, 0.28f}, {0.82f, 0.74f}, 0.12f));
    });
}

std::shared_ptr<const engine::Texture> ServiceIcons::Trophy(int size) {
    return Draw("service-trophy", size, [](glm::vec2 p) {
        // The cup: a bowl that narrows downwards, with a handle on each side.
        const float bowl =
            std::max(Box(p, {0.28f, 0.42f}, {0.72f, 0.86f}, 0.02f), glm::length(p - glm::vec2(0.5f, 0.68f)) - 0.3f);
        const float handles = std::min(std::abs(glm::length(p - glm::vec2(0.28f, 0.70f)) - 0.10f) - 0.035f,
                                       std::abs(glm::length(p - glm::vec2(0.72f, 0.70f)) - 0.10f) - 0.035f);
        const float stem = Box(p, {0.45f, 0.26f}, {0.55f, 0.44f}, 0.0f);
        const float base = Box(p, {0.30f, 0.12f}, {0.70f, 0.24f}, 0.03f);
        // Only the outer halves of the handle rings show beside the bowl.
        const float besideBowl = 0.22f - std::abs(p.x - 0.5f);
        return std::min({bowl, std::max(handles, besideBowl), stem, base});
    });
}

}  // namespace assets
