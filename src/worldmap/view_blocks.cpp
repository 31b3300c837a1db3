/*
 * Keeps the set of active map blocks in step with the camera. Each view change becomes a range of
 * block coordinates; blocks outside it are recycled into a pool, and blocks new to it are taken
 * from there or created. A block queues its decoration work with the decoration manager, but
 * creates and destroys its obstacle markers itself. Footprint calls translate map cells into an
 * active block and a cell relative to it.
 */
#include "worldmap/view_blocks.h"

#include <algorithm>

#include "engine/render/primitives.h"
#include "engine/scene/transform.h"
#include "worldmap/decorate_mgr.h"
#include "worldmap/map_block_data.h"

namespace Korvane {

using C = MapCoordHelper;

// Builds on the block index and server id that OnEnable stores, so it has no meaning before the
// first activation.
MapLogicCoord VMapBlock::AbsoluteCoord(int32_t relIndex) const {
    int32_t x = 0, y = 0;
    C::Index2PosXY(C::RelPosIndex2AbsPosIndex(_posIndex, relIndex), x, y);
    return {x, y, _coord.serverID};
}

void VMapBlock::OnEnable(const MapLogicCoord& coord) {
    _obstacles.clear();
    // The coordinate and index must be set before the loops below, which reach them through
    // AbsoluteCoord; a pooled block still holds those of its last use.
    _coord = coord;
    _posIndex = C::PosXY2Index(coord.x, coord.y);
    _blockData = MMapBlockMgr::Instance()->GetBlock(_posIndex);
    DecorateMgr& decorations = *DecorateMgr::Instance();
    for (const auto& [relIndex, cfgID] : _blockData->GetAllDecorate())
        decorations.AddCreateTask(AbsoluteCoord(relIndex), cfgID);
    Engine::SceneObject* root = decorations.DecorateRoot();
    for (const auto& [relIndex, obstacle] : _blockData->GetObstacleInfos()) {
        if (!obstacle) continue;
        const MapLogicCoord cell = AbsoluteCoord(relIndex);
        Engine::SceneObject* marker = Engine::Primitives::Create(Engine::PrimitiveType::Cube);
        if (root) marker->GetTransform()->SetParent(root->GetTransform(), false);
        // Placed after parenting, so that the position set is the final one whatever the parent's
        // own placement.
        marker->GetTransform()->SetPosition(C::LogicCoord2WorldPos(cell, 1, 1, 0));
        marker->GetTransform()->SetLocalScale(Engine::Vector3(1, 0.1f, 1));
        _obstacles.insert_or_assign(relIndex, marker);
    }
}

void VMapBlock::DropMarkers() {
    for (auto& [relIndex, marker] : _obstacles) {
        // The handle is tested because a marker may already have been destroyed from elsewhere.
        if (marker) Engine::Destroy(marker.Get());
    }
    _obstacles.clear();
}

void VMapBlock::OnRecycle() {
    DropMarkers();
    // A block that was never enabled has no data, hence no decorations to ask about.
    if (!_blockData) return;
    DecorateMgr& decorations = *DecorateMgr::Instance();
    for (const auto& [relIndex, cfgID] : _blockData->GetAllDecorate())
        decorations.AddDeleteTask(AbsoluteCoord(relIndex));
}

void VMapBlock::ShowDecorate(int32_t relX, int32_t relY) {
    const int32_t relIndex = C::PosXY2Index(relX, relY);
    // Missing block data gives -1, the same path as a cell where no decoration starts. Kind 0 is
    // valid and is shown.
    const int32_t cfgID = _blockData ? _blockData->RelativePosIndex2DecorateCfgID(relIndex) : -1;
    if (cfgID >= 0) DecorateMgr::Instance()->AddShowTask(AbsoluteCoord(relIndex), cfgID);
}

void VMapBlock::HideDecorate(int32_t relX, int32_t relY) {
    const int32_t relIndex = C::PosXY2Index(relX, relY);
    if (_blockData && _blockData->RelativePosIndex2DecorateCfgID(relIndex) >= 0)
        DecorateMgr::Instance()->AddHideTask(AbsoluteCoord(relIndex));
}

void VMapBlockMgr::Init() {
    _activeMapBlocks = {};
    _blockPool = {};
    // Reserves room only; no block is created here, and the pool may grow past 9.
    _blockPool.reserve(9);
    _newBlocks = {};
    _deleteBlocks = {};
}

void VMapBlockMgr::DeInit() {
    // Leaving the close level, or the map, takes the markers along; the blocks are not recycled.
    for (auto& [coord, block] : _activeMapBlocks)
        block->DropMarkers();
    _activeMapBlocks.clear();
    _blockPool.clear();
    _newBlocks.clear();
    _deleteBlocks.clear();
}

namespace {

// Clamping keeps the range on the map: a corner at cell (-4, 5) counts as (0, 5). A view wholly
// off the map therefore still yields blocks at its edge.
void CornerBlock(const Engine::Vector3& corner, int32_t& blockX, int32_t& blockY) {
    const MapLogicCoord cell = C::WorldPos2LogicPos(corner);
    C::PosXY2BlockXY(std::clamp(cell.x, 0, C::MapSize - 1), std::clamp(cell.y, 0, C::MapSize - 1), blockX, blockY);
}

}  // namespace

// Expects leftDown to be the lower corner on both axes; otherwise the range is empty and all
// blocks are released. Example: moving from blocks x 1 to 2 to blocks x 2 to 3, with y 3 to 4
// throughout, recycles the two at x 1, leaves those at x 2 alone and reuses the recycled pair at x
// 3.
void VMapBlockMgr::CameraViewChange(const Engine::Vector3& leftDown, const Engine::Vector3& rightTop) {
    _leftDown = leftDown;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CornerBlock(leftDown, x0, y0);
    CornerBlock(rightTop, x1, y1);
    // Part of the block key, so after a change of server the next call releases all blocks of the
    // former one.
    const int32_t server = C::serverID;
    _newBlocks.clear();
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y)
            _newBlocks.emplace_back(x, y, server);
    }
    // The view is a rectangle of blocks on one server, so membership is a range test.
    const auto inView = [&](const MapLogicCoord& c) {
        return c.serverID == server && c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1;
    };
    // Collected first and erased afterwards, because erasing inside the loop would invalidate its
    // iterator.
    _deleteBlocks.clear();
    for (const auto& [coord, block] : _activeMapBlocks) {
        if (!inView(coord)) _deleteBlocks.push_back(coord);
    }
    for (const MapLogicCoord& coord : _deleteBlocks) {
        const auto it = _activeMapBlocks.find(coord);
        it->second->OnRecycle();
        // Moved out before the erase, which would otherwise drop the map's hold on the block.
        _blockPool.push_back(std::move(it->second));
        _activeMapBlocks.erase(it);
    }
    // Runs after the releases so that blocks which just left can be reused. Blocks already active
    // are skipped, so their create requests are not queued twice.
    for (const MapLogicCoord& coord : _newBlocks) {
        if (_activeMapBlocks.contains(coord)) continue;
        std::shared_ptr<VMapBlock> block;
        if (_blockPool.empty()) {
            block = std::make_shared<VMapBlock>();
        } else {
            block = std::move(_blockPool.back());
            _blockPool.pop_back();
        }
        block->OnEnable(coord);
        _activeMapBlocks.emplace(coord, std::move(block));
    }
}

