/*
 * Connects the buttons to the tree, the file list and the exporters. Saving and opening set
 * curFileName, which Reset reads to load the map again. Opening from a row and the reopening after
 * a save both arrive at OpenFile through the file list's SelectFile.
 */
#include "devtools/towermap/main_ui.h"

#include "core/text.h"
#include "devtools/towermap/click_guard.h"
#include "devtools/towermap/def.h"
#include "devtools/towermap/export_data.h"
#include "devtools/towermap/file_list_ui.h"
#include "devtools/towermap/node_attr.h"
#include "devtools/towermap/node_tree.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"

namespace TowerMapEditor {

namespace {

bool Blank(const std::optional<std::string>& text) { return !text || Engine::Text::Trim(*text).empty(); }

}  // namespace

MainUI::MainUI() = default;
MainUI::~MainUI() = default;

void MainUI::Awake() {
    using Listener = Engine::Event<>::Listener;
    if (btnSave) btnSave->onClick.Add(Listener::Bind(this, &MainUI::OnClickBtnSave));
    if (btnReset) btnReset->onClick.Add(Listener::Bind(this, &MainUI::OnClickBtnReset));
    if (btnClear) btnClear->onClick.Add(Listener::Bind(this, &MainUI::OnClickBtnClear));
    if (btnExport) btnExport->onClick.Add(Listener::Bind(this, &MainUI::OnClickBtnExport));
    if (tree) tree->SetEvent(NodeTree::SelectCallback::Bind(this, &MainUI::OnClickNode));
    // The export runs in this order, Lua before the spreadsheet. The exporters live as long as the
    // panel, and so does what they have collected.
    m_exportList.push_back(std::make_unique<ExportDataToLua>());
    m_exportList.push_back(std::make_unique<ExportDataToSheet>());
}

void MainUI::OnClickBtnSave() {
    const std::optional<std::string> name = labFileName ? std::optional(labFileName->text()) : std::nullopt;
    if (Blank(name)) {
        Engine::Debug::Log("FileName is IsNull");
        return;
    }
    Guarded([&] {
        // The file must be written first: the refresh lists the folder, and SelectFile opens the
        // map from it. If saving throws, curFileName stays as it was.
        if (tree) tree->Save(*name);
        curFileName = *name;
        if (fileList) {
            fileList->RefreshFileList();
            fileList->SelectFile(*name);
        }
    });
}

void MainUI::OnClickBtnReset() {
    if (!tree) return;
    if (Blank(curFileName)) {
        tree->Clear();
        return;
    }
    Guarded([&] { tree->Open(*curFileName); });
}

void MainUI::OnClickBtnClear() {
    if (tree) tree->Clear();
}

void MainUI::OnClickBtnExport() {
    // The exporters read files, not the tree, so edits must reach the disk first. With a blank
    // name nothing is saved, and the export still runs on the files already there.
    OnClickBtnSave();
    Guarded([&] {
        // One guard spans the loop, so an exception from the first exporter keeps the second from
        // running.
        for (const auto& exporter : m_exportList)
            exporter->ExportFile(Def::DataPath);
    });
}

void MainUI::OpenFile(const std::string& fileName) {
    if (tree) tree->Open(fileName);
    curFileName = fileName;
    if (labFileName) labFileName->SetText(fileName);
}

void MainUI::OnClickNode(Node* node) {
    if (nodeAttr) nodeAttr->GetSceneObject()->SetActive(node != nullptr);
    if (fileList) fileList->GetSceneObject()->SetActive(node == nullptr);
    if (nodeAttr) nodeAttr->SetData(node);
}

}  // namespace TowerMapEditor
