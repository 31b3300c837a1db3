#pragma once
/// The first generation's ownership record of one cell, in plain fields: the owner union and
/// building (-1 for none), whether the owner is effective and whether it is a temporary preview,
/// and the built buildings that reach it: in `BuildList` the effective, permanent ones whose
/// build rectangle covers it (the build query reads it), in `EffectList` the permanent ones whose
/// build and effect rectangles both do. A setter that stores a different value raises `HasChange`.
#include <algorithm>
#include <cstdint>
#include <map>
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
    /// rectangle.
    bool HasBuild(int32_t unionID) const {
        return std::any_of(m_buildList.begin(), m_buildList.end(),
                           [unionID](const Building& b) { return b.unionID == unionID; });
    }
    /// Adds the building to, or with `isRemove` takes it from, `BuildList`; true when that changed
    /// the list.
    bool SetBuildInfo(int16_t unionID, int32_t posIndex, bool isRemove) {
        return SetInfo(m_buildList, {unionID, posIndex}, isRemove);
    }
    /// The same for `EffectList`.
    bool SetEffectInfo(int16_t unionID, int32_t posIndex, bool isRemove) {
        return SetInfo(m_effectList, {unionID, posIndex}, isRemove);
    }
    /// Empties both lists.
    void ClearBuildInfo() {
        if (m_buildList.empty() && m_effectList.empty()) return;
        m_buildList.clear();
        m_effectList.clear();
        m_hasChange = true;
    }
    /// The lists as union -> set of positions, a union appearing once it has a position.
    using BuildingSets = std::map<int16_t, std::map<int32_t, bool>>;
    BuildingSets BuildList() const { return Sets(m_buildList); }
    BuildingSets EffectList() const { return Sets(m_effectList); }

    /// A tracer's edge mask: bit e for edge e (0 to 3).
    uint8_t Edges() const { return m_edges; }
    void SetEdgesMask(uint8_t edges) { m_edges = edges; }
    void SetEdges(int32_t edge) { m_edges = static_cast<uint8_t>(m_edges | (1u << (edge & 3))); }
    bool GetEdge(int32_t edge) const { return m_edges >> (edge & 3) & 1u; }

    /// Back to a cell that no building reaches, `HasChange` cleared.
    void Recycle() {
        SetIsEffect(false);
        SetIsTemp(false);
        SetBelongUnionID(-1);
        SetBelongPosIndex(-1);
        SetOwnerTemp(false);
        ClearBuildInfo();
        m_edges = 0;
        m_hasChange = false;
    }

private:
    struct Building {
        int16_t unionID;
        int32_t posIndex;
        friend bool operator==(const Building&, const Building&) = default;
    };

    bool SetInfo(std::vector<Building>& list, const Building& building, bool isRemove) {
        const auto at = std::find(list.begin(), list.end(), building);
        if (isRemove == (at == list.end())) return false;
        if (isRemove) {
            *at = list.back();
            list.pop_back();
        } else {
            list.push_back(building);
        }
        m_hasChange = true;
        return true;
    }
    static BuildingSets Sets(const std::vector<Building>& list) {
        BuildingSets sets;
        for (const Building& b : list)
            sets[b.unionID][b.posIndex] = true;
        return sets;
    }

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
    uint8_t m_edges = 0;
    int16_t m_belongUnionID = -1;
    int32_t m_belongPosIndex = -1;
    std::vector<Building> m_buildList;  // few buildings reach one cell: a list beats a map
    std::vector<Building> m_effectList;
};

}  // namespace Korvane::UnionLand
