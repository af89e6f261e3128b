#include "desktop/GlShapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace desktop {
namespace {
// Radius of the rounded edges, as a fraction of the box's size.
constexpr float kEdgeRadius = 0.12f;
// Segments of each rounded edge on one side of the box's edge line (twice this over the whole quarter circle).
// Two segments a quarter circle stray from the circle by under 8 % of the radius, about a pixel for a tile of
// the largest window, and keep a tile at 108 triangles: a software renderer pays for every small triangle
// nearly as much as for a large one, and six segments made the home cube's spin cost twice as much there.
constexpr int kEdgeSteps = 1;

// A face of a box: its outward normal and the directions that are right and up when it is seen from outside.
struct Face {
    glm::vec3 normal;
    glm::vec3 up;
    glm::vec3 Right() const { return glm::cross(normal, up); }
};

constexpr std::array<Face, 6> kFaces{{
    {{0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}},
}};

// Adds triangle (a, b, c), swapping two corners when needed so that it winds as a front face; degenerate
// triangles are dropped.
void AddTriangle(GlMeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    glm::vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::length(cross) < 1e-9f) return;
    glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(cross, normal) > 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Adds the quad of a grid whose corners are a, b, c, d in order around it.
void AddQuad(GlMeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Builds each face of a box as a grid over `samples` (positions in [-0.5, 0.5] along both face axes),
// with `place` turning a point on the plain cube's surface into the final vertex.
template <typename Place>
GlMeshData BoxGrid(const std::vector<float>& samples, Place place) {
    GlMeshData mesh;
    auto n = std::uint32_t(samples.size());
    for (const Face& face : kFaces) {
        auto first = std::uint32_t(mesh.vertices.size());
        for (float t : samples)
            for (float s : samples) {
                glm::vec3 onCube = face.normal * 0.5f + face.Right() * s + face.up * t;
                GlVertex vertex = place(onCube, face.normal);
                vertex.uv = {s + 0.5f, t + 0.5f};
                mesh.vertices.push_back(vertex);
            }
        for (std::uint32_t j = 0; j + 1 < n; ++j)
            for (std::uint32_t i = 0; i + 1 < n; ++i) {
                std::uint32_t corner = first + j * n + i;
                AddQuad(mesh, corner, corner + 1, corner + n + 1, corner + n);
            }
    }
    return mesh;
}
}  // namespace

GlMeshData GlShapes::Cube() {
    return BoxGrid({-0.5f, 0.5f}, [](glm::vec3 p, glm::vec3 normal) { return GlVertex{p, normal, {}}; });
}

GlMeshData GlShapes::RoundedCube() {
    // Samples spaced so that the rounded part gets equal angles: a face covers the first 45 degrees of
    // each edge's quarter circle, the neighbouring face the rest.
    std::vector<float> samples;
    const float inner = 0.5f - kEdgeRadius;
    for (int k = kEdgeSteps; k >= 0; --k)
        samples.push_back(-inner - kEdgeRadius * std::tan(glm::quarter_pi<float>() * float(k) / kEdgeSteps));
    for (int k = 0; k <= kEdgeSteps; ++k)
        samples.push_back(inner + kEdgeRadius * std::tan(glm::quarter_pi<float>() * float(k) / kEdgeSteps));
    return BoxGrid(samples, [inner](glm::vec3 p, glm::vec3) {
        glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        glm::vec3 direction = glm::normalize(p - core);
        return GlVertex{core + direction * kEdgeRadius, direction, {}};
    });
}

GlMeshData GlShapes::Quad() {
    GlMeshData mesh;
    for (glm::vec2 corner :
         {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
        mesh.vertices.push_back({{corner, 0.0f}, {0.0f, 0.0f, -1.0f}, corner + 0.5f});
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

GlMeshData GlShapes::Sphere() {
    constexpr std::uint32_t kStacks = 16;
    constexpr std::uint32_t kSlices = 32;
    GlMeshData mesh;
    for (std::uint32_t j = 0; j <= kStacks; ++j) {
        float polar = glm::pi<float>() * float(j) / float(kStacks);
        for (std::uint32_t i = 0; i <= kSlices; ++i) {
            float azimuth = glm::two_pi<float>() * float(i) / float(kSlices);
            glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({normal * 0.5f, normal, {float(i) / kSlices, 1.0f - float(j) / kStacks}});
        }
    }
    for (std::uint32_t j = 0; j < kStacks; ++j)
        for (std::uint32_t i = 0; i < kSlices; ++i) {
            std::uint32_t corner = j * (kSlices + 1) + i;
            AddQuad(mesh, corner, corner + 1, corner + kSlices + 2, corner + kSlices + 1);
        }
    return mesh;
}

}  // namespace desktop
