/*
 * Draws each toggle picture from signed-distance shapes laid out in fractions of the icon's side,
 * with y pointing up. Each public method describes only its "on" figure, as a function from a
 * point to a distance, and hands it to one shared painter, which either draws it as it is or cuts
 * a slash through it. No state is kept here between calls.
 */
#include "assets/SettingIcons.h"

#include "assets/IconShapes.h"
#include "engine/Texture.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <string>

namespace assets {
namespace {

constexpr float kSlashWidth = 0.065f;
// Clear band along each side of the slash, in the same units as its width.
constexpr float kSlashMargin = 0.04f;

std::shared_ptr<const engine::Texture> Paint(const std::string& name, int size, bool on,
                                             const IconShapes::Shape& shape) {
    if (on) return IconShapes::Paint(name + "-on", size, shape);
    // The suffix keeps the two pictures' names apart. The shape is captured by copy, so the
    // function does not depend on the caller's temporary.
    return IconShapes::PaintOpacity(name + "-off", size, [shape](glm::vec2 p, float scale) {
        const float slash = IconShapes::Segment(p, {0.14f, 0.86f}, {0.86f, 0.14f}, kSlashWidth);
        // Taking the margin off the distance widens the slash, giving the area where the figure is
        // erased.
        const float margin = slash - kSlashMargin;
        // On the slash the first term is 1; in the margin both are 0, leaving a gap; further out
        // the figure's own coverage remains.
        return std::max(IconShapes::Coverage(slash * scale),
                        IconShapes::Coverage(shape(p) * scale) * (1.0f - IconShapes::Coverage(margin * scale)));
    });
}

}  // namespace

std::shared_ptr<const engine::Texture> SettingIcons::Music(int size, bool on) {
    return Paint("icon-music", size, on, [](glm::vec2 p) {
        const float stem = 0.055f;
        const glm::vec2 headRadii(0.105f, 0.075f);
        const glm::vec2 leftHead(0.31f, 0.27f);
        const glm::vec2 rightHead(0.65f, 0.33f);
        // Stems stand right of the head centres, at x 0.395 and 0.735, and end halfway up the
        // slanted beam (0.70 on the left), so no gap shows at the joint.
        const float leftStemX = leftHead.x + 0.085f;
        const float rightStemX = rightHead.x + 0.085f;
        const float leftTop = 0.76f;
        const float rightTop = 0.82f;
        const float beam = 0.12f;
        return IconShapes::Union({
            IconShapes::Ellipse(p, leftHead, headRadii, 25.0f),
            IconShapes::Ellipse(p, rightHead, headRadii, 25.0f),
            IconShapes::Segment(p, {leftStemX, leftHead.y + 0.02f}, {leftStemX, leftTop - beam * 0.5f}, stem),
            IconShapes::Segment(p, {rightStemX, rightHead.y + 0.02f}, {rightStemX, rightTop - beam * 0.5f}, stem),
            IconShapes::Convex(p, {{leftStemX - stem * 0.5f, leftTop - beam},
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
        // The box runs to x 0.29 and the cone starts at 0.27; the overlap prevents a seam.
        return IconShapes::Union({
            IconShapes::Convex(p, {{0.14f, 0.39f}, {0.29f, 0.39f}, {0.29f, 0.61f}, {0.14f, 0.61f}}),
            IconShapes::Convex(p, {{0.27f, 0.39f}, {0.49f, 0.19f}, {0.49f, 0.81f}, {0.27f, 0.61f}}),
            IconShapes::Arc(p, mouth, 0.13f, -45.0f, 45.0f, wave),
            IconShapes::Arc(p, mouth, 0.27f, -50.0f, 50.0f, wave),
        });
    });
}

std::shared_ptr<const engine::Texture> SettingIcons::Vibration(int size, bool on) {
    return Paint("icon-vibration", size, on, [](glm::vec2 p) {
        const float pen = 0.05f;
        const float mark = 0.05f;
        // The side marks mirror each other about x 0.5, and the outer pair is shorter (0.14
        // against 0.24).
        return IconShapes::Union({
            IconShapes::RoundedFrame(p, {0.35f, 0.17f}, {0.65f, 0.83f}, 0.06f, pen),
            IconShapes::Segment(p, {0.46f, 0.75f}, {0.54f, 0.75f}, 0.03f),
            IconShapes::Circle(p, {0.5f, 0.245f}, 0.025f),
            IconShapes::Segment(p, {0.25f, 0.38f}, {0.25f, 0.62f}, mark),
            IconShapes::Segment(p, {0.75f, 0.38f}, {0.75f, 0.62f}, mark),
            IconShapes::Segment(p, {0.15f, 0.43f}, {0.15f, 0.57f}, mark),
            IconShapes::Segment(p, {0.85f, 0.43f}, {0.85f, 0.57f}, mark),
        });
    });
}

}  // namespace assets
