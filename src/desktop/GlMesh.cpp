/*
 * Keeps a triangle mesh in GL buffers and describes their layout to a vertex array. Upload fills
 * the buffers and sets the per-vertex attributes; AttachInstances then adds per-copy attributes
 * from a buffer the caller owns. Both leave no vertex array bound, so Bind has to follow them
 * before drawing.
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
    // The names are made once and reused, so a later Upload keeps the instance attributes already
    // attached to the vertex array.
    if (vertexArray == 0) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(GlVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, which therefore has to be bound
    // here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint components, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // GL takes offsets into the bound buffer as pointers.
        const void* pointer = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, GLsizei(sizeof(GlVertex)), pointer);
    };
    attribute(0, 3, offsetof(GlVertex, position));
    attribute(1, 3, offsetof(GlVertex, normal));
    attribute(2, 2, offsetof(GlVertex, uv));
    glBindVertexArray(0);
    indexCount = GLsizei(data.indices.size());
}

void GlMesh::AttachInstances(GLuint buffer) const {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto attribute = [](GLuint location, std::size_t offset) {
        glEnableVertexAttribArray(location);
        const void* pointer = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(GlInstance)), pointer);
        // Advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes four locations, one per column: column 2 goes to location 5, 32
    // bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column)
        attribute(3 + column, offsetof(GlInstance, model) + column * sizeof(glm::vec4));
    attribute(7, offsetof(GlInstance, color));
    attribute(8, offsetof(GlInstance, emission));
    glBindVertexArray(0);
}

}  // namespace desktop
