#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace desktop {

// One corner of a surface triangle, in the layout the surface shaders read (locations 0, 1, 2).
struct GlVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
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

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

}  // namespace desktop
