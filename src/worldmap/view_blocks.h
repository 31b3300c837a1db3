#pragma once
/// Which blocks of the world map are shown: the blocks under the camera's ground rectangle are
/// active, each a pooled `VMapBlock` that turns its activation into create requests for the
/// decorations starting in it (and flat markers for its obstacle cells), and its release into
/// delete requests. Requests go to the decoration manager's queue. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/scene_object.h"
#include "framework/singleton.h"
#include "worldmap/map_coord_helper.h"
#include "worldmap/recyclable.h"

namespace Korvane {

class MMapBlock;

class VMapBlock : public IRecyclable {
public:
    /// Shows the block at (block x, block y, server id).
    void OnEnable(const MapLogicCoord& coord);
    /// Removes its markers and asks for its decorations to go.
    void OnRecycle() override;
    /// Asks for the decoration starting at the relative cell to be shown, if one starts there.
    void ShowDecorate(int32_t relX, int32_t relY);
    void HideDecorate(int32_t relX, int32_t relY);
    /// Destroys the obstacle markers.
    void DropMarkers();

    const MapLogicCoord& Coord() const { return _coord; }
    int32_t MarkerCount() const { return static_cast<int32_t>(_obstacles.size()); }

private:
    MapLogicCoord AbsoluteCoord(int32_t relIndex) const;

    std::shared_ptr<MMapBlock> _blockData;
    MapLogicCoord _coord;
    int32_t _posIndex = 0;
    absl::flat_hash_map<int32_t, Engine::Ref<Engine::SceneObject>> _obstacles;  // by relative cell index
};

class VMapBlockMgr : public Singleton<VMapBlockMgr> {
public:
    void Init();
    /// Forgets every block. The markers of the active blocks are destroyed.
    void DeInit();
    /// Activates the blocks under the rectangle (corners clamped to the map) and releases the
    /// others.
    void CameraViewChange(const Engine::Vector3& leftDown, const Engine::Vector3& rightTop);
    /// Shows or hides the decorations starting inside a footprint, in active blocks only.
    void ShowMapDecorate(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY);
    void HideMapDecorate(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY);

    int32_t ActiveBlockCount() const { return static_cast<int32_t>(_activeMapBlocks.size()); }
    bool IsActive(const MapLogicCoord& blockCoord) const { return _activeMapBlocks.contains(blockCoord); }
    const std::shared_ptr<VMapBlock>* GetActiveBlock(const MapLogicCoord& blockCoord) const;
    int32_t PooledBlockCount() const { return static_cast<int32_t>(_blockPool.size()); }
    const Engine::Vector3& LeftDown() const { return _leftDown; }

private:
    friend class Singleton<VMapBlockMgr>;
    VMapBlockMgr() = default;

    template <class Visit>
    void ForFootprint(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY, Visit&& visit);

    absl::flat_hash_map<MapLogicCoord, std::shared_ptr<VMapBlock>> _activeMapBlocks;
    std::vector<std::shared_ptr<VMapBlock>> _blockPool;
    std::vector<MapLogicCoord> _newBlocks;     // the blocks under the current view, x outer
    std::vector<MapLogicCoord> _deleteBlocks;  // active blocks that left the view
    Engine::Vector3 _leftDown;
};

}  // namespace Korvane
