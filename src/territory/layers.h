#pragma once
/// The eight outline layers of a territory calculation, shared by the generations that trace
/// cells: each takes some of the calculation's building records, marks for each alliance the
/// cells its rule picks within the rectangle it walks, and traces them into corner loops. The
/// calculator's layer list holds them in a fixed order, which is how the renderer tells them
/// apart: effective, failure, building, building failure, effect rectangle, build rectangle,
/// selected building, effect rectangle with build.
///
/// A layer keeps the records it took, by union, from run to run: the calculator withdraws a
/// record that changed and offers it again. A union is traced again when its records changed in
/// a way the layer shows, or when the calculator forces it because cell ownership under it
/// changed. Tracing runs on the worker into the layer's working loops; `Publish`, on the main
/// thread once the run has finished, hands the traced unions to `GetAllLine`.
#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "territory/boundary_tracer.h"
#include "territory/cell_codec.h"

namespace Korvane::Territory {

/// A layer's loops: union id -> its loops.
using LineMap = std::map<int32_t, std::vector<CornerLoop>>;

template <class G>
class DrawLineBase {
public:
    using Record = typename G::Record;
    using Grid = typename G::Grid;
    using Cells = typename G::Cells;
    using RecordsByPos = typename G::RecordsByPos;
    using UnionRecords = absl::flat_hash_map<int32_t, const Record*>;

    DrawLineBase() = default;
    virtual ~DrawLineBase() = default;
    DrawLineBase(const DrawLineBase&) = delete;
    DrawLineBase& operator=(const DrawLineBase&) = delete;

    /// Whether the layer takes the record.
    virtual bool NeedSolve(const Record& record) const = 0;
    /// Whether a change of the record shows in the loops of its union.
    virtual bool CheckTerritoryChange(const Record& record) const {
        return record.IsChange() &
               (G::EChangeType::New | G::EChangeType::CreateTime | G::EChangeType::Effect | G::EChangeType::Rect);
    }
    /// Marks the record's cells.
    virtual void MarkGrid(const Record& record, BoundaryTracer& cells) const = 0;

    void SetInfo(const Cells* cells, const RecordsByPos* records) {
        AllTerritoryGrid = cells;
        AllBuildTerritory = records;
    }
    void SetExParam(int32_t showUnionEffectRectID, int32_t showUnionBuildRectID) {
        ShowUnionEffectRectID = showUnionEffectRectID;
        ShowUnionBuildRectID = showUnionBuildRectID;
    }

    /// Files the record under its union; `changed` says that its union must be traced again
    /// whatever the record's flags.
    void AddTerritory(const Record& record, bool changed) {
        AllNeedCalculateData[record.UnionID()][record.PosIndex()] = &record;
        if (changed || CheckTerritoryChange(record)) ChangeTerritoryInfoList.insert(record.UnionID());
    }
    /// Takes the record out of the union it was filed under.
    void Withdraw(const Record& record, int32_t unionID) {
        const auto it = AllNeedCalculateData.find(unionID);
        if (it == AllNeedCalculateData.end() || !it->second.erase(record.PosIndex())) return;
        if (it->second.empty()) AllNeedCalculateData.erase(it);
        ChangeTerritoryInfoList.insert(unionID);
    }
    /// Forgets every record; the unions they were filed under are traced again.
    void WithdrawAll() {
        for (const auto& entry : AllNeedCalculateData)
            ChangeTerritoryInfoList.insert(entry.first);
        AllNeedCalculateData.clear();
    }

    /// The owning building of a cell, or null.
    const Record* GetBuildTerritory(const Grid& cell) const {
        if (cell.BelongPosIndex() == -1 || cell.BelongUnionID() == -1) return nullptr;
        const auto it = AllBuildTerritory->find(G::OwnerKey(cell));
        return it == AllBuildTerritory->end() ? nullptr : it->second.get();
    }
    /// Traces again the changed unions and those in `forced` (may be null).
    void Calculate(const std::set<int32_t>* forced) {
        if (forced) ChangeTerritoryInfoList.insert(forced->begin(), forced->end());
        for (const int32_t unionID : ChangeTerritoryInfoList) {
            const auto it = AllNeedCalculateData.find(unionID);
            if (it != AllNeedCalculateData.end()) {
                m_lines[unionID] = CalculateLine(it->second);
            } else if (!m_lines.erase(unionID)) {
                continue;
            }
            m_traced.insert(unionID);
        }
        ChangeTerritoryInfoList.clear();
    }

    /// The loops of one union's records.
    std::vector<CornerLoop> CalculateLine(const UnionRecords& records) {
        RectInt bounds;
        for (const auto& entry : records)
            bounds = RectInt::Bounds(bounds, Cells::Clip(WalkedRect(*entry.second)));
        std::vector<CornerLoop> loops;
        if (bounds.Empty()) return loops;
        m_tracer.Begin(bounds);
        for (const auto& entry : records)
            MarkGrid(*entry.second, m_tracer);
        m_tracer.Trace(loops);
        return loops;
    }

