#pragma once
/// The rows of the editor's field panel: a label with a drop-down list for an enumeration field,
/// a label with a text input for a text or number field. `CheckCtrlItem` is the row a boolean
/// field would take; no record has one, so the panel makes none.
#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine::UI::Controls {
class Dropdown;
class InputField;
class Text;
}  // namespace Engine::UI::Controls

namespace TowerMapEditor {

class DropCtrlItem : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Controls::Dropdown> dropList;
    Engine::Ref<Engine::UI::Controls::Text> labName;
};

}  // namespace TowerMapEditor

class TextCtrlItem : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Controls::InputField> inputValue;
    Engine::Ref<Engine::UI::Controls::Text> labName;
};

class CheckCtrlItem : public Engine::Component {};
