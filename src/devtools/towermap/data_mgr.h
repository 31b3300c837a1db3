#pragma once
/// The store of a tower map's cells by grid position. It walks in the order of insertion, except
/// that the place a removed cell leaves is taken by the next insertion. `Instance` is the editor's
/// store; each exporter keeps one of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "devtools/towermap/data_node.h"

namespace TowerMapEditor {

class DataMgr {
public:
    /// The editor's store, made on first use.
    static const std::shared_ptr<DataMgr>& Instance();

    /// Opens the map of that name in the data folder.
    void OpenFile(const std::string& fileName);
    /// Replaces the store with the cells of a map file, linking none of them. A file that cannot
    /// be read or holds no JSON array throws, and the store stays as it was.
    void OpenFileByPath(const std::string& filePath);
    /// Writes every cell, in store order, to the map of that name in the data folder, beside the
    /// old file first and then in its place.
    void Save(const std::string& fileName) const;
    void Clear();

    /// The cell at pos, made when there is none, linked both ways with the neighbours the store
    /// holds (left parent, right parent, left child, right child); a missing neighbour leaves its
    /// link none.
    std::shared_ptr<DataNode> SetData(GridPos pos);
    /// Takes the cell out of the store, and its neighbours' links to it with it. The cell's own
    /// links stay as they were.
    void RemoveData(GridPos pos);
    std::shared_ptr<DataNode> GetNode(GridPos pos) const;
    /// Kept for the editor's callers; there is nothing to prepare.
    void InitData(const std::string& dataName);

    size_t Count() const { return index_.size(); }
    /// Calls `visit` for every cell in store order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& node : slots_)
            if (node) visit(node);
    }

private:
    std::shared_ptr<DataNode> Add(GridPos pos);

    std::vector<std::shared_ptr<DataNode>> slots_;
    std::vector<size_t> freeSlots_;  // the last one freed is taken first
    absl::flat_hash_map<GridPos, size_t, GridPosHash> index_;
};

}  // namespace TowerMapEditor
