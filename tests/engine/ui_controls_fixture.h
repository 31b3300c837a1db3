#pragma once
// A headless player of 160 x 120 pixels with a black camera and the UI stage, and builders of the
// engine's own controls placed by their top left corner in canvas pixels (origin top left).
#include <gtest/gtest.h>

#include <string>

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "render_fixture.h"
#include "support/declare_types.h"

namespace Engine::Testing {

namespace C = UI::Controls;

class ControlsTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 160;
    static constexpr int32_t kHeight = 120;

    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{kWidth, kHeight, true}};

    ControlsTest() {
        DeclareEngineTypes();  // copies of templates take the controls' settings through it
        UI::Root::SetContentScaleFactor(0, 0);
        SceneObject* camera = SceneObject::Create("camera");
        camera->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0, 1);
        canvasObject = SceneObject::Create("canvas");
        canvas = canvasObject->AddComponent<C::Canvas>();
    }
    ~ControlsTest() override { UI::Stage::Dispose(); }

    SceneObject* canvasObject = nullptr;
    C::Canvas* canvas = nullptr;

public:
    /// A new object under `parent`, its rectangle's top left at (x, y) of the parent's top left.
    static SceneObject* Place(SceneObject* parent, const std::string& name, float x, float y, float w, float h) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        C::RectTransform* r = C::RectTransform::Of(o);
        r->SetAnchorMin(Vector2(0, 1));
        r->SetAnchorMax(Vector2(0, 1));
        r->SetPivot(Vector2(0, 1));
        r->SetSizeDelta(Vector2(w, h));
        r->SetAnchoredPosition(Vector2(x, -y));
        return o;
    }
    /// Stretches an object over its parent.
    static void Fill(SceneObject* o) {
        C::RectTransform* r = C::RectTransform::Of(o);
        r->SetAnchorMin(Vector2(0, 0));
        r->SetAnchorMax(Vector2(1, 1));
        r->SetSizeDelta(Vector2(0, 0));
        r->SetAnchoredPosition(Vector2(0, 0));
    }
    static C::Image* Paint(SceneObject* o, const Color& colour) {
        auto* image = o->AddComponent<C::Image>();
        image->SetColor(colour);
        return image;
    }
    static C::Text* Label(SceneObject* parent, const std::string& text, int32_t size = 14) {
        SceneObject* o = SceneObject::Create("Text");
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        Fill(o);
        auto* label = o->AddComponent<C::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }

protected:
    /// Input counts pixels from the bottom left; the builders from the top left.
    static Vector2 Screen(float x, float y) { return {x, static_cast<float>(kHeight) - y}; }
    void Press(float x, float y, int32_t finger = 0) {
        Input::FeedTouch(InputEvent::Kind::FingerDown, finger, Screen(x, y));
        player.Frame();
    }
    void Move(float x, float y, int32_t finger = 0) {
        Input::FeedTouch(InputEvent::Kind::FingerMove, finger, Screen(x, y));
        player.Frame();
    }
    void Release(float x, float y, int32_t finger = 0) {
        Input::FeedTouch(InputEvent::Kind::FingerUp, finger, Screen(x, y));
        player.Frame();
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    void Key(KeyCode key) {
        Input::FeedKey(key, true);
        player.Frame();
        Input::FeedKey(key, false);
        player.Frame();
    }
    void Type(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = text;
        Input::Feed(e);
        player.Frame();
    }

    /// A pixel of the last frame, counted from the top left.
    Color32 At(int32_t x, int32_t y) const {
        return display.ReadFrame()[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
    }
    /// How many pixels of a box (top left, size) are brighter than `level` in every channel.
    int32_t Bright(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t level = 160) const {
        const auto frame = display.ReadFrame();
        int32_t n = 0;
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i) {
                const Color32 c = frame[static_cast<size_t>(j) * kWidth + static_cast<size_t>(i)];
                n += c.r > level && c.g > level && c.b > level ? 1 : 0;
            }
        return n;
    }
};

}  // namespace Engine::Testing
