/*
 * Collects map files into stages and prints each stage as a Lua table. ExportFile drives the run:
 * ExportOneFile opens a file in Data, SaveData walks its cells upward from the root, and the
 * result lands in AllDataInfo, which WriteFile reads at the end. The walk fills a local StageNodes
 * that is stored only after its range check, so a map refused there leaves the stage collected
 * earlier as it was.
 */
#include "devtools/towermap/export_data.h"

#include <algorithm>
#include <map>

#include "core/error.h"
#include "core/text.h"
#include "devtools/towermap/map_files.h"

namespace TowerMapEditor {

namespace {

/// The stage a map file's name gives, or none.
std::optional<int32_t> StageOf(const std::string& name) {
    int64_t stage = 0;
    // The length limit also makes the cast below lossless: "1234" has 4 characters and fits
    // easily, while "12345" is turned away before it is parsed.
    if (name.size() > 4 || !Engine::Text::ParseInt(name, stage)) return std::nullopt;
    return static_cast<int32_t>(stage);
}

}  // namespace

void StageNodes::Add(int32_t key, std::shared_ptr<DataNode> node) {
    // The index is taken before the push, so it is the place the node is about to get. A key must
    // not be added twice: emplace would keep the old index while the list still grew. SaveData
    // asks Contains first.
    byKey.emplace(key, nodes.size());
    nodes.emplace_back(key, std::move(node));
}

ExportDataBase::ExportDataBase() : Data(std::make_shared<DataMgr>()) {}

// The reference points into a vector, so it holds only until another stage is appended.
// ExportOneFile assigns through it at once.
StageNodes& ExportDataBase::Stage(int32_t stageId) {
    for (auto& [id, nodes] : AllDataInfo)
        if (id == stageId) return nodes;
    return AllDataInfo.emplace_back(stageId, StageNodes{}).second;
}

void ExportDataBase::ExportFile(const std::string& dirPath) {
    for (const std::string& file : MapFiles::MapFilesIn(dirPath))
        ExportOneFile(file);
    WriteFile();
}

void ExportDataBase::ExportOneFile(const std::string& filePath) {
    Data->OpenFileByPath(filePath);
    StageNodes nodes;
    SaveData(nodes, m_beginPos);
    const std::optional<int32_t> stage = StageOf(MapFiles::MapName(filePath));
    if (!stage) return;
    for (const auto& [key, node] : nodes.nodes) {
        // Keys are distinct only while places stay below 100: row 1, place 100 and row 2, place 0
        // would both give 200.
        if (node->Pos.x >= Def::MaxPlace || node->Pos.y >= Def::MaxPlace) {
            throw Engine::DataError("The map " + filePath + " has a cell at row " + std::to_string(node->Pos.x) +
                                    ", place " + std::to_string(node->Pos.y) +
                                    ": the export takes rows and places below 100");
        }
    }
    Stage(*stage) = std::move(nodes);
}

void ExportDataBase::SaveData(StageNodes& dataInfo, GridPos pos) {
    // A stack in place of recursion: a tall map must not overflow the thread's stack. The right
    // parent goes on first, so the left one is walked first, as a recursive walk would.
    std::vector<GridPos> pending{pos};
    while (!pending.empty()) {
        const GridPos at = pending.back();
        pending.pop_back();
        const int32_t key = Pos2Index(at);
        // A cell can be reached from both of its children: (3, 2) is the right parent of (2, 1)
        // and the left parent of (2, 2). The second visit stops here.
        if (dataInfo.Contains(key)) continue;
        std::shared_ptr<DataNode> node = Data->GetNode(at);
        // An empty place ends this branch, so a cell above a gap is collected only when another
        // path leads to it.
        if (!node) continue;
        dataInfo.Add(key, std::move(node));
        pending.push_back(at + Def::ConstParentR);
        pending.push_back(at + Def::ConstParentL);
    }
}

std::string ExportDataToLua::StageText(int32_t stageId, const StageNodes& stage) {
    // Rows in the order of their first cell, which the walk from the root makes ascending.
    std::map<int32_t, std::vector<const DataNode*>> rows;
    int32_t maxRow = 0;
    for (const auto& [key, node] : stage.nodes) {
        rows[node->Pos.x].push_back(node.get());
        maxRow = std::max(maxRow, node->Pos.x);
    }
    std::string text;
    text.reserve(stage.nodes.size() * 96 + 256);
    const auto line = [&text](std::string_view part) {
        text += part;
        text += '\n';
    };
    line("--- 该数据由TowerMapEditor编辑器自动导出\n");
    line("---勇气试炼配置(" + std::to_string(stageId) + ")");
    line("---@type table");
    line("local data = {");
    line("maxRow = " + std::to_string(maxRow) + ",");
    line("mapInfo = {");
    for (auto& [x, row] : rows) {
        std::sort(row.begin(), row.end(), [](const DataNode* a, const DataNode* b) { return a->Pos.y < b->Pos.y; });
        // Rows are printed from the top down: with maxRow 5 the root row 1 becomes 5 and row 5
        // becomes 1. The ID below agrees with this: stage 3, cell (1, 1) gives 400 + 1 + 30000 +
        // 100 = 30501.
        const std::string printedRow = std::to_string(maxRow + 1 - x);
        line("[" + printedRow + "] = {");
        for (const DataNode* node : row) {
            const std::string y = std::to_string(node->Pos.y);
            line("[" + y + "] = {");
            line("cfgID = " + std::to_string(GetCfgID(stageId, node->Pos, maxRow)) + ",");
            line("pos = {x=" + printedRow + ", y=" + y + "},");
            line("gridType = " + std::to_string(static_cast<int32_t>(node->GridType())) + ",");
            const DataExParam& param = *node->Param();
            for (const FieldInfo& field : param.Fields()) {
                if (field.attributeDisableExport) continue;
                const FieldValue value = param.Get(field);
                if (const auto* string = std::get_if<std::optional<std::string>>(&value)) {
                    // A string that is none leaves its key out of the table, whereas a number is
                    // written even when it is 0.
                    if (*string) line(field.Key() + " = " + Engine::Text::LuaQuoted(**string) + ",");
                } else {
                    line(field.Key() + " = " + std::to_string(std::get<int32_t>(value)) + ",");
                }
            }
            line("},");
        }
        line("},");
    }
    line("},");
    line("}");
    line("return data");
    return text;
}

void ExportDataToLua::WriteFile() {
    for (const auto& [stageId, nodes] : AllDataInfo)
        MapFiles::ReplaceText(std::string(ExportLuaPath) + "/" + std::to_string(stageId) + ".lua",
                              StageText(stageId, nodes));
}

}  // namespace TowerMapEditor
