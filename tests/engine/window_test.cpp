#include <gtest/gtest.h>

#include <cstdlib>

#include "render_fixture.h"

namespace Engine::Testing {
namespace {

// Runs under a virtual X server (see CMakeLists.txt); elsewhere it has no display and skips.
TEST(RealWindow, OpensAWindowAndReadsAPixel) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    {
        Player player{PlayerOptions{true}};
        Display screen{player, WindowOptions{96, 64, false}};
        ASSERT_FALSE(screen.window().Headless());
        SceneObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color(1, 0.5f, 0, 1);
        player.Frame();
        const auto frame = screen.ReadFrame();
        ASSERT_EQ(frame.size(), 96u * 64u);
        EXPECT_TRUE(Near(frame[32 * 96 + 48], Color32(255, 128, 0, 255), 2));
        EXPECT_EQ(Device::Info().screenWidth, 96);
    }
    Window::Close();
}

}  // namespace
}  // namespace Engine::Testing
