// The editor's scene as the sample ships it, in a headless player of the scene's own size,
// worked through pointer presses and typed text as a designer would.
#include <filesystem>

#include "core/json.h"
#include "core/text.h"
#include "devtools/towermap/ctrl_items.h"
#include "devtools/towermap/file_item.h"
#include "devtools/towermap/file_list_ui.h"
#include "devtools/towermap/main_ui.h"
#include "devtools/towermap/map_files.h"
#include "devtools/towermap/node.h"
#include "devtools/towermap/node_attr.h"
#include "devtools/towermap/node_tree.h"
#include "engine/assets/object_tree.h"
#include "engine/device/input.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "towermap_fixture.h"

namespace TowerMapEditor::Testing {
namespace {

namespace fs = std::filesystem;
namespace C = Engine::UI::Controls;

// Each test puts in place the maps whose rows it needs, calls Open, then drives the editor with
// Click, Type and Key and reads the outcome back from views, panels, DataMgr or the files on disk.
// The raw pointers stay null until Open has run, so helpers such as Row, View and Fields must not
// be called before it.
class TowerMapScreens : public TowerMapProject {
protected:
    TowerMapScreens() {
        DeclareTowerMapTypes();
        Engine::UI::Root::SetContentScaleFactor(0, 0);
        project.Put(std::string(Def::DataPath) + "/1.towerData", Example());
        // The path is made absolute so that the lookup does not depend on the working directory at
        // the time of the search. With PATH cut down to this one directory, the export test can
        // count on python failing to start.
        fs::create_directories("bin");  // no spreadsheet generator on the search path
        setenv("PATH", fs::absolute("bin").string().c_str(), 1);
    }
    ~TowerMapScreens() override {
        // PATH belongs to the whole process, so a test that left it changed would affect those
        // that run after it.
        setenv("PATH", path_.c_str(), 1);
        Engine::UI::Stage::Dispose();
    }

    static std::string Example() {
        const Engine::Bytes bytes =
            Korvane::Testing::ReadBytes(KORVANE_SAMPLE_DIR "/TowerMapEditor/Assets/TowerMapEditor/Data/1.towerData");
        return std::string(bytes.begin(), bytes.end());
    }

    /// Builds the scene and lets every component start.
    void Open() {
        const Engine::Bytes bytes =
            Korvane::Testing::ReadBytes(KORVANE_SAMPLE_DIR "/BundleResources/scenes/TowerMapEditor.scene");
        const Engine::Json scene = Engine::Json::Parse(std::string(bytes.begin(), bytes.end()));
        for (const Engine::Json& object : scene["objects"].Items()) {
            Engine::ObjectTree::Check(object);
            Engine::ObjectTree::Build(object, {}, nullptr, Engine::SceneManager::ActiveScene());
        }
        // The panels are reached through the references held by MainUI, so this has to wait until
        // the loop has built the scene's objects. The frames that follow let the components start
        // before a test touches them.
        main = Engine::SceneObject::Find("EditorCanvas")->GetComponent<MainUI>();
        tree = main->tree.Get();
        files = main->fileList.Get();
        attr = main->nodeAttr.Get();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }

