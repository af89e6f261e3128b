#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

namespace engine {
class Texture;
}

namespace assets {

// The drawing kit of the interface pictures: shapes as signed distances in picture units (the picture spans
// [0, 1] on both axes, y up, negative inside), combined with min and max and painted white on a transparent
// ground with one pixel of anti-aliasing.
class IconShapes {
public:
    IconShapes() = delete;

    // A signed distance from a point of the picture to the edge of a shape.
    using Shape = std::function<float(glm::vec2)>;
    // The opacity, in [0, 1], of the pixel centred on a point, given how many pixels one picture unit spans.
    using Opacity = std::function<float(glm::vec2, float)>;

    // A straight stroke from `a` to `b` with round ends.
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);
    // A disc.
    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    // An ellipse with radii `radii` turned by `degrees`; the distance is approximate but exact enough at the edge.
    static float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float degrees);
    // A convex polygon given counter-clockwise.
    static float Convex(glm::vec2 p, std::initializer_list<glm::vec2> corners);
    // Any simple polygon, wound either way; the distance is exact inside too, so it can be drawn as an outline.
    static float Polygon(glm::vec2 p, std::span<const glm::vec2> corners);
    // A five-pointed star standing on two points, its points at `radius` and its inner corners at `innerRadius`.
    static float Star(glm::vec2 p, glm::vec2 centre, float radius, float innerRadius);
    // A triangle wound either way.
    static float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
    // A filled rectangle whose corners are rounded by `radius`.
    static float RoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
    // The outline of a rounded rectangle, drawn with a pen of `width`.
    static float RoundedFrame(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius, float width);
    // An arc round `centre` from `from` to `to` degrees (counter-clockwise; `from` within [-180, 180] and
    // `to` less than a turn after it), with round ends.
    static float Arc(glm::vec2 p, glm::vec2 centre, float radius, float from, float to, float width);
    // The shapes together.
    static float Union(std::initializer_list<float> distances);
    // A shape with a hole cut out of it.
    static float Cut(float shape, float hole);
    // A shape grown by `radius`, which rounds its corners.
    static float Grow(float shape, float radius);

    // Fraction of a pixel covered by a shape at signed distance `pixels` from its edge.
    static float Coverage(float pixels);

    // A `size` pixels square picture of one shape, painted when it is first shown (the shape is kept until then).
    static std::shared_ptr<const engine::Texture> Paint(const std::string& name, int size, const Shape& shape);
    // A `size` pixels square picture whose opacity is worked out pixel by pixel, when it is first shown.
    static std::shared_ptr<const engine::Texture> PaintOpacity(const std::string& name, int size,
                                                               const Opacity& opacity);
};

}  // namespace assets
