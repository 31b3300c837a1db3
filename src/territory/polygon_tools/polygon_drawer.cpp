/*
 * Builds a mesh from the corner transforms: triangles are clipped in the flat (x, z) plane, while
 * the vertices keep their own heights.
 */
#include "territory/polygon_tools/polygon_drawer.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "framework/tessar_tool_extensions.h"
#include "territory/polygon_tools/point_triangulator.h"

namespace Korvane {

void PolygonDrawer::Draw() {
    std::vector<Engine::Vector2> flat;
    std::vector<Engine::Vector3> corners;
    for (const auto& vertex : vertices) {
        // Throws before the mesh or either component is touched, so a previous fill stays as it
        // was.
        if (!vertex) throw Engine::NullValueError("PolygonDrawer.Draw: a vertex transform is none.");
        const Engine::Vector3 p = vertex->LocalPosition();
        flat.emplace_back(p.x, p.z);
        corners.push_back(p);
    }
    Triangulator triangulator(std::move(flat));
    std::vector<int32_t> triangles = triangulator.Triangulate();
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(std::move(corners));
    mesh->SetTriangles(std::move(triangles));
    if (!mRenderer) mRenderer = MethodExtensionForUnity::GetOrAddComponent<Engine::MeshRenderer>(this);
    // The flip state belongs to the last clipped polygon, so this has to come after `Triangulate`.
    mRenderer->SetSharedMaterial(triangulator.IsFlip() ? maskMaterial : material);
    if (!mFilter) mFilter = MethodExtensionForUnity::GetOrAddComponent<Engine::MeshFilter>(this);
    mFilter->mesh = std::move(mesh);
}

}  // namespace Korvane
