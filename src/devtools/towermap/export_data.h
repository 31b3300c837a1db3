#pragma once
/// The exporters of the tower maps: each reads every map file of the data folder into a store of
/// its own, collects the cells reachable upward from the root by stage, and writes them out. The
/// Lua exporter writes one table file per stage for the game's scripts; the spreadsheet exporter
/// hands the data folder to the external generator script. An exporter keeps what it collected
/// between exports: a stage is replaced whenever its file is read again.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/towermap/data_mgr.h"

namespace TowerMapEditor {

/// A stage's cells by node key (x * 100 + y), in the order they were collected.
struct StageNodes {
    std::vector<std::pair<int32_t, std::shared_ptr<DataNode>>> nodes;
    absl::flat_hash_map<int32_t, size_t> byKey;

    bool Contains(int32_t key) const { return byKey.contains(key); }
    void Add(int32_t key, std::shared_ptr<DataNode> node);
};

class ExportDataBase {
public:
    ExportDataBase();
    virtual ~ExportDataBase() = default;

    /// Writes the output of every collected stage.
    virtual void WriteFile() = 0;
    /// Collects every map file directly in the folder (extension ".towerData" exactly), then
    /// writes once. An error in any file ends the export before anything is written.
    virtual void ExportFile(const std::string& dirPath);
    /// Collects one map file as the stage its name gives (a whole number of at most 4
    /// characters); a file of any other name is read and left out. A cell at row or place 100 or
    /// beyond ends the export with a DataError naming the file.
    virtual void ExportOneFile(const std::string& filePath);
    /// Adds the cells reachable from pos through parent positions, depth first with the left
    /// parent first, each once.
    virtual void SaveData(StageNodes& dataInfo, GridPos pos);

    static int32_t Pos2Index(GridPos pos) { return pos.x * 100 + pos.y; }
    static int32_t GetCfgID(int32_t stageId, GridPos pos, int32_t maxRow) {
        return (maxRow - pos.x) * 100 + pos.y + stageId * 10000 + 100;
    }

    std::shared_ptr<DataMgr> Data;
    GridPos m_beginPos{1, 1};
    /// Stages in the order they were first collected.
    std::vector<std::pair<int32_t, StageNodes>> AllDataInfo;

protected:
    StageNodes& Stage(int32_t stageId);
};

class ExportDataToLua : public ExportDataBase {
public:
    static constexpr const char* ExportLuaPath = "Product/Lua/P417/Gen/RogueChess";

    /// Writes "<ExportLuaPath>/<stage>.lua" for each stage in turn; a failure ends the export
    /// with the stages before it written.
    void WriteFile() override;
    /// The Lua text of one stage.
    static std::string StageText(int32_t stageId, const StageNodes& nodes);
};

class ExportDataToSheet : public ExportDataBase {
public:
    static constexpr const char* PythonFilePath = "Generator/TowerData2Xlsx.py";
    static constexpr const char* OutPath = "Generator/config/7215_rogue_chess_map.xlsx";
    /// Milliseconds the generator may take.
    static constexpr int32_t TimeoutMs = 10000;

    /// Runs "python" with the generator, the folder and the workbook as its arguments, without a
    /// shell, and waits for it on the calling thread. A failure to start, a time-out (the process
    /// is killed) and an exit code other than 0 are logged as errors.
    void ExportFile(const std::string& dirPath) override;
    void WriteFile() override {}
};

}  // namespace TowerMapEditor
