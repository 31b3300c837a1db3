/*
 * Builds the static map tables from three assets. Init reads the decoration kinds, creates every
 * block, then walks the layout grid to record each decoration in its block and to mark each cell
 * its footprint covers. Blocks are keyed by block index and hold cell indices relative to
 * themselves, while the covered-cell table uses indices of the whole map. ParseServerBlockData
 * adds obstacle flags to the existing blocks, so it has to come after Init.
 */
#include "worldmap/map_block_data.h"

#include <algorithm>
#include <array>

#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/log.h"
#include "worldmap/map_grid_reader.h"

namespace Korvane {

using C = MapCoordHelper;

int32_t MMapBlock::RelativePosIndex2DecorateCfgID(int32_t relIndex) const {
    const auto it = _relativePosIndex2DecorateCfgID.find(relIndex);
    return it == _relativePosIndex2DecorateCfgID.end() ? -1 : it->second;
}

bool MMapBlock::IsObstacle(int32_t relIndex) const {
    const auto it = _obstacleInfos.find(relIndex);
    // A cell with no entry counts as free, which is the answer for every cell until the obstacle
    // grid is read.
    return it != _obstacleInfos.end() && it->second;
}

void MMapBlockMgr::Init() {
    // Entries left from an earlier Init would be reported as overlaps by CoverFootprint.
    _mapAllDecorateGridInfo = {};
    // The catalogue comes first because the layout needs the footprint sizes of the kinds.
    ReadCatalogue();
    ReadLayout();
}

namespace {

MMapDecorate ReadDecorate(const Engine::Json& item) {
    const auto integer = [&](const char* key) { return static_cast<int32_t>(item[key].AsInt()); };
    MMapDecorate d;
    d.cfgID = integer("cfgID");
    d.sizeX = integer("sizeX");
    d.sizeY = integer("sizeY");
    d.path = item["path"].AsString();
    d.type = integer("type");
    d.isObstacle = item["isObstacle"].AsBool();
    d.name = item["name"].AsString();
    return d;
}

/// The catalogue's document, or none when the text is missing, empty or not a JSON object: all
/// count as a missing catalogue.
std::optional<Engine::Json> CatalogueDocument(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        Engine::Json document = Engine::Json::Parse(*text);
        if (document.IsObject()) return document;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

void MMapBlockMgr::ReadCatalogue() {
    _mapDecoratesCfg = {};
    ResMgr& resources = *ResMgr::Instance();
    const std::optional<std::string> text = resources.GetText(DecorateConfigPath);
    if (text) resources.ReleaseTextAsset(DecorateConfigPath);  // the records are copied out
    const std::optional<Engine::Json> document = CatalogueDocument(text);
    if (!document) {
        Engine::Debug::LogError(std::string("[MMapBlockMgr] Load map_decorate_config error :") + DecorateConfigPath);
        return;
    }
    const Engine::Json* decorates = document->Find("decorates");
    if (!decorates || !decorates->IsArray()) return;
    for (const Engine::Json& item : decorates->Items()) {
        MMapDecorate decorate = ReadDecorate(item);
        const int32_t id = decorate.cfgID;
        // When two records share a cfgID, the later one wins.
        _mapDecoratesCfg.insert_or_assign(id, std::move(decorate));
    }
}

// All 65 x 65 = 4225 blocks are made before the layout asset is requested, so GetBlock works for
// every block even when that asset is missing.
void MMapBlockMgr::ReadLayout() {
    _mapBlocksData = {};
    _mapBlocksData.reserve(size_t{C::BlockNum} * C::BlockNum);
    for (int32_t x = 0; x < C::BlockNum; ++x) {
        for (int32_t y = 0; y < C::BlockNum; ++y)
            _mapBlocksData.emplace(C::PosXY2Index(x, y), std::make_shared<MMapBlock>(x, y));
    }
    ResMgr& resources = *ResMgr::Instance();
    const std::shared_ptr<Engine::TextAsset> asset = resources.GetTextAsset(MapDataPath);
    if (!asset) return;
    // The reader works on the asset's own bytes, so the asset is released only afterwards.
    ReadOrigins(asset->bytes());
    resources.ReleaseTextAsset(MapDataPath);
}

void MMapBlockMgr::ReadOrigins(Engine::ByteSpan bytes) {
    const auto blockAt = [](int32_t blockX, int32_t blockY) {
        // A dense slot number used only in this function: block (3, 2) is slot 3 + 2 * 65 = 133.
        return static_cast<size_t>(blockX) + static_cast<size_t>(blockY) * C::BlockNum;
    };
    std::vector<MMapBlock*> blocks(size_t{C::BlockNum} * C::BlockNum);
    // Plain pointers spare a hash lookup for each decoration; the map keeps ownership.
    for (auto& [index, block] : _mapBlocksData)
        blocks[blockAt(block->BlockX(), block->BlockY())] = block.get();
    // Cell (45, 1299) lies in block (2, 64), which is slot 4162.
    const auto blockOf = [&](int32_t x, int32_t y) { return blockAt(x / C::BlockGridNum, y / C::BlockGridNum); };
    // A first pass counts the kinds and each block's origins, so that every table is made at its
    // size once and each kind is looked up once.
    std::array<size_t, 256> counts{};
    std::vector<int32_t> perBlock(blocks.size());
    const bool read = ReadMapGrid(bytes, true, [&](int32_t x, int32_t y, uint8_t c) {
        ++counts[c];
        ++perBlock[blockOf(x, y)];
    });
    if (!read) return;
    std::array<const MMapDecorate*, 256> kinds{};
    size_t covered = 0;
    for (size_t c = 1; c < kinds.size(); ++c) {
        // Kinds that don't occur are not looked up; those that occur but are unknown stay null and
        // are logged per cell in the second pass.
        const auto it = counts[c] ? _mapDecoratesCfg.find(static_cast<int32_t>(c)) : _mapDecoratesCfg.end();
        if (it == _mapDecoratesCfg.end()) continue;
        kinds[c] = &it->second;
        // Negative sizes count as zero, since a negative product would become a huge size_t. Ten
        // origins of a 3 x 2 kind add 60; overlaps make the sum an upper bound.
        covered += counts[c] * static_cast<size_t>(std::max(0, it->second.sizeX) * std::max(0, it->second.sizeY));
    }
    _mapAllDecorateGridInfo.reserve(covered);
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i]->Reserve(perBlock[i]);
    ReadMapGrid(bytes, true, [&](int32_t x, int32_t y, uint8_t c) {
        // Cell (45, 1299) is stored under the relative position (5, 19). This comes before the
        // check of the kind, so a block can list a cfgID that has no catalogue entry and covers no
        // cells.
        blocks[blockOf(x, y)]->AddDecorate(C::PosXY2Index(x % C::BlockGridNum, y % C::BlockGridNum), c);
        if (!kinds[c]) {
            GetDecorateByCfgID(c);  // logs the unknown kind
            Engine::Debug::LogError(Engine::Format(" cfgID =={0}的大地图装饰物找不到配置表", static_cast<int32_t>(c)));
            return;
        }
        CoverFootprint(x, y, *kinds[c]);
    });
}

void MMapBlockMgr::CoverFootprint(int32_t x, int32_t y, const MMapDecorate& decorate) {
    const int32_t origin = C::PosXY2Index(x, y);
    for (int32_t k = 0; k < decorate.sizeX; ++k) {
        for (int32_t l = 0; l < decorate.sizeY; ++l) {
            // One step along x adds 1 to an index and one along y adds 10000, so a 2 x 2 footprint
            // covers the origin, +1, +10000 and +10001.
            const int32_t key = origin + k + 10000 * l;
            // On an overlap try_emplace leaves the earlier entry in place and returns it, so one
            // lookup serves both cases.
            const auto [it, added] = _mapAllDecorateGridInfo.try_emplace(key, VGridInfo{key, origin});
            if (added) continue;
            int32_t cx = 0, cy = 0;
            C::Index2PosXY(key, cx, cy);
            Engine::Debug::LogError(Engine::Format("有格子重叠了x={0},y={1}, 请检查一下", cx, cy));
            it->second = VGridInfo{key, origin};  // the later decoration in reading order owns it
        }
    }
}

// The reference points into the block table, which the next Init replaces; copy the shared pointer
// to keep a block longer.
const std::shared_ptr<MMapBlock>& MMapBlockMgr::GetBlock(int32_t blockIndex) const {
    const auto it = _mapBlocksData.find(blockIndex);
    if (it == _mapBlocksData.end())
        throw Engine::OutOfRangeError("The world map has no block of index " + std::to_string(blockIndex) + ".");
    return it->second;
}

// The pointer is into the catalogue and must not be kept across another Init.
const MMapDecorate* MMapBlockMgr::GetDecorateByCfgID(int32_t cfgID) const {
    const auto it = _mapDecoratesCfg.find(cfgID);
    if (it != _mapDecoratesCfg.end()) return &it->second;
    Engine::Debug::LogError(Engine::Format("找不到cfgID=={0}的大地图装饰物配置表", cfgID));
    return nullptr;
}

// Works for any covered cell, not just the origin; orgPosIndex in the result leads back to where
// the decoration starts.
std::optional<VGridInfo> MMapBlockMgr::GetGridInfoByPosIndex(int32_t cellIndex) const {
    const auto it = _mapAllDecorateGridInfo.find(cellIndex);
    if (it == _mapAllDecorateGridInfo.end()) return std::nullopt;
    return it->second;
}

// The flags live in the blocks, so another Init drops them and this has to be called again.
void MMapBlockMgr::ParseServerBlockData() {
    ResMgr& resources = *ResMgr::Instance();
    const std::shared_ptr<Engine::TextAsset> asset = resources.GetTextAsset(TerrainPath);
    if (!asset) return;
    ReadMapGrid(asset->bytes(), false, [&](int32_t x, int32_t y, uint8_t b) {
        // Only 0 and 1 are valid; a cell with another value is logged and its flag is not written.
        if (b > 1) {
            Engine::Debug::LogError(
                Engine::Format("服务器地图数据有问题,x=={0}, y=={1}, isObstacle=={2}", x, y, static_cast<int32_t>(b)));
            return;
        }
        const auto it = _mapBlocksData.find(C::PosXY2BlockIndex(x, y));
        if (it == _mapBlocksData.end()) return;  // no layout was read
        it->second->SetObstacle(C::PosXY2Index(x % C::BlockGridNum, y % C::BlockGridNum), b == 1);
    });
    resources.ReleaseTextAsset(TerrainPath);
}

}  // namespace Korvane
