#pragma once
// A headless player with the UI stage on it, and ways to touch the screen in stage pixels.
#include "engine/device/input.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/package.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "engine/ui/tween.h"
#include "render_fixture.h"

namespace Engine::Testing {

class UITest : public RenderTest {
protected:
    UITest() {
        UI::Root::SetContentScaleFactor(0, 0);
        UI::Stage::Instance();
    }
    ~UITest() override {
        UI::TweenManager::Clean();
        UI::Stage::Dispose();
        UI::UIPackage::RemoveAllPackages();
        UI::UIObjectFactory::Clear();
    }

    std::shared_ptr<UI::Root> root() { return UI::Root::Instance(); }
    UI::Stage& stage() { return UI::Stage::Instance(); }

    /// Input takes pixels from the bottom left; the UI counts from the top.
    static Vector2 Screen(float x, float y) { return {x, static_cast<float>(kHeight) - y}; }
    void Press(int32_t finger, float x, float y) {
        Input::FeedTouch(InputEvent::Kind::FingerDown, finger, Screen(x, y));
        player.Frame();
    }
    void Release(int32_t finger, float x, float y) {
        Input::FeedTouch(InputEvent::Kind::FingerUp, finger, Screen(x, y));
        player.Frame();
    }
    void Tap(float x, float y) {
        Press(0, x, y);
        Release(0, x, y);
    }
    /// A pixel of the last frame in stage pixels.
    Color32 At(int32_t x, int32_t y) const { return Pixel(x, kHeight - 1 - y); }
};

}  // namespace Engine::Testing
