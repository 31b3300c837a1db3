/*
 * Registers the tower map editor's enumerations, data classes and components with the script type
 * table, under the names scripts use. BindTowerMap is the one function visible outside; it runs
 * BindModel for the data side and then BindScreens for the components. A member whose signature
 * suits scripts is bound by its address, and a lambda stands in where a grid position, a JSON
 * value or a weak link has to be turned into plain numbers, text or a shared pointer. The names
 * are string literals, so renaming a C++ member leaves the script name as it was.
 */
#include "devtools/bindings.h"

#include "devtools/towermap/auto_sv_cont_size.h"
#include "devtools/towermap/ctrl_items.h"
#include "devtools/towermap/data_mgr.h"
#include "devtools/towermap/export_data.h"
#include "devtools/towermap/file_item.h"
#include "devtools/towermap/file_list_ui.h"
#include "devtools/towermap/main_ui.h"
#include "devtools/towermap/node.h"
#include "devtools/towermap/node_attr.h"
#include "devtools/towermap/node_tree.h"
#include "engine/assets/setting_values.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using namespace TowerMapEditor;

/// Scripts name a grid position by its two numbers.
GridPos At(int32_t x, int32_t y) { return {x, y}; }

// Gives null both for a link that was never set and for a neighbour that no longer exists. The
// result shares ownership, so the neighbour stays alive for as long as the caller holds it, even
// if the store removes it meanwhile.
std::shared_ptr<DataNode> Linked(const std::weak_ptr<DataNode>& link) { return link.lock(); }

// Base classes are registered ahead of the classes that name them as their base: DataExParam
// before its two records, ExportDataBase before its two exporters. Keep that order when adding a
// type.
void BindModel(Engine::Script::Types& types) {
    types.Enum<EGridType>("TowerMapEditor.EGridType");
    types.Enum<EEventType>("TowerMapEditor.EEventType");
    // Each read builds a new std::string from the constant, and no setter is given, so scripts can
    // read these paths but not change them.
    types.Class<Def>("TowerMapEditor.Def")
        .StaticProperty("DataPath", [] { return std::string(Def::DataPath); })
        .StaticProperty("DataExtension", [] { return std::string(Def::DataExtension); });
    // Scripts pass JSON text. It is parsed in full before the virtual SetData runs, so text that
    // fails to parse throws with the record untouched. The override of the actual record type then
    // picks its own keys.
    types.Class<DataExParam>("TowerMapEditor.DataExParam")
        .Method("SetData", [](DataExParam& p, const std::string& json) { p.SetData(Engine::Json::Parse(json)); });
    types.Class<DecorationData, DataExParam>("TowerMapEditor.DecorationData").Field("Bg", &DecorationData::Bg);
    // These fields are bound straight to the members, so a script's write does not pass through
    // the setters of the field table.
    types.Class<EventData, DataExParam>("TowerMapEditor.EventData")
        .Field("EventType", &EventData::EventType)
        .Field("Icon", &EventData::Icon)
        .Field("Bg", &EventData::Bg);
    // The position has getters only: Pos is const, and the store finds a cell by it. Writing
    // GridType goes through SetGridType, which may replace the parameter record, so a Param
    // fetched before a change from Decoration to Event is still the old DecorationData and no
    // longer belongs to the cell; fetch it again after the change. SaveJson returns the dumped
    // text, not a JSON object.
    types.Class<DataNode>("TowerMapEditor.DataNode")
        .Property("PosX", [](const DataNode& n) { return n.Pos.x; })
        .Property("PosY", [](const DataNode& n) { return n.Pos.y; })
        .Property("GridType", &DataNode::GridType, &DataNode::SetGridType)
        .Property("Param", &DataNode::Param)
        .Property("ParentL", [](const DataNode& n) { return Linked(n.ParentL); })
        .Property("ParentR", [](const DataNode& n) { return Linked(n.ParentR); })
        .Property("ChildL", [](const DataNode& n) { return Linked(n.ChildL); })
        .Property("ChildR", [](const DataNode& n) { return Linked(n.ChildR); })
        .Method("SaveJson", [](const DataNode& n) { return n.SaveJson().Dump(); })
        .Method("OnRecycle", &DataNode::OnRecycle);
    // No constructor is registered here; Instance hands out the editor's shared store. SetData(2,
    // 3) makes the cell when it is absent and links it, while GetNode(2, 3) only looks it up and
    // gives null when there is none. RemoveData on an empty position does nothing.
    types.Class<DataMgr>("TowerMapEditor.DataMgr")
        .StaticProperty("Instance", &DataMgr::Instance)
        .Method("OpenFile", &DataMgr::OpenFile)
        .Method("OpenFileByPath", &DataMgr::OpenFileByPath)
        .Method("Save", &DataMgr::Save)
        .Method("Clear", &DataMgr::Clear)
        .Method("SetData", [](DataMgr& m, int32_t x, int32_t y) { return m.SetData(At(x, y)); })
        .Method("RemoveData", [](DataMgr& m, int32_t x, int32_t y) { m.RemoveData(At(x, y)); })
        .Method("GetNode", [](const DataMgr& m, int32_t x, int32_t y) { return m.GetNode(At(x, y)); })
        .Method("InitData", &DataMgr::InitData)
        .Property("Count", &DataMgr::Count);
    // The export methods are registered once, on the base, and no constructor is given here; the
    // two derived types below each add one. The static helpers take x and y as separate numbers
    // and join them into a grid position.
    types.Class<ExportDataBase>("TowerMapEditor.ExportDataBase")
        .Method("ExportFile", &ExportDataBase::ExportFile)
        .Method("ExportOneFile", &ExportDataBase::ExportOneFile)
        .Method("WriteFile", &ExportDataBase::WriteFile)
        .Static("Pos2Index", [](int32_t x, int32_t y) { return ExportDataBase::Pos2Index(At(x, y)); })
        .Static("GetCfgID", [](int32_t stage, int32_t x, int32_t y, int32_t maxRow) {
            // The pair takes the place of x and y, so a script's four arguments become three here.
            return ExportDataBase::GetCfgID(stage, At(x, y), maxRow);
        });
    types.Class<ExportDataToLua, ExportDataBase>("TowerMapEditor.ExportDataToLua")
        .Constructor<>()
        .StaticProperty("ExportLuaPath", [] { return std::string(ExportDataToLua::ExportLuaPath); });
    types.Class<ExportDataToSheet, ExportDataBase>("TowerMapEditor.ExportDataToSheet")
        .Constructor<>()
        .StaticProperty("PythonFilePath", [] { return std::string(ExportDataToSheet::PythonFilePath); })
        .StaticProperty("OutPath", [] { return std::string(ExportDataToSheet::OutPath); });
}

