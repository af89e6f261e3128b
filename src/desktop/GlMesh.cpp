/*
 * Puts a triangle mesh into GL buffers and records in one vertex array how shaders read it, per
 * corner and per drawn copy. Upload must come first; it makes the GL objects once and reuses them
 * later, so attached instance attributes survive a new upload.
 */
#include "desktop/GlMesh.h"

#include <cstddef>

namespace desktop {

GlMesh::~GlMesh() {
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
}

void GlMesh::Upload(const GlMeshData& data) {
    if (vertexArray == 0) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(GlVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding belongs to the bound vertex array, which is why binding that alone
    // suffices for drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    GlFloatAttribute(0, 3, sizeof(GlVertex), offsetof(GlVertex, position));
    GlFloatAttribute(1, 3, sizeof(GlVertex), offsetof(GlVertex, normal));
    GlFloatAttribute(2, 2, sizeof(GlVertex), offsetof(GlVertex, uv));
    glBindVertexArray(0);
    indexCount = GLsizei(data.indices.size());
}

void GlMesh::AttachInstances(GLuint buffer) const {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // An attribute holds at most four floats, so the matrix goes in by columns: column 2 is
    // location 5, 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column)
        GlFloatAttribute(3 + column, 4, sizeof(GlInstance), offsetof(GlInstance, model) + column * sizeof(glm::vec4),
                         true);
    GlFloatAttribute(7, 4, sizeof(GlInstance), offsetof(GlInstance, color), true);
    GlFloatAttribute(8, 4, sizeof(GlInstance), offsetof(GlInstance, emission), true);
    // Columns here are three floats, so column 2 is location 11, 24 bytes in.
    for (GLuint column = 0; column < 3; ++column)
        GlFloatAttribute(9 + column, 3, sizeof(GlInstance),
                         offsetof(GlInstance, normalMatrix) + column * sizeof(glm::vec3), true);
    glBindVertexArray(0);
}

}  // namespace desktop
