/*
 * Passes a row's clicks to the delegates given in SetClickEvent, with the map name read back from
 * the label, so the label's text is the row's only record of which map it stands for.
 */
#include "devtools/towermap/file_item.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/text.h"

namespace TowerMapEditor {

void FileItem::Start() {
    using Listener = Engine::Event<>::Listener;
    if (btn) btn->onClick.Add(Listener::Bind(this, &FileItem::OnClick));
    if (btnDelete) btnDelete->onClick.Add(Listener::Bind(this, &FileItem::OnClickDelete));
}

void FileItem::OnClick() { m_click(FileName()); }
void FileItem::OnClickDelete() { m_clickDelete(FileName()); }

void FileItem::SetSelect(bool selected) {
    if (btn && btn->image()) btn->image()->SetColor(selected ? selectColor : normalColor);
}

void FileItem::SetName(const std::string& fileName) {
    if (labName) labName->SetText(fileName);
}

// Without a label the name is empty, and the click delegates receive that empty name.
std::string FileItem::FileName() const { return labName ? labName->text() : std::string(); }

void FileItem::SetClickEvent(Click click, Click clickDelete) {
    m_click = std::move(click);
    m_clickDelete = std::move(clickDelete);
}

}  // namespace TowerMapEditor
