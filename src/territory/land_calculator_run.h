/*
 * Turns reported territory records into per-position copies, paints cell ownership from them into
 * a grid and traces the layers' lines from that. `Update` publishes a finished run and may then
 * start the next one: the copies are prepared on the calling thread, a worker runs `Calculate`,
 * and `m_runDone` hands the result back. Two grids alternate, one written by the run while the
 * other serves queries, and `m_replay` carries the last run's regions over to the one that fell
 * behind. Copies are marked old before each run, and those no record refreshes are dropped at its
 * end.
 */
#pragma once
/// The runs of `LandCalculator`: preparing them, the worker's part, publishing and clearing.
/// Included by the source file of each generation that instantiates the calculator.
#include <algorithm>
#include <string>

#include "engine/scene/log.h"
#include "territory/land_calculator.h"
#include "territory/object_pool.h"

namespace Korvane::Territory {

namespace CalculatorDetail {

/// Changes that move cell ownership; a selection alone does not.
template <class G>
constexpr uint8_t kOwnershipChange = G::EChangeType::New | G::EChangeType::CreateTime | G::EChangeType::Effect |
                                     G::EChangeType::Rect | G::EChangeType::Temp;
/// Past this many changed regions one repaint of the whole map is cheaper.
constexpr size_t kMaxRegions = 32;

// The bounds may take in cells that belong to neither rectangle, so an overlap test against them
// can retrace a union needlessly but does not miss one that either rectangle touches.
template <class Cells, class Record>
RectInt Footprint(const Record& copy) {
    return Cells::Clip(RectInt::Bounds(copy.BuildRect(), copy.EffectRect()));
}

}  // namespace CalculatorDetail

template <class G, class Base>
LandCalculator<G, Base>::LandCalculator()
    : m_allLineInfo(G::template MakeLayers<G>()),
      m_allTerritoryGrid(ObjectPool<Cells, G>::Instance().GetOne()),
      m_publishedGrid(ObjectPool<Cells, G>::Instance().GetOne()) {}

template <class G, class Base>
LandCalculator<G, Base>::~LandCalculator() {
    // Joined before anything is torn down, because the worker captured `this` and uses the layers
    // and the grids.
    if (m_calculateThread.joinable()) m_calculateThread.join();
    // The layers outlive the calculator when scripts hold them: they must not point at its copies.
    for (const auto& layer : m_allLineInfo) {
        layer->WithdrawAll();
        layer->SetInfo(nullptr, nullptr);
    }
    // Recycled stores keep their tiles for the next calculator.
    ObjectPool<Cells, G>::Instance().Release(std::move(m_allTerritoryGrid));
    ObjectPool<Cells, G>::Instance().Release(std::move(m_publishedGrid));
}

// ---- Runs -------------------------------------------------------------------------------------

template <class G, class Base>
void LandCalculator<G, Base>::Update() {
    // Publishing comes first because it clears `isCalculating`, so one call can both finish a run
    // and start the next. A request made during a run stays in `needCalculate` until then.
    Publish();
    if (updateFlg && !isCalculating && needCalculate) StartRun();
}

template <class G, class Base>
void LandCalculator<G, Base>::Publish() {
    // The acquire pairs with the release store at the end of a run: once the flag reads true,
    // everything the worker wrote is visible here.
    if (!m_runDone.load(std::memory_order_acquire)) return;
    // Cleared so that a second call without a new run does not swap the stale grid back in.
    m_runDone.store(false, std::memory_order_relaxed);
    // Only the pointers change places. The grid that becomes the working one lacks the last run's
    // regions until `Calculate` copies them over.
    std::swap(m_allTerritoryGrid, m_publishedGrid);
    for (const auto& layer : m_allLineInfo)
        layer->Publish();
    isCalculating = false;
    hasNewLineData = true;
    OnPublished();
}

// Does a whole run on the calling thread and returns with its result published. When refused, it
// leaves `needCalculate` as it was.
template <class G, class Base>
void LandCalculator<G, Base>::RunNow() {
    if (IsCalculating()) {
        Engine::Debug::LogError("UnionLandLineCalculate.Start: a run is in progress");
        return;
    }
    // A worker that has finished still has to be joined, and its thread object stays joinable
    // until then.
    if (m_calculateThread.joinable()) m_calculateThread.join();
    needCalculate = false;
    isCalculating = true;
    InitCalculateData();
    Calculate();
    // `Publish` returns at once without this flag, also when no worker was involved.
    m_runDone.store(true, std::memory_order_release);
    Publish();
}

template <class G, class Base>
void LandCalculator<G, Base>::StartRun() {
    // The last worker has finished its run, unless a script cleared `isCalculating` under it:
    // then this waits, so that two never run at once.
    if (m_calculateThread.joinable()) m_calculateThread.join();
    // Takes over the run just joined, if it was still unpublished. Left for later, its flag would
    // make `Publish` swap the grids while the new worker writes to one of them.
    Publish();
    needCalculate = false;
    isCalculating = true;
    InitCalculateData();
    m_calculateThread = std::thread([this] {
        // An exception that leaves a thread's function ends the process, so it is logged here
        // instead.
        try {
            Calculate();
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error, "UnionLandLineCalculate " + this->Name());
        }
        // Also reached after a caught exception, so that the next `Publish` ends the run and
        // `Update` can start another.
        m_runDone.store(true, std::memory_order_release);
    });
}