// The pointer leads into the hash map, whose entries move when it grows; do not keep it past the
// next CameraViewChange or DeInit.
const std::shared_ptr<VMapBlock>* VMapBlockMgr::GetActiveBlock(const MapLogicCoord& blockCoord) const {
    const auto it = _activeMapBlocks.find(blockCoord);
    return it == _activeMapBlocks.end() ? nullptr : &it->second;
}

// Visits the footprint cell by cell, since it may span several blocks. Cells in inactive blocks
// are passed over, and a size of zero or less visits nothing.
template <class Visit>
void VMapBlockMgr::ForFootprint(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY, Visit&& visit) {
    for (int32_t i = 0; i < sizeX; ++i) {
        for (int32_t j = 0; j < sizeY; ++j) {
            const int32_t x = coord.x + i;
            const int32_t y = coord.y + j;
            // Must precede the remainders below, which would be negative for negative cells.
            if (x < 0 || y < 0 || x >= C::MapSize || y >= C::MapSize) continue;
            int32_t bx = 0, by = 0;
            C::PosXY2BlockXY(x, y, bx, by);
            const auto it = _activeMapBlocks.find(MapLogicCoord(bx, by, coord.serverID));
            if (it == _activeMapBlocks.end()) continue;
            visit(*it->second, x % C::BlockGridNum, y % C::BlockGridNum);
        }
    }
}

void VMapBlockMgr::ShowMapDecorate(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY) {
    ForFootprint(coord, sizeX, sizeY,
                 [](VMapBlock& block, int32_t relX, int32_t relY) { block.ShowDecorate(relX, relY); });
}

void VMapBlockMgr::HideMapDecorate(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY) {
    ForFootprint(coord, sizeX, sizeY,
                 [](VMapBlock& block, int32_t relX, int32_t relY) { block.HideDecorate(relX, relY); });
}

}  // namespace Korvane
