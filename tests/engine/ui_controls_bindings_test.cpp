/*
 * Checks the engine's own controls as seen from outside C++: built by a Lua script, and built from
 * a JSON template. The script case places controls, taps them through the fixture's input and
 * reads back what its listeners stored in globals. The template case builds a panel, copies it,
 * and checks that the copy works on its own parts and leaves the first panel as it was. Both rely
 * on the engine types that the base fixture declares in its constructor.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "engine/assets/object_template.h"
#include "engine/assets/object_tree.h"
#include "script/env.h"
#include "ui_controls_fixture.h"

namespace Engine::Testing {
namespace {

class ControlsBindings : public ControlsTest {
protected:
    // The base constructor has run by now, so the engine types are already declared. At the end
    // the order turns round: the environment is disposed first, then the base destructor disposes
    // of the stage.
    ControlsBindings() { env = Script::LuaEnv::Create(); }
    ~ControlsBindings() override { env->Dispose(); }
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(ControlsBindings, AScriptBuildsAPanelAndHearsItsControls) {
    // The local place function mirrors the fixture's Place: anchors and pivot at the parent's top
    // left, with y negated because rectangles count upwards. The toggle is switched off before its
    // listener is added, so the value in seen can come only from the tap.
    env->DoString(R"(
        local C = Engine.UI.Controls
        local canvas = Engine.SceneObject("script canvas")
        canvas:AddComponent(C.Canvas).sortingOrder = 1
        local function place(name, parent, x, y, w, h)
            local o = Engine.SceneObject(name)
            o.transform:SetParent(parent.transform, false)
            local r = o:AddComponent(C.RectTransform)
            r.anchorMin, r.anchorMax, r.pivot = Engine.Vector2(0, 1), Engine.Vector2(0, 1), Engine.Vector2(0, 1)
            r.sizeDelta = Engine.Vector2(w, h)
            r.anchoredPosition = Engine.Vector2(x, -y)
            return o
        end
        local ok = place("ok", canvas, 100, 80, 40, 20)
        ok:AddComponent(C.Image).color = Engine.Color(1, 1, 0, 1)
        local button = ok:AddComponent(C.Button)
        local label = place("label", ok, 0, 0, 40, 20):AddComponent(C.Text)
        label.text, label.fontSize, label.alignment = "OK", 12, C.TextAnchor.MiddleCenter
        clicks = 0
        button.onClick:Add(function() clicks = clicks + 1 end)
        local check = place("check", canvas, 10, 80, 20, 20)
        check:AddComponent(C.Image)
        toggle = check:AddComponent(C.Toggle)
        toggle.isOn = false
        seen = nil
        toggle.onValueChanged:Add(function(on) seen = on end)
        local bar = place("volume", canvas, 10, 10, 100, 10)
        bar:AddComponent(C.Image)  -- what the pointer hits
        slider = bar:AddComponent(C.Slider)
        slider.maxValue = 100
        slider.value = 40
        rect = ok:GetComponent(C.RectTransform)
        local choice = place("choice", canvas, 10, 40, 60, 12)
        choice:AddComponent(C.Image)
        dropdown = choice:AddComponent(C.Dropdown)
        dropdown:AddOptions({"Decoration", "Event"})
        dropdown.value = 1
        local field = place("field", canvas, 80, 40, 60, 12)
        field:AddComponent(C.Image)
        input = field:AddComponent(C.InputField)
        input.contentType = C.ContentType.IntegerNumber
        stored = nil
        input.onValueChanged:Add(function(text) stored = tonumber(text) end)
        input.text = "42"
    )");
    player.Frame();
    // A pixel near the button's corner, clear of the centred label.
    EXPECT_TRUE(Near(At(102, 82), Color32(255, 255, 0, 255)));
    Tap(120, 90);
    Tap(20, 90);
    Tap(60, 15);  // the middle of the slider
    const auto result = env->DoString(R"(
        return clicks, seen, slider.value, rect.rect.width, button == nil,
               Engine.UI.Controls.EventSystem.current:IsPointerOverGameObject(0),
               Engine.SceneObject.Find("ok"):GetComponent(Engine.UI.Controls.Button).image ==
                   Engine.SceneObject.Find("ok"):GetComponent(Engine.UI.Controls.Image)
    )");
    EXPECT_EQ(result[0].AsInteger(), 1);
    EXPECT_TRUE(result[1].AsBool());
    // The slider spans x from 10 to 110, so a tap at 60 is halfway: (60 - 10) / 100 * 100 = 50,
    // replacing the 40 set by the script.
    EXPECT_NEAR(result[2].AsNumber(), 50, 1e-4);
    // Both anchors lie at one point, so the width is just the size delta's 40.
    EXPECT_EQ(result[3].AsNumber(), 40);
    EXPECT_TRUE(result[4].AsBool());  // locals stay local
    EXPECT_TRUE(result[5].AsBool());  // the mouse rests where the last touch of finger 0 ended
    EXPECT_TRUE(result[6].AsBool());  // a button shows its state through its own image
    // Lua lists count from 1 while the drop-down's value counts from 0, so options[2] is the entry
    // that value 1 selects. The number in stored shows that setting the text from a script also
    // calls the change listener.
    const auto lists = env->DoString("return #dropdown.options, dropdown.options[2], dropdown.value, stored");
    EXPECT_EQ(lists[0].AsInteger(), 2);
    EXPECT_EQ(lists[1].AsString(), "Event");
    EXPECT_EQ(lists[2].AsInteger(), 1);
    EXPECT_EQ(lists[3].AsInteger(), 42);
    // A wrong argument is a Lua error naming the member, not a crash.
    EXPECT_THROW(env->DoString("slider.value = 'loud'"), Script::LuaError);
}

// A 60 x 30 blue toggle at (20, 20) whose green mark fills its left half. The toggle's graphic
// refers to the id "mark", which belongs to the child's Image component, not to the object that
// has the same name. The mark takes no rays, so a touch on it reaches the toggle.
constexpr const char* kPanel = R"({"name": "panel", "id": "panel",
    "components": [
        {"type": "Engine.UI.Controls.RectTransform", "settings": {
            "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "sizeDelta": [60, 30], "anchoredPosition": [20, -20]}},
        {"type": "Engine.UI.Controls.Image", "id": "face", "settings": {"color": [0, 0, 1, 1]}},
        {"type": "Engine.UI.Controls.Toggle", "settings": {"isOn": true, "graphic": {"ref": "mark"},
            "pressedColor": [0.5, 0.5, 0.5, 1]}}],
    "children": [
        {"name": "mark", "components": [
            {"type": "Engine.UI.Controls.RectTransform", "settings": {
                "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}},
            {"type": "Engine.UI.Controls.Image", "id": "mark", "settings": {"color": [0, 1, 0, 1],
                "raycastTarget": false}}]}]})";

TEST_F(ControlsBindings, TemplatesCarryTheControlsAndTheirReferences) {
    SceneObject* panel = ObjectTree::Build(Json::Parse(kPanel), {}, canvasObject->GetTransform(), nullptr);
    SceneObject* copy = Instantiate(panel, canvasObject->GetTransform());
    // The copy starts on top of the panel; this moves it down to cover y from 70 to 100, clear of
    // the first one at 20 to 50.
    C::RectTransform::Of(copy)->SetAnchoredPosition(Vector2(20, -70));
    player.Frame();
    // The mark covers the left half; it stretches with its parent.
    EXPECT_TRUE(Near(At(30, 35), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(At(70, 35), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(At(30, 85), Color32(0, 255, 0, 255)));
    auto* toggle = panel->GetComponent<C::Toggle>();
    auto* copied = copy->GetComponent<C::Toggle>();
    ASSERT_TRUE(toggle && copied);
    // The reference must be remapped to the copy's own child. Were it still the first panel's
    // image, switching the copy would hide the wrong mark.
    EXPECT_EQ(copied->graphic.Get(), copy->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<C::Image>());
    EXPECT_EQ(copied->pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    Tap(70, 85);  // turns the copy off, not the original
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(copied->isOn());
    // With the mark hidden, the blue face shows through where the copy's green was.
    EXPECT_TRUE(Near(At(30, 85), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(At(30, 35), Color32(0, 255, 0, 255)));
}

}  // namespace
}  // namespace Engine::Testing
