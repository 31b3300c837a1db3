#pragma once
/// Where the build packs the sample game: package/ for a player's install, server/ for the
/// content server.
#include <filesystem>

namespace Korvane::Testing {

inline const std::filesystem::path kSample = KORVANE_SAMPLE_BUILD;

}  // namespace Korvane::Testing
