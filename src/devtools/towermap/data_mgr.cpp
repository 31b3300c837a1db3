/*
 * Keeps the cells in a slot vector, with a hash index from position to slot number and a stack of
 * free slots. Add and RemoveData change all three together, and every lookup goes through the
 * index. Opening a file fills the store without links; SetData is what connects a cell to its
 * neighbours.
 */
#include "devtools/towermap/data_mgr.h"

#include "core/error.h"
#include "core/json.h"
#include "devtools/towermap/map_files.h"
#include "devtools/towermap/map_json.h"

namespace TowerMapEditor {

namespace {

/// Links `node` and its neighbour at `offset` both ways, or clears the link when there is none.
void Link(DataMgr& store, DataNode& node, GridPos offset, std::weak_ptr<DataNode> DataNode::*own,
          std::weak_ptr<DataNode> DataNode::*back, const std::shared_ptr<DataNode>& self) {
    // Assigning a null pointer empties the weak link, so a stale link does not survive.
    const std::shared_ptr<DataNode> other = store.GetNode(node.Pos + offset);
    node.*own = other;
    if (other) (*other).*back = self;
}

void Unlink(const std::weak_ptr<DataNode>& neighbour, std::weak_ptr<DataNode> DataNode::*back) {
    if (const auto other = neighbour.lock()) ((*other).*back).reset();
}

}  // namespace

const std::shared_ptr<DataMgr>& DataMgr::Instance() {
    static const std::shared_ptr<DataMgr> instance = std::make_shared<DataMgr>();
    return instance;
}

void DataMgr::OpenFile(const std::string& fileName) { OpenFileByPath(MapFilePath(fileName)); }

// The final move assigns into this same object, so holders of Instance keep a valid store, though
// cells they fetched earlier are no longer in it.
void DataMgr::OpenFileByPath(const std::string& filePath) {
    const Engine::Json document = [&] {
        // Read outside the try block, so a read failure keeps its own message and is not reported
        // as bad JSON.
        const std::string text = MapFiles::ReadText(filePath);
        try {
            return Engine::Json::Parse(text);
        } catch (const std::exception& e) {
            throw Engine::DataError("The map file " + filePath + " is no JSON: " + e.what());
        }
    }();
    if (!document.IsArray()) throw Engine::DataError("The map file " + filePath + " holds no JSON array");
    // Read into a new store, so that a file that fails halfway leaves the open map as it was.
    DataMgr read;
    for (size_t i = 0; i < document.Size(); ++i) {
        const Engine::Json& item = document[i];
        try {
            if (!item.IsObject()) throw Engine::DataError("it is no object");
            const GridPos pos{MapJson::ReadInt(item, "posX"), MapJson::ReadInt(item, "posY")};
            // A position that occurs twice yields one cell: the second object is applied to the
            // cell the first one made.
            std::shared_ptr<DataNode> node = read.GetNode(pos);
            if (!node) node = read.Add(pos);
            node->SetData(item);
        } catch (const Engine::DataError& e) {
            // The number counts from 0, so "cell 2" is the third object of the array.
            throw Engine::DataError("The map file " + filePath + ", cell " + std::to_string(i) + ": " + e.what());
        }
    }
    *this = std::move(read);
}

void DataMgr::Save(const std::string& fileName) const {
    const std::string path = MapFilePath(fileName);
    Engine::Json document = Engine::Json::MakeArray();
    ForEach([&](const std::shared_ptr<DataNode>& node) { document.Push(node->SaveJson()); });
    MapFiles::ReplaceText(path, document.Dump());
}

// All three go together, because the index and the free list hold slot numbers of the vector.
void DataMgr::Clear() {
    slots_.clear();
    freeSlots_.clear();
    index_.clear();
}

// The position must not be in the store yet: emplace would keep the old entry, and the new cell
// could not be looked up. After removing slot 1 and then slot 0, the next cell takes 0 and the one
// after it takes 1.
std::shared_ptr<DataNode> DataMgr::Add(GridPos pos) {
    auto node = std::make_shared<DataNode>(pos);
    size_t slot = slots_.size();
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = node;
    } else {
        slots_.push_back(node);
    }
    index_.emplace(pos, slot);
    return node;
}

std::shared_ptr<DataNode> DataMgr::SetData(GridPos pos) {
    std::shared_ptr<DataNode> node = GetNode(pos);
    if (!node) node = Add(pos);
    // Each link is paired with the opposite one: this cell is the right child of its left parent.
    Link(*this, *node, Def::ConstParentL, &DataNode::ParentL, &DataNode::ChildR, node);
    Link(*this, *node, Def::ConstParentR, &DataNode::ParentR, &DataNode::ChildL, node);
    Link(*this, *node, Def::ConstChildL, &DataNode::ChildL, &DataNode::ParentR, node);
    Link(*this, *node, Def::ConstChildR, &DataNode::ChildR, &DataNode::ParentL, node);
    return node;
}

void DataMgr::RemoveData(GridPos pos) {
    const auto found = index_.find(pos);
    if (found == index_.end()) return;
    const size_t slot = found->second;
    // A reference into the slot, so the unlinking must be done before the slot is reset.
    const DataNode& node = *slots_[slot];
    Unlink(node.ChildL, &DataNode::ParentR);
    Unlink(node.ChildR, &DataNode::ParentL);
    Unlink(node.ParentL, &DataNode::ChildR);
    Unlink(node.ParentR, &DataNode::ChildL);
    index_.erase(found);
    slots_[slot].reset();
    freeSlots_.push_back(slot);
}

std::shared_ptr<DataNode> DataMgr::GetNode(GridPos pos) const {
    const auto found = index_.find(pos);
    return found == index_.end() ? nullptr : slots_[found->second];
}

void DataMgr::InitData(const std::string&) {}

}  // namespace TowerMapEditor
