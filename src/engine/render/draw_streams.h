#pragma once
/// Vertex and index streams that many draws share, for the render layer's own use: one array,
/// refilled for each batch and written into the GPU's buffers in place. The immediate draws
/// (blits, lines, overlay images) share one; the batches of cameras another, which uploads only
/// when its data differ from the last upload, so a still scene sends nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace Engine {

struct Streams {
    std::vector<GpuVertex> vertexData;
    std::vector<uint32_t> indexData;

    void Bind();
    void Upload();
    void UploadWhenChanged();
    /// Draws a range of the uploaded indices, as triangles or as line segments.
    void DrawRange(size_t first, size_t count, bool lines = false) const;
    void Draw();

private:
    uint64_t generation_ = 0;
    uint32_t array_ = 0;
    uint32_t vertices_ = 0;
    uint32_t indices_ = 0;
    size_t vertexCapacity_ = 0;  // bytes
    size_t indexCapacity_ = 0;
    std::vector<GpuVertex> uploadedVertices_;
    std::vector<uint32_t> uploadedIndices_;
};

/// For blits, lines and overlay images.
Streams& ImmediateStreams();
/// For the batches of cameras, which stay the same from frame to frame while nothing moves.
Streams& BatchStreams();
/// The draw calls of the frame so far; the frame sets it to 0 when it begins.
int32_t& DrawCallCount();

}  // namespace Engine
