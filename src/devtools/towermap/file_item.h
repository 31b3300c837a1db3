#pragma once
/// One row of the editor's file list: the map's name on a button that opens it, and a button
/// that deletes its file.
#include <string>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/color.h"
#include "engine/scene/component.h"

namespace Engine::UI::Controls {
class Button;
class Text;
}  // namespace Engine::UI::Controls

namespace TowerMapEditor {

class FileItem : public Engine::Component {
public:
    using Click = Engine::Delegate<void(std::string)>;

    void Start() override;

    Engine::Color selectColor{0.55f, 0.75f, 1, 1};
    Engine::Color normalColor{1, 1, 1, 1};
    Engine::Ref<Engine::UI::Controls::Button> btn;
    Engine::Ref<Engine::UI::Controls::Button> btnDelete;
    Engine::Ref<Engine::UI::Controls::Text> labName;

    void OnClick();
    void OnClickDelete();
    void SetSelect(bool selected);
    void SetName(const std::string& fileName);
    std::string FileName() const;
    void SetClickEvent(Click click, Click clickDelete);

private:
    Click m_click, m_clickDelete;
};

}  // namespace TowerMapEditor