template <class G, class Base>
void LandCalculator<G, Base>::Reset() {
    if (IsCalculating()) {
        Engine::Debug::LogError("UnionLandLineCalculate.Reset: a run is in progress");
        return;
    }
    ResetCopies();
}

template <class G, class Base>
void LandCalculator<G, Base>::ResetCopies() {
    for (auto& [pos, copy] : m_allBuildTerritoryByPos) {
        // `AddCalcTerritory` takes the mark off again for each position still reported. A copy
        // that keeps it is withdrawn from the layers and dropped.
        copy->SetIsOld(true);
        copy->SetIsChange(0);
        // Kept for `CalculateTerritoryEffect`, which compares it with the state after the spread.
        copy->SetIsEffectOld(copy->IsEffect());
    }
    m_changeUnionList.clear();
    m_forceRefreshUnionList.clear();
}

template <class G, class Base>
void LandCalculator<G, Base>::InitCalculateData() {
    ResetCopies();
    // Unions in ascending order: a position that two report counts for the lower id.
    for (const auto& [unionID, records] : m_allBuildTerritoryData)
        for (const auto& [pos, record] : records)
            AddCalcTerritory(*record);
    // The spread happens once a run: here on the calling thread, or at the start of `Calculate`
    // when the generation sets `WavesOnWorker`. `OnEffectSpread` is called only here.
    if constexpr (!G::WavesOnWorker) {
        CalculateTerritoryEffect();
        OnEffectSpread();
    }
    for (const auto& layer : m_allLineInfo) {
        // Compared before `SetExParam` overwrites the layers' ids. The flag stays set until
        // `CalculateLineData` has refiled the copies.
        if (layer->ShowUnionEffectRectID != m_showUnionEffectRectID ||
            layer->ShowUnionBuildRectID != m_showUnionBuildRectID)
            m_shownChanged = true;
        layer->SetExParam(m_showUnionEffectRectID, m_showUnionBuildRectID);
    }
}

