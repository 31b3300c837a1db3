#pragma once
/// What the framework needs of higher layers, filled by the boot in one place. Until it is filled
/// each port has the behaviour that tools and tests need; the comments say which.
#include <functional>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace Korvane {

struct FrameworkPorts {
    /// The resource manager's Lua source lookup: the file name in, possibly rewritten to the form
    /// under which the file was found; none when there is no such file. Unfilled, the lookup reads
    /// the persistent data folder's "LuaCode/", which is how a developer runs scripts without the
    /// content pipeline.
    std::function<std::optional<Engine::Bytes>(std::string& fileName)> getLuaFile;
    /// Whether a Lua file of that path exists, as the same lookup answers.
    std::function<bool(const std::string& fileName)> luaFileExist;
};

FrameworkPorts& Ports();

}  // namespace Korvane