    /// Presses and releases the pointer at the middle of a control, a frame each.
    void Click(Engine::Component* control) { ClickAt(control, -1, -1); }
    /// The same at canvas pixels from the control's bottom left corner.
    void ClickAt(Engine::Component* control, float x, float y) {
        // A fatal assertion leaves just this helper, not the calling test: the failure is
        // recorded, no touch is fed, and the test goes on with its next line. The activity check
        // matters because a hidden control still has corners to aim at.
        ASSERT_TRUE(control);
        ASSERT_TRUE(control->GetSceneObject()->ActiveInHierarchy()) << control->GetSceneObject()->Name();
        Engine::Vector3 corners[4];
        C::RectTransform::Of(control->GetSceneObject())->GetWorldCorners(corners);
        // A negative x selects the middle. For corners at (100, 50) and (300, 90), Click aims at
        // (200, 70), while ClickAt(control, 20, 20) aims at (120, 70).
        const Engine::Vector2 at =
            x < 0 ? Engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2)
                  : Engine::Vector2(corners[0].x + x, corners[0].y + y);
        // Press and release are fed at the same point but in separate frames, so the UI sees one
        // and then the other. On return the click has been through both frames, and callers can
        // check its effects directly.
        Engine::Input::FeedTouch(Engine::InputEvent::Kind::FingerDown, 0, at);
        player.Frame();
        Engine::Input::FeedTouch(Engine::InputEvent::Kind::FingerUp, 0, at);
        player.Frame();
    }
    void Type(const std::string& text) {
        Engine::InputEvent e;
        // The whole string travels as a single text event and takes one frame, however long it is.
        // It goes to whichever field has the focus, so a click on the field has to come first.
        e.kind = Engine::InputEvent::Kind::Text;
        e.text = text;
        Engine::Input::Feed(e);
        player.Frame();
    }
    void Key(Engine::KeyCode key) {
        Engine::Input::FeedKey(key, true);
        player.Frame();
        Engine::Input::FeedKey(key, false);
        player.Frame();
    }
    /// Empties an input field through the keyboard and types a new text into it.
    void Retype(C::InputField* field, const std::string& text) {
        // The click gives the field the focus, and the caret then has to stand behind the text for
        // Backspace to reach all of it. The length is read once, before the loop, because the text
        // shrinks with each key. An empty new text feeds no text event and leaves the field blank.
        Click(field);
        Key(Engine::KeyCode::DownArrow);
        for (size_t i = field->text().size(); i > 0; --i)
            Key(Engine::KeyCode::Backspace);
        if (!text.empty()) Type(text);
    }
    /// Opens a drop-down list and picks an option by its text.
    void Pick(C::Dropdown* list, const std::string& option) {
        // Opening the list creates an object found by the name "Dropdown List", and the option is
        // clicked through its label. The method returns right after that click, so the loop never
        // touches another label of a list that may be closing.
        Click(list);
        for (C::Text* label : Engine::SceneObject::Find("Dropdown List")->GetComponentsInChildren<C::Text>()) {
            if (label->text() == option) {
                Click(label);
                return;
            }
        }
        // This failure is not fatal: the test continues with the old value still selected.
        ADD_FAILURE() << "no option " << option;
    }

    FileItem* Row(const std::string& name) const {
        // Rows whose object is gone are skipped. Unlike Rows, this also finds rows that are
        // inactive, and a name without a row gives nullptr, which tests must not dereference.
        for (const auto& row : files->Items())
            if (row && row->FileName() == name) return row.Get();
        return nullptr;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        // Inactive rows are left out, which is what makes the effect of the search visible. The
        // names keep the order of the list.
        for (const auto& row : files->Items())
            if (row && row->GetSceneObject()->ActiveInHierarchy()) names.push_back(row->FileName());
        return names;
    }
    Node* View(int x, int y) const { return tree->ViewAt({x, y}); }
    // The cell must have a view here, since View gives nullptr for a place without one.
    std::string Label(int x, int y) const { return View(x, y)->labBtnState->text(); }
    /// The field panel's generated rows: label and shown value.
    std::vector<std::pair<std::string, std::string>> Fields() const {
        // The pairs follow the order of itemList, so a pair's position is also the index for
        // FieldInput as long as each row is one of the two kinds. A drop-down contributes its
        // caption, a text row the content of its input.
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : attr->itemList) {
            if (auto* d = row->GetComponent<DropCtrlItem>())
                rows.emplace_back(d->labName->text(), d->dropList->captionText->text());
            if (auto* t = row->GetComponent<TextCtrlItem>())
                rows.emplace_back(t->labName->text(), t->inputValue->text());
        }
        return rows;
    }
    C::InputField* FieldInput(size_t index) const {
        // The index counts drop-down rows too: for an event, row 0 is the type list and the first
        // text input is row 1. An index past the end throws, and a drop-down row has no
        // TextCtrlItem to read.
        return attr->itemList.at(index)->GetComponent<TextCtrlItem>()->inputValue.Get();
    }
    static Engine::Vector3 Position(Engine::Component* c) { return c->GetTransform()->Position(); }

