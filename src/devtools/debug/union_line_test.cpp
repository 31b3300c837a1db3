/*
 * Times a way of turning overlapping buildings into connected areas of alliance land. InitTestData
 * makes the buildings and sorts them by creation time; Init then lets them claim cells in that
 * order and lists each claimed cell. That list supplies the seeds for the flood fill, which moves
 * cells from Building to UnionLand as it reaches them. The cell type thus serves both as the claim
 * and as the fill's visited mark, and the steps must run in this order.
 */
#include "devtools/debug/union_line_test.h"

#include <algorithm>
#include <chrono>

#include "core/format.h"
#include "engine/device/input.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"

namespace Korvane {

namespace {

constexpr int32_t kUnions = 30;
constexpr int32_t kAttempts = 50;  // buildings an alliance tries to place
constexpr int32_t kBuildingSize = 10;
constexpr int32_t kAnchorLow = 11;     // anchors from here ...
// The highest anchor is 1099 and a building is 10 cells wide, so the last cell it can reach is
// 1108, well inside the default grid of 1300. Only a smaller MapSize makes buildings cross the
// edge.
constexpr int32_t kAnchorHigh = 1100;  // ... up to but not including here
constexpr int32_t kDelayLow = 1;       // seconds after now, from here ...
constexpr int32_t kDelayHigh = 100;    // ... up to but not including here

/// Real seconds since `start`.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

unionlinetest::unionlinetest() : random_(std::random_device{}()) {}

unionlinetest::~unionlinetest() = default;

void unionlinetest::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::A) || _inited) return;
    InitTestData();
    Init();
    _inited = true;
}

void unionlinetest::OnDestroy() {
    // Each view is disposed before its owner pointer goes.
    for (const auto& line : lines_)
        line->Dispose();
    lines_.clear();
}

int32_t unionlinetest::Range(int32_t low, int32_t high) {
    // The standard distribution includes both ends, hence high - 1; low must be less than high.
    return std::uniform_int_distribution<int32_t>(low, high - 1)(random_);
}

void unionlinetest::InitTestData() {
    const auto now = static_cast<float>(Engine::Time::time());
    for (int32_t unionId = 0; unionId < kUnions; ++unionId) {
        for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
            BuildingData building;
            building.id = attempt;
            building.posX = Range(kAnchorLow, kAnchorHigh);
            building.posY = Range(kAnchorLow, kAnchorHigh);
            building.sizeX = building.sizeY = kBuildingSize;
            building.unionId = unionId;
            building.createTime = now + static_cast<float>(Range(kDelayLow, kDelayHigh));
            _posIndex2BuildingData.push_back(building);
        }
    }
    // The delays are whole seconds from 1 to 99, so many of the 1500 buildings share a creation
    // time. The stable sort keeps those in the order they were made, which gives the lower unionId
    // the first claim.
    std::stable_sort(_posIndex2BuildingData.begin(), _posIndex2BuildingData.end(),
                     [](const BuildingData& a, const BuildingData& b) { return a.createTime < b.createTime; });
}

