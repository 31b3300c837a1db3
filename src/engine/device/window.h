#pragma once
/// The window and its OpenGL ES 3 context. The engine never draws straight into the window: every
/// frame goes into a frame target of our own, which is then shown in the window and can be read
/// back. Headless runs take the same path on SDL's offscreen driver, whose surface cannot grow;
/// only the showing is skipped. One window exists per process; it is opened on the main thread and
/// closed there before exit.
#include <cstdint>
#include <string>
#include <vector>

#include "core/math/color.h"

namespace Engine {

struct WindowOptions {
    int32_t width = 1280;  // pixels
    int32_t height = 720;  // pixels
    /// Draw without showing anything; also chosen when there is no display to show on.
    bool headless = false;
    std::string title = "Korvane";
};

class Window {
public:
    /// Opens the window, or resizes the frame target of the open one. Throws when no context can
    /// be made. The device's screen size and safe area follow the frame target.
    static Window& Open(const WindowOptions& options);
    /// The open window, or none.
    static Window* Current();
    /// Frees the frame target, the context and the window.
    static void Close();

    bool Headless() const { return headless_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    /// Makes the frame target the target of drawing, over the whole frame.
    void BindFrame() const;
    /// Shows the frame target in the window; does nothing headless.
    void Present();
    /// The frame target's pixels, rows from the top.
    std::vector<Color32> ReadFrame() const;

    /// Moves the window system's events into the input queue.
    void PumpEvents();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

private:
    Window() = default;
    void CreateContext(const WindowOptions& options);
    void CreateFrame(int32_t width, int32_t height);
    void FreeFrame();

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    uint32_t frameBuffer_ = 0;
    uint32_t colour_ = 0;
    uint32_t depth_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool headless_ = false;
};

}  // namespace Engine