// Brings the copy under the record's key up to date and notes what changed. If unions 3 and 7 both
// report a key, 3 comes first and clears the old mark, so 7 is turned away. Once 3 stops reporting
// it, the copy is still old when 7 arrives, and 7 takes it over.
template <class G, class Base>
void LandCalculator<G, Base>::AddCalcTerritory(const Record& record) {
    using EChange = typename G::EChangeType;
    const int32_t pos = record.PosIndex();
    std::unique_ptr<Record>& slot = m_allBuildTerritoryByPos[G::KeyOf(record)];
    const bool fresh = !slot;
    if (fresh) slot = ObjectPool<Record, G>::Instance().GetOne();
    Record& copy = *slot;
    // Refreshed already for this run: by a lower union, which keeps it; or, where the temporary
    // and the permanent record of one union share it, by the one reported earlier, which the
    // later one overrides.
    if (!fresh && !copy.IsOld() && copy.UnionID() != record.UnionID()) return;
    if (fresh || copy.UnionID() != record.UnionID()) {
        if (!fresh) {
            const auto old = m_allBuildTerritory.find(copy.UnionID());
            // The previous union must lose its pointer, or the copy would take part in the spread
            // of both unions.
            if (old != m_allBuildTerritory.end() && old->second.erase(pos) && old->second.empty())
                m_allBuildTerritory.erase(old);
            m_changeUnionList.insert(copy.UnionID());
            copy.AddChange(EChange::Rect);
        }
        m_allBuildTerritory[record.UnionID()][pos] = &copy;
        m_changeUnionList.insert(record.UnionID());
    }
    // The comparisons have to precede the setters below, which overwrite the old values.
    if (!fresh && (copy.EffectRect() != record.EffectRect() || copy.BuildRect() != record.BuildRect() ||
                   copy.IsEffectSrc() != record.IsEffectSrc()))
        copy.AddChange(EChange::Rect);
    if (copy.IsTemp() != record.IsTemp()) {
        copy.AddChange(EChange::Temp);
        // `CheckBuildTerritoryChange` does not look at the `Temp` bit, so the union is listed here
        // for its effect to be spread again.
        m_changeUnionList.insert(record.UnionID());
    }
    copy.SetIsTemp(record.IsTemp());
    copy.SetIsOld(false);
    copy.SetUnionID(record.UnionID());
    copy.SetPosIndex(pos);
    copy.SetCreateTime(record.CreateTime());
    copy.SetIsEffectSrc(record.IsEffectSrc());
    copy.SetIsSelect(record.IsSelect());
    copy.SetEffectRect(record.EffectRect());
    copy.SetBuildRect(record.BuildRect());
}

template <class G, class Base>
bool LandCalculator<G, Base>::CheckBuildTerritoryChange(const Record& copy) {
    using EChange = typename G::EChangeType;
    // An old copy counts as a change, so that a union that lost a building is spread again without
    // it.
    return copy.IsOld() || (copy.IsChange() & (EChange::New | EChange::CreateTime | EChange::Effect | EChange::Rect));
}

template <class G, class Base>
void LandCalculator<G, Base>::CalculateTerritoryEffect() {
    std::vector<Record*> live;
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
            if (copy->IsEffect() != copy->IsEffectOld()) copy->AddChange(G::EChangeType::Effect);
    }
}

// ---- Worker -----------------------------------------------------------------------------------

template <class G, class Base>
void LandCalculator<G, Base>::Calculate() {
    // The published store is read here while queries read it too; nobody writes it until Publish.
    for (const RectInt& region : m_replay)
        m_allTerritoryGrid->CopyRegion(*m_publishedGrid, region);
    m_replay.clear();
    if constexpr (G::WavesOnWorker) CalculateTerritoryEffect();
    // Handed over in each run, because `Publish` swaps the grids and the layers would otherwise
    // keep the published one.
    for (const auto& layer : m_allLineInfo)
        layer->SetInfo(m_allTerritoryGrid.get(), &m_allBuildTerritoryByPos);
    std::vector<RectInt> regions;
    // The order matters: the layers need the painted cells and the list of unions to retrace, and
    // old copies must exist until `CalculateLineData` has withdrawn them.
    ConvertRectDataToGrid(regions);
    CalculateLineData();
    DropOldCopies();
    // If this run painted region R in grid A, the next one works in grid B and first copies R from
    // A.
    m_replay = std::move(regions);
}

