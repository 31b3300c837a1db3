#pragma once
/// The editor's main panel: the name of the map being edited and the buttons Save, Reset, Clear
/// and Export, over the tree, the field panel and the file list. Selecting a cell shows its
/// fields in place of the file list; cancelling the selection shows the list again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle.h"
#include "devtools/towermap/ui_base.h"

namespace Engine::UI::Controls {
class Button;
class InputField;
}  // namespace Engine::UI::Controls

namespace TowerMapEditor {

class ExportDataBase;
class FileListUI;
class Node;
class NodeAttr;
class NodeTree;

class MainUI : public UIBase<MainUIData> {
public:
    using Button = Engine::Ref<Engine::UI::Controls::Button>;

    MainUI();
    ~MainUI() override;
    void Awake() override;

    Engine::Ref<Engine::UI::Controls::InputField> labFileName;
    Button btnSave, btnReset, btnClear, btnExport;
    Engine::Ref<NodeTree> tree;
    Engine::Ref<FileListUI> fileList;
    Engine::Ref<NodeAttr> nodeAttr;
    /// The map last opened or saved.
    std::optional<std::string> curFileName;

    /// Saves under the typed name, then opens what was saved.
    void OnClickBtnSave();
    /// Opens the current map again, dropping unsaved edits; without one, clears the tree.
    void OnClickBtnReset();
    void OnClickBtnClear();
    /// Saves, then runs every exporter on the data folder.
    void OnClickBtnExport();
    void OpenFile(const std::string& fileName);
    void OnClickNode(Node* node);

private:
    std::vector<std::unique_ptr<ExportDataBase>> m_exportList;
};

}  // namespace TowerMapEditor
