/*
 * Sends SDL mouse events through a real window's queue and checks that they click a UI button and
 * that the button is drawn. The test needs an X display and skips without one. Press and release
 * are pushed separately with frames run between them, as the UI takes input while a frame runs.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graph.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // The state has to agree with the event type, as SDL itself would fill it. All other fields
    // stay zero.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = 1;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&event);
}

// Mouse events that arrive through the window's own event queue press a UI button: the mouse is
// finger 0 in a window.
TEST(RealWindow, AClickInTheWindowPressesAUIButton) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    {
        // The inner block destroys the display and the player before Window::Close runs after it.
        Player player{PlayerOptions{true}};
        Display screen{player, WindowOptions{96, 64, false}};
        ASSERT_FALSE(screen.window().Headless());
        SceneObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0, 1);
        UI::Root::SetContentScaleFactor(0, 0);
        auto button = std::make_shared<UI::Button>();
        button->SetXY(10, 10);
        button->SetSize(30, 20);
        auto face = std::make_shared<UI::Graph>();
        face->SetSize(30, 20);
        face->DrawRect(0, Color(), Color(1, 0, 0, 1));
        button->AddChild(face);
        UI::Root::Instance()->AddChild(button);
        int clicks = 0;
        button->onClick.Add(Delegate<void(UI::EventPtr)>::From([&](const UI::EventPtr&) { ++clicks; }));
        player.Frame();
        // The point 20,15 lies inside the button, which covers x 10 to 40 and y 10 to 30.
        PushMouse(SDL_MOUSEBUTTONDOWN, 20, 15);
        player.Frame();
        // The touch target is the deepest object hit, the button's child, yet the click is still
        // counted on the button.
        EXPECT_EQ(UI::Stage::Instance().touchTarget(0), face);
        PushMouse(SDL_MOUSEBUTTONUP, 20, 15);
        player.Frame();
        player.Frame();
        EXPECT_EQ(clicks, 1);
        const auto frame = screen.ReadFrame();  // rows from the top
        // Row 15 of a frame 96 wide, column 20: the pixel that was clicked.
        EXPECT_TRUE(Near(frame[15 * 96 + 20], Color32(255, 0, 0, 255)));
        // The stage is reached through a static instance, so it is disposed here while the player
        // and display still exist.
        UI::Stage::Dispose();
    }
    Window::Close();
}

}  // namespace
}  // namespace Engine::Testing
