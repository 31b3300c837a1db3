#pragma once
/// Decides which of one alliance's buildings are effective: a source is effective in its own
/// right, and a building standing inside the build rectangle of an effective built building is
/// effective too. A planned building is reached but passes the effect on to nobody, so the
/// effect spreads in waves through built buildings only. The result does not depend on order.
#include <cstdint>
#include <vector>

#include "territory/cell_codec.h"

namespace Korvane::Territory {

template <class Record>
class EffectWaves {
public:
    /// Sets `IsEffect` on every building of `copies`, which all belong to one union.
    void Spread(const std::vector<Record*>& copies) {
        m_others.clear();
        m_wave.clear();
        for (Record* copy : copies) {
            copy->SetIsEffect(copy->IsEffectSrc());
            if (copy->IsEffectSrc() && copy->CreateTime() > 0) {
                m_wave.push_back(copy);
            } else {
                const auto [x, y] = CellCodec::IndexToPosXY(copy->PosIndex());
                m_others.push_back({copy, x, y});
            }
        }
        // Each building spreads once; a reached one leaves the others for good.
        for (size_t i = 0; i < m_wave.size() && !m_others.empty(); ++i) {
            const auto build = m_wave[i]->BuildRect();
            for (size_t j = 0; j < m_others.size();) {
                const Other& other = m_others[j];
                if (!build.Contains(other.x, other.y)) {
                    ++j;
                    continue;
                }
                other.copy->SetIsEffect(true);
                if (other.copy->CreateTime() > 0) m_wave.push_back(other.copy);
                m_others[j] = m_others.back();
                m_others.pop_back();
            }
        }
    }

private:
    struct Other {
        Record* copy;
        int32_t x, y;
    };
    std::vector<Other> m_others;
    std::vector<Record*> m_wave;
};

}  // namespace Korvane::Territory
