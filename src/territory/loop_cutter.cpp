#include "territory/loop_cutter.h"

namespace Korvane::Territory {

void CutAtRepeatedCorners(std::vector<int32_t>& corners, std::vector<std::vector<int32_t>>& result,
                          absl::flat_hash_map<int32_t, int32_t>& firstSeen) {
    firstSeen.clear();
    // The corners before a cut keep their positions and stay distinct, so the walk goes on at
    // the cut rather than starting over.
    for (size_t at = 0; at < corners.size(); ++at) {
        const auto [it, fresh] = firstSeen.try_emplace(corners[at], static_cast<int32_t>(at));
        if (fresh) continue;
        const auto first = static_cast<size_t>(it->second);
        if (at - first > 2) result.emplace_back(corners.begin() + first, corners.begin() + at);
        for (size_t i = first + 1; i < at; ++i)
            firstSeen.erase(corners[i]);
        corners.erase(corners.begin() + first, corners.begin() + at);
        at = first;
    }
    if (corners.size() > 2) result.push_back(corners);
}

}  // namespace Korvane::Territory