    // The display is constructed with the player, so the player has to be declared first; it is
    // then also destroyed after the display.
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{1280, 720, true}};
    MainUI* main = nullptr;
    NodeTree* tree = nullptr;
    FileListUI* files = nullptr;
    NodeAttr* attr = nullptr;

private:
    // Member initializers run before the constructor's body, so this holds the PATH from before
    // the body replaces it. The null check is needed because a std::string cannot be built from a
    // null pointer.
    std::string path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
};

TEST_F(TowerMapScreens, OpensAMapFromItsRowWithAViewPerCellPlacedByTheNeighbourButtons) {
    PutMap("2", "[]");
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2"}));
    // Before a map is opened the tree already shows a lone root at (1, 1).
    EXPECT_EQ(tree->ViewCount(), 1u);
    EXPECT_EQ(Label(1, 1), "装饰物");

    Click(Row("1")->btn.Get());
    EXPECT_EQ(main->labFileName->text(), "1");
    EXPECT_EQ(main->curFileName, "1");
    // The sample map is a full triangle of five rows: 1 + 2 + 3 + 4 + 5 = 15 cells.
    EXPECT_EQ(tree->ViewCount(), 15u);
    EXPECT_EQ(Label(2, 1), "事件\nSLG战斗");
    EXPECT_EQ(Label(4, 1), "事件\n回血");
    EXPECT_EQ(Row("1")->btn->image()->color(), Row("1")->selectColor);
    EXPECT_EQ(Row("2")->btn->image()->color(), Row("2")->normalColor);
    // Each view stands where its child's parent button stood: one lattice, whatever the path.
    const Engine::Vector3 root = Position(View(1, 1));
    // A left parent lies one step up in x, a right parent one step up in both x and y. From (1,
    // 1), two lefts and two rights lead to (5, 3), and one of each to (3, 2). Taking offsets from
    // the root cancels out wherever the tree itself has been moved to.
    const Engine::Vector3 left = Position(View(1, 1)->btnLParent.Get()) - root;
    const Engine::Vector3 right = Position(View(1, 1)->btnRParent.Get()) - root;
    EXPECT_EQ(Position(View(5, 3)), root + left * 2.0f + right * 2.0f);
    EXPECT_EQ(Position(View(3, 2)), root + left + right);
}