template <class G, class Base>
void LandCalculator<G, Base>::ConvertRectDataToGrid(std::vector<RectInt>& regions) {
    using Candidate = OwnerCandidate<Record>;
    // Holds unchanged owners too, since a repainted region needs every building that reaches it,
    // not just the changed ones.
    std::vector<Candidate> built;
    std::vector<RectInt> repaint;
    for (auto& [pos, slot] : m_allBuildTerritoryByPos) {
        Record& copy = *slot;
        const bool owns = !copy.IsOld() && copy.CreateTime() > 0;
        if (owns) built.push_back({OwnedRect<Cells>(copy), G::template PaintRect<Cells>(copy), &copy});
        if (!copy.IsOld() && !(copy.IsChange() & CalculatorDetail::kOwnershipChange<G>)) continue;
        // The area held until now is repainted as well, so that cells this copy gives up can go to
        // another owner. The union that held it is retraced, even if the copy has since changed
        // hands.
        if (!copy.m_owned.Empty()) repaint.push_back(copy.m_owned);
        if (copy.m_ownedUnion != -1) m_forceRefreshUnionList.insert(copy.m_ownedUnion);
        copy.m_owned = {};
        copy.m_ownedUnion = -1;
        if (!owns) continue;
        // Every cell of a built building's build rectangle exists, owned or not.
        m_allTerritoryGrid->Hold(copy.BuildRect());
        // `Hold` affects only the working grid, so this region has to be replayed even where
        // nothing is repainted.
        regions.push_back(Cells::Clip(copy.BuildRect()));
        copy.m_owned = built.back().painted;
        copy.m_ownedUnion = copy.UnionID();
        m_forceRefreshUnionList.insert(copy.UnionID());
        if (!copy.m_owned.Empty()) repaint.push_back(copy.m_owned);
    }
    if (repaint.empty()) return;
    // A changed building can add both its former and its new area: 16 of them give 32 regions,
    // painted one by one, while 17 give 34 and become one repaint of the map.
    if (repaint.size() > CalculatorDetail::kMaxRegions)
        repaint = {Cells::Clip({0, 0, CellCodec::MapMaxX, CellCodec::MapMaxY})};

    std::vector<Candidate> candidates;
    for (const RectInt& region : repaint) {
        candidates.clear();
        for (const Candidate& c : built)
            if (c.painted.Overlaps(region)) candidates.push_back(c);
        m_painter.Sort(candidates);
        m_painter.Repaint(*m_allTerritoryGrid, region, candidates);
        regions.push_back(region);
    }
    // A union is traced again when any of its buildings reaches a repainted cell: the layers mark
    // cells by their owners, also cells that nobody owns.
    for (const auto& [pos, copy] : m_allBuildTerritoryByPos) {
        if (copy->IsOld() || m_forceRefreshUnionList.contains(copy->UnionID())) continue;
        const RectInt footprint = CalculatorDetail::Footprint<Cells>(*copy);
        for (const RectInt& region : repaint) {
            if (!footprint.Overlaps(region)) continue;
            m_forceRefreshUnionList.insert(copy->UnionID());
            break;
        }
    }
}

template <class G, class Base>
void LandCalculator<G, Base>::CalculateLineData() {
    // Clearing the bits along with the layers makes `RefileInLayers` treat each copy as new there.
    // With shown layers 4 and 5, for example, `shown` is 16 + 32 = 48.
    if (m_shownChanged) {
        uint8_t shown = 0;
        for (const size_t i : G::ShownLayers) {
            m_allLineInfo[i]->WithdrawAll();
            shown |= static_cast<uint8_t>(1u << i);
        }
        for (auto& [pos, copy] : m_allBuildTerritoryByPos)
            copy->m_layers &= static_cast<uint8_t>(~shown);
    }
    for (auto& [pos, copy] : m_allBuildTerritoryByPos)
        if (m_shownChanged || copy->IsOld() || copy->IsChange()) RefileInLayers(*copy);
    m_shownChanged = false;
    for (const auto& layer : m_allLineInfo)
        layer->Calculate(&m_forceRefreshUnionList);
}

