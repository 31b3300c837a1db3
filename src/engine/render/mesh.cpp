/*
 * Keeps mesh data on the CPU and copies it to OpenGL buffers when the mesh is next bound. The
 * setters for uploaded data replace one channel and set `dirty_`; Bind creates the vertex array
 * and buffers if the current context has none, then calls Upload when `dirty_` is set. DrawSubmesh
 * draws the index range that Upload noted in `submeshStart_`, so after a change Bind must come
 * before it. Because the CPU copy stays, a mesh can fill new buffers after its old context has
 * gone.
 */
#include "engine/render/mesh.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "core/error.h"
#include "core/format.h"
#include "core/math/mathf.h"
#include "engine/device/gpu_context.h"

namespace Engine {

// Each pointer call ties its attribute to the array buffer bound at that moment, so the vertex
// array and the buffer must both be bound first. A vertex takes 36 bytes: position at 0, normal at
// 12, uv at 24 and colour at 32.
void BindVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes to 0..1, so the shader reads 255 as 1.0 and 51 as 0.2.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, colour)));
}

// One empty submesh from the start, so triangles can be set for submesh 0 without a count first.
Mesh::Mesh() : submeshes_(1) {}

Mesh::~Mesh() { FreeBuffers(); }

// Names are deleted only while the context generation that made them is alive; in a later context
// the same numbers could belong to other objects. OpenGL ignores the name 0, so a mesh without a
// skin buffer needs no special case.
void Mesh::FreeBuffers() {
    if (GpuContext::Alive(generation_)) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteBuffers(1, &skinBuffer_);
    }
    vertexArray_ = vertexBuffer_ = indexBuffer_ = skinBuffer_ = 0;
    generation_ = 0;
}

// Replaces any bounds given earlier through SetBounds, so custom bounds must be set after the
// vertices.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    dirty_ = true;
}

// The length is not checked here, so channels can be set before or after the vertices; Upload
// compares the lengths.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    dirty_ = true;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    dirty_ = true;
}

void Mesh::SetColors32(std::vector<Color32> colours) {
    colours_ = std::move(colours);
    dirty_ = true;
}

void Mesh::SetColors(const std::vector<Color>& colours) {
    colours_.clear();
    for (const Color& c : colours)
        colours_.emplace_back(c);
    dirty_ = true;
}

// Skinning stays off at upload unless there is exactly one entry for each vertex.
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    dirty_ = true;
}

// Submeshes that remain keep their triangles, new ones start empty, and shrinking drops them from
// the end.
void Mesh::SetSubMeshCount(int32_t count) {
    if (count < 1) throw ArgumentError("a mesh has at least one submesh");
    submeshes_.resize(static_cast<size_t>(count));
    dirty_ = true;
}

std::vector<int32_t> Mesh::triangles() const {
    std::vector<int32_t> all;
    for (const auto& s : submeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
    submeshes_.resize(1);
    SetTriangles(std::move(triangles), 0);
}

// Indices are checked against the present vertex count, so the vertices must be set first. All
// checks come before the assignment, so a throw here leaves the submesh as it was.
void Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        throw ArgumentError(Format("mesh \"{0}\" has no submesh {1}", Name(), submesh));
    }
    if (triangles.size() % 3 != 0) {
        throw ArgumentError(Format("mesh \"{0}\": {1} indices make no whole triangles", Name(), triangles.size()));
    }
    for (const int32_t index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            throw ArgumentError(
                Format("mesh \"{0}\": index {1} is outside its {2} vertices", Name(), index, vertexCount()));
        }
    }
    submeshes_[static_cast<size_t>(submesh)] = std::move(triangles);
    dirty_ = true;
}

// The reference points into `submeshes_`; SetSubMeshCount or Clear can invalidate it.
const std::vector<int32_t>& Mesh::GetTriangles(int32_t submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        throw ArgumentError(Format("mesh \"{0}\" has no submesh {1}", Name(), submesh));
    }
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0];
    Vector3 hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Centre and full size, not half extents: the quad's corners at -0.5 and 0.5 give centre (0,
    // 0, 0) and size (1, 1, 0).
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size());
    for (const auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = static_cast<size_t>(s[i]);
            const auto b = static_cast<size_t>(s[i + 1]);
            const auto c = static_cast<size_t>(s[i + 2]);
            // The cross product is left at its own length, twice the triangle's area, so larger
            // triangles pull the sum harder. For the quad's triangle 0, 2, 1 it is (1, 1, 0) x (1,
            // 0, 0) = (0, 0, -1), the side it faces. Only shared indices are smoothed; separate
            // vertices at one position keep separate normals.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& n : normals)
        n = n.normalized();
    SetNormals(std::move(normals));
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colours_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    // Back to one empty submesh, since the count must not fall below one.
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    dirty_ = true;
}

