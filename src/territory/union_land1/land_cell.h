#pragma once
/// The first generation's ownership record of one cell, in plain fields: the owner union and
/// building (-1 for none), whether the owner is effective and whether it is a temporary preview,
/// and the unions whose effective, permanent buildings reach the cell with their build
/// rectangles, for the build query. A setter that stores a different value raises `HasChange`.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Korvane::UnionLand {

class TerritoryGrid {
public:
    bool IsEffect() const { return m_isEffect; }
    void SetIsEffect(bool value) { Set(m_isEffect, value); }
    /// Only ever cleared.
    bool IsTemp() const { return m_isTemp; }
    void SetIsTemp(bool value) { Set(m_isTemp, value); }
    int16_t BelongUnionID() const { return m_belongUnionID; }
    void SetBelongUnionID(int32_t unionID) { Set(m_belongUnionID, static_cast<int16_t>(unionID)); }
    int32_t BelongPosIndex() const { return m_belongPosIndex; }
    void SetBelongPosIndex(int32_t posIndex) { Set(m_belongPosIndex, posIndex); }
    bool HasChange() const { return m_hasChange; }
    void SetHasChange(bool value) { m_hasChange = value; }

    /// Whether the owning building is a temporary preview.
    bool OwnerTemp() const { return m_ownerTemp; }
    void SetOwnerTemp(bool value) { Set(m_ownerTemp, value); }
    /// Takes the owner, its effective state and whether it is temporary from `owner`.
    void AssignOwner(const TerritoryGrid& owner) {
        SetBelongUnionID(owner.m_belongUnionID);
        SetBelongPosIndex(owner.m_belongPosIndex);
        SetIsEffect(owner.m_isEffect);
        SetOwnerTemp(owner.m_ownerTemp);
    }

    /// Whether an effective, permanent building of the union reaches the cell with its build
    /// rectangle. Negative ids are never among them.
    bool HasBuild(int32_t unionID) const {
        return std::find(m_buildUnions.begin(), m_buildUnions.end(), unionID) != m_buildUnions.end();
    }
    void ClearBuildUnions() {
        if (m_buildUnions.empty()) return;
        m_buildUnions.clear();
        m_hasChange = true;
    }
    void AddBuildUnion(int16_t unionID) {
        if (unionID < 0 || HasBuild(unionID)) return;
        m_buildUnions.push_back(unionID);
        m_hasChange = true;
    }

    void Recycle() {
        SetIsEffect(false);
        SetIsTemp(false);
        SetBelongUnionID(-1);
        SetBelongPosIndex(-1);
        SetOwnerTemp(false);
        ClearBuildUnions();
        m_hasChange = false;
    }

private:
    template <class V>
    void Set(V& field, V value) {
        if (field == value) return;
        field = value;
        m_hasChange = true;
    }

    bool m_isEffect = false;
    bool m_isTemp = false;
    bool m_ownerTemp = false;
    bool m_hasChange = false;
    int16_t m_belongUnionID = -1;
    int32_t m_belongPosIndex = -1;
    std::vector<int16_t> m_buildUnions;
};

}  // namespace Korvane::UnionLand
