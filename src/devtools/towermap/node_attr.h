#pragma once
/// The editor's field panel for the selected cell: its position, a drop-down list of its grid
/// type and one row per field of its parameter record, made from the record's field table. A
/// change is stored in the cell at once and shown on its view.
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}
namespace Engine::UI::Controls {
class Dropdown;
class Text;
}  // namespace Engine::UI::Controls

class TextCtrlItem;

namespace TowerMapEditor {

class DropCtrlItem;
class Node;
struct FieldInfo;
class DataExParam;

class NodeAttr : public Engine::Component {
public:
    /// Fills the grid type list. Done on waking rather than on starting, as the panel is shown
    /// and given its cell in one call.
    void Awake() override;

    /// Row templates, kept hidden; rows are copies under the same parent, one below the other.
    Engine::Ref<DropCtrlItem> tempEnum;
    Engine::Ref<TextCtrlItem> tempStr;
    Engine::Ref<Engine::UI::Controls::Dropdown> GridType;
    Engine::Ref<Engine::UI::Controls::Text> labPosInfo;
    Engine::Ref<Node> node;
    std::vector<Engine::Ref<Engine::SceneObject>> itemList;

    void SetData(Node* shown);
    void OnChangeGridType(int32_t index);
    void UpdateUI();
    void ClearItemList();

private:
    /// A shown copy of a row template, placed below the rows made before it.
    Engine::SceneObject* NewRow(Engine::SceneObject* original);
    void AddEnumRow(const FieldInfo& field, const std::shared_ptr<DataExParam>& record);
    void AddTextRow(const FieldInfo& field, const std::shared_ptr<DataExParam>& record);
};

}  // namespace TowerMapEditor
