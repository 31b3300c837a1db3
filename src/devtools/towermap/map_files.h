#pragma once
/// The tower map's file access: whole texts read and written as UTF-8 without a byte-order mark,
/// a written file put in place by a rename so that a kill never leaves half of it, and the map
/// files of a folder. Failures throw Engine::IoError naming the file.
#include <string>
#include <vector>

namespace TowerMapEditor::MapFiles {

std::string ReadText(const std::string& path);
/// Writes beside `path` and renames over it. The folder must exist.
void ReplaceText(const std::string& path, const std::string& text);
/// The files directly in `folder` whose extension is exactly ".towerData", in name order.
std::vector<std::string> MapFilesIn(const std::string& folder);
/// A map name as a file name: without its folder and extension.
std::string MapName(const std::string& path);
/// Whether a name stays inside the data folder: no path separator, and not "..".
bool IsSafeName(const std::string& fileName);

}  // namespace TowerMapEditor::MapFiles
