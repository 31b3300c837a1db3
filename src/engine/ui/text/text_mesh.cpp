/*
 * Copies a layout's quads into one mesh, with a submesh for each quad group. The returned textures
 * are in submesh order, so texture `s` belongs to submesh `s`, and drawing them in that order
 * keeps shadows below outlines and fills.
 */
#include "engine/ui/text/text_mesh.h"

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/text/text_layout.h"

namespace Engine::UI {

std::vector<std::shared_ptr<Texture2D>> FillTextMesh(const TextLayout& layout, Mesh& mesh, const Vector3& origin) {
    size_t count = 0;
    for (const TextQuads& group : layout.quads())
        count += group.vertices.size();
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color32> colours;
    positions.reserve(count);
    uvs.reserve(count);
    colours.reserve(count);
    std::vector<std::vector<int32_t>> submeshes;
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const TextQuads& group : layout.quads()) {
        std::vector<int32_t> triangles;
        triangles.reserve(group.vertices.size() / 4 * 6);
        for (size_t q = 0; q + 3 < group.vertices.size(); q += 4) {
            // Indices count from the start of the whole mesh, as the submeshes share one vertex
            // list. The second quad starts at 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
            const auto first = static_cast<int32_t>(positions.size());
            for (size_t k = 0; k < 4; ++k) {
                const TextVertex& v = group.vertices[q + k];
                // The layout's y points down and is negated here, so `origin` is where the
                // layout's top left corner lands.
                positions.push_back(origin + Vector3(v.position.x, -v.position.y, 0));
                uvs.push_back(v.uv);
                colours.push_back(v.color);
            }
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        submeshes.push_back(std::move(triangles));
        textures.push_back(group.texture);
    }
    // Vertices go in before the triangles that index them, and the submesh count before the
    // submeshes are filled. A layout without quads leaves the mesh empty.
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(std::move(uvs));
    mesh.SetColors32(std::move(colours));
    mesh.SetSubMeshCount(static_cast<int32_t>(submeshes.size()));
    for (size_t s = 0; s < submeshes.size(); ++s)
        mesh.SetTriangles(std::move(submeshes[s]), static_cast<int32_t>(s));
    mesh.RecalculateBounds();
    return textures;
}

}  // namespace Engine::UI
