/*
 * Keeps vertex and index data in GPU buffers for many draws, and holds the count of draw calls. A
 * caller fills the two arrays, uploads them, then draws ranges of the indices; Draw does both for
 * the whole index array. The GL objects belong to one generation of the context and are made anew
 * once that generation is gone.
 */
#include "engine/render/draw_streams.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/device/gpu_context.h"

namespace Engine {

namespace {

/// Writes into a buffer in place, growing it only when needed: making new storage for every
/// batch costs page faults in software drivers.
void Write(GLenum target, size_t bytes, const void* data, size_t& capacity) {
    if (bytes > capacity) {
        // Doubling keeps regrowth rare: with room for 1000 bytes, a need of 1200 gives 2000, while
        // a need of 5000 gives exactly 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void Streams::Bind() {
    if (!GpuContext::Alive(generation_)) {
        generation_ = GpuContext::Generation();
        glGenVertexArrays(1, &array_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindVertexArray(array_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        BindVertexLayout();
        // The vertex array records this binding, so binding the array brings the indices back. It
        // does not record GL_ARRAY_BUFFER, which is why Upload binds that again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    }
    glBindVertexArray(array_);
}

void Streams::Upload() {
    // Must come before Bind, which takes on the new generation: with the old capacities kept,
    // Write would skip glBufferData and write into buffers without storage.
    if (!GpuContext::Alive(generation_)) vertexCapacity_ = indexCapacity_ = 0;
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    Write(GL_ARRAY_BUFFER, vertexData.size() * sizeof(GpuVertex), vertexData.data(), vertexCapacity_);
    Write(GL_ELEMENT_ARRAY_BUFFER, indexData.size() * sizeof(uint32_t), indexData.data(), indexCapacity_);
}

void Streams::UploadWhenChanged() {
    const bool same =
        GpuContext::Alive(generation_) && vertexData == uploadedVertices_ && indexData == uploadedIndices_;
    if (same) return;
    Upload();
    uploadedVertices_ = vertexData;
    uploadedIndices_ = indexData;
}

void Streams::DrawRange(size_t first, size_t count, bool lines) const {
    glBindVertexArray(array_);
    glDrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

void Streams::Draw() {
    Upload();
    DrawRange(0, indexData.size());
}

Streams& ImmediateStreams() {
    static Streams streams;
    return streams;
}

Streams& BatchStreams() {
    static Streams streams;
    return streams;
}

int32_t& DrawCallCount() {
    static int32_t count = 0;
    return count;
}

}  // namespace Engine
