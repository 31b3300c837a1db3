#pragma once
/// The world map's two levels of detail, chosen by the map camera's orthographic size: level 0
/// covers sizes [2, 5) and level 1 [5, 400); other sizes belong to no level and keep the level
/// there was. The listeners hear each change of level once, with the new level.
#include <array>
#include <cstdint>

#include "core/delegate.h"
#include "framework/indexed_set.h"
#include "framework/singleton.h"

namespace Korvane {

class MapLodMgr : public Singleton<MapLodMgr> {
public:
    using LodChanged = Engine::Delegate<void(int32_t lod)>;

    /// No level yet, and no listeners.
    void Init();
    /// Drops the listeners without calling them; no level.
    void DeInit();
    void OnCameraSizeChange(float size);
    /// -1 before the first size that falls in a level.
    int32_t GetCurLod() const { return _curLod; }
    void RegisterLodChangeListener(LodChanged listener) { _lodChangeCallbacks.AddUnique(std::move(listener)); }
    void UnregisterLodChangeListener(const LodChanged& listener) { _lodChangeCallbacks.Remove(listener); }

private:
    friend class Singleton<MapLodMgr>;
    MapLodMgr() = default;

    /// Level i covers t[i] <= size < t[i + 1].
    static constexpr std::array<float, 3> _lodThresholdValue{2, 5, 400};
    int32_t _curLod = -1;
    IndexedSet<LodChanged> _lodChangeCallbacks;
};

}  // namespace Korvane
