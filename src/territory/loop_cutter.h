#pragma once
/// Cuts a traced corner loop that passes more than once through a corner (areas that touch only
/// at a corner are traced as one loop) into simple loops, for the fills of every generation.
#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <vector>

namespace Korvane::Territory {

/// Appends to `result` each sub-loop in the order its closing repeat is met, then the remainder
/// of `corners`, to which `corners` is shortened. Loops of fewer than three corners are dropped.
/// `firstSeen` is scratch space: corner index -> its position in the loop.
void CutAtRepeatedCorners(std::vector<int32_t>& corners, std::vector<std::vector<int32_t>>& result,
                          absl::flat_hash_map<int32_t, int32_t>& firstSeen);

}  // namespace Korvane::Territory
