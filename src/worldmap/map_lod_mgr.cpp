#include "worldmap/map_lod_mgr.h"

namespace Korvane {

void MapLodMgr::Init() {
    _curLod = -1;
    _lodChangeCallbacks = {};
}

void MapLodMgr::DeInit() {
    _lodChangeCallbacks.Clear();
    _curLod = -1;
}

void MapLodMgr::OnCameraSizeChange(float size) {
    const auto& t = _lodThresholdValue;
    if (_curLod >= 0 && t[_curLod] <= size && size < t[_curLod + 1]) return;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] <= size && size < t[i + 1]) {
            _curLod = static_cast<int32_t>(i);
            // The count is read afresh before each call: a listener may change the set.
            for (int32_t j = 0; j < _lodChangeCallbacks.Count(); ++j) {
                const LodChanged listener = _lodChangeCallbacks.Item(j);
                listener(_curLod);
            }
            return;
        }
    }
}

}  // namespace Korvane
