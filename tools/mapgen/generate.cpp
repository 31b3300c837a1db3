/*
 * Draws one layout from the seed and writes it with the meshes below BundleResources; the map data
 * and the far ground's tints come from that same layout, so they agree.
 */
#include "generate.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "layout.h"
#include "meshes.h"

namespace MapGen {

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in error, so this one test covers both opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int WriteMap(const fs::path& source, uint32_t seed, int count) {
    const fs::path out = source / "BundleResources";
    const Layout layout = Generate(seed, count);
    Write(out / "Map/Static/map_data.bytes", LayoutBytes(layout));
    for (const NamedMesh& mesh : DecorationMeshes())
        Write(out / "Map/Decorate" / (mesh.name + ".mesh"), mesh.json);
    for (int lod = 0; lod < 2; ++lod) {
        const fs::path level = out / "DynamicRes/Map/Static/Ground" / ("Lod" + std::to_string(lod));
        Write(level / "ground.mesh", GroundMesh(layout, lod));
        Write(level / "border.mesh", BorderMesh(lod));
    }
    return layout.placed;
}

}  // namespace MapGen