// Members are bound by plain address, which works while each name has a single overload. Adding a
// second overload to one of them makes its address ambiguous here, and the binding then needs a
// cast or a lambda.
void BindScreens(Engine::Script::Types& types) {
    types.Enum<Node::State>("TowerMapEditor.Node.State");
    // A default argument is not part of a member function's pointer type, so SetState would lose
    // it when bound by address. Defaults(false) supplies the last argument when a script leaves it
    // out, and must be kept in step with the declaration.
    types.Class<Node, Engine::Component>("TowerMapEditor.Node")
        .Setting("selectColor", &Node::selectColor)
        .Setting("normalColor", &Node::normalColor)
        .Setting("state", &Node::state)
        .Setting("btnClick", &Node::btnClick)
        .Setting("labBtnState", &Node::labBtnState)
        .Setting("btnDelete", &Node::btnDelete)
        .Setting("btnLParent", &Node::btnLParent)
        .Setting("btnRParent", &Node::btnRParent)
        .Setting("btnLChild", &Node::btnLChild)
        .Setting("btnRChild", &Node::btnRChild)
        .Setting("objParent", &Node::objParent)
        .Setting("objChild", &Node::objChild)
        .Method("OnClickNode", &Node::OnClickNode)
        .Method("OnClickDelete", &Node::OnClickDelete)
        .Method("OnClickLParent", &Node::OnClickLParent)
        .Method("OnClickRParent", &Node::OnClickRParent)
        .Method("OnClickLChild", &Node::OnClickLChild)
        .Method("OnClickRChild", &Node::OnClickRChild)
        .Method("SetState", &Node::SetState, Engine::Script::Defaults(false))
        .Method("GetData", &Node::GetData)
        .Method("SetMode", &Node::SetMode)
        .Method("UpdateUI", &Node::UpdateUI)
        .Method("GetShowName", &Node::GetShowName);
    // The script name GetView maps to ViewAt, with the position given as two numbers. Root and
    // Selected have getters only.
    types.Class<NodeTree, Engine::Component>("TowerMapEditor.NodeTree")
        .Setting("temp", &NodeTree::temp)
        .Setting("btnMask", &NodeTree::btnMask)
        .Method("OnClickCancel", &NodeTree::OnClickCancel)
        .Method("Save", &NodeTree::Save)
        .Method("Clear", &NodeTree::Clear)
        .Method("Open", &NodeTree::Open)
        .Method("GetView", [](const NodeTree& t, int32_t x, int32_t y) { return t.ViewAt(At(x, y)); })
        .Property("Root", &NodeTree::Root)
        .Property("Selected", &NodeTree::Selected);
    types.Class<DropCtrlItem, Engine::Component>("TowerMapEditor.DropCtrlItem")
        .Setting("dropList", &DropCtrlItem::dropList)
        .Setting("labName", &DropCtrlItem::labName);
    // The leading colons pick the class from the global namespace, where it is declared, even if
    // Korvane or TowerMapEditor later gains one of the same name. The script name still places it
    // under Korvane, unlike the drop-down row above.
    types.Class<::TextCtrlItem, Engine::Component>("Korvane.TextCtrlItem")
        .Setting("inputValue", &::TextCtrlItem::inputValue)
        .Setting("labName", &::TextCtrlItem::labName);
    // The class declares no members, so only the type itself is registered.
    types.Class<::CheckCtrlItem, Engine::Component>("Korvane.CheckCtrlItem");
    // GridType is a member of this component here, separate from the DataNode property of the same
    // name.
    types.Class<NodeAttr, Engine::Component>("TowerMapEditor.NodeAttr")
        .Setting("tempEnum", &NodeAttr::tempEnum)
        .Setting("tempStr", &NodeAttr::tempStr)
        .Setting("GridType", &NodeAttr::GridType)
        .Setting("labPosInfo", &NodeAttr::labPosInfo)
        .Field("node", &NodeAttr::node)
        .Method("SetData", &NodeAttr::SetData)
        .Method("OnChangeGridType", &NodeAttr::OnChangeGridType)
        .Method("UpdateUI", &NodeAttr::UpdateUI)
        .Method("ClearItemList", &NodeAttr::ClearItemList);
    types.Class<FileItem, Engine::Component>("TowerMapEditor.FileItem")
        .Setting("selectColor", &FileItem::selectColor)
        .Setting("normalColor", &FileItem::normalColor)
        .Setting("btn", &FileItem::btn)
        .Setting("btnDelete", &FileItem::btnDelete)
        .Setting("labName", &FileItem::labName)
        .Method("SetSelect", &FileItem::SetSelect)
        .Method("SetName", &FileItem::SetName)
        .Property("FileName", &FileItem::FileName);
    // The lambda's deduced return type drops any reference, so FileList's result is handed over by
    // value.
    types.Class<FileListUI, Engine::Component>("TowerMapEditor.FileListUI")
        .Setting("labSearch", &FileListUI::labSearch)
        .Setting("mainUI", &FileListUI::mainUI)
        .Setting("item", &FileListUI::item)
        .Method("RefreshFileList", &FileListUI::RefreshFileList)
        .Method("SelectFile", &FileListUI::SelectFile)
        .Method("RemoveFile", &FileListUI::RemoveFile)
        .Property("FileList", [](const FileListUI& f) { return f.FileList(); });
    types.Class<MainUI, Engine::Component>("TowerMapEditor.MainUI")
        .Setting("labFileName", &MainUI::labFileName)
        .Setting("btnSave", &MainUI::btnSave)
        .Setting("btnReset", &MainUI::btnReset)
        .Setting("btnClear", &MainUI::btnClear)
        .Setting("btnExport", &MainUI::btnExport)
        .Setting("tree", &MainUI::tree)
        .Setting("fileList", &MainUI::fileList)
        .Setting("nodeAttr", &MainUI::nodeAttr)
        .Field("curFileName", &MainUI::curFileName)
        .Method("OnClickBtnSave", &MainUI::OnClickBtnSave)
        .Method("OnClickBtnReset", &MainUI::OnClickBtnReset)
        .Method("OnClickBtnClear", &MainUI::OnClickBtnClear)
        .Method("OnClickBtnExport", &MainUI::OnClickBtnExport)
        .Method("OpenFile", &MainUI::OpenFile);
    // Binding UpdateUIPos lets a script place and size the tree at once, without waiting for the
    // next Update.
    types.Class<AutoSVContSize, Engine::Component>("TowerMapEditor.AutoSVContSize")
        .Setting("root", &AutoSVContSize::root)
        .Setting("node", &AutoSVContSize::node)
        .Setting("extSize", &AutoSVContSize::extSize)
        .Method("UpdateUIPos", &AutoSVContSize::UpdateUIPos);
}

}  // namespace

void BindTowerMap(Engine::Script::Types& types) {
    BindModel(types);
    BindScreens(types);
}

}  // namespace Korvane
