#pragma once
/// The ownership record of one cell in five bytes: whether the owner is effective, the owner union
/// (13 bits, 0 to 8191) and the owner building as the short index x * 1300 + y of its position (21
/// bits). Byte 4's top bits say that there is no owner union (0x40) or no owner building (0x80);
/// writing -1 raises them and keeps the stored bits. A setter that stores a different value raises
/// `HasChange`. Values the record cannot hold are refused before they reach it.
#include <array>
#include <cstdint>

#include "territory/cell_codec.h"

namespace Korvane::Territory {

template <class Generation>
class PackedCell {
public:
    static constexpr uint8_t EffectFlg = 0x01;
    static constexpr uint8_t TempFlg = 0x02;
    static constexpr uint8_t ChangeFlg = 0x04;
    static constexpr uint8_t UnionIDFlg = 0x40;
    static constexpr uint8_t PosIndexFlg = 0x80;
    static constexpr int32_t MaxUnionID = 8191;

    PackedCell() {
        SetBelongPosIndex(-1);
        SetBelongUnionID(-1);
        SetIsEffect(false);
        SetIsTemp(false);
        SetHasChange(false);
    }

    static constexpr int32_t PosIndex2ShortIndex(int32_t posIndex) {
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        return x * CellCodec::MapMaxY + y;
    }
    static constexpr int32_t ShortIndex2PosIndex(int32_t shortIndex) {
        return CellCodec::PosXYToIndex(shortIndex / CellCodec::MapMaxY, shortIndex % CellCodec::MapMaxY);
    }

    bool IsEffect() const { return m_value[0] & EffectFlg; }
    void SetIsEffect(bool value) { SetFlag(EffectFlg, value); }
    bool IsTemp() const { return m_value[0] & TempFlg; }
    void SetIsTemp(bool value) { SetFlag(TempFlg, value); }
    bool HasChange() const { return m_value[0] & ChangeFlg; }
    void SetHasChange(bool value) { m_value[0] = value ? (m_value[0] | ChangeFlg) : (m_value[0] & ~ChangeFlg); }

    int16_t BelongUnionID() const {
        if (m_value[4] & UnionIDFlg) return -1;
        return static_cast<int16_t>(StoredUnion());
    }
    void SetBelongUnionID(int32_t unionID) {
        const auto id = static_cast<int16_t>(unionID);
        m_value[4] &= ~UnionIDFlg;
        if (id == -1) {
            m_value[4] |= UnionIDFlg;
            return;
        }
        const uint32_t bits = static_cast<uint16_t>(id) & 0x1FFFu;
        if (bits == StoredUnion()) return;
        m_value[0] = static_cast<uint8_t>((m_value[0] & 0x07) | ((bits & 0x1F) << 3));
        m_value[1] = static_cast<uint8_t>(bits >> 5);
        SetHasChange(true);
    }

    int32_t BelongPosIndex() const {
        if (m_value[4] & PosIndexFlg) return -1;
        return ShortIndex2PosIndex(static_cast<int32_t>(StoredShort()));
    }
    void SetBelongPosIndex(int32_t posIndex) {
        m_value[4] &= ~PosIndexFlg;
        if (posIndex == -1) {
            m_value[4] |= PosIndexFlg;
            return;
        }
        const uint32_t s = static_cast<uint32_t>(PosIndex2ShortIndex(posIndex)) & 0x1FFFFFu;
        if (s == StoredShort()) return;
        m_value[2] = static_cast<uint8_t>(s);
        m_value[3] = static_cast<uint8_t>(s >> 8);
        m_value[4] = static_cast<uint8_t>((m_value[4] & 0xE0) | (s >> 16));
        SetHasChange(true);
    }

    /// Takes the owner union, the owner building and the effective state of `owner`, raising
    /// `HasChange` when any differs; the same as the three setters, at the cost of one compare.
    void AssignOwner(const PackedCell& owner) {
        constexpr uint8_t kOwned0 = 0xF8 | EffectFlg;
        const bool same = (m_value[0] & kOwned0) == (owner.m_value[0] & kOwned0) && m_value[1] == owner.m_value[1] &&
                          m_value[2] == owner.m_value[2] && m_value[3] == owner.m_value[3] &&
                          (m_value[4] & 0xDF) == (owner.m_value[4] & 0xDF);
        if (same) return;
        m_value[0] = static_cast<uint8_t>((m_value[0] & ~kOwned0) | (owner.m_value[0] & kOwned0) | ChangeFlg);
        m_value[1] = owner.m_value[1];
        m_value[2] = owner.m_value[2];
        m_value[3] = owner.m_value[3];
        m_value[4] = static_cast<uint8_t>((m_value[4] & 0x20) | (owner.m_value[4] & 0xDF));
    }

    void Recycle() {
        SetIsEffect(false);
        SetIsTemp(false);
        SetBelongUnionID(-1);
        SetBelongPosIndex(-1);
        SetHasChange(false);
    }

    const std::array<uint8_t, 5>& Bytes() const { return m_value; }

private:
    uint32_t StoredUnion() const { return (uint32_t{m_value[1]} << 5) | (m_value[0] >> 3); }
    uint32_t StoredShort() const {
        return m_value[2] | (uint32_t{m_value[3]} << 8) | (uint32_t{m_value[4] & 0x1Fu} << 16);
    }
    void SetFlag(uint8_t flag, bool value) {
        if (static_cast<bool>(m_value[0] & flag) == value) return;
        m_value[0] = value ? (m_value[0] | flag) : (m_value[0] & ~flag);
        SetHasChange(true);
    }

    std::array<uint8_t, 5> m_value{};
};

/// The cell a calculator stores.
template <class Generation>
class PackedGrid : public PackedCell<Generation> {};

/// A cell copied out of the store.
template <class Generation>
class PackedGridData : public PackedCell<Generation> {
public:
    void Copy(const PackedGrid<Generation>& cell) {
        this->SetIsEffect(cell.IsEffect());
        this->SetIsTemp(cell.IsTemp());
        this->SetBelongUnionID(cell.BelongUnionID());
        this->SetBelongPosIndex(cell.BelongPosIndex());
    }
};

}  // namespace Korvane::Territory
