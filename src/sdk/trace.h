#pragma once
/// The SDK glue's trace banner: one information line of the engine log holding a name between
/// two runs of "=", with the values that follow it on the same line.
#include <string>
#include <string_view>

#include "engine/scene/log.h"

namespace Korvane {

inline void TraceBanner(std::string_view name, std::string_view values = {}) {
    std::string line = "=======";
    line += name;
    line += "=================";
    line += values;
    Engine::Debug::Log(line);
}

}  // namespace Korvane