    /// Main thread, no run active: the unions traced since the last call reach `GetAllLine`.
    void Publish() {
        for (const int32_t unionID : m_traced) {
            const auto it = m_lines.find(unionID);
            if (it == m_lines.end()) {
                AllLineInfo.erase(unionID);
            } else {
                AllLineInfo[unionID] = it->second;
            }
        }
        m_traced.clear();
    }

    /// The loops of the last finished run.
    const LineMap& GetAllLine() const { return AllLineInfo; }

    std::set<int32_t> ChangeTerritoryInfoList;
    int32_t ShowUnionBuildRectID = 0;
    int32_t ShowUnionEffectRectID = 0;
    LineMap AllLineInfo;
    std::map<int32_t, UnionRecords> AllNeedCalculateData;
    const RecordsByPos* AllBuildTerritory = nullptr;
    const Cells* AllTerritoryGrid = nullptr;

protected:
    virtual RectInt WalkedRect(const Record& record) const { return record.EffectRect(); }

    /// Marks the map cells of the walked rectangle for which `rule(cell)` holds; the cell is null
    /// where the store does not hold it.
    template <class Rule>
    void MarkWhere(const Record& record, BoundaryTracer& cells, Rule&& rule) const {
        AllTerritoryGrid->ForEachCellIn(WalkedRect(record), [&](int32_t x, int32_t y, const Grid* cell) {
            if (rule(cell)) cells.Mark(x, y);
        });
    }
    const Record* OwnerOf(const Grid* cell) const { return cell ? GetBuildTerritory(*cell) : nullptr; }

private:
    LineMap m_lines;             // the worker's loops
    std::set<int32_t> m_traced;  // unions traced since the last Publish
    BoundaryTracer m_tracer;
};

/// Built and effective; cells held by the record's union.
template <class G>
class DrawEffective : public DrawLineBase<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override { return r.CreateTime() > 0 && r.IsEffect(); }
    void MarkGrid(const Record& r, BoundaryTracer& cells) const override {
        this->MarkWhere(r, cells, [&](const auto* cell) { return cell && cell->BelongUnionID() == r.UnionID(); });
    }
};

/// Built and not effective; cells held by the record's union.
template <class G>
class DrawFailure : public DrawEffective<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override { return r.CreateTime() > 0 && !r.IsEffect(); }
};

/// Planned and effective; cells no building owns.
template <class G>
class DrawBuilding : public DrawLineBase<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override { return r.CreateTime() <= 0 && r.IsEffect(); }
    void MarkGrid(const Record& r, BoundaryTracer& cells) const override {
        this->MarkWhere(r, cells, [&](const auto* cell) { return !this->OwnerOf(cell); });
    }
};

/// Planned and not effective; cells no building owns.
template <class G>
class DrawBuildingFailure : public DrawBuilding<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override { return r.CreateTime() <= 0 && !r.IsEffect(); }
};

/// The shown union's effect rectangles: cells whose owning building is of the record's union.
template <class G>
class DrawEffectRect : public DrawLineBase<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override {
        return r.CreateTime() > 0 && r.IsEffect() && r.UnionID() == static_cast<int16_t>(this->ShowUnionEffectRectID);
    }
    void MarkGrid(const Record& r, BoundaryTracer& cells) const override {
        this->MarkWhere(r, cells, [&](const auto* cell) {
            const Record* owner = this->OwnerOf(cell);
            return owner && owner->UnionID() == r.UnionID();
        });
    }
};

/// The shown union's build rectangles: held cells that no building owns or that its union owns.
template <class G>
class DrawBuildRect : public DrawLineBase<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override {
        return r.CreateTime() > 0 && r.IsEffect() && r.UnionID() == static_cast<int16_t>(this->ShowUnionBuildRectID);
    }
    void MarkGrid(const Record& r, BoundaryTracer& cells) const override {
        this->MarkWhere(r, cells, [&](const auto* cell) {
            if (!cell) return false;
            const Record* owner = this->GetBuildTerritory(*cell);
            return !owner || owner->UnionID() == r.UnionID();
        });
    }

protected:
    RectInt WalkedRect(const Record& r) const override { return r.BuildRect(); }
};

/// Selected buildings: cells no building owns, or whose owner has the record's completion time and
/// union.
template <class G>
class DrawSelectBuildingRect : public DrawLineBase<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override { return r.IsSelect(); }
    bool CheckTerritoryChange(const Record& r) const override {
        return DrawLineBase<G>::CheckTerritoryChange(r) || (r.IsChange() & G::EChangeType::Select);
    }
    void MarkGrid(const Record& r, BoundaryTracer& cells) const override {
        this->MarkWhere(r, cells, [&](const auto* cell) {
            const Record* owner = this->OwnerOf(cell);
            return !owner || (owner->CreateTime() == r.CreateTime() && owner->UnionID() == r.UnionID());
        });
    }
};

/// The effect rectangles of the union whose build rectangles are shown.
template <class G>
class DrawEffectRectWithBuild : public DrawEffectRect<G> {
public:
    using Record = typename G::Record;
    bool NeedSolve(const Record& r) const override {
        return r.CreateTime() > 0 && r.IsEffect() && r.UnionID() == static_cast<int16_t>(this->ShowUnionBuildRectID);
    }
};

}  // namespace Korvane::Territory
