#pragma once
/// The world map's grid: 1300 x 1300 cells of one world unit on the ground plane y = 0, stored
/// and streamed in 65 x 65 blocks of 20 x 20 cells. Cell x runs along world x and cell y along
/// world z. A cell, a block or a cell within its block packs into one integer as x + 10000 * y;
/// the decoding reads x back in -4999 ... 5000, so a cell with a small negative x on a row above
/// the first decodes to itself.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/math/vector.h"

namespace Korvane {

/// A world-map key: the game server whose map it is and a cell or block. Coords of the same cell
/// on different servers are different keys.
struct MapLogicCoord {
    MapLogicCoord() = default;
    MapLogicCoord(int32_t x, int32_t y, int32_t serverID) : serverID(serverID), x(x), y(y) {}

    bool operator==(const MapLogicCoord&) const = default;

    int32_t serverID = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class MapCoordHelper {
public:
    MapCoordHelper() = delete;

    static constexpr int32_t MapSize = 1300;     // cells along each side
    static constexpr int32_t BlockGridNum = 20;  // cells along each side of a block
    static constexpr int32_t BlockNum = MapSize / BlockGridNum;
    static constexpr float CellSize = 1.0f;                 // world units
    static inline const Engine::Vector3 OrginPos{0, 0, 0};  // lower corner of cell (0, 0)
    /// The direction along which a drawing layer is offset; zero, so layers do not shift.
    static inline const Engine::Vector3 CameraDir{0, 0, 0};
    /// The server whose map is shown; set by the map manager.
    static inline int32_t serverID = 0;

    /// -1 with an error line when x is 10000 or more; y and negative x are not checked.
    static int32_t PosXY2Index(int32_t x, int32_t y);
    static void Index2PosXY(int32_t index, int32_t& x, int32_t& y);

    static int32_t PosXY2BlockIndex(int32_t x, int32_t y);
    static int32_t PosIndex2BlockIndex(int32_t index);
    static void PosXY2BlockXY(int32_t x, int32_t y, int32_t& blockX, int32_t& blockY);

    static void AbsPosXY2RelPosXY(int32_t x, int32_t y, int32_t& relX, int32_t& relY);
    static int32_t AbsPosIndex2RelPosIndex(int32_t index);
    static void AbsPosIndex2RelPosXY(int32_t index, int32_t& relX, int32_t& relY);
    static void RelPosXY2AbsPosXY(int32_t blockX, int32_t blockY, int32_t relX, int32_t relY, int32_t& x, int32_t& y);
    static void RelPosXY2AbsPosXY(int32_t blockIndex, int32_t relX, int32_t relY, int32_t& x, int32_t& y);
    /// Equals the packed absolute cell for relative coordinates 0 ... 19, the packing being linear.
    static int32_t RelPosIndex2AbsPosIndex(int32_t blockIndex, int32_t relIndex);
    static int32_t RelPosIndex2AbsPosIndex(int32_t blockX, int32_t blockY, int32_t relIndex);

    /// The cell under a world point (truncated toward zero), on the current server; y is ignored.
    static MapLogicCoord WorldPos2LogicPos(const Engine::Vector3& position);
    /// The centre of a footprint of sizeX x sizeY cells whose lowest cell is the coord's: its
    /// lower corner for 0 x 0, the cell's centre for 1 x 1.
    static Engine::Vector3 LogicCoord2WorldPos(const MapLogicCoord& coord, int32_t sizeX, int32_t sizeY, float layer);
    static Engine::Vector3 GetOffsetByLayer(float layer) { return CameraDir * layer; }
};

}  // namespace Korvane

template <>
struct std::hash<Korvane::MapLogicCoord> {
    size_t operator()(const Korvane::MapLogicCoord& c) const {
        const uint64_t cell = (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
        return std::hash<uint64_t>()(cell * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.serverID));
    }
};
