/*
 * Checks a tower map from its cell store through its files to its exporters and its Lua interface.
 * Cells live in a DataMgr that links neighbours, saves and opens JSON maps, and is walked in a
 * fixed order; the exporters read saved maps from a folder and write Lua tables or call a Python
 * generator. Store tests build a DataMgr of their own, while file and script tests use the shared
 * instance, which the fixture empties before and after. The aliases of TowerMapProject only give
 * the groups separate names. Paths are relative, so they depend on the working folder that the
 * fixture sets.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/json.h"
#include "devtools/towermap/export_data.h"
#include "devtools/towermap/map_files.h"
#include "script/env.h"
#include "script/value.h"
#include "towermap_fixture.h"

namespace TowerMapEditor::Testing {
namespace {

namespace fs = std::filesystem;

using TowerMapStore = TowerMapProject;
using TowerMapFiles = TowerMapProject;
using TowerMapExport = TowerMapProject;

// The member pointer lets one helper read any of the four links. They are weak, so an empty link
// and one whose cell is gone both come back as null.
std::shared_ptr<DataNode> Cell(const std::shared_ptr<DataNode>& node, std::weak_ptr<DataNode> DataNode::*link) {
    return ((*node).*link).lock();
}

// Lists positions in the order of ForEach, which is also the order in which Save writes the cells.
std::vector<GridPos> Order(const DataMgr& store) {
    std::vector<GridPos> order;
    store.ForEach([&](const std::shared_ptr<DataNode>& n) { order.push_back(n->Pos); });
    return order;
}

// The parents of (x, y) are (x + 1, y) on the left and (x + 1, y + 1) on the right; its children
// are (x - 1, y - 1) and (x - 1, y). So (1, 1) has the parents (2, 1) and (2, 2), and (3, 2) is a
// parent to both of those.
TEST_F(TowerMapStore, LinksNeighboursBothWaysAndUnlinksThemOnRemoval) {
    DataMgr store;
    const auto root = store.SetData({1, 1});
    const auto left = store.SetData({2, 1});
    const auto right = store.SetData({2, 2});
    const auto top = store.SetData({3, 2});  // the right parent of (2, 1), the left parent of (2, 2)
    EXPECT_EQ(Cell(root, &DataNode::ParentL), left);
    EXPECT_EQ(Cell(root, &DataNode::ParentR), right);
    EXPECT_EQ(Cell(left, &DataNode::ChildR), root);
    EXPECT_EQ(Cell(right, &DataNode::ChildL), root);
    EXPECT_EQ(Cell(left, &DataNode::ParentR), top);
    EXPECT_EQ(Cell(right, &DataNode::ParentL), top);
    EXPECT_EQ(Cell(top, &DataNode::ChildL), left);
    EXPECT_EQ(Cell(top, &DataNode::ChildR), right);
    EXPECT_EQ(Cell(root, &DataNode::ChildL), nullptr);

    store.RemoveData({2, 1});
    EXPECT_EQ(store.GetNode({2, 1}), nullptr);
    // The test still holds the removed cell through "left", so null here means that the link was
    // cleared and not merely that it expired.
    EXPECT_EQ(Cell(root, &DataNode::ParentL), nullptr);
    EXPECT_EQ(Cell(top, &DataNode::ChildL), nullptr);
    EXPECT_EQ(Cell(left, &DataNode::ChildR), root);  // the removed cell's own links stay
    EXPECT_EQ(Cell(root, &DataNode::ParentR), right);
    store.RemoveData({9, 9});  // nothing there
    EXPECT_EQ(store.Count(), 3u);
}

TEST_F(TowerMapStore, WalksInInsertionOrderWithAFreedPlaceTakenByTheNextCell) {
    DataMgr store;
    for (const GridPos p : {GridPos{1, 1}, GridPos{2, 1}, GridPos{2, 2}, GridPos{3, 1}})
        store.SetData(p);
    store.RemoveData({2, 1});
    store.SetData({3, 3});
    store.SetData({3, 2});
    // (3, 3) takes the second place, freed by (2, 1), and (3, 2) finds no free place and goes to
    // the end.
    EXPECT_EQ(Order(store), (std::vector<GridPos>{{1, 1}, {3, 3}, {2, 2}, {3, 1}, {3, 2}}));
}

TEST_F(TowerMapStore, AnotherGridTypeStartsAFreshRecordAndTheSameKeepsIt) {
    DataNode node({1, 1});
    // A new node starts as a decoration, which is what makes this static_cast valid.
    static_cast<DecorationData&>(*node.Param()).Bg = "stone";
    node.SetGridType(EGridType::Decoration);
    EXPECT_EQ(static_cast<DecorationData&>(*node.Param()).Bg, "stone");
    // A change of type replaces the record, so references to the old one must not be used after
    // the next change. The cast to a reference throws if the record has another type.
    node.SetGridType(EGridType::Event);
    auto& event = dynamic_cast<EventData&>(*node.Param());
    EXPECT_EQ(event.EventType, EEventType::SLGFight);
    event.EventType = EEventType::GainHp;
    event.Icon = "heart";
    node.SetGridType(EGridType::Decoration);
    node.SetGridType(EGridType::Event);
    const auto& fresh = dynamic_cast<EventData&>(*node.Param());
    // The values set before the round trip through Decoration are gone: the event type is back at
    // its default and the icon is unset.
    EXPECT_EQ(fresh.EventType, EEventType::SLGFight);
    EXPECT_FALSE(fresh.Icon);
    node.SetGridType(static_cast<EGridType>(7));  // no record of its own: the old one stays
    // Comparing addresses shows that the record was kept, not replaced by an equal one.
    EXPECT_EQ(node.Param().get(), &fresh);
}

TEST_F(TowerMapFiles, SavesCompactlyInStoreOrderLeavingOutBlankTexts) {
    DataMgr& store = *DataMgr::Instance();
    static_cast<DecorationData&>(*store.SetData({1, 1})->Param()).Bg = "stone";
    const auto event = store.SetData({2, 1});
    event->SetGridType(EGridType::Event);
    auto& record = static_cast<EventData&>(*event->Param());
    record.EventType = EEventType::RandomEvent;
    record.Icon = "石头 \"1\"";
    // A text of spaces only counts as blank, like the empty one below, and its key is left out of
    // the file. After reading it back the field is unset, so blank and unset cannot be told apart
    // once saved.
    record.Bg = "  ";
    static_cast<DecorationData&>(*store.SetData({2, 2})->Param()).Bg = "";
    store.Save("7");
    EXPECT_EQ(ReadMap("7"), R"([{"posX":1,"posY":1,"gridType":0,"bg":"stone"},)"
                            R"({"posX":2,"posY":1,"gridType":1,"eventType":2,"icon":"石头 \"1\""},)"
                            R"({"posX":2,"posY":2,"gridType":0}])");
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(std::string(Def::DataPath) + "/7.towerData.part"));

    // Emptied first, so that everything found afterwards must come from the file.
    store.Clear();
    store.OpenFile("7");
    ASSERT_EQ(store.Count(), 3u);
    EXPECT_EQ(static_cast<EventData&>(*store.GetNode({2, 1})->Param()).Icon, "石头 \"1\"");
    EXPECT_FALSE(static_cast<EventData&>(*store.GetNode({2, 1})->Param()).Bg);
    EXPECT_EQ(Cell(store.GetNode({1, 1}), &DataNode::ParentL), nullptr);  // reading links nothing
}

// The leading byte order mark is skipped. The third entry replaces the content of the first but
// keeps its place in the order, and the second entry has no posX, which reads as 0 and gives (0,
// 2).
TEST_F(TowerMapFiles, ReadsTheLaterOfTwoEntriesAndIgnoresWhatItDoesNotKnow) {
    PutMap("twice",
           "\xEF\xBB\xBF"
           R"([{"posX":1,"posY":1,"gridType":1,"eventType":3,"icon":"a","extra":[1]},)"
           R"({"posY":2,"gridType":1},)"
           R"({"posX":1,"posY":1,"gridType":0,"bg":"later","eventType":4}])");
    DataMgr& store = *DataMgr::Instance();
    store.OpenFile("twice");
    EXPECT_EQ(Order(store), (std::vector<GridPos>{{1, 1}, {0, 2}}));
    const auto first = store.GetNode({1, 1});
    EXPECT_EQ(first->GridType(), EGridType::Decoration);  // the type first, then its own keys
    EXPECT_EQ(static_cast<DecorationData&>(*first->Param()).Bg, "later");
    const auto& missing = dynamic_cast<EventData&>(*store.GetNode({0, 2})->Param());
    EXPECT_EQ(missing.EventType, EEventType::SLGFight);
    EXPECT_FALSE(missing.Icon);
}

// The bad inputs are a file that is not there, text that is not JSON, an object instead of an
// array, an array with a number among its cells, and a position beyond 32 bits. "number" starts
// with a good cell, so the store may only change once the whole file has been read.
TEST_F(TowerMapFiles, AMapThatFailsToOpenLeavesTheOpenOneAsItWas) {
    PutMap("text", "not json");
    PutMap("object", R"({"posX":1})");
    PutMap("number", R"([{"posX":1,"posY":1},5])");
    PutMap("huge", R"([{"posX":1,"posY":99999999999}])");
    DataMgr& store = *DataMgr::Instance();
    store.SetData({1, 1});
    store.SetData({2, 1});
    for (const char* name : {"missing", "text", "object", "number", "huge"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.OpenFile(name), Engine::Error);
        EXPECT_EQ(store.Count(), 2u);
    }
    store.Save("kept");
    EXPECT_EQ(ReadMap("kept"), R"([{"posX":1,"posY":1,"gridType":0},{"posX":2,"posY":1,"gridType":0}])");
}

TEST_F(TowerMapFiles, RefusesNamesThatLeadOutOfTheDataFolder) {
    // A valid empty map one level above the data folder: if "../outside" were followed, opening it
    // would succeed and empty the store, and saving would change its text.
    project.Put("Assets/TowerMapEditor/outside.towerData", "[]");
    DataMgr& store = *DataMgr::Instance();
    store.SetData({1, 1});
    for (const char* name : {"../outside", "..", "a/b", "a\\b", "/tmp/x"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.OpenFile(name), Engine::ArgumentError);
        EXPECT_THROW(store.Save(name), Engine::ArgumentError);
        EXPECT_EQ(store.Count(), 1u);
    }
    EXPECT_EQ(Read("Assets/TowerMapEditor/outside.towerData"), "[]");
    EXPECT_EQ(MapFiles::MapFilesIn(Def::DataPath).size(), 0u);
    store.Save("a..b");  // dots inside a name stay inside the folder
    EXPECT_TRUE(fs::exists(std::string(Def::DataPath) + "/a..b.towerData"));
}

TEST_F(TowerMapFiles, SavingIntoAMissingFolderFailsAndKeepsNothingHalfWritten) {
    // Takes away the folder the fixture made. Save must fail without creating it again.
    fs::remove_all("Assets");
    EXPECT_THROW(DataMgr::Instance()->Save("1"), Engine::IoError);
    EXPECT_FALSE(fs::exists("Assets"));
}

// Three linked cells and one at (4, 4) that no chain of parents connects to (1, 1), because row 3
// is empty.
constexpr const char* kSmallMap =
    R"([{"posX":1,"posY":1,"gridType":0,"bg":"stone"},{"posX":2,"posY":1,"gridType":1,"eventType":1,"icon":"dice"},)"
    R"({"posX":2,"posY":2,"gridType":0},{"posX":4,"posY":4,"gridType":0,"bg":"cut off"}])";

// Rows are turned round: the exported row is maxRow + 1 - posX, so the root at posX 1 becomes row
// 2 of 2. cfgID is stage * 10000 + row * 100 + posY, here 1 * 10000 + 2 * 100 + 1 = 10201. The
// unconnected cell at (4, 4) is left out and does not raise maxRow. Texts that are unset get no
// line.
TEST_F(TowerMapExport, WritesEachStageAsALuaTableCountedFromTheTopRow) {
    PutMap("1", kSmallMap);
    ExportDataToLua exporter;
    exporter.ExportFile(Def::DataPath);
    EXPECT_EQ(Read(ExportPath() + "/1.lua"), R"(--- 该数据由TowerMapEditor编辑器自动导出

---勇气试炼配置(1)
---@type table
local data = {
maxRow = 2,
mapInfo = {
[2] = {
[1] = {
cfgID = 10201,
pos = {x=2, y=1},
gridType = 0,
bg = "stone",
},
},
[1] = {
[1] = {
cfgID = 10101,
pos = {x=1, y=1},
gridType = 1,
eventType = 1,
icon = "dice",
},
[2] = {
cfgID = 10102,
pos = {x=1, y=2},
gridType = 0,
},
},
},
}
return data
)");
}

// Only "3" and "12" are taken: "12345" is too long for a stage, "abc" is no number, and
// "7.TowerData" differs in the case of its extension. A map without a cell at (1, 1) still gets a
// file, with maxRow 0 and no rows.
TEST_F(TowerMapExport, TakesOnlyFilesNamedByAStageAndCellsReachedFromTheRoot) {
    std::string chain = "[";
    for (int x = 1; x <= 5; ++x)
        chain += (x > 1 ? "," : "") + std::string(R"({"posX":)") + std::to_string(x) + R"(,"posY":1,"gridType":0})";
    PutMap("3", chain + "]");
    PutMap("12", R"([{"posX":2,"posY":1,"gridType":0}])");  // no root: nothing reached
    PutMap("12345", kSmallMap);
    PutMap("abc", kSmallMap);
    project.Put(std::string(Def::DataPath) + "/7.TowerData", kSmallMap);
    ExportDataToLua exporter;
    exporter.ExportFile(Def::DataPath);
    const std::string three = Read(ExportPath() + "/3.lua");
    EXPECT_NE(three.find("maxRow = 5,\n"), std::string::npos);
    EXPECT_NE(three.find("[4] = {\n[1] = {\ncfgID = 30401,\npos = {x=4, y=1},\n"), std::string::npos);
    EXPECT_NE(Read(ExportPath() + "/12.lua").find("maxRow = 0,\nmapInfo = {\n},\n}\nreturn data\n"), std::string::npos);
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(ExportPath()))
        written.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted first; as text,
    // "12.lua" comes before "3.lua".
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"12.lua", "3.lua"}));
}

TEST_F(TowerMapExport, EscapesTextsSoThatTheFileLoadsBackAsTheSameBytes) {
    // Holds a quote, a backslash, a line feed, closing long brackets, a carriage return, a control
    // byte and multi-byte characters, so that both the JSON reader and the Lua writer have to
    // carry them through.
    const std::string tricky = "a\"b\\c\nd]]e\r\x01 〈图〉";
    Engine::Json cells = Engine::Json::MakeArray();
    Engine::Json root = Engine::Json::MakeObject();
    root.Set("posX", 1);
    root.Set("posY", 1);
    root.Set("gridType", 1);
    root.Set("icon", tricky);
    // Save would leave this text out, but the exporter passes on what the file holds.
    root.Set("bg", " ");  // hand-edited: a blank text is still a text
    cells.Push(root);
    PutMap("4", cells.Dump());
    ExportDataToLua exporter;
    exporter.ExportFile(Def::DataPath);
    EXPECT_NE(Read(ExportPath() + "/4.lua").find("bg = \" \",\n"), std::string::npos);

    auto env = Engine::Script::LuaEnv::Create();
    // Lua itself reads the exported file, so the comparison covers the escaping as Lua understands
    // it. With a single row, row 1 of stage 4 gives cfgID 40101.
    const auto results = env->DoString("local data = dofile('" + ExportPath() +
                                       "/4.lua')\n"
                                       "local cell = data.mapInfo[1][1]\n"
                                       "return cell.icon, cell.cfgID, data.maxRow");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].AsString(), tricky);
    EXPECT_EQ(results[1].AsInteger(), 40101);
    EXPECT_EQ(results[2].AsInteger(), 1);
}

// cfgID leaves two digits for the row: row 101 of stage 1 would give 10000 + 10100 + 1 = 20101,
// the number of row 1 in stage 2. The export has to stop instead of writing such numbers.
TEST_F(TowerMapExport, AMapBeyondTheLimitsEndsTheExportNamingItAndWritesNothing) {
    // A chain of 100,000 rows: a recursive walk would overflow the stack long before its end.
    std::string chain = "[";
    for (int x = 1; x <= 100000; ++x)
        chain += (x > 1 ? "," : "") + std::string(R"({"posX":)") + std::to_string(x) + R"(,"posY":1})";
    PutMap("2", chain + "]");
    PutMap("1", kSmallMap);
    ExportDataToLua exporter;
    try {
        exporter.ExportFile(Def::DataPath);
        ADD_FAILURE() << "the export went through";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Data/2.towerData"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 100"), std::string::npos) << e.what();
    }
    // Map 1 is valid, yet it must not be written either: one bad map in the folder stops the
    // export before its first file.
    EXPECT_FALSE(fs::exists(ExportPath() + "/1.lua"));

    PutMap("2", "[broken");  // any unreadable map ends the export as well
    EXPECT_THROW(exporter.ExportFile(Def::DataPath), Engine::DataError);
    EXPECT_FALSE(fs::exists(ExportPath() + "/1.lua"));
}

/// A stand-in "python" first on the search path that records its arguments, one a line.
class TowerMapSheet : public TowerMapProject {
protected:
    // getenv may return null, from which a string must not be built. The base class has already
    // entered the project folder, so "bin" is created there.
    TowerMapSheet() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        fs::create_directories("bin");
        setenv("PATH", (fs::absolute("bin").string() + ":" + path_).c_str(), 1);
    }
    // Runs before the base destructor, so the search path is restored while the project folder
    // still exists.
    ~TowerMapSheet() override { setenv("PATH", path_.c_str(), 1); }
    void Python(const std::string& body) {
        project.Put("bin/python", "#!/bin/sh\n" + body);
        // Without the execute permission the script could not be started as a program.
        chmod("bin/python", 0755);
    }

private:
    std::string path_;
};

TEST_F(TowerMapSheet, HandsTheFolderToTheGeneratorAsOneArgumentWithoutAShell) {
    // The quoted "$@" keeps each argument whole, so a folder name with spaces still takes up a
    // single line of args.txt.
    Python("for a in \"$@\"; do echo \"$a\"; done > args.txt\n");
    // A shell would split this at the space and run what follows the semicolon, leaving a file
    // named "injected". Passed as one argument, it arrives unchanged as the second line.
    const std::string folder = "Assets/My Maps; touch injected";
    ExportDataToSheet().ExportFile(folder);
    EXPECT_EQ(Read("args.txt"),
              "Generator/TowerData2Xlsx.py\n" + folder + "\nGenerator/config/7215_rogue_chess_map.xlsx\n");
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(Logged("生成配置失败。"));
}

TEST_F(TowerMapSheet, LogsAGeneratorThatFailsOrCannotStart) {
    // The program starts but ends with a code other than 0, which must be logged just like a
    // failure to start.
    Python("exit 3\n");
    ExportDataToSheet().ExportFile(Def::DataPath);
    EXPECT_TRUE(Logged("生成配置失败。"));
    logged.clear();
    fs::remove("bin/python");
    // The search path now holds only the emptied folder, so an installed Python cannot step in and
    // the start itself fails.
    setenv("PATH", fs::absolute("bin").string().c_str(), 1);
    ExportDataToSheet().ExportFile(Def::DataPath);
    // The list was cleared after the first run, so this one entry belongs to the failed start and
    // also carries its reason.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("生成配置失败。cannot start python")) << logged[0];
}

}  // namespace
}  // namespace TowerMapEditor::Testing

namespace TowerMapEditor::Testing {
namespace {

using TowerMapScripts = TowerMapProject;

// Goes the whole way from Lua: cells are made from two plain numbers, the record follows the new
// grid type, and the saved map is exported and loaded again. With two rows the event at (2, 1)
// becomes row 1, where its icon is looked up.
TEST_F(TowerMapScripts, ReachTheStoreTheRecordsAndTheExporters) {
    DeclareTowerMapTypes();
    auto env = Engine::Script::LuaEnv::Create();
    const auto results = env->DoString(R"(
        local store = TowerMapEditor.DataMgr.Instance
        local root = store:SetData(1, 1)
        local top = store:SetData(2, 1)
        top.GridType = TowerMapEditor.EGridType.Event
        top.Param.EventType = TowerMapEditor.EEventType.GainHp
        top.Param.Icon = "heart"
        root.Param.Bg = nil
        store:Save("8")
        TowerMapEditor.ExportDataToLua():ExportFile(TowerMapEditor.Def.DataPath)
        local data = dofile(TowerMapEditor.ExportDataToLua.ExportLuaPath .. "/8.lua")
        return store.Count, top.ChildR == root, data.mapInfo[1][1].icon, store:GetNode(3, 3))");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsInteger(), 2);
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsString(), "heart");
    // An empty position gives nil in Lua, and it still counts as the fourth result.
    EXPECT_TRUE(results[3].IsNil());
    // Lua works on the same shared store as the C++ side. Setting Bg to nil unsets the text, so
    // the saved cell has no "bg" key.
    EXPECT_EQ(ReadMap("8"),
              R"([{"posX":1,"posY":1,"gridType":0},{"posX":2,"posY":1,"gridType":1,"eventType":3,"icon":"heart"}])");
}

}  // namespace
}  // namespace TowerMapEditor::Testing
