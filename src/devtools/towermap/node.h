#pragma once
/// The view of one cell in the editor's tree: a button that selects it, labelled with its grid
/// type, and, while it is selected, a button for each free neighbour place and one that deletes
/// the cell when its neighbours stay linked without it. The tree places a new neighbour's view
/// where its button stood, so the scene's button positions decide the tree's layout.
#include <memory>
#include <string>

#include "core/delegate.h"
#include "core/enum.h"
#include "core/handle.h"
#include "core/math/color.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}
namespace Engine::UI::Controls {
class Button;
class Text;
}  // namespace Engine::UI::Controls

namespace TowerMapEditor {

class DataNode;

class Node : public Engine::Component {
public:
    KORVANE_NESTED_ENUM(State, int32_t, Normal = 0, Select = 1);
    using Click = Engine::Delegate<void(Node*, std::shared_ptr<DataNode>)>;
    using Button = Engine::Ref<Engine::UI::Controls::Button>;

    void Start() override;

    Engine::Color selectColor{1, 0.8f, 0.3f, 1};
    Engine::Color normalColor{1, 1, 1, 1};
    State state = State::Normal;
    Button btnClick;
    Engine::Ref<Engine::UI::Controls::Text> labBtnState;
    Button btnDelete, btnLParent, btnRParent, btnLChild, btnRChild;
    /// The parent side and the child side of the view.
    Engine::Ref<Engine::SceneObject> objParent, objChild;

    void OnClickNode();
    void OnClickLParent();
    void OnClickRParent();
    void OnClickLChild();
    void OnClickRChild();
    void OnClickDelete();

    void SetState(State s, bool force = false);
    void SetData(std::shared_ptr<DataNode> data);
    const std::shared_ptr<DataNode>& GetData() const { return m_data; }
    void SetEvent(Click clickNode, Click clickDelete, Click clickLParent, Click clickRParent, Click clickLChild,
                  Click clickRChild);
    void SetMode(bool parentShown, bool childShown);
    /// Shows the cell's name, the selection and the buttons it allows; a view without a cell keeps
    /// what it shows.
    void UpdateUI();
    /// The grid type's display name and, for an event cell, a line with the event type's.
    std::string GetShowName() const;

    /// Whether the delete button may show: a deletion must not cut a neighbour off.
    bool CanDelete() const;
    /// The view of the root cell is never deleted; the tree marks it.
    bool isRoot = false;

private:
    void ClickNeighbour(const Click& callback);

    std::shared_ptr<DataNode> m_data;
    Click m_clickNode, m_clickDelete, m_clickLParent, m_clickRParent, m_clickLChild, m_clickRChild;
};

}  // namespace TowerMapEditor
