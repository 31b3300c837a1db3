#pragma once
/// The cells that building rectangles have reached, each an ownership record, in a tiled array
/// over the map: a tile of 32 x 32 cells is made when its first cell is, and positions are never
/// removed one by one, only all at once. `Recycle` resets every record and keeps the tiles for the
/// next run; `Clear` frees them. Cells outside the map are never held.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "territory/cell_codec.h"
#include "territory/rect.h"

namespace Korvane::Territory {

template <class Cell>
class CellStore {
public:
    using CellType = Cell;
    static constexpr int32_t TileSide = 32;
    static constexpr int32_t TilesX = (CellCodec::MapMaxX + TileSide - 1) / TileSide;
    static constexpr int32_t TilesY = (CellCodec::MapMaxY + TileSide - 1) / TileSide;

    CellStore() : tiles_(TilesX * TilesY) {}

    /// Number of cells held.
    int32_t Count() const { return count_; }

    /// The cell at the position, or null when it is not held.
    Cell* TryGetGrid(int32_t posIndex) {
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        return Find(x, y);
    }
    const Cell* TryGetGrid(int32_t posIndex) const { return const_cast<CellStore*>(this)->TryGetGrid(posIndex); }
    Cell* Find(int64_t x, int64_t y) {
        if (!CellCodec::IsMapCell(x, y)) return nullptr;
        Tile* tile = tiles_[TileOf(x, y)].get();
        const int32_t slot = SlotOf(x, y);
        return tile && tile->Held(slot) ? &tile->cells[slot] : nullptr;
    }
    const Cell* Find(int64_t x, int64_t y) const { return const_cast<CellStore*>(this)->Find(x, y); }

    /// The cell at a map position, made (in its recycled state) when missing.
    Cell& GetGrid(int32_t posIndex) {
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        return At(x, y);
    }
    Cell& At(int32_t x, int32_t y) {
        std::unique_ptr<Tile>& tile = tiles_[TileOf(x, y)];
        if (!tile) tile = std::make_unique<Tile>();
        const int32_t slot = SlotOf(x, y);
        if (!tile->Held(slot)) {
            tile->SetHeld(slot, true);
            ++count_;
        }
        return tile->cells[slot];
    }

    /// Makes every map cell of the rectangle.
    void Hold(const RectInt& rect) {
        ForEachTile(Clip(rect), [this](Tile* tile, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
            if (!tile) tile = (tiles_[TileOf(x0, y0)] = std::make_unique<Tile>()).get();
            const uint32_t span = y1 - y0 == TileSide ? ~0u : ((1u << (y1 - y0)) - 1u) << (y0 % TileSide);
            for (int32_t x = x0; x < x1; ++x) {
                uint32_t& column = tile->held[x % TileSide];
                count_ += std::popcount(span & ~column);
                column |= span;
            }
        });
    }

    /// Calls `paint(cell)` for every map cell of the rectangle, making the missing ones.
    template <class Paint>
    void PaintRect(const RectInt& rect, Paint&& paint) {
        Hold(rect);
        ForEachTile(Clip(rect), [&](Tile* tile, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
            for (int32_t x = x0; x < x1; ++x) {
                Cell* column = &tile->cells[SlotOf(x, y0)];
                for (int32_t n = 0; n < y1 - y0; ++n)
                    paint(column[n]);
            }
        });
    }

    /// Calls `visit(x, y, cell)` for every map cell of the rectangle, with null for a cell that
    /// is not held.
    template <class Visit>
    void ForEachCellIn(const RectInt& rect, Visit&& visit) const {
        const_cast<CellStore*>(this)->ForEachTile(
            Clip(rect), [&](const Tile* tile, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
                for (int32_t x = x0; x < x1; ++x) {
                    for (int32_t y = y0; y < y1; ++y) {
                        const int32_t slot = SlotOf(x, y);
                        visit(x, y, tile && tile->Held(slot) ? &tile->cells[slot] : nullptr);
                    }
                }
            });
    }

