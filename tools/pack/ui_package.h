#pragma once
/// Packs the readable source of a UI package, a folder "<Name>.ui" holding "package.json" and the
/// package's PNG images, into the package's two bundles: the description ("<name>_fui", one
/// entry "package") and the atlas ("<name>_atlas", the atlas pages as PNG textures). The layout
/// of both is in docs/content.md.
#include <filesystem>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace Korvane::Pack {

struct PackedEntry {
    std::string name;
    std::string type;
    Engine::Bytes bytes;
};

struct PackedUiPackage {
    std::vector<PackedEntry> description;
    std::vector<PackedEntry> atlas;
};

/// The folder of a UI package source that holds a file, as a path relative to the content root
/// ("ui/HotUpdate.ui"), or the empty text when the file lies in none.
std::string UiPackageFolderOf(const std::string& path);
/// Throws a PackError naming the file and member at fault.
PackedUiPackage PackUiPackage(const std::filesystem::path& folder);

}  // namespace Korvane::Pack
