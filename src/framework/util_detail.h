#pragma once
/// File and text pieces that several topics of Util share. Not for use outside Util.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace Korvane::UtilDetail {

/// Turns a file-system failure into Engine::IoError with the same message.
[[noreturn]] void RaiseIo(const std::filesystem::filesystem_error& error);

Engine::Bytes ReadWholeFile(const std::filesystem::path& path);

/// Writes beside `path` and renames over it, so a kill never leaves half a file.
void ReplaceFile(const std::filesystem::path& path, Engine::ByteSpan bytes);

/// The entries directly in `folder`, in name order.
std::vector<std::filesystem::directory_entry> SortedEntries(const std::filesystem::path& folder);

/// Calls `visit` for every file below `root`, entries in name order and each folder walked at its
/// place among them. Links to folders are not followed.
void ForEachFile(const std::filesystem::path& root, const std::function<void(const std::filesystem::path&)>& visit);

/// Bytes of a text file as UTF-8, the encoding chosen by a leading byte-order mark.
std::string DecodeMarkedText(Engine::ByteSpan bytes);

}  // namespace Korvane::UtilDetail
