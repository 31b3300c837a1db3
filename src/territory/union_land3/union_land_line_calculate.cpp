#include "territory/union_land3/union_land_line_calculate.h"

#include <algorithm>
#include <string>

#include "engine/scene/log.h"

namespace Korvane::UnionLand3 {

namespace {

using EChange = Tools::EChangeType;
/// Changes that move cell ownership; a selection alone does not.
constexpr uint8_t kOwnershipChange = EChange::New | EChange::CreateTime | EChange::Effect | EChange::Rect;
/// Past this many changed regions one repaint of the whole map is cheaper.
constexpr size_t kMaxRegions = 32;
/// The layers whose choice of records depends on the shown unions.
constexpr size_t kShownLayers[] = {4, 5, 7};
constexpr uint8_t kShownLayerMask = (1u << 4) | (1u << 5) | (1u << 7);

RectInt Footprint(const BuildTerritory& copy) {
    return MapGridData::Clip(RectInt::Bounds(copy.BuildRect(), copy.EffectRect()));
}

}  // namespace

UnionLandLineCalculate::UnionLandLineCalculate()
    : m_allLineInfo{std::make_shared<DrawEffective>(),          std::make_shared<DrawFailure>(),
                    std::make_shared<DrawBuilding>(),           std::make_shared<DrawBuildingFailure>(),
                    std::make_shared<DrawEffectRect>(),         std::make_shared<DrawBuildRect>(),
                    std::make_shared<DrawSelectBuildingRect>(), std::make_shared<DrawEffectRectWithBuild>()},
      m_allTerritoryGrid(ObjectPool<MapGridData>::Instance().GetOne()),
      m_publishedGrid(ObjectPool<MapGridData>::Instance().GetOne()) {}

UnionLandLineCalculate::~UnionLandLineCalculate() {
    if (m_calculateThread.joinable()) m_calculateThread.join();
    // The layers outlive the calculator when scripts hold them: they must not point at its copies.
    for (const auto& layer : m_allLineInfo) {
        layer->WithdrawAll();
        layer->SetInfo(nullptr, nullptr);
    }
    // Recycled stores keep their tiles for the next calculator.
    ObjectPool<MapGridData>::Instance().Release(std::move(m_allTerritoryGrid));
    ObjectPool<MapGridData>::Instance().Release(std::move(m_publishedGrid));
}

void UnionLandLineCalculate::Init() {}

void UnionLandLineCalculate::DeInit() { Clear(); }

// ---- Runs -------------------------------------------------------------------------------------

void UnionLandLineCalculate::Update() {
    Publish();
    if (updateFlg && !isCalculating && needCalculate) StartRun();
}

void UnionLandLineCalculate::Publish() {
    if (!m_runDone.load(std::memory_order_acquire)) return;
    m_runDone.store(false, std::memory_order_relaxed);
    std::swap(m_allTerritoryGrid, m_publishedGrid);
    for (const auto& layer : m_allLineInfo)
        layer->Publish();
    isCalculating = false;
    hasNewLineData = true;
}

void UnionLandLineCalculate::StartRun() {
    // The last worker has finished its run, unless a script cleared `isCalculating` under it:
    // then this waits, so that two never run at once.
    if (m_calculateThread.joinable()) m_calculateThread.join();
    Publish();
    needCalculate = false;
    isCalculating = true;
    InitCalculateData();
    m_calculateThread = std::thread([this] {
        try {
            Calculate();
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error, "UnionLandLineCalculate " + mgrName);
        }
        m_runDone.store(true, std::memory_order_release);
    });
}

void UnionLandLineCalculate::Reset() {
    if (IsCalculating()) {
        Engine::Debug::LogError("UnionLandLineCalculate.Reset: a run is in progress");
        return;
    }
    ResetCopies();
}

void UnionLandLineCalculate::ResetCopies() {
    for (auto& [pos, copy] : m_allBuildTerritoryByPos) {
        copy->SetIsOld(true);
        copy->SetIsChange(0);
        copy->SetIsEffectOld(copy->IsEffect());
    }
    m_changeUnionList.clear();
    m_forceRefreshUnionList.clear();
}

void UnionLandLineCalculate::InitCalculateData() {
    ResetCopies();
    // Unions in ascending order: a position that two report counts for the lower id.
    for (const auto& [unionID, records] : m_allBuildTerritoryData)
        for (const auto& [pos, record] : records)
            AddCalcTerritory(*record);
    CalculateTerritoryEffect();
    for (const int32_t unionID : m_changeUnionList) {
        const auto records = m_allBuildTerritoryData.find(static_cast<int16_t>(unionID));
        if (records == m_allBuildTerritoryData.end()) continue;
        for (const auto& [pos, record] : records->second) {
            const auto copy = m_allBuildTerritoryByPos.find(pos);
            const bool counted = copy != m_allBuildTerritoryByPos.end() && copy->second->UnionID() == unionID;
            record->SetIsEffect(counted && copy->second->IsEffect());
        }
    }
    for (const auto& layer : m_allLineInfo) {
        if (layer->ShowUnionEffectRectID != m_showUnionEffectRectID ||
            layer->ShowUnionBuildRectID != m_showUnionBuildRectID)
            m_shownChanged = true;
        layer->SetExParam(m_showUnionEffectRectID, m_showUnionBuildRectID);
    }
}

