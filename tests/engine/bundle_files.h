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
#include "engine/scene/log.h"
#include "framework/temp_folder.h"

namespace Engine::Testing {

struct EntrySpec {
    std::string name;
    std::string type;
    std::string bytes;
};

inline Bytes MakeBundle(std::initializer_list<EntrySpec> entries, size_t leading = 0, uint32_t flags = 0) {
    BundleWriter writer;
    writer.SetFlags(flags);
    for (const EntrySpec& e : entries)
        writer.Add(e.name, e.type, ToBytes(e.bytes));
    return writer.Finish(Bytes(leading, 0x5A));
}

inline void WriteFile(const std::string& path, ByteSpan bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The engine log's errors while it lives; standard error stays quiet.
class ErrorLog {
public:
    ErrorLog() {
        Debug::SetConsole(false);
        Debug::AddListener(listener_);
    }
    ~ErrorLog() {
        Debug::RemoveListener(listener_);
        Debug::SetConsole(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> errors;
    /// Whether one error mentions every one of `parts`.
    bool Has(std::initializer_list<std::string_view> parts) const {
        for (const std::string& e : errors) {
            bool all = true;
            for (std::string_view p : parts)
                all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

private:
    Debug::Listener listener_ =
        Debug::Listener::From([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Exception) errors.push_back(message);
        });
};

}  // namespace Engine::Testing
