/*
 * Keeps the views in step with the cells of the store and holds the single selection. Views are
 * found by grid position in m_dicNode; a press on a neighbour button adds the position offset to
 * the cell's own and calls GetNode, which finds or makes the view there. The root view is made
 * once in Start and reused by Clear and Open, which remove the other views, change the store and
 * then register the root again. Changes to the tree end in OnClickCancel, which redraws the
 * selected view and tells the listener that nothing is selected.
 */
#include "devtools/towermap/node_tree.h"

#include <vector>

#include "devtools/towermap/data_mgr.h"
#include "devtools/towermap/node.h"
#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"

namespace TowerMapEditor {

namespace {

DataMgr& Store() { return *DataMgr::Instance(); }

Engine::Vector3 WorldPositionOf(const Engine::Ref<Engine::UI::Controls::Button>& button) {
    // A button's transform gives its position even while the button is hidden, which CreateByNode
    // relies on, as it works with unselected views.
    return button ? button->GetTransform()->Position() : Engine::Vector3();
}

}  // namespace

void NodeTree::Start() {
    if (!temp) return;
    // Hidden here, so GetNode has to activate each copy it makes.
    temp->GetSceneObject()->SetActive(false);
    m_root = GetNode(Def::RootPos, temp->GetTransform()->Position());
    if (m_root) m_root->isRoot = true;
    if (btnMask) btnMask->onClick.Add(Engine::Event<>::Listener::Bind(this, &NodeTree::OnClickCancel));
}

Node* NodeTree::Root() const { return m_root.Get(); }
Node* NodeTree::Selected() const { return m_selectNode.Get(); }

Node* NodeTree::ViewAt(GridPos pos) const {
    const auto found = m_dicNode.find(pos);
    // An entry whose view has been destroyed also gives null, so GetNode makes a new view and
    // overwrites the entry.
    return found == m_dicNode.end() ? nullptr : found->second.Get();
}

Node* NodeTree::GetNode(GridPos pos, const Engine::Vector3& worldPosition) {
    // An existing view stays where it is and worldPosition is ignored; it is only redrawn, as its
    // links may have changed.
    if (Node* existing = ViewAt(pos)) {
        existing->UpdateUI();
        return existing;
    }
    if (!temp) return nullptr;
    Engine::SceneObject* copy = Engine::Instantiate(temp->GetSceneObject(), GetTransform());
    copy->SetActive(true);
    copy->GetTransform()->SetPosition(worldPosition);
    Node* node = copy->GetComponent<Node>();
    node->SetEvent(
        Node::Click::Bind(this, &NodeTree::OnClickNode), Node::Click::Bind(this, &NodeTree::OnClickDelete),
        Node::Click::Bind(this, &NodeTree::OnClickLParent), Node::Click::Bind(this, &NodeTree::OnClickRParent),
        Node::Click::Bind(this, &NodeTree::OnClickLChild), Node::Click::Bind(this, &NodeTree::OnClickRChild));
    node->SetData(Store().SetData(pos));
    node->SetMode(true, false);
    m_dicNode[pos] = node;
    return node;
}

void NodeTree::RemoveNode(Engine::SceneObject* obj) {
    // The root view is refused, and this returns before the selection is cancelled. The entry in
    // m_dicNode is left alone too, so callers erase it themselves.
    if (!obj || (m_root && obj == m_root->GetSceneObject())) return;
    obj->SetActive(false);
    Engine::Destroy(obj);
    OnClickCancel();
}

void NodeTree::OnClickCancel() {
    Node* selected = m_selectNode.Get();
    if (!selected) return;
    // Forced when the view is already Normal, because SetState would then skip the redraw.
    selected->SetState(Node::State::Normal, selected->state == Node::State::Normal);
    // Cleared before the callback, so that Selected() already gives null inside it.
    m_selectNode = nullptr;
    m_clickNode(nullptr);
}

// The click handlers take the cell by value: a handler may remove the view whose cell it was
// handed, and the cell must outlive it.
// NOLINTBEGIN(performance-unnecessary-value-param)
void NodeTree::OnClickNode(Node* node, std::shared_ptr<DataNode> data) {
    if (node == m_selectNode.Get()) return;
    // A view without a cell (a map without a root) has nothing to edit.
    if (!data) {
        // The view marked itself selected before calling here, so it has to be put back.
        node->SetState(Node::State::Normal);
        return;
    }
    if (Node* previous = m_selectNode.Get())
        previous->SetState(Node::State::Normal, previous->state == Node::State::Normal);
    m_selectNode = node;
    // Moving from one view to another makes a single call with the new view, with no null call in
    // between.
    m_clickNode(node);
}

void NodeTree::AddNeighbour(const std::shared_ptr<DataNode>& data, GridPos offset,
                            const Engine::Ref<Engine::UI::Controls::Button>& at) {
    // The position is read before the cancel redraws the pressed view and hides its buttons.
    if (data) GetNode(data->Pos + offset, WorldPositionOf(at));
    OnClickCancel();
}

void NodeTree::OnClickLParent(Node* node, std::shared_ptr<DataNode> data) {
    AddNeighbour(data, Def::ConstParentL, node->btnLParent);
}
void NodeTree::OnClickRParent(Node* node, std::shared_ptr<DataNode> data) {
    AddNeighbour(data, Def::ConstParentR, node->btnRParent);
}
void NodeTree::OnClickLChild(Node* node, std::shared_ptr<DataNode> data) {
    AddNeighbour(data, Def::ConstChildL, node->btnLChild);
}
void NodeTree::OnClickRChild(Node* node, std::shared_ptr<DataNode> data) {
    AddNeighbour(data, Def::ConstChildR, node->btnRChild);
}

void NodeTree::OnClickDelete(Node* node, std::shared_ptr<DataNode> data) {
    // Only a missing cell and the root are refused here; the CanDelete rule is kept by the view,
    // which hides the button.
    if (!data || node == m_root.Get()) return;
    Store().RemoveData(data->Pos);
    m_dicNode.erase(data->Pos);
    RemoveNode(node->GetSceneObject());
    OnClickCancel();
}
// NOLINTEND(performance-unnecessary-value-param)

void NodeTree::Save(const std::string& fileName) { Store().Save(fileName); }

void NodeTree::RemoveViews() {
    // Collected first, so the map is not being walked while RemoveNode runs the selection
    // callback.
    std::vector<Engine::SceneObject*> views;
    for (const auto& [pos, view] : m_dicNode)
        if (view) views.push_back(view->GetSceneObject());
    for (Engine::SceneObject* view : views)
        RemoveNode(view);
    m_dicNode.clear();
    // Needed when only the root view exists, as RemoveNode returns early for it and would leave it
    // selected.
    OnClickCancel();
}

void NodeTree::Clear() {
    RemoveViews();
    Store().Clear();
    if (!m_root) return;
    m_root->SetData(Store().SetData(Def::RootPos));
    m_dicNode[Def::RootPos] = m_root;
}

void NodeTree::Open(const std::string& fileName) {
    // The store is replaced only once the file has been read whole.
    Store().OpenFile(fileName);
    RemoveViews();
    if (!m_root) return;
    // A map without a root cell gives the root view no cell; the view stays and cannot be
    // selected.
    m_root->SetData(Store().GetNode(Def::RootPos));
    m_dicNode[Def::RootPos] = m_root;
    CreateByNode(Def::RootPos);
}

void NodeTree::CreateByNode(GridPos pos) {
    // A stack in place of recursion, so that a tall map cannot overflow the stack; the left
    // parent is walked first, and a place that has its view is not walked again.
    std::vector<GridPos> pending{pos};
    while (!pending.empty()) {
        const GridPos at = pending.back();
        pending.pop_back();
        Node* view = ViewAt(at);
        if (!view) continue;
        const std::pair<GridPos, const Engine::Ref<Engine::UI::Controls::Button>*> parents[] = {
            {at + Def::ConstParentL, &view->btnLParent}, {at + Def::ConstParentR, &view->btnRParent}};
        std::vector<GridPos> next;
        for (const auto& [parent, button] : parents) {
            if (!Store().GetNode(parent)) continue;
            // Asked before GetNode, after which the view exists in any case. Only a new view is
            // walked further, so a cell reached through both its children is walked once and keeps
            // the place given by the first.
            const bool fresh = !ViewAt(parent);
            GetNode(parent, WorldPositionOf(*button));
            if (fresh) next.push_back(parent);
        }
        // Pushed in reverse: with both parents new, the right one goes in first and the left one
        // is popped next.
        for (auto it = next.rbegin(); it != next.rend(); ++it)
            pending.push_back(*it);
    }
}

}  // namespace TowerMapEditor