void UnionLandLineCalculate::AddCalcTerritory(const BuildTerritory& record) {
    const int32_t pos = record.PosIndex();
    std::unique_ptr<BuildTerritory>& slot = m_allBuildTerritoryByPos[pos];
    const bool fresh = !slot;
    if (fresh) slot = ObjectPool<BuildTerritory>::Instance().GetOne();
    BuildTerritory& copy = *slot;
    if (!fresh && !copy.IsOld()) return;  // a lower union reported it for this run
    if (fresh || copy.UnionID() != record.UnionID()) {
        if (!fresh) {
            const auto old = m_allBuildTerritory.find(copy.UnionID());
            if (old != m_allBuildTerritory.end() && old->second.erase(pos) && old->second.empty())
                m_allBuildTerritory.erase(old);
            m_changeUnionList.insert(copy.UnionID());
            copy.AddChange(EChange::Rect);
        }
        m_allBuildTerritory[record.UnionID()][pos] = &copy;
        m_changeUnionList.insert(record.UnionID());
    }
    if (!fresh && (copy.EffectRect() != record.EffectRect() || copy.BuildRect() != record.BuildRect() ||
                   copy.IsEffectSrc() != record.IsEffectSrc()))
        copy.AddChange(EChange::Rect);
    copy.SetIsOld(false);
    copy.SetUnionID(record.UnionID());
    copy.SetPosIndex(pos);
    copy.SetCreateTime(record.CreateTime());
    copy.SetIsEffectSrc(record.IsEffectSrc());
    copy.SetIsSelect(record.IsSelect());
    copy.SetEffectRect(record.EffectRect());
    copy.SetBuildRect(record.BuildRect());
}

bool UnionLandLineCalculate::CheckBuildTerritoryChange(const BuildTerritory& copy) {
    return copy.IsOld() || (copy.IsChange() & (EChange::New | EChange::CreateTime | EChange::Effect | EChange::Rect));
}

void UnionLandLineCalculate::CalculateTerritoryEffect() {
    std::vector<BuildTerritory*> live;
    for (auto& [unionID, copies] : m_allBuildTerritory) {
        bool changed = m_changeUnionList.contains(unionID);
        for (auto it = copies.begin(); !changed && it != copies.end(); ++it)
            changed = CheckBuildTerritoryChange(*it->second);
        if (!changed) continue;
        m_changeUnionList.insert(unionID);
        live.clear();
        for (const auto& [pos, copy] : copies)
            if (!copy->IsOld()) live.push_back(copy);
        m_waves.Spread(live);
        for (const auto& [pos, copy] : copies)
            if (copy->IsEffect() != copy->IsEffectOld()) copy->AddChange(EChange::Effect);
    }
}

// ---- Worker -----------------------------------------------------------------------------------

void UnionLandLineCalculate::Calculate() {
    // The published store is read here while queries read it too; nobody writes it until Publish.
    for (const RectInt& region : m_replay)
        m_allTerritoryGrid->CopyRegion(*m_publishedGrid, region);
    m_replay.clear();
    for (const auto& layer : m_allLineInfo)
        layer->SetInfo(m_allTerritoryGrid.get(), &m_allBuildTerritoryByPos);
    std::vector<RectInt> regions;
    ConvertRectDataToGrid(regions);
    CalculateLineData();
    DropOldCopies();
    m_replay = std::move(regions);
}

void UnionLandLineCalculate::ConvertRectDataToGrid(std::vector<RectInt>& regions) {
    using Candidate = Territory::OwnerCandidate<BuildTerritory>;
    std::vector<Candidate> built;
    std::vector<RectInt> repaint;
    for (auto& [pos, slot] : m_allBuildTerritoryByPos) {
        BuildTerritory& copy = *slot;
        const bool owns = !copy.IsOld() && copy.CreateTime() > 0;
        if (owns) built.push_back({Territory::OwnedRect<MapGridData>(copy), &copy});
        if (!copy.IsOld() && !(copy.IsChange() & kOwnershipChange)) continue;
        if (!copy.m_owned.Empty()) repaint.push_back(copy.m_owned);
        if (copy.m_ownedUnion != -1) m_forceRefreshUnionList.insert(copy.m_ownedUnion);
        copy.m_owned = {};
        copy.m_ownedUnion = -1;
        if (!owns) continue;
        // Every cell of a built building's build rectangle exists, owned or not.
        m_allTerritoryGrid->Hold(copy.BuildRect());
        regions.push_back(MapGridData::Clip(copy.BuildRect()));
        copy.m_owned = built.back().owned;
        copy.m_ownedUnion = copy.UnionID();
        m_forceRefreshUnionList.insert(copy.UnionID());
        if (!copy.m_owned.Empty()) repaint.push_back(copy.m_owned);
    }
    if (repaint.empty()) return;
    if (repaint.size() > kMaxRegions) repaint = {MapGridData::Clip({0, 0, Tools::MapMaxX, Tools::MapMaxY})};

    std::vector<Candidate> candidates;
    for (const RectInt& region : repaint) {
        candidates.clear();
        for (const Candidate& c : built)
            if (c.owned.Overlaps(region)) candidates.push_back(c);
        m_painter.Sort(candidates);
        m_painter.Repaint(*m_allTerritoryGrid, region, candidates);
        regions.push_back(region);
    }
    // A union is traced again when any of its buildings reaches a repainted cell: the layers mark
    // cells by their owners, also cells that nobody owns.
    for (const auto& [pos, copy] : m_allBuildTerritoryByPos) {
        if (copy->IsOld() || m_forceRefreshUnionList.contains(copy->UnionID())) continue;
        const RectInt footprint = Footprint(*copy);
        for (const RectInt& region : repaint) {
            if (!footprint.Overlaps(region)) continue;
            m_forceRefreshUnionList.insert(copy->UnionID());
            break;
        }
    }
}