    /// Calls `visit(x, y, cell)` for every held cell of the rectangle.
    template <class Visit>
    void ForEachHeld(const RectInt& rect, Visit&& visit) {
        ForEachTile(Clip(rect), [&](Tile* tile, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
            if (!tile) return;
            for (int32_t x = x0; x < x1; ++x)
                for (int32_t y = y0; y < y1; ++y)
                    if (const int32_t slot = SlotOf(x, y); tile->Held(slot)) visit(x, y, tile->cells[slot]);
        });
    }

    /// Makes the cells of the rectangle what they are in `other`: held or not, and their records.
    void CopyRegion(const CellStore& other, const RectInt& rect) {
        ForEachTile(Clip(rect), [&](Tile*, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
            const Tile* from = other.tiles_[TileOf(x0, y0)].get();
            std::unique_ptr<Tile>& to = tiles_[TileOf(x0, y0)];
            if (!from && !to) return;
            if (!to) to = std::make_unique<Tile>();
            count_ -= to->HeldCount();
            if (x1 - x0 == TileSide && y1 - y0 == TileSide) {
                *to = from ? *from : Tile();
            } else {
                for (int32_t x = x0; x < x1; ++x) {
                    for (int32_t y = y0; y < y1; ++y) {
                        const int32_t slot = SlotOf(x, y);
                        to->cells[slot] = from ? from->cells[slot] : Cell();
                        to->SetHeld(slot, from && from->Held(slot));
                    }
                }
            }
            count_ += to->HeldCount();
        });
    }

    void Recycle() {
        for (auto& tile : tiles_) {
            if (!tile) continue;
            for (Cell& cell : tile->cells)
                cell.Recycle();
            tile->held.fill(0);
        }
        count_ = 0;
    }
    void Clear() {
        for (auto& tile : tiles_)
            tile.reset();
        count_ = 0;
    }

    /// The map cells of a rectangle.
    static RectInt Clip(const RectInt& rect) {
        return RectInt::Overlap(rect, RectInt{0, 0, CellCodec::MapMaxX, CellCodec::MapMaxY});
    }

private:
    struct Tile {
        std::array<Cell, size_t{TileSide} * TileSide> cells;
        std::array<uint32_t, TileSide> held{};  // per column of the tile, one bit a cell
        bool Held(int32_t slot) const { return held[slot / TileSide] >> (slot % TileSide) & 1u; }
        void SetHeld(int32_t slot, bool value) {
            const uint32_t bit = 1u << (slot % TileSide);
            held[slot / TileSide] = value ? (held[slot / TileSide] | bit) : (held[slot / TileSide] & ~bit);
        }
        int32_t HeldCount() const {
            int32_t n = 0;
            for (const uint32_t column : held)
                n += std::popcount(column);
            return n;
        }
    };
    static_assert(TileSide == 32, "a tile column is one 32-bit word");
    static int32_t TileOf(int64_t x, int64_t y) { return static_cast<int32_t>((x / TileSide) * TilesY + y / TileSide); }
    static int32_t SlotOf(int64_t x, int64_t y) {
        return static_cast<int32_t>((x % TileSide) * TileSide + y % TileSide);
    }
    /// Calls `visit(tile, x0, x1, y0, y1)` for each tile the clipped rectangle meets, with the
    /// part of the rectangle inside it.
    template <class Visit>
    void ForEachTile(const RectInt& clipped, Visit&& visit) {
        if (clipped.Empty()) return;
        const int32_t xEnd = static_cast<int32_t>(clipped.xMax()), yEnd = static_cast<int32_t>(clipped.yMax());
        for (int32_t tx = clipped.xMin / TileSide; tx * TileSide < xEnd; ++tx) {
            const int32_t x0 = std::max(clipped.xMin, tx * TileSide), x1 = std::min(xEnd, (tx + 1) * TileSide);
            for (int32_t ty = clipped.yMin / TileSide; ty * TileSide < yEnd; ++ty) {
                const int32_t y0 = std::max(clipped.yMin, ty * TileSide), y1 = std::min(yEnd, (ty + 1) * TileSide);
                visit(tiles_[tx * TilesY + ty].get(), x0, x1, y0, y1);
            }
        }
    }

    std::vector<std::unique_ptr<Tile>> tiles_;
    int32_t count_ = 0;
};

}  // namespace Korvane::Territory
