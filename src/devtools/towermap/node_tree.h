#pragma once
/// The editor's tree: one view per cell of the shared store, made from a hidden template and
/// placed where the neighbour button that asked for it stood. It keeps one view selected at most
/// and tells the main panel of the selection. The root cell's view is always there.
#include <memory>
#include <string>

#include <absl/container/flat_hash_map.h>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "devtools/towermap/def.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}
namespace Engine::UI::Controls {
class Button;
}

namespace TowerMapEditor {

class DataNode;
class Node;

class NodeTree : public Engine::Component {
public:
    using SelectCallback = Engine::Delegate<void(Node*)>;

    void Start() override;

    /// The node view template, kept hidden.
    Engine::Ref<Node> temp;
    /// A button behind the tree: a press on the empty space cancels the selection.
    Engine::Ref<Engine::UI::Controls::Button> btnMask;

    /// The view at pos: an existing one refreshed, or a new copy of the template placed at
    /// worldPosition and given the store's cell there, linked with its neighbours.
    Node* GetNode(GridPos pos, const Engine::Vector3& worldPosition);
    void RemoveNode(Engine::SceneObject* obj);
    void OnClickCancel();
    void OnClickNode(Node* node, std::shared_ptr<DataNode> data);
    void OnClickLParent(Node* node, std::shared_ptr<DataNode> data);
    void OnClickRParent(Node* node, std::shared_ptr<DataNode> data);
    void OnClickLChild(Node* node, std::shared_ptr<DataNode> data);
    void OnClickRChild(Node* node, std::shared_ptr<DataNode> data);
    /// Deletes a cell and its view; the root cell stays.
    void OnClickDelete(Node* node, std::shared_ptr<DataNode> data);
    void Save(const std::string& fileName);
    /// Back to one fresh root cell.
    void Clear();
    /// Shows the map of that name. A map that cannot be opened throws and leaves the tree and
    /// the store as they were.
    void Open(const std::string& fileName);
    /// Makes the views of every cell reachable upward from pos through parent positions.
    void CreateByNode(GridPos pos);
    void SetEvent(SelectCallback callback) { m_clickNode = std::move(callback); }

    Node* Root() const;
    Node* Selected() const;
    /// The view at pos, or none.
    Node* ViewAt(GridPos pos) const;
    size_t ViewCount() const { return m_dicNode.size(); }

private:
    void AddNeighbour(const std::shared_ptr<DataNode>& data, GridPos offset,
                      const Engine::Ref<Engine::UI::Controls::Button>& at);
    void RemoveViews();

    absl::flat_hash_map<GridPos, Engine::Ref<Node>, GridPosHash> m_dicNode;
    Engine::Ref<Node> m_root;
    Engine::Ref<Node> m_selectNode;
    SelectCallback m_clickNode;
};

}  // namespace TowerMapEditor
