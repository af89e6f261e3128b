/*
 * Draws the two power-up pictures from IconShapes distances, each as a union of simple parts that
 * Paint turns into a texture.
 */
#include "assets/PowerUpIcons.h"

#include "assets/IconShapes.h"
#include "engine/Texture.h"

#include <glm/vec2.hpp>

namespace assets {

std::shared_ptr<const engine::Texture> PowerUpIcons::Hammer(int size) {
    return IconShapes::Paint("icon-hammer", size, [](glm::vec2 p) {
        // The head lies across the handle's top end, square to it.
        const float handle = IconShapes::Segment(p, {0.70f, 0.16f}, {0.40f, 0.62f}, 0.09f);
        // The corners run counter-clockwise, as Convex needs; growing the result by 0.02 then
        // rounds them.
        const float head = IconShapes::Convex(p, {{0.16f, 0.56f}, {0.30f, 0.44f}, {0.62f, 0.80f}, {0.48f, 0.92f}});
        return IconShapes::Union({IconShapes::Grow(head, 0.02f), handle});
    });
}

std::shared_ptr<const engine::Texture> PowerUpIcons::Refresh(int size) {
    return IconShapes::Paint("icon-refresh", size, [](glm::vec2 p) {
        const glm::vec2 centre(0.5f, 0.5f);
        const float radius = 0.27f;
        const float pen = 0.095f;
        // The two arcs cover 140 degrees each, leaving gaps of 40 degrees at the left and right
        // where the heads go.
        const float upper = IconShapes::Arc(p, centre, radius, 20.0f, 160.0f, pen);
        const float lower = IconShapes::Arc(p, centre, radius, -160.0f, -20.0f, pen);
        // Each head sits at an arc's anticlockwise end and points on round the circle.
        const glm::vec2 left = centre + glm::vec2(-radius, 0.05f);
        const glm::vec2 right = centre + glm::vec2(radius, -0.05f);
        // The heads are one triangle and its copy turned half a turn about the centre: this one
        // points down, the other up. Their corners wind opposite ways, which Triangle accepts.
        const float leftHead = IconShapes::Triangle(p, left + glm::vec2(-0.13f, 0.0f), left + glm::vec2(0.13f, 0.0f),
                                                    left + glm::vec2(0.0f, -0.15f));
        const float rightHead = IconShapes::Triangle(p, right + glm::vec2(-0.13f, 0.0f), right + glm::vec2(0.13f, 0.0f),
                                                     right + glm::vec2(0.0f, 0.15f));
        return IconShapes::Union({upper, lower, leftHead, rightHead});
    });
}

}  // namespace assets
