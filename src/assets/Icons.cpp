/*
 * Composes the interface pictures from the signed distances of IconShapes. Each method hands Paint
 * a function that measures one point against all the parts of its picture, joining them with
 * Union, cutting holes with Cut and rounding corners with Grow. Coordinates run from 0 to 1
 * whatever the pixel size, so proportions stay the same at each size.
 */
#include "assets/Icons.h"

#include "assets/IconShapes.h"
#include "engine/Texture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace assets {
namespace {

// The play sign, centred on `centre` and `height` tall; its corners are rounded by `rounding`.
float PlaySign(glm::vec2 p, glm::vec2 centre, float height, float rounding) {
    // An equilateral triangle, its box set a little right of centre: its weight lies towards its upright side.
    const float half = height * 0.5f - rounding;
    // The upright side is twice `half` long, so an equilateral triangle is `half` times the root
    // of 3 wide. For the play icon, `half` is 0.56 / 2 - 0.05 = 0.23 and the width about 0.398,
    // running from about 0.321 to 0.719 before the rounding is added back.
    const float width = half * std::sqrt(3.0f);
    const float left = centre.x - width * 0.45f;
    return IconShapes::Grow(
        IconShapes::Triangle(p, {left, centre.y - half}, {left + width, centre.y}, {left, centre.y + half}), rounding);
}

}  // namespace

std::shared_ptr<const engine::Texture> Icons::TurnArrow(int size, bool clockwise) {
    const glm::vec2 centre(0.5f);
    const float radius = 0.30f;
    const float thickness = 0.085f;
    // The arc leaves a gap at the top right, where the arrow head points clockwise.
    const float gapStart = glm::radians(20.0f);
    const float gapEnd = glm::radians(75.0f);
    const glm::vec2 tip = centre + radius * glm::vec2(std::cos(gapStart), std::sin(gapStart));
    const glm::vec2 tangent(std::sin(gapStart), -std::cos(gapStart));  // clockwise direction at the tip
    const glm::vec2 outward(std::cos(gapStart), std::sin(gapStart));
    // The head is 0.16 long and 0.28 across its base, over three times the stroke's thickness, so
    // it stands out from the ring.
    const glm::vec2 headTip = tip + tangent * 0.16f;
    const glm::vec2 headA = tip + outward * 0.14f;
    const glm::vec2 headB = tip - outward * 0.14f;
    return IconShapes::Paint(clockwise ? "turn-clockwise" : "turn-anticlockwise", size, [=](glm::vec2 p) {
        // The other way round is the mirror image.
        if (!clockwise) p.x = 1.0f - p.x;
        const glm::vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x);
        // Brings the angle into 0 to a full turn, the range in which the gap's two limits are
        // given.
        if (angle < 0) angle += glm::two_pi<float>();
        const bool inGap = angle > gapStart && angle < gapEnd;
        // Inside the gap the ring reports a huge distance, so it never wins the union and only the
        // head can show there.
        const float arc = inGap ? 1e9f : std::abs(glm::length(d) - radius) - thickness * 0.5f;
        return IconShapes::Union({arc, IconShapes::Triangle(p, headTip, headA, headB)});
    });
}

std::shared_ptr<const engine::Texture> Icons::Play(int size) {
    return IconShapes::Paint("icon-play", size, [](glm::vec2 p) { return PlaySign(p, {0.5f, 0.5f}, 0.56f, 0.05f); });
}

std::shared_ptr<const engine::Texture> Icons::Pause(int size) {
    return IconShapes::Paint("icon-pause", size, [](glm::vec2 p) {
        const float bar = 0.15f;
        // Half the stroke width is added all round: the bars cover 0.295 to 0.445 and 0.555 to
        // 0.705 across, leaving 0.11 between them, and their round ends reach from 0.21 to 0.79 in
        // height.
        return IconShapes::Union({
            IconShapes::Segment(p, {0.37f, 0.285f}, {0.37f, 0.715f}, bar),
            IconShapes::Segment(p, {0.63f, 0.285f}, {0.63f, 0.715f}, bar),
        });
    });
}

std::shared_ptr<const engine::Texture> Icons::Home(int size) {
    return IconShapes::Paint("icon-home", size, [](glm::vec2 p) {
        const float roof =
            IconShapes::Grow(IconShapes::Triangle(p, {0.19f, 0.50f}, {0.81f, 0.50f}, {0.5f, 0.81f}), 0.025f);
        const float body = IconShapes::RoundedBox(p, {0.27f, 0.17f}, {0.73f, 0.53f}, 0.03f);
        // Starts at 0.10, below the walls' foot at 0.17, so the cut runs out through the bottom
        // and leaves no sill under the door.
        const float door = IconShapes::RoundedBox(p, {0.425f, 0.10f}, {0.575f, 0.38f}, 0.03f);
        return IconShapes::Cut(IconShapes::Union({roof, body}), door);
    });
}

