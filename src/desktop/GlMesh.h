#pragma once

#include "desktop/GlApi.h"
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace desktop {

// One corner of a surface triangle, in the layout the surface shaders read (locations 0, 1, 2).
struct GlVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// What differs between the copies of a mesh drawn in one instanced call (locations 3 to 6 the model matrix's
// columns, 7 the colour, 8 the emission, 9 to 11 the columns of the matrix that turns its normals: worked out
// once a copy rather than at each of its corners).
struct GlInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
    glm::mat3 normalMatrix;
};

// Triangles on the CPU; front faces wind counter-clockwise on screen (see GlShapes).
struct GlMeshData {
    std::vector<GlVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A shape uploaded once: a vertex array with its vertex and index buffers.
class GlMesh {
public:
    GlMesh() = default;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    ~GlMesh();

    // Copies the triangles into GL buffers (replacing earlier ones).
    void Upload(const GlMeshData& data);

    // Binds the vertex array; Draw() then needs no other binding.
    void Bind() const { glBindVertexArray(vertexArray); }

    // Draws every triangle with the current program; the mesh must be bound.
    void Draw() const { glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr); }
    // Reads GlInstance records from `buffer`, one per copy, for DrawInstanced (after Upload).
    void AttachInstances(GLuint buffer) const;
    // Draws `count` copies, each with its record of the attached buffer; the mesh must be bound.
    void DrawInstanced(GLsizei count) const {
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
    }

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

}  // namespace desktop
