/*
 * Shows the data folder's maps as rows and keeps one of them marked. RefreshFileList reads the
 * names, drops the old rows and copies the template once per name; a row's clicks come back as a
 * name, which SelectFile or RemoveFile matches against the rows. The chosen name is held apart
 * from the rows in m_curFileName, so the mark can be restored after a search or a save has rebuilt
 * them.
 */
#include "devtools/towermap/file_list_ui.h"

#include <filesystem>

#include "core/text.h"
#include "devtools/towermap/click_guard.h"
#include "devtools/towermap/def.h"
#include "devtools/towermap/file_item.h"
#include "devtools/towermap/main_ui.h"
#include "devtools/towermap/map_files.h"
#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_transform.h"

namespace TowerMapEditor {

namespace C = Engine::UI::Controls;

void FileListUI::Start() {
    if (item) item->GetSceneObject()->SetActive(false);
    if (labSearch)
        labSearch->onValueChanged.Add(
            Engine::Event<std::string>::Listener::Bind(this, &FileListUI::OnChangeSearchValue));
    RefreshFileList();
}

FileItem* FileListUI::SelectedItem() const { return m_curSelectItem.Get(); }

void FileListUI::ClearItems() {
    for (const auto& row : m_itemList) {
        if (FileItem* r = row.Get()) {
            // Hidden first, so the row is out of sight whether or not Destroy takes effect at
            // once.
            r->GetSceneObject()->SetActive(false);
            Engine::Destroy(r->GetSceneObject());
        }
    }
    m_itemList.clear();
    m_curSelectItem = nullptr;
}

void FileListUI::Place(FileItem* row, size_t index) {
    // The list has no layout group: rows stack downwards from the template's place, and the
    // rectangle that holds them grows to take them all.
    C::RectTransform* from = C::RectTransform::Of(item->GetSceneObject());
    const float height = from->rect().height;
    const Engine::Vector2 place = from->anchoredPosition();
    // With the template at y = -20 and a height of 40, rows 0, 1 and 2 land at -20, -60 and -100.
    C::RectTransform::Of(row->GetSceneObject())
        ->SetAnchoredPosition(Engine::Vector2(place.x, place.y - height * static_cast<float>(index)));
    if (C::RectTransform* holder = from->parentRect()) {
        // Three such rows need 20 + 40 * 3.5 = 160. The count comes from m_itemList, so a new row
        // must be in the list before it is placed. The holder is only enlarged here: a shorter
        // list keeps the larger height.
        const float needed = -place.y + height * (static_cast<float>(m_itemList.size()) + 0.5f);
        if (holder->rect().height < needed) holder->SetSizeWithCurrentAnchors(C::RectAxis::Vertical, needed);
    }
}

void FileListUI::RefreshFileList() {
    m_fileList.clear();
    Guarded([&] {
        const std::string search = Engine::Text::ToLowerAscii(m_searchFileName);
        // Trimming decides only whether to filter at all: a search of spaces lists every map, but
        // the spaces in " a" still take part in the match.
        const bool filtered = !Engine::Text::Trim(m_searchFileName).empty();
        for (const std::string& file : MapFiles::MapFilesIn(Def::DataPath)) {
            std::string name = MapFiles::MapName(file);
            if (!filtered || Engine::Text::Contains(Engine::Text::ToLowerAscii(name), search))
                m_fileList.push_back(std::move(name));
        }
    });
    ClearItems();
    if (!item) return;
    for (const std::string& name : m_fileList) {
        Engine::SceneObject* copy = Engine::Instantiate(item->GetSceneObject(), item->GetTransform()->Parent());
        // Start hid the template, so the copy is switched on explicitly.
        copy->SetActive(true);
        auto* row = copy->GetComponent<FileItem>();
        row->SetClickEvent(FileItem::Click::Bind(this, &FileListUI::OnClickItem),
                           FileItem::Click::Bind(this, &FileListUI::OnClickItemDelete));
        row->SetName(name);
        row->SetSelect(name == m_curFileName);
        if (name == m_curFileName) m_curSelectItem = row;
        m_itemList.emplace_back(row);
        Place(row, m_itemList.size() - 1);
    }
}

void FileListUI::OnClickItem(std::string fileName) {
    Guarded([&] { SelectFile(fileName); });
}

void FileListUI::SelectFile(const std::string& fileName) {
    // Opening comes before any change to the mark: if it throws, the old row stays marked and
    // m_curFileName keeps its value.
    if (MainUI* main = mainUI.Get()) main->OpenFile(fileName);
    if (FileItem* selected = m_curSelectItem.Get()) selected->SetSelect(false);
    // The search may have filtered the opened map out. Then no row is selected, but the name is
    // still stored below, and a later refresh that lists it marks its row.
    m_curSelectItem = nullptr;
    for (const auto& row : m_itemList) {
        if (row && row->FileName() == fileName) {
            row->SetSelect(true);
            m_curSelectItem = row;
            break;
        }
    }
    m_curFileName = fileName;
}

void FileListUI::OnClickItemDelete(std::string fileName) {
    Guarded([&] { RemoveFile(fileName); });
}

void FileListUI::RemoveFile(const std::string& fileName) {
    // Built first because it throws for a name that leads out of the folder, before any row or
    // list entry is touched.
    const std::string path = MapFilePath(fileName);
    std::erase(m_fileList, fileName);
    for (auto it = m_itemList.begin(); it != m_itemList.end(); ++it) {
        if (*it && (*it)->FileName() == fileName) {
            if (*it == m_curSelectItem) m_curSelectItem = nullptr;
            (*it)->GetSceneObject()->SetActive(false);
            Engine::Destroy((*it)->GetSceneObject());
            m_itemList.erase(it);
            break;
        }
    }
    // Closes the gap: after the second of four rows is removed, the third moves from index 2 to
    // index 1.
    for (size_t i = 0; i < m_itemList.size(); ++i)
        if (m_itemList[i]) Place(m_itemList[i].Get(), i);
    std::error_code error;
    // A file that is already gone sets no error, so only a real failure to delete is logged.
    std::filesystem::remove(path, error);
    if (error) Engine::Debug::LogError("Could not delete " + path + ": " + error.message());
}

void FileListUI::OnChangeSearchValue(std::string text) {
    m_searchFileName = std::move(text);
    RefreshFileList();
}

}  // namespace TowerMapEditor