void unionlinetest::Init() {
    auto start = std::chrono::steady_clock::now();
    index2GridInfo.assign(static_cast<size_t>(MapSize) * static_cast<size_t>(MapSize), GridInfo());
    for (int32_t index = 0; index < static_cast<int32_t>(index2GridInfo.size()); ++index) {
        GridInfo& cell = index2GridInfo[static_cast<size_t>(index)];
        const auto [x, y] = PosIndex2XY(index);
        cell.posX = cell.orgPosX = x;
        cell.posY = cell.orgPosY = y;
    }
    Engine::Debug::LogError(Engine::Format("1111111   useTime=={0}", SecondsSince(start)));

    start = std::chrono::steady_clock::now();
    for (const BuildingData& building : _posIndex2BuildingData) {
        for (int32_t i = 0; i < building.sizeX; ++i) {
            for (int32_t j = 0; j < building.sizeY; ++j) {
                const int32_t x = building.posX + i;
                const int32_t y = building.posY + j;
                // A building that reaches past the grid's edge claims only what lies inside.
                if (!Inside(x, y)) continue;
                const int32_t index = XY2PosIndex(x, y);
                GridInfo& cell = index2GridInfo[static_cast<size_t>(index)];
                // The first building to reach a cell keeps it. If one at (20, 20) comes before one
                // at (25, 20), the later one finds x 25 to 29 taken and gets only x 30 to 34, 50
                // cells out of 100.
                if (cell.type != GridType::Blank) continue;
                cell.type = GridType::Building;
                cell.orgPosX = building.posX;
                cell.orgPosY = building.posY;
                cell.createTime = building.createTime;
                cell.unionId = building.unionId;
                _waitforCheckPosIndex.push_back(index);
            }
        }
    }
    Engine::Debug::LogError(Engine::Format("222222222   useTime=={0}   _waitforCheckPosIndex count=={1}",
                                           SecondsSince(start), _waitforCheckPosIndex.size()));

    start = std::chrono::steady_clock::now();
    int32_t nextId = 1;
    for (const int32_t index : _waitforCheckPosIndex) {
        const GridInfo& cell = index2GridInfo[static_cast<size_t>(index)];
        // A cell that an earlier fill has reached is UnionLand by now, so it starts no second
        // region.
        if (cell.type != GridType::Building) continue;
        // References into a std::map stay valid as it grows, so the fill can write straight into
        // the region.
        auto& region = _rectId2PosIndexs[nextId++];
        Check8Grid(index, cell.unionId, region);
    }
    Engine::Debug::LogError(Engine::Format("333333333   useTime=={0}  _rectId2PosIndexs=={1}", SecondsSince(start),
                                           _rectId2PosIndexs.size()));

    start = std::chrono::steady_clock::now();
    size_t regionCells = 0;
    for (const auto& [id, cells] : _rectId2PosIndexs)
        regionCells += cells.size();
    (void)regionCells;
    Engine::Debug::LogError(Engine::Format("44444444444   useTime=={0}  ", SecondsSince(start)));
}

bool unionlinetest::Claim(int32_t index, int32_t unionId) {
    GridInfo& cell = index2GridInfo[static_cast<size_t>(index)];
    // A claimed cell fails this test the next time, which is what brings the fill to an end.
    if (cell.type != GridType::Building || cell.unionId != unionId) return false;
    cell.type = GridType::UnionLand;
    return true;
}

void unionlinetest::CheckOneGrid(int32_t index, int32_t unionId, absl::flat_hash_set<int32_t>& region) {
    if (Claim(index, unionId)) Check8Grid(index, unionId, region);
}

void unionlinetest::Check8Grid(int32_t index, int32_t unionId, absl::flat_hash_set<int32_t>& region) {
    // Depth first in the order a recursion through CheckOneGrid would take, on a stack of its own:
    // a region may hold most of the grid, far deeper than the thread's stack reaches.
    struct Step {
        int32_t index;
        int32_t next;  // the neighbour to look at next
    };
    // The starting cell is put in without a Claim. If it has a matching neighbour, the fill comes
    // back from there, claims it and pushes it once more; the set ignores the second insert.
    std::vector<Step> stack{{index, 0}};
    region.insert(index);
    while (!stack.empty()) {
        Step& step = stack.back();
        if (step.next == static_cast<int32_t>(rowOffsets.size())) {
            stack.pop_back();
            continue;
        }
        // Advanced before any push, so that this cell goes on with its next neighbour when it is
        // on top again.
        const auto k = static_cast<size_t>(step.next++);
        const auto [x, y] = PosIndex2XY(step.index);
        const int32_t nx = x + rowOffsets[k];
        const int32_t ny = y + colOffsets[k];
        // Must come before the index is computed: x = -1, y = 1 would give 1299 on the default
        // grid, the last cell of row 0.
        if (!Inside(nx, ny)) continue;
        const int32_t neighbour = XY2PosIndex(nx, ny);
        if (!Claim(neighbour, unionId)) continue;
        region.insert(neighbour);
        // The push may move the stack's storage and leave the reference step dangling, so nothing
        // may use step after it.
        stack.push_back({neighbour, 0});
    }
}

void unionlinetest::CreateUnionLand(const std::vector<int32_t>& corners) {
    auto line = std::make_unique<UnionLand2::VUnionLandLine>();
    line->OnEnableByPosIndex(corners, Engine::Color(1, 0, 0, 1), UnionLand2::UnionLineTypeEnum::Solid, 0.3f);
    // Kept only once it is set up; OnDestroy disposes it.
    lines_.push_back(std::move(line));
}

}  // namespace Korvane