// Expects the mesh's vertex array to be bound, as Bind does, because the index buffer binding and
// the skin attributes are recorded in it.
void Mesh::Upload() {
    const size_t n = vertices_.size();
    std::vector<GpuVertex> data(n);
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = data[i];
        // A channel whose length differs from the vertex count is replaced as a whole: normals by
        // -z, texture coordinates by zero, colours by opaque white.
        const Vector3 normal = normals_.size() == n ? normals_[i] : Vector3(0, 0, -1);
        const Vector2 uv = uv_.size() == n ? uv_[i] : Vector2();
        const Color32 colour = colours_.size() == n ? colours_[i] : Color32(255, 255, 255, 255);
        v = GpuVertex{{vertices_[i].x, vertices_[i].y, vertices_[i].z},
                      {normal.x, normal.y, normal.z},
                      {uv.x, uv.y},
                      {colour.r, colour.g, colour.b, colour.a}};
    }
    std::vector<uint32_t> indices;
    submeshStart_.clear();
    for (const auto& s : submeshes_) {
        // The start is noted before the indices are appended: submeshes of 6 and 3 indices start
        // at 0 and 6.
        submeshStart_.push_back(indices.size());
        indices.insert(indices.end(), s.begin(), s.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    UploadSkin();
    dirty_ = false;
}

void Mesh::UploadSkin() {
    // Bone indices and weights as two float vectors a vertex; without weights the attributes read
    // their constant defaults.
    if (boneWeights_.size() != vertices_.size() || boneWeights_.empty()) {
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        return;
    }
    std::vector<float> skin;
    skin.reserve(boneWeights_.size() * 8);
    for (const BoneWeight& w : boneWeights_) {
        skin.insert(skin.end(), {static_cast<float>(w.boneIndex0), static_cast<float>(w.boneIndex1),
                                 static_cast<float>(w.boneIndex2), static_cast<float>(w.boneIndex3), w.weight0,
                                 w.weight1, w.weight2, w.weight3});
    }
    // Made on first need, so meshes without bones never hold this buffer. Binding it does not
    // disturb attributes 0 to 3, which keep the vertex buffer they were set up with.
    if (!skinBuffer_) glGenBuffers(1, &skinBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(float)), skin.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(5);
    // The weights follow the four indices, 16 bytes into each 32-byte entry.
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
}

// Handles both the first use and a replaced context: either way the stored generation is not
// alive, so everything is created again and marked for upload.
void Mesh::Bind() {
    if (!GpuContext::Alive(generation_)) {
        generation_ = GpuContext::Generation();
        if (generation_ == 0) throw InvalidOperationError("meshes need an open window");
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        // The old name belonged to another context; zero makes UploadSkin generate a new one.
        skinBuffer_ = 0;
        // The vertex array must be bound before the layout and index buffer, or they would be
        // recorded in whichever array was bound before.
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        BindVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        dirty_ = true;
    }
    glBindVertexArray(vertexArray_);
    if (dirty_) Upload();
}

// Unlike GetTriangles, a bad submesh draws nothing instead of throwing; so do an empty one, a mesh
// not yet uploaded and an instance count below one.
void Mesh::DrawSubmesh(int32_t submesh, int32_t instances) const {
    if (submesh < 0 || submesh >= subMeshCount() || static_cast<size_t>(submesh) >= submeshStart_.size()) return;
    const auto& s = submeshes_[static_cast<size_t>(submesh)];
    if (s.empty()) return;
    // OpenGL takes a byte offset here: a submesh starting at index 6 begins at byte 24.
    const size_t offset = submeshStart_[static_cast<size_t>(submesh)] * sizeof(uint32_t);
    if (instances == 1) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset));
    } else if (instances > 1) {
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.size()), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(offset), instances);
    }
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Clockwise seen from -z, the side the normals point to.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// Builds 24 vertices, four a face, because corners shared between faces could not hold a flat
// normal and full texture coordinates for each.
std::shared_ptr<Mesh> Mesh::Cube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Cube");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two axes across the face; the corners run anticlockwise in (u, v), which is clockwise
        // seen from outside.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3::Cross(Vector3(0, 1, 0), n);
        // For n = (1, 0, 0), u is (0, 0, -1) and v is (0, 1, 0), so the first corner lands at
        // (0.5, -0.5, 0.5). The y faces take a fixed u because crossing the y axis with itself
        // gives zero.
        const Vector3 v = Vector3::Cross(n, u);
        const auto base = static_cast<int32_t>(vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& c : corners) {
            vertices.push_back((n + u * c.x + v * c.y) * 0.5f);
            normals.push_back(n);
            uv.emplace_back((c.x + 1) / 2, (c.y + 1) / 2);
        }
        for (const int32_t i : {0, 1, 2, 0, 2, 3})
            triangles.push_back(base + i);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Lays a grid of rings from the top pole to the bottom one. The default 24 segments give 12 rings,
// 13 x 25 = 325 vertices and 576 triangles.
std::shared_ptr<Mesh> Mesh::Sphere(int32_t segments) {
    segments = std::max(segments, 4);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Sphere");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    const int32_t rings = segments / 2;
    for (int32_t r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // The loop includes `segments`, repeating the first column's position with u = 1, so the
        // texture does not run backwards across the seam.
        for (int32_t s = 0; s <= segments; ++s) {
            const float azimuth = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            vertices.emplace_back(std::sin(polar) * std::cos(azimuth) * 0.5f, std::cos(polar) * 0.5f,
                                  std::sin(polar) * std::sin(azimuth) * 0.5f);
            uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                            1 - static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    for (int32_t r = 0; r < rings; ++r) {
        for (int32_t s = 0; s < segments; ++s) {
            // With 24 segments a row holds 25 vertices: r = 1, s = 2 gives a = 27, and b = 52
            // directly below it.
            const int32_t a = r * (segments + 1) + s;
            const int32_t b = a + segments + 1;
            triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    // Centred on the origin, so each vertex's direction is its normal.
    std::vector<Vector3> normals;
    normals.reserve(vertices.size());
    for (const Vector3& v : vertices)
        normals.push_back(v.normalized());
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Engine
