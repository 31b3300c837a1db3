#pragma once
// The sample map's meshes, in the engine's JSON mesh form: one a decoration kind, each standing
// on its origin corner and covering its footprint toward +x and +z, and the grounds of both
// levels of detail. Faces wind clockwise seen from outside.
#include <string>
#include <vector>

#include "layout.h"

namespace MapGen {

struct NamedMesh {
    std::string name;
    std::string json;
};

std::vector<NamedMesh> DecorationMeshes();
/// Level 0: a plain meadow. Level 1: a grid of the map's blocks tinted by what grows on them,
/// since the far level draws no decorations.
std::string GroundMesh(const Layout& layout, int lod);
/// The land beyond the map's edge.
std::string BorderMesh(int lod);

}  // namespace MapGen
