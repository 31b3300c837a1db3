#pragma once
/// The editor's file list: the maps of the data folder, filtered by a search text (letter case
/// aside), one row each. A row opens its map, or deletes its file without asking.
#include <string>
#include <vector>

#include "core/handle.h"
#include "devtools/towermap/ui_base.h"

namespace Engine::UI::Controls {
class InputField;
}

namespace TowerMapEditor {

class FileItem;
class MainUI;

class FileListUI : public UIBase<FileListData> {
public:
    void Start() override;

    Engine::Ref<Engine::UI::Controls::InputField> labSearch;
    Engine::Ref<MainUI> mainUI;
    /// The row template, kept hidden; rows are copies under the same parent, one below the other.
    Engine::Ref<FileItem> item;

    /// Lists the data folder again and makes the rows anew.
    void RefreshFileList();
    void OnClickItem(std::string fileName);
    /// Opens the map through the main panel and marks its row.
    void SelectFile(const std::string& fileName);
    void OnClickItemDelete(std::string fileName);
    /// Deletes the map's file and its row. The tree keeps showing the map when it is open.
    void RemoveFile(const std::string& fileName);
    void OnChangeSearchValue(std::string text);

    const std::vector<std::string>& FileList() const { return m_fileList; }
    FileItem* SelectedItem() const;
    const std::vector<Engine::Ref<FileItem>>& Items() const { return m_itemList; }

private:
    void ClearItems();
    void Place(FileItem* row, size_t index);

    Engine::Ref<FileItem> m_curSelectItem;
    std::string m_curFileName;
    std::string m_searchFileName;
    std::vector<Engine::Ref<FileItem>> m_itemList;
    std::vector<std::string> m_fileList;
};

}  // namespace TowerMapEditor