// Bit i of `m_layers` says whether the copy is filed in layer i, and `m_layerUnion` under which
// union. A copy filed for union 7 that now belongs to union 3 is withdrawn under 7, then added as
// new if the layer still wants it.
template <class G, class Base>
void LandCalculator<G, Base>::RefileInLayers(Record& copy) {
    for (size_t i = 0; i < LayerCount; ++i) {
        Layer& layer = *m_allLineInfo[i];
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        const bool was = copy.m_layers & bit;
        const bool is = !copy.IsOld() && layer.NeedSolve(copy);
        const bool moved = was && copy.m_layerUnion != copy.UnionID();
        if (was && (!is || moved)) layer.Withdraw(copy, copy.m_layerUnion);
        if (is) layer.AddTerritory(copy, !was || moved);
        copy.m_layers = is ? (copy.m_layers | bit) : (copy.m_layers & ~bit);
    }
    // Set after the loop, because each layer compares against the former union.
    copy.m_layerUnion = copy.UnionID();
}

template <class G, class Base>
void LandCalculator<G, Base>::DropOldCopies() {
    // The keys are gathered first, since extracting entries while walking the map would disturb
    // the iteration.
    std::vector<typename G::Key> old;
    for (const auto& [key, copy] : m_allBuildTerritoryByPos)
        if (copy->IsOld()) old.push_back(key);
    for (const auto key : old) {
        // The extracted node keeps the copy alive, so its union and position can still be read
        // before the pool takes it.
        auto node = m_allBuildTerritoryByPos.extract(key);
        const auto copies = m_allBuildTerritory.find(node.mapped()->UnionID());
        if (copies != m_allBuildTerritory.end() && copies->second.erase(node.mapped()->PosIndex()) &&
            copies->second.empty())
            m_allBuildTerritory.erase(copies);
        m_changeUnionList.insert(node.mapped()->UnionID());
        ObjectPool<Record, G>::Instance().Release(std::move(node.mapped()));
    }
}

// ---- Clearing ---------------------------------------------------------------------------------

template <class G, class Base>
void LandCalculator<G, Base>::Clear() {
    // The run has to end first, because `ClearCalcData` refuses to work during one.
    ClearUpdateData();
    ClearCalcData();
    ClearData();
}

template <class G, class Base>
void LandCalculator<G, Base>::ClearUpdateData() {
    if (m_calculateThread.joinable()) m_calculateThread.join();
    // Uses up the done flag, so that no later `Update` swaps the grids after they were cleared.
    Publish();
    isCalculating = false;
}

template <class G, class Base>
void LandCalculator<G, Base>::ClearCalcData() {
    if (IsCalculating()) {
        Engine::Debug::LogError("UnionLandLineCalculate.ClearCalcData: a run is in progress");
        return;
    }
    // The layers let go of the copies before these return to the pool for reuse.
    for (const auto& layer : m_allLineInfo)
        layer->WithdrawAll();
    for (auto& [pos, copy] : m_allBuildTerritoryByPos)
        ObjectPool<Record, G>::Instance().Release(std::move(copy));
    m_allBuildTerritoryByPos.clear();
    // This index holds plain pointers to the copies just released, so it must not outlast them.
    m_allBuildTerritory.clear();
    m_allTerritoryGrid->Recycle();
    m_publishedGrid->Recycle();
    // Both grids were emptied, which leaves no region for the next run to catch up on.
    m_replay.clear();
    m_changeUnionList.clear();
    m_forceRefreshUnionList.clear();
    OnCalcDataCleared();
}

// Drops the reported records but not the copies. Without `ClearCalcData`, the next run finds those
// unreported and drops them itself.
template <class G, class Base>
void LandCalculator<G, Base>::ClearData() {
    for (auto& [unionID, records] : m_allBuildTerritoryData)
        for (auto it = records.begin(); it != records.end(); ++it)
            ObjectPool<Record, G>::Instance().Release(std::move(it.value()));
    m_allBuildTerritoryData.clear();
    m_allLineInfoOld.clear();
    m_showUnionEffectRectID = 0;
    m_showUnionBuildRectID = 0;
    OnDataCleared();
}

}  // namespace Korvane::Territory
