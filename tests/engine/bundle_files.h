/*
 * Builds bundles in memory from name, type and text, and writes bytes to disk for a test to open.
 */
#pragma once
/// Writes bundle files for tests, and records the engine log's errors meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_format.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Engine::Testing {

struct EntrySpec {
    std::string name;
    std::string type;
    std::string bytes;
};

// Puts `leading` filler bytes in front of the bundle, for tests that open it at an offset: with 3,
// the offset to open is 3.
inline Bytes MakeBundle(std::initializer_list<EntrySpec> entries, size_t leading = 0, uint32_t flags = 0) {
    BundleWriter writer;
    writer.SetFlags(flags);
    for (const EntrySpec& e : entries)
        writer.Add(e.name, e.type, ToBytes(e.bytes));
    return writer.Finish(Bytes(leading, 0x5A));
}

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// file is closed before the function returns and can be opened at once.
inline void WriteFile(const std::string& path, ByteSpan bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Engine::Testing
