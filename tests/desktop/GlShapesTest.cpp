#include "desktop/GlShapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

using desktop::GlMeshData;
using Point = std::array<long, 3>;

// Corners at one place (a face's border, shared with the next face) are one point of the surface.
Point At(glm::vec3 p) {
    const glm::vec3 r = glm::round(p * 1e4f);
    return {long(r.x), long(r.y), long(r.z)};
}

glm::vec3 Corner(const GlMeshData& mesh, std::size_t triangle, std::size_t k) {
    return mesh.vertices[mesh.indices[triangle * 3 + k % 3]].position;
}

// Every edge of a closed surface belongs to two triangles, once in each direction when all of them wind
// alike; a crack leaves an edge without its twin, a flipped triangle uses one direction twice.
void ExpectClosedAndWoundAlike(const GlMeshData& mesh) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t)
        for (std::size_t k = 0; k < 3; ++k) ++edges[{At(Corner(mesh, t, k)), At(Corner(mesh, t, k + 1))}];
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge used twice in one direction: a flipped triangle";
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an edge without its twin: a crack";
    }
}

// A front face's corners run against its normals in the mesh's own coordinates, as every shape's do.
void ExpectWoundAgainstTheirNormals(const GlMeshData& mesh) {
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        glm::vec3 normal(0.0f);
        for (std::size_t k = 0; k < 3; ++k) normal += mesh.vertices[mesh.indices[t * 3 + k]].normal;
        const glm::vec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
        EXPECT_LT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "triangle " << t;
    }
}

TEST(GlShapesTest, ClosedShapesHaveNoCracksAndWindAsFrontFaces) {
    const std::pair<const char*, GlMeshData> shapes[] = {
        {"cube", desktop::GlShapes::Cube()},
        {"rounded cube", desktop::GlShapes::RoundedCube()},
    };
    for (const auto& [name, mesh] : shapes) {
        SCOPED_TRACE(name);
        ExpectClosedAndWoundAlike(mesh);
        ExpectWoundAgainstTheirNormals(mesh);
    }
}

TEST(GlShapesTest, RoundedCubeFillsTheUnitBoxWithRoundEdges) {
    const GlMeshData mesh = desktop::GlShapes::RoundedCube();
    glm::vec3 low(1.0f), high(-1.0f);
    for (const desktop::GlVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        // Off the flat middle of a face, a corner lies on a circle about the box's inner core and its normal
        // points from the core through it, so the light runs smoothly round the edge.
        const glm::vec3 core = glm::clamp(v.position, glm::vec3(-0.38f), glm::vec3(0.38f));
        const glm::vec3 out = v.position - core;
        EXPECT_NEAR(glm::length(out), 0.12f, 1e-5f);
        EXPECT_NEAR(glm::dot(glm::normalize(out), v.normal), 1.0f, 1e-4f);
        EXPECT_FALSE(std::abs(v.position.x) > 0.49f && std::abs(v.position.y) > 0.49f) << "a sharp edge is left";
    }
    EXPECT_NEAR(low.x, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0.5f, 1e-5f);
    EXPECT_NEAR(high.z, 0.5f, 1e-5f);
}

}  // namespace