TEST_F(TowerMapScreens, SelectingACellShowsItsFieldsAndEveryEditGoesStraightIntoIt) {
    Open();
    Click(Row("1")->btn.Get());
    Click(View(1, 1)->btnClick.Get());
    EXPECT_TRUE(attr->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(files->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(attr->labPosInfo->text(), "X : 1  Y : 1");
    EXPECT_EQ(Fields(), (std::vector<std::pair<std::string, std::string>>{{"图片名", "tree_3"}}));

    Retype(FieldInput(0), "stone\"s");
    // The node stays the same object while its Param is replaced with the grid type, so Param is
    // read again for each check. The casts are valid only while the type matches: DecorationData
    // before the pick below, EventData after it.
    const std::shared_ptr<DataNode> root = DataMgr::Instance()->GetNode({1, 1});
    EXPECT_EQ(static_cast<DecorationData&>(*root->Param()).Bg, "stone\"s");

    Pick(attr->GridType.Get(), "事件");
    EXPECT_EQ(root->GridType(), EGridType::Event);
    EXPECT_EQ(Fields(), (std::vector<std::pair<std::string, std::string>>{
                            {"事件类型", "SLG战斗"}, {"格子图标", ""}, {"格子背景", ""}}));
    EXPECT_EQ(Label(1, 1), "事件\nSLG战斗");
    Pick(attr->itemList[0]->GetComponent<DropCtrlItem>()->dropList.Get(), "算数游戏");
    EXPECT_EQ(static_cast<EventData&>(*root->Param()).EventType, EEventType::MathGame);
    EXPECT_EQ(Label(1, 1), "事件\n算数游戏");
    Retype(FieldInput(1), "dice");
    EXPECT_EQ(static_cast<EventData&>(*root->Param()).Icon, "dice");

    // A change of type throws the old parameters away. The algebra of the check: "dice" and the
    // second event type were set above, yet the fields come back with the first event type and an
    // empty icon.
    Pick(attr->GridType.Get(), "装饰物");
    Pick(attr->GridType.Get(), "事件");  // and back: a fresh event
    EXPECT_EQ(Fields(), (std::vector<std::pair<std::string, std::string>>{
                            {"事件类型", "SLG战斗"}, {"格子图标", ""}, {"格子背景", ""}}));

    Click(View(3, 2)->btnClick.Get());
    EXPECT_EQ(attr->labPosInfo->text(), "X : 3  Y : 2");
    // Selecting another cell has to release the previous one, so both the old and the new view are
    // checked.
    EXPECT_EQ(View(1, 1)->state, Node::State::Normal);
    EXPECT_EQ(View(3, 2)->btnClick->image()->color(), View(3, 2)->selectColor);
    ClickAt(tree->btnMask.Get(), 20, 20);  // an empty place of the view
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_FALSE(attr->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(files->GetSceneObject()->ActiveSelf());
}

TEST_F(TowerMapScreens, AddsCellsAtTheFreePlacesAndDeletesOnlyThoseThatCutNoNeighbourOff) {
    Open();
    Click(View(1, 1)->btnClick.Get());
    EXPECT_TRUE(View(1, 1)->btnLParent->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(View(1, 1)->btnRParent->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(View(1, 1)->btnLChild->GetSceneObject()->ActiveInHierarchy());  // the child side is hidden
    EXPECT_FALSE(View(1, 1)->btnDelete->GetSceneObject()->ActiveSelf());         // the root stays
    // The offset is measured before the click, because adding a cell moves the tree and absolute
    // positions from before would no longer compare.
    const Engine::Vector3 button = Position(View(1, 1)->btnLParent.Get()) - Position(View(1, 1));
    Click(View(1, 1)->btnLParent.Get());
    ASSERT_TRUE(View(2, 1));
    EXPECT_EQ(Position(View(2, 1)) - Position(View(1, 1)), button);  // the tree has moved to keep its centre
    EXPECT_EQ(tree->Selected(), nullptr);
    // The link is seen from the other side: (2, 1) is the left parent of (1, 1), so (1, 1) is the
    // right child of (2, 1).
    EXPECT_EQ(DataMgr::Instance()->GetNode({2, 1})->ChildR.lock(), DataMgr::Instance()->GetNode({1, 1}));

    // Adding a cell clears the selection, so a cell has to be selected again before its next
    // button can be pressed. The clicks add (3, 1), then (3, 2), then (2, 2) from the root, whose
    // left button is hidden because (2, 1) already takes that place.
    Click(View(2, 1)->btnClick.Get());
    Click(View(2, 1)->btnLParent.Get());
    Click(View(2, 1)->btnClick.Get());
    Click(View(2, 1)->btnRParent.Get());
    Click(View(1, 1)->btnClick.Get());
    EXPECT_FALSE(View(1, 1)->btnLParent->GetSceneObject()->ActiveSelf());
    Click(View(1, 1)->btnRParent.Get());
    ASSERT_EQ(tree->ViewCount(), 5u);  // (1,1), (2,1), (3,1), (3,2), (2,2)

    // (2, 1) holds (3, 1) to the root: its deletion would cut it off.
    Click(View(2, 1)->btnClick.Get());
    EXPECT_FALSE(View(2, 1)->btnDelete->GetSceneObject()->ActiveSelf());
    Click(View(3, 1)->btnClick.Get());  // a top cell goes
    Click(View(3, 1)->btnDelete.Get());
    Frames(1);
    EXPECT_EQ(View(3, 1), nullptr);
    EXPECT_EQ(DataMgr::Instance()->GetNode({3, 1}), nullptr);
    EXPECT_EQ(DataMgr::Instance()->GetNode({2, 1})->ParentL.lock(), nullptr);
    Click(View(2, 1)->btnClick.Get());  // its right parent keeps (2, 2) as its right child
    EXPECT_TRUE(View(2, 1)->btnDelete->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(View(2, 1)->btnLParent->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(View(2, 1)->btnRParent->GetSceneObject()->ActiveSelf());

    // The root's delete button is hidden, so the handler is called without a click to show that
    // the refusal does not rest on the button alone.
    View(1, 1)->OnClickDelete();  // the root refuses, even when asked directly
    EXPECT_TRUE(View(1, 1));
    EXPECT_TRUE(DataMgr::Instance()->GetNode({1, 1}));
}

TEST_F(TowerMapScreens, SavesUnderTheTypedNameAndReopensWhatItSaved) {
    Open();
    Click(View(1, 1)->btnClick.Get());
    Click(View(1, 1)->btnRParent.Get());
    Click(View(2, 2)->btnClick.Get());
    Retype(main->labFileName.Get(), "5");
    Click(main->btnSave.Get());
    // The cells have no picture set, and the saved text then carries no "bg" member at all.
    EXPECT_EQ(ReadMap("5"), R"([{"posX":1,"posY":1,"gridType":0},{"posX":2,"posY":2,"gridType":0}])");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(files->SelectedItem(), Row("5"));
    EXPECT_EQ(main->curFileName, "5");
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(tree->ViewCount(), 2u);

    // Each name must give exactly one of the two messages: names that trim to nothing count as
    // missing, the others as leaving the map folder. The log is cleared per name, or an earlier
    // message would satisfy a later check.
    for (const char* name : {"", "   ", "../outside", "a/b"}) {
        SCOPED_TRACE(name);
        logged.clear();
        Retype(main->labFileName.Get(), name);
        Click(main->btnSave.Get());
        EXPECT_EQ(Logged("FileName is IsNull"), Engine::Text::Trim(name).empty());
        EXPECT_EQ(Logged("leads out of"), !Engine::Text::Trim(name).empty());
    }
    // From the Data folder, "../outside" would land one level up, which is the path checked here.
    // The folder itself still holds just "1" and "5".
    EXPECT_FALSE(fs::exists("Assets/TowerMapEditor/outside.towerData"));
    EXPECT_EQ(MapFiles::MapFilesIn(Def::DataPath).size(), 2u);
}

TEST_F(TowerMapScreens, ResetDropsUnsavedEditsAndClearLeavesOneFreshRoot) {
    Open();
    Click(View(1, 1)->btnClick.Get());
    Click(View(1, 1)->btnLParent.Get());
    Click(main->btnReset.Get());  // no map yet: the tree clears
    EXPECT_EQ(tree->ViewCount(), 1u);
    EXPECT_EQ(DataMgr::Instance()->Count(), 1u);

    Click(Row("1")->btn.Get());
    Click(View(5, 5)->btnClick.Get());
    // The new cell is (6, 5), outside the five saved rows, so the reset has to remove both its
    // view and its data to get back to 15.
    Click(View(5, 5)->btnLParent.Get());
    EXPECT_EQ(tree->ViewCount(), 16u);
    Click(main->btnReset.Get());
    EXPECT_EQ(tree->ViewCount(), 15u);
    EXPECT_EQ(DataMgr::Instance()->Count(), 15u);

    Click(main->btnClear.Get());
    Frames(1);
    EXPECT_EQ(tree->ViewCount(), 1u);
    EXPECT_EQ(Label(1, 1), "装饰物");
    EXPECT_FALSE(static_cast<DecorationData&>(*DataMgr::Instance()->GetNode({1, 1})->Param()).Bg);
    EXPECT_EQ(tree->Root()->GetTransform()->Parent()->ChildCount(), 3u);  // the anchor, the template, the root
}

TEST_F(TowerMapScreens, AMapThatFailsToOpenLeavesTheOpenOneForTheNextSave) {
    // Cell 0 is valid and cell 1 is a string, so loading fails after one cell has already been
    // read. That cell must not end up in the open map.
    PutMap("bad", R"([{"posX":1,"posY":1},"no cell"])");
    Open();
    Click(Row("1")->btn.Get());
    Click(Row("bad")->btn.Get());
    EXPECT_TRUE(Logged("The map file Assets/TowerMapEditor/Data/bad.towerData, cell 1"));
    EXPECT_EQ(tree->ViewCount(), 15u);
    EXPECT_EQ(main->labFileName->text(), "1");
    EXPECT_EQ(files->SelectedItem(), Row("1"));
    Click(main->btnSave.Get());
    // Saving an untouched map gives back the sample file byte for byte.
    EXPECT_EQ(ReadMap("1"), Example());
}

TEST_F(TowerMapScreens, AMapWithoutARootShowsItsCellsAndARootThatCannotBeSelected) {
    // Neither cell is at (1, 1). The root view is still there but has no data, so a click on it
    // selects nothing and the field panel stays closed.
    PutMap("top", R"([{"posX":2,"posY":1,"gridType":1,"eventType":4},{"posX":3,"posY":2,"gridType":0}])");
    Open();
    Click(Row("top")->btn.Get());
    EXPECT_EQ(tree->Root()->GetData(), nullptr);
    EXPECT_EQ(Label(1, 1), "装饰物");  // not refreshed
    EXPECT_EQ(Label(2, 1), "事件\n空白");
    EXPECT_TRUE(View(3, 2));
    Click(View(1, 1)->btnClick.Get());
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_FALSE(attr->GetSceneObject()->ActiveSelf());
}

TEST_F(TowerMapScreens, TheSearchFiltersOnEveryKeystrokeWithoutRegardToCase) {
    for (const char* name : {"stage_one", "Boss", "other"})
        PutMap(name, "[]");
    Open();
    Click(files->labSearch.Get());
    // The field gathers the text: "S" matches "Boss" and "stage_one", "ST" just the latter. Two
    // Backspaces empty it again and bring back four rows, the three made here and the sample map.
    Type("S");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Boss", "stage_one"}));
    Type("T");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"stage_one"}));
    Key(Engine::KeyCode::Backspace);
    Key(Engine::KeyCode::Backspace);
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(TowerMapScreens, DeletesAFileFromItsRowWhileTheTreeKeepsShowingIt) {
    PutMap("2", "[]");
    Open();
    Click(Row("1")->btn.Get());
    Click(Row("1")->btnDelete.Get());
    Frames(1);
    EXPECT_FALSE(fs::exists(std::string(Def::DataPath) + "/1.towerData"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(tree->ViewCount(), 15u);
    // The rows below move up into the freed place.
    EXPECT_EQ(C::RectTransform::Of(Row("2")->GetSceneObject())->anchoredPosition(),
              C::RectTransform::Of(files->item->GetSceneObject())->anchoredPosition());
}

TEST_F(TowerMapScreens, ExportSavesAndWritesEveryStageThoughTheGeneratorIsMissing) {
    Open();
    Click(Row("1")->btn.Get());
    Click(View(1, 1)->btnClick.Get());
    Retype(FieldInput(0), "moss");
    Click(main->btnExport.Get());
    EXPECT_TRUE(Logged("生成配置失败。cannot start python"));
    // The edit was never saved by hand, so finding it in the map file shows that the export saves
    // first.
    EXPECT_NE(ReadMap("1").find(R"("bg":"moss")"), std::string::npos);
    const std::string lua = Read(ExportPath() + "/1.lua");
    EXPECT_NE(lua.find("maxRow = 5,\n"), std::string::npos);
    // The edited cell is the root, (1, 1), yet it is written as x = 5 of maxRow 5: the export
    // counts rows from the other end, with the root's row last.
    EXPECT_NE(lua.find("[5] = {\n[1] = {\ncfgID = 10501,\npos = {x=5, y=1},\ngridType = 0,\nbg = \"moss\",\n"),
              std::string::npos);

    // A blank name saves nothing but still exports the maps of the folder.
    PutMap("2", R"([{"posX":1,"posY":1,"gridType":1,"eventType":3}])");
    Retype(main->labFileName.Get(), "");
    Click(main->btnExport.Get());
    EXPECT_TRUE(Logged("FileName is IsNull"));
    EXPECT_NE(Read(ExportPath() + "/2.lua").find("eventType = 3,\n"), std::string::npos);
}

}  // namespace
}  // namespace TowerMapEditor::Testing
