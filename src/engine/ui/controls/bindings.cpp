/*
 * Declares the engine's controls to the script type registry: each type's script name, its base
 * class, and the getters, setters, fields and methods behind its members. BindControls runs three
 * groups in turn: layout and canvas, graphics, then selectables with scrolling. Enums are declared
 * ahead of the classes they sit beside, and a base such as Graphic or Selectable ahead of the
 * classes derived from it. The functions keep no state and write only to the Types object they are
 * handed.
 */
#include "engine/ui/controls/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/graphic.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_mask.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/controls/toggle.h"
#include "script/class_builder.h"

namespace Engine::UI::Controls {

namespace {

using Script::Defaults;

// The quoted names are the ones scripts use. Renaming a C++ member leaves its script name alone,
// while editing a string breaks scripts that rely on it.
void BindLayout(Script::Types& types) {
    types.Enum<RectAxis>("Engine.UI.Controls.RectAxis");
    // Where an entry has a getter and a setter, script writes go through the setter and its side
    // effects. An entry with a getter alone, such as rect, can only be read.
    types.Class<RectTransform, Engine::Component>("Engine.UI.Controls.RectTransform")
        .Setting("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Setting("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Setting("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Setting("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Setting("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::rect)
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
        .Method("GetWorldCorners",
                [](const RectTransform& r) {
                    // The C++ method fills an array that its caller provides, so the lambda
                    // supplies one and hands scripts a list instead.
                    Vector3 c[4];
                    r.GetWorldCorners(c);
                    // The end pointer is one past the last corner, so elements 0 to 3 are copied
                    // into a vector that outlives the local array.
                    return std::vector<Vector3>(c, c + 4);
                })
        .Method("ContainsWorldPoint", &RectTransform::ContainsWorldPoint)
        .Static("Of", &RectTransform::Of);
    types.Enum<CanvasScaleMode>("Engine.UI.Controls.CanvasScaleMode");
    // The settings are plain fields, so a write triggers nothing by itself. LayOut reads the scale
    // fields again on each pass and layerOrder() returns the current sortingOrder, which is how
    // changes take effect. effectiveScale is computed and so has no setter: with ConstantPixelSize
    // and a scaleFactor of 0 it reads 1, not 0.
    types.Class<Canvas, Engine::Component>("Engine.UI.Controls.Canvas")
        .Setting("sortingOrder", &Canvas::sortingOrder)
        .Setting("overrideSorting", &Canvas::overrideSorting)
        .Setting("sortingLayerID", &Canvas::sortingLayerID)
        .Setting("scaleMode", &Canvas::scaleMode)
        .Setting("scaleFactor", &Canvas::scaleFactor)
        .Setting("referenceResolution", &Canvas::referenceResolution)
        .Setting("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Property("effectiveScale", &Canvas::effectiveScale);
    // Declared without members of its own: canvas layout needs only the mask's presence, its
    // enabled state and its object's rectangle.
    types.Class<RectMask2D, Engine::Component>("Engine.UI.Controls.RectMask2D");
    // The current system is read from the class, not from an instance. Defaults(-1) supplies the
    // argument when a script calls IsPointerOverGameObject without one.
    types.Class<EventSystem, Engine::Component>("Engine.UI.Controls.EventSystem")
        .StaticProperty("current", &EventSystem::current)
        .Setting("dragThreshold", &EventSystem::dragThreshold)
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject, Defaults(-1))
        .Property("currentSelectedGameObject", &EventSystem::currentSelectedGameObject)
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
}

void BindGraphics(Script::Types& types) {
    // Comes first because Image, RawImage and Text name it as their base. raycastTarget needs no
    // setter, as Canvas::Raycast tests it on each query.
    types.Class<Graphic, Engine::Component>("Engine.UI.Controls.Graphic")
        .Setting("color", &Graphic::color, &Graphic::SetColor)
        .Setting("raycastTarget", &Graphic::raycastTarget)
        .Setting("material", &Graphic::material, &Graphic::SetMaterial)
        .Property("rectTransform", &Graphic::rectTransform)
        .Method("SetDirty", &Graphic::SetDirty);
    types.Class<Image, Graphic>("Engine.UI.Controls.Image").Setting("sprite", &Image::sprite, &Image::SetSprite);
    types.Class<RawImage, Graphic>("Engine.UI.Controls.RawImage")
        .Setting("texture", &RawImage::texture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUVRect);
    types.Enum<TextAnchor>("Engine.UI.Controls.TextAnchor");
    types.Enum<HorizontalWrapMode>("Engine.UI.Controls.HorizontalWrapMode");
    // The preferred sizes and lineCount have no setter, so scripts can only read them. lineCount
    // is worked out on each read from the text's layout: three laid out lines read as 3.
    types.Class<Text, Graphic>("Engine.UI.Controls.Text")
        .Setting("text", &Text::text, &Text::SetText)
        .Setting("font", &Text::font, &Text::SetFont)
        .Setting("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Setting("alignment", &Text::alignment, &Text::SetAlignment)
        .Setting("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Setting("bold", &Text::bold, &Text::SetBold)
        .Property("preferredWidth", &Text::preferredWidth)
        .Property("preferredHeight", &Text::preferredHeight)
        .Property("lineCount", [](Text& t) { return static_cast<int32_t>(t.layout().lines().size()); });
}

void BindSelectables(Script::Types& types) {
    types.Enum<SelectionState>("Engine.UI.Controls.SelectionState");
    // The base of Button, Toggle, Slider, InputField and Dropdown, so the shared members are
    // declared once here. Of its settings only interactable has a setter to run on a write.
    types.Class<Selectable, Engine::Component>("Engine.UI.Controls.Selectable")
        .Setting("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Setting("targetGraphic", &Selectable::targetGraphic)
        .Setting("normalColor", &Selectable::normalColor)
        .Setting("pressedColor", &Selectable::pressedColor)
        .Setting("selectedColor", &Selectable::selectedColor)
        .Setting("disabledColor", &Selectable::disabledColor)
        .Property("state", &Selectable::state)
        .Property("image", &Selectable::image);
    // Press is also the path a pointer click takes, so a scripted press raises onClick only while
    // the button is interactable.
    types.Class<Button, Selectable>("Engine.UI.Controls.Button")
        .Method("Press", &Button::Press)
        .Event("onClick", &Button::onClick);
    // Assigning isOn runs SetIsOn. A property has room for one setter, so SetIsOnWithoutNotify is
    // offered as a method.
    types.Class<Toggle, Selectable>("Engine.UI.Controls.Toggle")
        .Setting("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Setting("graphic", &Toggle::graphic)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .Event("onValueChanged", &Toggle::onValueChanged);
    types.Enum<SliderDirection>("Engine.UI.Controls.SliderDirection");
    // value and normalizedValue each have their own setter, so a script may assign either one.
    types.Class<Slider, Selectable>("Engine.UI.Controls.Slider")
        .Setting("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Setting("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Setting("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Setting("value", &Slider::value, &Slider::SetValue)
        .Setting("direction", &Slider::direction, &Slider::SetDirection)
        .Setting("fillRect", &Slider::fillRect)
        .Setting("handleRect", &Slider::handleRect)
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Event("onValueChanged", &Slider::onValueChanged);
    types.Enum<ContentType>("Engine.UI.Controls.ContentType");
    types.Enum<LineType>("Engine.UI.Controls.LineType");
    // Writes to text, contentType, lineType and characterLimit go through setters. isFocused can
    // only be read, while caretPosition can also be assigned.
    types.Class<InputField, Selectable>("Engine.UI.Controls.InputField")
        .Setting("textComponent", &InputField::textComponent)
        .Setting("placeholder", &InputField::placeholder)
        .Setting("contentType", &InputField::contentType, &InputField::SetContentType)
        .Setting("lineType", &InputField::lineType, &InputField::SetLineType)
        .Setting("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Setting("readOnly", &InputField::readOnly)
        .Setting("text", &InputField::text, &InputField::SetText)
        .Property("isFocused", &InputField::isFocused)
        .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition)
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
        .Event("onValueChanged", &InputField::onValueChanged)
        .Event("onEndEdit", &InputField::onEndEdit);
    // The script name "template" is a C++ keyword, hence the member listTemplate behind it.
    // Assigning options runs no setter; RefreshShownValue is a separate call for scripts to make.
    types.Class<Dropdown, Selectable>("Engine.UI.Controls.Dropdown")
        .Setting("options", &Dropdown::options)
        .Setting("captionText", &Dropdown::captionText)
        .Setting("template", &Dropdown::listTemplate)
        .Setting("value", &Dropdown::value, &Dropdown::SetValue)
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("AddOptions", &Dropdown::AddOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Property("isExpanded", &Dropdown::IsExpanded)
        .Event("onValueChanged", &Dropdown::onValueChanged);
    types.Class<DropdownPart, Engine::Component>("Engine.UI.Controls.DropdownPart");
    // Derives from Component, not Selectable, so it has no interactable or colour members. The
    // scroll position can be read and assigned as a whole or by one axis.
    types.Class<ScrollRect, Engine::Component>("Engine.UI.Controls.ScrollRect")
        .Setting("content", &ScrollRect::content)
        .Setting("viewport", &ScrollRect::viewport)
        .Setting("horizontal", &ScrollRect::horizontal)
        .Setting("vertical", &ScrollRect::vertical)
        .Setting("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Event("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace

// A new control belongs in one of these groups, after its base class; this call declares nothing
// outside them.
void BindControls(Script::Types& types) {
    BindLayout(types);
    BindGraphics(types);
    BindSelectables(types);
}

}  // namespace Engine::UI::Controls
