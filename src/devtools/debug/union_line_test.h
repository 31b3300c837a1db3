#pragma once
/// A territory test bench. When the A key goes down it runs once: it scatters 1500 random
/// alliance buildings of 10 x 10 cells over a MapSize x MapSize grid, lets each claim its free
/// cells in the order of its creation time, groups each alliance's touching cells into regions
/// with an eight-neighbour flood fill, and logs the time of each step at the engine's error
/// level. It can also draw one outline with the second generation's outline view. A scene places
/// it; nothing in the client calls it. Main thread only.
#include <absl/container/flat_hash_set.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "core/enum.h"
#include "engine/scene/component.h"
#include "territory/union_land2/v_union_land_line_mgr.h"

namespace Korvane {

class unionlinetest : public Engine::Component {
public:
    KORVANE_NESTED_ENUM(GridType, int32_t, Blank = 0, UnionLand = 1, Building = 2);

    struct GridInfo {
        int32_t posX = 0;
        int32_t posY = 0;
        /// The anchor of the building that claimed the cell; the cell's own position before.
        int32_t orgPosX = 0;
        int32_t orgPosY = 0;
        GridType type = GridType::Blank;
        int32_t unionId = 0;
        int32_t rectId = 0;
        /// Seconds of game time.
        float createTime = 0;
    };

    struct BuildingData {
        int32_t id = 0;
        /// The anchor: the lowest x and y of its cells.
        int32_t posX = 0;
        int32_t posY = 0;
        int32_t sizeX = 0;
        int32_t sizeY = 0;
        int32_t unionId = 0;
        /// Seconds of game time.
        float createTime = 0;
    };

    /// The eight neighbours as x and y offsets, in the order the fill visits them.
    static constexpr std::array<int32_t, 8> rowOffsets{-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr std::array<int32_t, 8> colOffsets{0, 1, 1, 1, 0, -1, -1, -1};

    /// Cells a side.
    int32_t MapSize = 1300;
    std::vector<BuildingData> _posIndex2BuildingData;
    /// One cell per index.
    std::vector<GridInfo> index2GridInfo;
    /// Regions by id, from 1, with their cell indexes.
    std::map<int32_t, absl::flat_hash_set<int32_t>> _rectId2PosIndexs;
    /// The cells buildings claimed, in claiming order.
    std::vector<int32_t> _waitforCheckPosIndex;
    bool _inited = false;

    unionlinetest();
    ~unionlinetest() override;

    void Start() override {}
    /// Runs the bench the first time the A key goes down.
    void Update() override;
    void OnDestroy() override;

    /// The 1500 buildings, sorted by creation time.
    void InitTestData();
    /// Claims the cells and finds the regions, timing and logging each step.
    void Init();
    void InitViewGrid() {}

    /// Adds the cell to the region and fills on from each of its neighbours inside the grid.
    void Check8Grid(int32_t index, int32_t unionId, absl::flat_hash_set<int32_t>& region);
    /// Takes a building cell of the alliance into the fill and fills on from it.
    void CheckOneGrid(int32_t index, int32_t unionId, absl::flat_hash_set<int32_t>& region);

    int32_t XY2PosIndex(int32_t x, int32_t y) const { return x + MapSize * y; }
    std::pair<int32_t, int32_t> PosIndex2XY(int32_t index) const {
        const int32_t y = index / MapSize;
        return {index - MapSize * y, y};
    }

    /// Draws one red solid outline 0.3 wide through the corners (the outline view's own index
    /// form); the view lives as long as the bench. The second generation's renderer manager must
    /// exist, as it gives the view its material.
    void CreateUnionLand(const std::vector<int32_t>& corners);

    /// Seeds the random draws of InitTestData, so that a run can be repeated.
    void SetSeed(uint32_t seed) { random_.seed(seed); }

private:
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < MapSize && y < MapSize; }
    /// Turns a building cell of the alliance into its land; false for any other cell.
    bool Claim(int32_t index, int32_t unionId);
    /// A random integer from `low` up to but not including `high`.
    int32_t Range(int32_t low, int32_t high);

    std::mt19937 random_;
    std::vector<std::unique_ptr<UnionLand2::VUnionLandLine>> lines_;
};

}  // namespace Korvane
