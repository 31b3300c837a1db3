#pragma once
// Writes the generated part of the sample world map below a content source folder's
// BundleResources/: the layout, the decoration meshes and the grounds' meshes.
#include <cstdint>
#include <filesystem>

namespace MapGen {

/// The number of decorations placed.
int WriteMap(const std::filesystem::path& source, uint32_t seed, int count);

}  // namespace MapGen
