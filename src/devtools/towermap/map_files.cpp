/*
 * Builds map paths, lists the map files and moves whole texts to and from disk. MapFilePath relies
 * on IsSafeName to refuse a name before it becomes part of a path, and MapName turns a listed path
 * back into a name.
 */
#include "devtools/towermap/map_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "devtools/towermap/def.h"

namespace TowerMapEditor {

namespace fs = std::filesystem;

std::string MapFilePath(const std::string& fileName) {
    if (!MapFiles::IsSafeName(fileName))
        throw Engine::ArgumentError("The map name \"" + fileName + "\" leads out of " + Def::DataPath);
    return std::string(Def::DataPath) + "/" + fileName + Def::DataExtension;
}

namespace MapFiles {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Engine::IoError("Could not open " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Engine::IoError("Could not read " + path);
    std::string bytes = std::move(text).str();
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
}

void ReplaceText(const std::string& path, const std::string& text) {
    // The part file lies in the target's own folder, so the rename stays within one directory and
    // the old file remains whole until then.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) throw Engine::IoError("Could not create " + part + ": " + std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffered bytes, so a full disk may show only now. The stream is
        // therefore tested after the close.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(part, ignored);
            throw Engine::IoError("Could not write " + part);
        }
    }
    std::error_code error;
    fs::rename(part, path, error);
    if (error) {
        fs::remove(part, error);
        throw Engine::IoError("Could not replace " + path + ": " + error.message());
    }
}

std::vector<std::string> MapFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only the last extension counts: a leftover "7.towerData.part" has the extension ".part"
        // and is not listed.
        if (!it->is_directory() && it->path().extension() == Def::DataExtension) files.push_back(it->path().string());
    }
    // An error while stepping also ends the loop, and throwing here keeps a partial list from
    // being returned as complete.
    if (error) throw Engine::IoError("Could not list " + folder + ": " + error.message());
    std::sort(files.begin(), files.end());
    return files;
}

std::string MapName(const std::string& path) { return fs::path(path).stem().string(); }

bool IsSafeName(const std::string& fileName) {
    // The explicit length 3 keeps the null character in the set; without it the view would end
    // before that character.
    return fileName != ".." && fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace MapFiles

}  // namespace TowerMapEditor
