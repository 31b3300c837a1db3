/*
 * Draws one cell as a button and passes presses on through six delegates, without changing the
 * cell itself. Each press ends in a callback given by SetEvent, which receives this view and its
 * cell. The cell in m_data and the state decide the picture, and a change of either through
 * SetData or SetState finishes in UpdateUI, which works out label, colour and buttons anew. Code
 * that changes the cell's links or type from elsewhere has to call UpdateUI for the view to
 * follow.
 */
#include "devtools/towermap/node.h"

#include "devtools/towermap/data_node.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/text.h"

namespace TowerMapEditor {

namespace {

using Listener = Engine::Event<>::Listener;

void Show(const Node::Button& button, bool shown) {
    if (button) button->GetSceneObject()->SetActive(shown);
}

bool Shown(const Engine::Ref<Engine::SceneObject>& object) { return object && object->ActiveSelf(); }

bool Linked(const std::weak_ptr<DataNode>& link) { return !link.expired(); }

/// A missing neighbour keeps nothing to lose.
bool Keeps(const std::weak_ptr<DataNode>& neighbour, std::weak_ptr<DataNode> DataNode::*other) {
    // The member pointer picks which link of the neighbour is tested, so one function serves
    // parents and children alike.
    const auto node = neighbour.lock();
    return !node || Linked((*node).*other);
}

}  // namespace

void Node::Start() {
    state = State::Normal;
    UpdateUI();
    // The listeners are bound to this view's own methods, which read the delegates only when
    // pressed, so SetEvent may come before or after Start.
    if (btnClick) btnClick->onClick.Add(Listener::Bind(this, &Node::OnClickNode));
    if (btnDelete) btnDelete->onClick.Add(Listener::Bind(this, &Node::OnClickDelete));
    if (btnLParent) btnLParent->onClick.Add(Listener::Bind(this, &Node::OnClickLParent));
    if (btnRParent) btnRParent->onClick.Add(Listener::Bind(this, &Node::OnClickRParent));
    if (btnLChild) btnLChild->onClick.Add(Listener::Bind(this, &Node::OnClickLChild));
    if (btnRChild) btnRChild->onClick.Add(Listener::Bind(this, &Node::OnClickRChild));
}

void Node::OnClickNode() {
    // Selected before the callback runs, so the callback can undo it, as NodeTree does for a view
    // without a cell.
    SetState(State::Select);
    m_clickNode(this, m_data);
}

void Node::ClickNeighbour(const Click& callback) {
    // The callback runs while the view is still selected; if it has already deselected the view,
    // the check below spares a second redraw.
    callback(this, m_data);
    if (state != State::Normal) SetState(State::Normal);
}

void Node::OnClickLParent() { ClickNeighbour(m_clickLParent); }
void Node::OnClickRParent() { ClickNeighbour(m_clickRParent); }
void Node::OnClickLChild() { ClickNeighbour(m_clickLChild); }
void Node::OnClickRChild() { ClickNeighbour(m_clickRChild); }
// Nothing touches the view after this callback, because the callback may have destroyed it.
void Node::OnClickDelete() { m_clickDelete(this, m_data); }

void Node::SetState(State s, bool force) {
    if (!force && s == state) return;
    state = s;
    UpdateUI();
}

void Node::SetData(std::shared_ptr<DataNode> data) {
    m_data = std::move(data);
    // Set directly rather than through SetState, which would skip the redraw when the view is
    // already Normal.
    state = State::Normal;
    UpdateUI();
}

void Node::SetEvent(Click clickNode, Click clickDelete, Click clickLParent, Click clickRParent, Click clickLChild,
                    Click clickRChild) {
    m_clickNode = std::move(clickNode);
    m_clickDelete = std::move(clickDelete);
    m_clickLParent = std::move(clickLParent);
    m_clickRParent = std::move(clickRParent);
    m_clickLChild = std::move(clickLChild);
    m_clickRChild = std::move(clickRChild);
}

void Node::SetMode(bool parentShown, bool childShown) {
    if (objParent) objParent->SetActive(parentShown);
    if (objChild) objChild->SetActive(childShown);
}

bool Node::CanDelete() const {
    if (!m_data || isRoot) return false;
    const DataNode& d = *m_data;
    // A cell at the end of the shown side may go without a look at its neighbours. NodeTree shows
    // the parent side only, so there the next line applies: a cell without parents can be deleted.
    if (!Linked(d.ChildL) && !Linked(d.ChildR) && Shown(objChild)) return true;
    if (!Linked(d.ParentL) && !Linked(d.ParentR) && Shown(objParent)) return true;
    // Otherwise each existing neighbour needs a second link on the side facing this cell. With
    // only ParentR and ChildL linked, ParentR must have a ChildR and ChildL must have a ParentL.
    return Keeps(d.ParentL, &DataNode::ChildL) && Keeps(d.ParentR, &DataNode::ChildR) &&
           Keeps(d.ChildL, &DataNode::ParentL) && Keeps(d.ChildR, &DataNode::ParentR);
}

void Node::UpdateUI() {
    if (!m_data) return;
    const bool selected = state == State::Select;
    if (labBtnState) labBtnState->SetText(GetShowName());
    if (btnClick && btnClick->image()) btnClick->image()->SetColor(selected ? selectColor : normalColor);
    Show(btnLParent, selected && !Linked(m_data->ParentL));
    Show(btnRParent, selected && !Linked(m_data->ParentR));
    Show(btnLChild, selected && !Linked(m_data->ChildL));
    Show(btnRChild, selected && !Linked(m_data->ChildR));
    Show(btnDelete, selected && CanDelete());
}

std::string Node::GetShowName() const {
    if (!m_data) return {};
    std::string name = LabelName(GridTypeInfo(), static_cast<int32_t>(m_data->GridType()));
    if (m_data->GridType() == EGridType::Event) {
        // A record of another type fails the cast and leaves the name at the grid type alone.
        if (const auto* event = dynamic_cast<const EventData*>(m_data->Param().get()))
            name += "\n" + LabelName(EventTypeInfo(), static_cast<int32_t>(event->EventType));
    }
    return name;
}

}  // namespace TowerMapEditor
