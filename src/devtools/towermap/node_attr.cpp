/*
 * Builds the edit rows for the selected cell and writes each edit straight back into it. SetData
 * stores the view and UpdateUI rebuilds the rows from the parameter record's field table, so a
 * change of grid type, which goes through the same rebuild, shows the fields of the record the
 * cell then has. Row listeners hold the record weakly and the view by handle, and after storing a
 * value they refresh the view but not the panel, so the row being edited stays in place.
 */
#include "devtools/towermap/node_attr.h"

#include "core/format.h"
#include "core/text.h"
#include "devtools/towermap/ctrl_items.h"
#include "devtools/towermap/data_node.h"
#include "devtools/towermap/node.h"
#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"

namespace TowerMapEditor {

namespace {

namespace C = Engine::UI::Controls;

std::vector<std::string> ListNames(const EnumInfo& info) {
    std::vector<std::string> names;
    // The names keep the order of the enumeration's table, and the listeners take a chosen
    // position as the value itself.
    for (const EnumValueInfo& value : info.values)
        names.push_back(info.ListName(value));
    return names;
}

/// Refreshes the view after a row changed its cell, as the view's label may show the value.
void Refresh(const Engine::Ref<Node>& view) {
    // The view may have been destroyed since the row was made, so the handle is checked on each
    // refresh.
    if (Node* n = view.Get()) n->UpdateUI();
}

}  // namespace

void NodeAttr::Awake() {
    if (!GridType) return;
    GridType->ClearOptions();
    GridType->AddOptions(ListNames(GridTypeInfo()));
    GridType->onValueChanged.Add(Engine::Event<int32_t>::Listener::Bind(this, &NodeAttr::OnChangeGridType));
}

void NodeAttr::SetData(Node* shown) {
    node = shown;
    // Set without notice, as otherwise showing a cell would run OnChangeGridType and write the
    // type back into it. With no view or cell the list keeps its last value, while UpdateUI still
    // removes the rows.
    if (shown && shown->GetData() && GridType)
        GridType->SetValueWithoutNotify(static_cast<int32_t>(shown->GetData()->GridType()));
    UpdateUI();
}

void NodeAttr::OnChangeGridType(int32_t index) {
    Node* shown = node.Get();
    if (!shown || !shown->GetData()) return;
    shown->GetData()->SetGridType(static_cast<EGridType>(index));
    shown->UpdateUI();
    // The rows are rebuilt because the record may be a different one after the type change.
    UpdateUI();
}

void NodeAttr::ClearItemList() {
    for (const auto& row : itemList) {
        if (Engine::SceneObject* o = row.Get()) {
            // Hidden first, so the row is out of sight whenever the destruction itself takes
            // place.
            o->SetActive(false);
            Engine::Destroy(o);
        }
    }
    itemList.clear();
}

void NodeAttr::UpdateUI() {
    // Cleared before the check for a cell, so that cancelling the selection leaves no rows that
    // edit the former cell.
    ClearItemList();
    Node* shown = node.Get();
    if (!shown || !shown->GetData()) return;
    const DataNode& cell = *shown->GetData();
    if (labPosInfo) labPosInfo->SetText(Engine::Format("X : {0}  Y : {1}", cell.Pos.x, cell.Pos.y));
    const std::shared_ptr<DataExParam> record = cell.Param();
    for (const FieldInfo& field : record->Fields()) {
        if (field.attributeHide) continue;
        if (field.kind == FieldKind::Enum) {
            AddEnumRow(field, record);
        } else if (field.kind == FieldKind::String || field.kind == FieldKind::Int32) {
            // Fields of other kinds get no row.
            AddTextRow(field, record);
        }
    }
}

Engine::SceneObject* NodeAttr::NewRow(Engine::SceneObject* original) {
    Engine::SceneObject* row = Engine::Instantiate(original, original->GetTransform()->Parent());
    row->SetActive(true);
    // The panel has no layout group: rows stack downwards from the template's place.
    C::RectTransform* from = C::RectTransform::Of(original);
    const Engine::Vector2 place = from->anchoredPosition();
    float below = 0;
    // Sums the heights of the rows already made; the new one joins itemList only afterwards and so
    // does not count itself. With the template at y = -100 and two rows of 30 in place, the third
    // lands at -160.
    for (const auto& made : itemList)
        if (made) below += C::RectTransform::Of(made.Get())->rect().height;
    C::RectTransform::Of(row)->SetAnchoredPosition(Engine::Vector2(place.x, place.y - below));
    itemList.emplace_back(row);
    return row;
}

void NodeAttr::AddEnumRow(const FieldInfo& field, const std::shared_ptr<DataExParam>& record) {
    if (!tempEnum || !field.enumInfo) return;
    auto* item = NewRow(tempEnum->GetSceneObject())->GetComponent<DropCtrlItem>();
    if (item->labName) item->labName->SetText(field.DisplayName());
    C::Dropdown* list = item->dropList.Get();
    if (!list) return;
    list->ClearOptions();
    list->AddOptions(ListNames(*field.enumInfo));
    list->SetValueWithoutNotify(std::get<int32_t>(record->Get(field)));
    // Positions are values: both enumerations run from 0 without gaps.
    std::weak_ptr<DataExParam> weak = record;
    // The weak pointer keeps the row from holding a replaced record alive; an edit after the
    // record is gone stores nothing. The field is captured by reference, so its table entry has to
    // outlive the row.
    list->onValueChanged.Add(Engine::Event<int32_t>::Listener::From([weak, &field, view = node](int32_t index) {
        if (const auto r = weak.lock()) r->Set(field, index);
        Refresh(view);
    }));
}

void NodeAttr::AddTextRow(const FieldInfo& field, const std::shared_ptr<DataExParam>& record) {
    if (!tempStr) return;
    auto* item = NewRow(tempStr->GetSceneObject())->GetComponent<TextCtrlItem>();
    if (item->labName) item->labName->SetText(field.DisplayName());
    C::InputField* input = item->inputValue.Get();
    if (!input) return;
    const FieldValue value = record->Get(field);
    const bool number = field.kind == FieldKind::Int32;
    input->SetContentType(number ? C::ContentType::IntegerNumber : C::ContentType::Standard);
    // The text is set before the listener is added and without notice, so filling the row stores
    // nothing.
    input->SetTextWithoutNotify(number ? std::to_string(std::get<int32_t>(value))
                                       : std::get<std::optional<std::string>>(value).value_or(""));
    std::weak_ptr<DataExParam> weak = record;
    input->onValueChanged.Add(
        Engine::Event<std::string>::Listener::From([weak, &field, number, view = node](std::string text) {
            const auto r = weak.lock();
            if (!r) return;
            if (number) {
                // A text that is no number yet (empty, a lone minus) leaves the value as it was.
                int64_t parsed = 0;
                // The cast check refuses numbers that do not fit 32 bits: 2147483648 would turn
                // into -2147483648, differs from the parsed value and is dropped, leaving the old
                // value stored.
                if (!Engine::Text::ParseInt(text, parsed) || parsed != static_cast<int32_t>(parsed)) return;
                r->Set(field, static_cast<int32_t>(parsed));
            } else {
                r->Set(field, std::optional<std::string>(std::move(text)));
            }
            Refresh(view);
        }));
}

}  // namespace TowerMapEditor
