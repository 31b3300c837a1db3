/*
 * Holds a cell's type and parameter record in step and converts both to and from map file objects.
 * Reading goes through SetGridType and the record's own SetData; writing walks the record's field
 * table.
 */
#include "devtools/towermap/data_node.h"

#include "core/json.h"
#include "core/text.h"
#include "devtools/towermap/map_json.h"

namespace TowerMapEditor {

// The record matches gridType_'s default, Decoration.
DataNode::DataNode(GridPos pos) : Pos(pos), param_(std::make_shared<DecorationData>()) {}

void DataNode::SetGridType(EGridType type) {
    if (type == gridType_) return;
    gridType_ = type;
    if (type == EGridType::Event) {
        param_ = std::make_shared<EventData>();
    } else if (type == EGridType::Decoration) {
        param_ = std::make_shared<DecorationData>();
    }
}

void DataNode::SetData(const Engine::Json& json) {
    // Must come first, since it may replace the record that the next line fills.
    SetGridType(static_cast<EGridType>(MapJson::ReadInt(json, "gridType")));
    param_->SetData(json);
}

Engine::Json DataNode::SaveJson() const {
    Engine::Json json = Engine::Json::MakeObject();
    json.Set("posX", Pos.x);
    json.Set("posY", Pos.y);
    json.Set("gridType", static_cast<int32_t>(gridType_));
    for (const FieldInfo& field : param_->Fields()) {
        if (field.attributeDisableExport) continue;
        const FieldValue value = param_->Get(field);
        if (const auto* text = std::get_if<std::optional<std::string>>(&value)) {
            // Trimming serves only the test; the text is written with its blanks.
            if (*text && !Engine::Text::Trim(**text).empty()) json.Set(field.Key(), **text);
        } else {
            json.Set(field.Key(), std::get<int32_t>(value));
        }
    }
    return json;
}

// The neighbours' links to this cell stay; RemoveData clears those.
void DataNode::OnRecycle() {
    ParentL.reset();
    ParentR.reset();
    ChildL.reset();
    ChildR.reset();
}

}  // namespace TowerMapEditor
