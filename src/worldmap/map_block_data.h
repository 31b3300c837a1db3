#pragma once
/// The static world map that every server shares: the catalogue of decoration kinds
/// ("Map/Static/map_decorate_config", JSON) and the layout grid ("Map/Static/map_data", one byte
/// a cell naming the kind whose footprint starts there), read once when the decoration layer
/// starts and kept split into the 65 x 65 blocks of the grid. It answers which kinds start in a
/// block, what a kind is and which decoration covers a cell. The obstacle grid
/// ("Map/Static/map_terrain") has a reader of the same form that the start-up does not call.
///
/// A grid asset is little-endian: int32 rows (cells along y), int32 columns (along x), both 1300,
/// then rows x columns bytes, y outer and x inner. Every fault of an asset is logged and reading
/// goes on where it can. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <tsl/ordered_map.h>

#include "core/bytes.h"
#include "framework/singleton.h"

namespace Korvane {

/// One decoration kind.
struct MMapDecorate {
    int32_t cfgID = 0;  // 1 ... 255 in the layout grid
    int32_t sizeX = 0;  // footprint in cells along x
    int32_t sizeY = 0;  // footprint in cells along y
    std::string path;   // asset path of the template drawn for it
    int32_t type = 0;   // kind class, carried for the game
    bool isObstacle = false;
    std::string name;  // design name, carried for the game
};

struct MapDecorateCfgData {
    std::vector<MMapDecorate> decorates;
};

/// One covered cell and the origin cell of the decoration that covers it.
struct VGridInfo {
    int32_t posIndex = 0;
    int32_t orgPosIndex = 0;
};

/// A map of int32 keys that keeps the order of insertion, its items in one vector.
template <class V>
using OrderedIndexMap = tsl::ordered_map<int32_t, V, std::hash<int32_t>, std::equal_to<int32_t>,
                                         std::allocator<std::pair<int32_t, V>>, std::vector<std::pair<int32_t, V>>>;

/// The static data of one block of 20 x 20 cells, keyed by cell index relative to the block.
class MMapBlock {
public:
    MMapBlock(int32_t blockX, int32_t blockY) : _blockX(blockX), _blockY(blockY) {}

    void Init() {}
    /// Relative index -> cfgID of the decorations that start in this block, in reading order.
    const OrderedIndexMap<int32_t>& GetAllDecorate() const { return _relativePosIndex2DecorateCfgID; }
    void AddDecorate(int32_t relIndex, int32_t cfgID) { _relativePosIndex2DecorateCfgID[relIndex] = cfgID; }
    /// Room for this many decorations.
    void Reserve(int32_t count) { _relativePosIndex2DecorateCfgID.reserve(static_cast<size_t>(count)); }
    /// -1 when no decoration starts there.
    int32_t RelativePosIndex2DecorateCfgID(int32_t relIndex) const;
    void SetObstacle(int32_t relIndex, bool obstacle) { _obstacleInfos[relIndex] = obstacle; }
    bool IsObstacle(int32_t relIndex) const;
    const OrderedIndexMap<bool>& GetObstacleInfos() const { return _obstacleInfos; }

    int32_t BlockX() const { return _blockX; }
    int32_t BlockY() const { return _blockY; }

private:
    int32_t _blockX;
    int32_t _blockY;
    OrderedIndexMap<int32_t> _relativePosIndex2DecorateCfgID;
    OrderedIndexMap<bool> _obstacleInfos;  // filled only by the obstacle reader
};

class MMapBlockMgr : public Singleton<MMapBlockMgr> {
public:
    static constexpr const char* DecorateConfigPath = "Map/Static/map_decorate_config";
    static constexpr const char* MapDataPath = "Map/Static/map_data";
    static constexpr const char* TerrainPath = "Map/Static/map_terrain";

    /// Reads the catalogue, then the layout, replacing whatever an earlier call read.
    void Init();
    /// Keeps everything until the next Init.
    void DeInit() {}
    /// Every block of the map exists after Init; another index is a caller error.
    const std::shared_ptr<MMapBlock>& GetBlock(int32_t blockIndex) const;
    /// None, with an error line, for an unknown kind.
    const MMapDecorate* GetDecorateByCfgID(int32_t cfgID) const;
    std::optional<VGridInfo> GetGridInfoByPosIndex(int32_t cellIndex) const;
    /// Reads the obstacle flags of every block from the obstacle grid.
    void ParseServerBlockData();

    size_t CoveredCellCount() const { return _mapAllDecorateGridInfo.size(); }

private:
    friend class Singleton<MMapBlockMgr>;
    MMapBlockMgr() = default;

    void ReadCatalogue();
    void ReadLayout();
    void ReadOrigins(Engine::ByteSpan bytes);
    void CoverFootprint(int32_t x, int32_t y, const MMapDecorate& decorate);

    absl::flat_hash_map<int32_t, MMapDecorate> _mapDecoratesCfg;
    absl::flat_hash_map<int32_t, std::shared_ptr<MMapBlock>> _mapBlocksData;
    absl::flat_hash_map<int32_t, VGridInfo> _mapAllDecorateGridInfo;
};

}  // namespace Korvane
