#pragma once
/// Cell ownership of built buildings: a building owns the cells where its build and effect
/// rectangles overlap, except those of a building completed earlier. Between equal completion
/// times the building at the higher position index (then union id) is applied later and takes
/// the cell. A cell holds its owner's union, position and effective state. A cell type that also
/// keeps the unions whose effective, permanent buildings reach it with their build rectangles
/// (`ClearBuildUnions`, `AddBuildUnion`) and whether its owner is temporary (`SetOwnerTemp`) gets
/// those painted too.
///
/// `Repaint` gives every held cell of a region the owner that these rules give it from scratch,
/// so a calculation that repaints the regions its changes touched ends where a fresh one would.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "territory/rect.h"

namespace Korvane::Territory {

/// The cells a building may own, within the map.
template <class Cells, class Record>
RectInt OwnedRect(const Record& record) {
    return Cells::Clip(RectInt::Overlap(record.BuildRect(), record.EffectRect()));
}

template <class Record>
struct OwnerCandidate {
    RectInt owned;    // the cells it may own
    RectInt painted;  // the cells whose state it reaches
    const Record* record;
};

/// Whether `a` takes a contested cell from `b`.
template <class Record>
bool TakesFrom(const Record& a, const Record& b) {
    if (a.CreateTime() != b.CreateTime()) return a.CreateTime() < b.CreateTime();
    if (a.PosIndex() != b.PosIndex()) return a.PosIndex() > b.PosIndex();
    return a.UnionID() > b.UnionID();
}

template <class Cells, class Record>
class OwnershipPainter {
public:
    /// Clears the held cells of `region` and paints the candidates over them; `candidates` are
    /// every built building, in the order `Sort` leaves them.
    void Repaint(Cells& cells, const RectInt& region, const std::vector<OwnerCandidate<Record>>& candidates) {
        using Cell = typename Cells::CellType;
        constexpr bool kBuildUnions = requires(Cell & cell) { cell.AddBuildUnion(int16_t{}); };
        cells.ForEachHeld(region, [](int32_t, int32_t, Cell& cell) {
            cell.SetBelongUnionID(-1);
            cell.SetBelongPosIndex(-1);
            cell.SetIsEffect(false);
            cell.SetIsTemp(false);
            if constexpr (kBuildUnions) cell.ClearBuildUnions();
        });
        for (const OwnerCandidate<Record>& c : candidates) {
            const RectInt r = RectInt::Overlap(c.owned, region);
            if (r.Empty()) continue;
            Cell owner;
            owner.SetBelongUnionID(c.record->UnionID());
            owner.SetBelongPosIndex(c.record->PosIndex());
            owner.SetIsEffect(c.record->IsEffect());
            if constexpr (kBuildUnions) owner.SetOwnerTemp(c.record->IsTemp());
            cells.PaintRect(r, [&](auto& cell) { cell.AssignOwner(owner); });
        }
        if constexpr (kBuildUnions) {
            for (const OwnerCandidate<Record>& c : candidates) {
                if (!c.record->IsEffect() || c.record->IsTemp()) continue;
                const int16_t unionID = c.record->UnionID();
                cells.ForEachHeld(RectInt::Overlap(c.record->BuildRect(), region),
                                  [unionID](int32_t, int32_t, Cell& cell) { cell.AddBuildUnion(unionID); });
            }
        }
    }

    /// Orders candidates so that the last one painted over a cell is its owner.
    static void Sort(std::vector<OwnerCandidate<Record>>& candidates) {
        std::sort(candidates.begin(), candidates.end(),
                  [](const OwnerCandidate<Record>& a, const OwnerCandidate<Record>& b) {
                      return TakesFrom(*b.record, *a.record);
                  });
    }
};

}  // namespace Korvane::Territory
