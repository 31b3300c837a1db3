#pragma once
/// The render layer's asset types as they lie in bundles and in the package: textures, cube maps,
/// sprites, sprite atlases, meshes, shaders, materials and fonts. Their formats are described in
/// docs/content.md; every loader checks each count and size against the bytes before it
/// allocates, and a fault names the member it found in.
#include <string_view>

#include "core/bytes.h"

namespace Engine {

/// Registers the loaders by type tag and the in-package file extensions.
void RegisterRenderAssets();

/// A texture entry: its import settings (a JSON object, or empty for the defaults) before the PNG.
Bytes PackTexture(std::string_view settings, ByteSpan png);

}  // namespace Engine