std::shared_ptr<const engine::Texture> Icons::Leaderboard(int size) {
    return IconShapes::Paint("icon-leaderboard", size, [](glm::vec2 p) {
        const float corner = 0.025f;
        // The steps share a floor at 0.16 and stand 0.03 apart. The star's lower points come down
        // to about 0.595, just clear of the middle step's top at 0.56.
        return IconShapes::Union({
            IconShapes::RoundedBox(p, {0.15f, 0.16f}, {0.365f, 0.44f}, corner),
            IconShapes::RoundedBox(p, {0.395f, 0.16f}, {0.605f, 0.56f}, corner),
            IconShapes::RoundedBox(p, {0.635f, 0.16f}, {0.85f, 0.36f}, corner),
            IconShapes::Grow(IconShapes::Star(p, {0.5f, 0.71f}, 0.13f, 0.06f), 0.01f),
        });
    });
}

std::shared_ptr<const engine::Texture> Icons::Achievements(int size) {
    return IconShapes::Paint("icon-achievements", size, [](glm::vec2 p) {
        const glm::vec2 centre(0.5f, 0.37f);
        const float radius = 0.22f;
        const float ribbon = IconShapes::Union({
            IconShapes::Convex(p, {{0.41f, 0.45f}, {0.53f, 0.45f}, {0.40f, 0.85f}, {0.28f, 0.85f}}),
            IconShapes::Convex(p, {{0.47f, 0.45f}, {0.59f, 0.45f}, {0.72f, 0.85f}, {0.60f, 0.85f}}),
        });
        const float medal = IconShapes::Circle(p, centre, radius);
        const float star = IconShapes::Grow(IconShapes::Star(p, centre, 0.13f, 0.06f), 0.005f);
        // A disc 0.04 wider than the medal, cut from the ribbon alone. It leaves a transparent
        // ring between the two, without which they would merge into one white shape.
        const float gap = IconShapes::Circle(p, centre, radius + 0.04f);
        return IconShapes::Union({IconShapes::Cut(ribbon, gap), IconShapes::Cut(medal, star)});
    });
}

std::shared_ptr<const engine::Texture> Icons::Close(int size) {
    return IconShapes::Paint("icon-close", size, [](glm::vec2 p) {
        // The round ends add half of this beyond the end points, so the cross spans 0.215 to
        // 0.785.
        const float pen = 0.13f;
        return IconShapes::Union({
            IconShapes::Segment(p, {0.28f, 0.28f}, {0.72f, 0.72f}, pen),
            IconShapes::Segment(p, {0.28f, 0.72f}, {0.72f, 0.28f}, pen),
        });
    });
}

std::shared_ptr<const engine::Texture> Icons::Retry(int size) {
    return IconShapes::Paint("icon-retry", size, [](glm::vec2 p) {
        const glm::vec2 centre(0.5f, 0.47f);
        const float radius = 0.25f;
        const float pen = 0.105f;
        // The stroke runs anticlockwise from the left round the bottom to the top, where the head points back
        // at where it set out.
        const glm::vec2 top = centre + glm::vec2(0.0f, radius);
        // 450 degrees is the top, written a turn higher because the end must not be less than the
        // start. The stroke covers 300 degrees and leaves the 60 between the top and 150 open.
        const float arc = IconShapes::Arc(p, centre, radius, 150.0f, 450.0f, pen);
        // The base stands 0.02 to the right of the stroke's end, so head and stroke overlap with
        // no seam.
        const float head = IconShapes::Triangle(p, top + glm::vec2(0.02f, 0.14f), top + glm::vec2(0.02f, -0.14f),
                                                top + glm::vec2(-0.15f, 0.0f));
        return IconShapes::Union({arc, head});
    });
}

std::shared_ptr<const engine::Texture> Icons::Star(int size, bool filled) {
    return IconShapes::Paint(filled ? "icon-star-filled" : "icon-star-outline", size, [filled](glm::vec2 p) {
        const float star = IconShapes::Star(p, {0.5f, 0.48f}, 0.35f, 0.165f);
        // The outline is a band 0.07 wide centred on the star's edge: taking the absolute value
        // makes both sides of the edge count alike.
        return filled ? IconShapes::Grow(star, 0.015f) : std::abs(star) - 0.035f;
    });
}

std::shared_ptr<const engine::Texture> Icons::Advert(int size) {
    return IconShapes::Paint("icon-advert", size, [](glm::vec2 p) {
        // Half the frame's pen lies inside its box, leaving an opening from 0.2975 to 0.7025 in
        // height; the sign, from 0.38 to 0.62, keeps 0.0825 clear above and below.
        return IconShapes::Union({
            IconShapes::RoundedFrame(p, {0.18f, 0.26f}, {0.82f, 0.74f}, 0.1f, 0.075f),
            PlaySign(p, {0.5f, 0.5f}, 0.24f, 0.025f),
        });
    });
}

}  // namespace assets
