#pragma once
/// One building of an alliance as the territory sees it: where it stands, the cells it makes
/// territory of (`EffectRect`), the cells in which it lets its alliance build (`BuildRect`),
/// when it was completed (above 0: built; 0 or below: planned), and the state the calculation
/// gives it. The calculator keeps the scripts' records and its own calculation copies of them.
#include <cstdint>

#include "territory/rect.h"

namespace Korvane::Territory {

/// Flags of a packed building record's `IsChange` byte.
struct PackedChangeType {
    static constexpr uint8_t New = 1;         // created or taken fresh from the pool
    static constexpr uint8_t Temp = 2;        // never set by these generations
    static constexpr uint8_t Select = 4;      // the selected state changed
    static constexpr uint8_t CreateTime = 8;  // the completion time changed
    static constexpr uint8_t Effect = 16;     // the effective state differs from the last run
    static constexpr uint8_t Rect = 32;       // the rectangles, the union or the source state changed
};

/// The record of every generation, its state packed into bytes; each generation has its own type
/// (and so its own pool) and its own change flags.
template <class Generation, class Flags = PackedChangeType>
class PackedBuilding {
public:
    using EChangeType = Flags;

    static constexpr uint8_t EffectSrcFlg = 0x01;
    static constexpr uint8_t EffectFlg = 0x02;
    static constexpr uint8_t EffectOldFlg = 0x04;
    static constexpr uint8_t OldFlg = 0x08;
    static constexpr uint8_t SelectFlg = 0x10;
    static constexpr uint8_t TempFlg = 0x20;

    const RectInt& EffectRect() const { return m_effectRect; }
    void SetEffectRect(const RectInt& rect) { m_effectRect = rect; }
    const RectInt& BuildRect() const { return m_buildRect; }
    void SetBuildRect(const RectInt& rect) { m_buildRect = rect; }
    int16_t UnionID() const { return m_unionID; }
    void SetUnionID(int16_t unionID) { m_unionID = unionID; }
    int32_t PosIndex() const { return m_posIndex; }
    void SetPosIndex(int32_t posIndex) { m_posIndex = posIndex; }
    /// `Tools::EChangeType` flags gathered since the last calculation run.
    uint8_t IsChange() const { return m_isChange; }
    void SetIsChange(uint8_t flags) { m_isChange = flags; }
    void AddChange(uint8_t flag) { m_isChange |= flag; }

    int32_t CreateTime() const { return m_createTime; }
    void SetCreateTime(int32_t createTime) {
        if (createTime != m_createTime) AddChange(EChangeType::CreateTime);
        m_createTime = createTime;
    }
    bool IsSelect() const { return m_flg & SelectFlg; }
    void SetIsSelect(bool selected) {
        if (selected != IsSelect()) AddChange(EChangeType::Select);
        SetFlag(SelectFlg, selected);
    }
    bool IsEffectSrc() const { return m_flg & EffectSrcFlg; }
    void SetIsEffectSrc(bool value) { SetFlag(EffectSrcFlg, value); }
    bool IsEffect() const { return m_flg & EffectFlg; }
    void SetIsEffect(bool value) { SetFlag(EffectFlg, value); }
    bool IsEffectOld() const { return m_flg & EffectOldFlg; }
    void SetIsEffectOld(bool value) { SetFlag(EffectOldFlg, value); }
    /// A calculation copy that no record refreshed for the current run: it is to be dropped.
    bool IsOld() const { return m_flg & OldFlg; }
    void SetIsOld(bool value) { SetFlag(OldFlg, value); }
    /// A preview reported as temporary: it takes part in the layers, never in the territory the
    /// queries answer about. Only the first generation reports them.
    bool IsTemp() const { return m_flg & TempFlg; }
    void SetIsTemp(bool value) { SetFlag(TempFlg, value); }

    bool PosIsInBuild(int32_t x, int32_t y) const { return m_buildRect.Contains(x, y); }
    bool PosIsInEffect(int32_t x, int32_t y) const { return m_effectRect.Contains(x, y); }

    /// Back to a fresh record, except the rectangles, which every user sets.
    void Recycle() {
        m_unionID = 0;
        m_posIndex = 0;
        SetCreateTime(0);
        SetIsEffectSrc(false);
        SetIsEffect(false);
        SetIsSelect(false);
        SetIsTemp(false);
        SetIsOld(true);
        m_isChange = EChangeType::New;
        m_owned = {};
        m_ownedUnion = -1;
        m_layers = 0;
        m_layerUnion = 0;
    }

    // What the calculation last did with a copy, so that a change can undo it: the cells it was
    // given to own, under which union, and the layers that took it, under which union.
    RectInt m_owned;
    int16_t m_ownedUnion = -1;
    uint8_t m_layers = 0;
    int16_t m_layerUnion = 0;

private:
    void SetFlag(uint8_t flag, bool value) { m_flg = value ? (m_flg | flag) : (m_flg & ~flag); }

    RectInt m_effectRect;
    RectInt m_buildRect;
    int16_t m_unionID = 0;
    int32_t m_posIndex = 0;
    uint8_t m_isChange = EChangeType::New;
    int32_t m_createTime = 0;
    uint8_t m_flg = 0;
};

}  // namespace Korvane::Territory