void UnionLandLineCalculate::CalculateLineData() {
    if (m_shownChanged) {
        for (const size_t i : kShownLayers)
            m_allLineInfo[i]->WithdrawAll();
        for (auto& [pos, copy] : m_allBuildTerritoryByPos)
            copy->m_layers &= static_cast<uint8_t>(~((1u << 4) | (1u << 5) | (1u << 7)));
    }
    for (auto& [pos, copy] : m_allBuildTerritoryByPos)
        if (m_shownChanged || copy->IsOld() || copy->IsChange()) RefileInLayers(*copy);
    m_shownChanged = false;
    for (const auto& layer : m_allLineInfo)
        layer->Calculate(&m_forceRefreshUnionList);
}

void UnionLandLineCalculate::RefileInLayers(BuildTerritory& copy) {
    for (size_t i = 0; i < LayerCount; ++i) {
        DrawLineBase& layer = *m_allLineInfo[i];
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        const bool was = copy.m_layers & bit;
        const bool is = !copy.IsOld() && layer.NeedSolve(copy);
        const bool moved = was && copy.m_layerUnion != copy.UnionID();
        if (was && (!is || moved)) layer.Withdraw(copy, copy.m_layerUnion);
        if (is) layer.AddTerritory(copy, !was || moved);
        copy.m_layers = is ? (copy.m_layers | bit) : (copy.m_layers & ~bit);
    }
    copy.m_layerUnion = copy.UnionID();
}

void UnionLandLineCalculate::DropOldCopies() {
    std::vector<int32_t> old;
    for (const auto& [pos, copy] : m_allBuildTerritoryByPos)
        if (copy->IsOld()) old.push_back(pos);
    for (const int32_t pos : old) {
        auto node = m_allBuildTerritoryByPos.extract(pos);
        const auto copies = m_allBuildTerritory.find(node.mapped()->UnionID());
        if (copies != m_allBuildTerritory.end() && copies->second.erase(pos) && copies->second.empty())
            m_allBuildTerritory.erase(copies);
        m_changeUnionList.insert(node.mapped()->UnionID());
        ObjectPool<BuildTerritory>::Instance().Release(std::move(node.mapped()));
    }
}

// ---- Clearing ---------------------------------------------------------------------------------

void UnionLandLineCalculate::Clear() {
    ClearUpdateData();
    ClearCalcData();
    ClearData();
}

void UnionLandLineCalculate::ClearUpdateData() {
    if (m_calculateThread.joinable()) m_calculateThread.join();
    Publish();
    isCalculating = false;
}

void UnionLandLineCalculate::ClearCalcData() {
    if (IsCalculating()) {
        Engine::Debug::LogError("UnionLandLineCalculate.ClearCalcData: a run is in progress");
        return;
    }
    for (const auto& layer : m_allLineInfo)
        layer->WithdrawAll();
    for (auto& [pos, copy] : m_allBuildTerritoryByPos)
        ObjectPool<BuildTerritory>::Instance().Release(std::move(copy));
    m_allBuildTerritoryByPos.clear();
    m_allBuildTerritory.clear();
    m_allTerritoryGrid->Recycle();
    m_publishedGrid->Recycle();
    m_replay.clear();
    m_changeUnionList.clear();
    m_forceRefreshUnionList.clear();
}

void UnionLandLineCalculate::ClearData() {
    for (auto& [unionID, records] : m_allBuildTerritoryData)
        for (auto it = records.begin(); it != records.end(); ++it)
            ObjectPool<BuildTerritory>::Instance().Release(std::move(it.value()));
    m_allBuildTerritoryData.clear();
    m_allLineInfoOld.clear();
    m_areaMgr.Clear();
    m_showUnionEffectRectID = 0;
    m_showUnionBuildRectID = 0;
}

}  // namespace Korvane::UnionLand3
