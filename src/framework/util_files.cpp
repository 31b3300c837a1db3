#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "core/error.h"
#include "core/text.h"
#include "framework/util.h"
#include "framework/util_detail.h"

namespace fs = std::filesystem;

namespace Korvane {
namespace UtilDetail {

void RaiseIo(const fs::filesystem_error& error) { throw Engine::IoError(error.what()); }

Engine::Bytes ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Engine::IoError("Could not open " + path.string() + ": " + std::strerror(errno));
    Engine::Bytes bytes;
    std::array<char, 65536> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer.data(), buffer.data() + in.gcount());
    }
    if (in.bad()) throw Engine::IoError("Could not read " + path.string());
    return bytes;
}

void ReplaceFile(const fs::path& path, Engine::ByteSpan bytes) {
    fs::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) throw Engine::IoError("Could not create " + part.string() + ": " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(part, ignored);
            throw Engine::IoError("Could not write " + part.string());
        }
    }
    std::error_code error;
    fs::rename(part, path, error);
    if (error) {
        fs::remove(part, error);
        throw Engine::IoError("Could not replace " + path.string() + ": " + error.message());
    }
}

std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

void ForEachFile(const fs::path& root, const std::function<void(const fs::path&)>& visit) {
    for (const auto& entry : SortedEntries(root)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            ForEachFile(entry.path(), visit);
        } else if (entry.is_regular_file()) {
            visit(entry.path());
        }
    }
}

}  // namespace UtilDetail

using namespace UtilDetail;

void Util::EnsureHaveDir(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) return;
    try {
        fs::create_directories(folder);
    } catch (const fs::filesystem_error& error) {
        RaiseIo(error);
    }
}

void Util::WriteFile(const std::string& path, Engine::ByteSpan bytes, bool compress) {
    EnsureHaveDir(path);
    if (compress) {
        ReplaceFile(path, Zip(bytes));
    } else {
        ReplaceFile(path, bytes);
    }
}

void Util::WriteTextFile(const std::string& path, std::string_view content, bool compress) {
    WriteFile(path, Engine::AsBytes(content), compress);
}

std::string Util::GetFileText(const std::string& path) { return DecodeMarkedText(ReadWholeFile(path)); }

int64_t Util::fileSize(const std::string& file) {
    try {
        return static_cast<int64_t>(fs::file_size(file));
    } catch (const fs::filesystem_error& error) {
        RaiseIo(error);
    }
}

void Util::DeleteFile(const std::string& path) {
    try {
        if (fs::exists(path) && !fs::is_directory(path)) fs::remove(path);
    } catch (const fs::filesystem_error& error) {
        RaiseIo(error);
    }
}

void Util::DeleteDir(const std::string& path) {
    try {
        if (fs::is_directory(path)) fs::remove_all(path);
    } catch (const fs::filesystem_error& error) {
        RaiseIo(error);
    }
}

namespace {

bool NameHasAny(const std::string& name, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return Engine::Text::Contains(name, part); });
}

void CopyFolder(const fs::path& source, const fs::path& dest, const std::vector<std::string>& ignores,
                bool addMD5Extension) {
    std::vector<fs::path> files, folders;
    for (const auto& entry : SortedEntries(source)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    fs::create_directories(dest);
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (NameHasAny(name, ignores)) continue;
        fs::path target = dest / name;
        if (addMD5Extension) {
            const std::string digest = Util::md5file(file.string());
            target += "." + digest;
            if (fs::exists(target) && Util::md5file(target.string()) == digest) continue;
        }
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    }
    for (const fs::path& folder : folders) {
        CopyFolder(folder, dest / folder.filename(), ignores, addMD5Extension);
    }
}

}  // namespace

void Util::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                         const std::vector<std::string>& ignores, bool addMD5Extension) {
    if (!fs::is_directory(sourceDirName)) {
        throw Engine::IoError("Source directory does not exist or could not be found: " + sourceDirName);
    }
    try {
        CopyFolder(sourceDirName, destDirName, ignores, addMD5Extension);
    } catch (const fs::filesystem_error& error) {
        RaiseIo(error);
    }
}

bool Util::IsIgnoreFile(const std::string& path) {
    static constexpr std::string_view kIgnored[] = {".idea", ".meta", ".vscode", ".rb", ".iml"};
    if (path.starts_with('.')) return true;
    for (const std::string_view part : kIgnored) {
        if (Engine::Text::Contains(path, part)) return true;
    }
    // A hidden file is one whose name starts with a dot.
    return fs::path(path).filename().string().starts_with('.');
}

void Util::CopyTo(std::istream& src, std::ostream& dest) {
    std::array<char, 4096> buffer;
    while (src.read(buffer.data(), buffer.size()) || src.gcount() > 0) {
        if (!dest.write(buffer.data(), src.gcount())) throw Engine::IoError("Could not write to the stream");
    }
    if (src.bad()) throw Engine::IoError("Could not read from the stream");
}

}  // namespace Korvane
