/*
 * Owns the SDL window, its GL context and the frame target, and translates SDL events into engine
 * input. Open builds the context once and rebuilds only the frame target when the size changes. A
 * frame then runs through BindFrame, the drawing and Present, with ReadFrame available to copy the
 * pixels out. Those calls, like the freeing of the frame target, need the context to be current on
 * the calling thread.
 */
#include "engine/device/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/error.h"
#include "engine/device/device.h"
#include "engine/device/gpu_context.h"
#include "engine/device/input.h"

namespace Engine {

namespace {

std::unique_ptr<Window>& Slot() {
    static std::unique_ptr<Window> window;
    return window;
}

// A variable that is set but empty counts as no display, the same as one that is unset.
bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

/// Keeps the GL driver's libraries loaded until the process ends. The driver keeps a few
/// allocations for the whole process, and the leak checker can match them to their library (and
/// so let them through) only while it is still loaded.
void PinDriverLibraries() {
    // The callback returns 0 to go on to the next loaded library; any other value would end the
    // walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string_view driver : {"_dri.so", "libgallium", "libLLVM", "mesa"}) {
                if (name.find(driver) != std::string_view::npos) {
                    // RTLD_NOLOAD only finds a library that is already loaded, and RTLD_NODELETE
                    // marks it to stay. The handle is dropped on purpose, as nothing is ever to be
                    // closed.
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

// Letters and digits are cast directly, which relies on KeyCode using the same values as SDL for
// them. Function keys lie in a row in both, so F5 becomes F1 + 4. Other keys go through the table,
// and a key without an entry gives None.
KeyCode KeyOf(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

// SDL counts left 1, middle 2, right 3, while the engine counts left 0, right 1, middle 2, so a
// subtraction would not do. Further buttons give -1, which PumpEvents drops.
int32_t MouseButtonOf(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Minimizing and restoring become Pause on and off, separate from keyboard focus. Window events
// with no case here still reach the input queue, as the empty text set at the start.
InputEvent WindowEvent(const SDL_WindowEvent& w) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;  // an empty text changes nothing
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            e.kind = InputEvent::Kind::Focus, e.on = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e.kind = InputEvent::Kind::Focus, e.on = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            e.kind = InputEvent::Kind::Pause, e.on = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            e.kind = InputEvent::Kind::Pause, e.on = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            e.kind = InputEvent::Kind::Quit;
            break;
        default:
            break;
    }
    return e;
}

}  // namespace

// May be called again at any time with a new size or mode. A change of size keeps the context and
// replaces only the frame target, while a change between headless and shown closes everything and
// starts anew.
Window& Window::Open(const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0) throw ArgumentError("a window needs a positive size");
    const bool headless = options.headless || !DisplayAvailable();
    GpuContext::Generation();  // made first, so that it outlives the window at exit
    auto& slot = Slot();
    // SDL picks its video driver when the video subsystem starts, so the other mode needs a new
    // window and context.
    if (slot && slot->headless_ != headless) Close();
    if (!slot) {
        // The constructor is private, so std::make_unique could not reach it.
        slot.reset(new Window());
        try {
            slot->CreateContext(WindowOptions{options.width, options.height, headless, options.title});
        } catch (...) {
            // Empties the slot so that Current does not return a window without a context, and a
            // later Open tries again.
            slot.reset();
            throw;
        }
    }
    // A new Window has size 0x0 and the options are positive, so the first opening also comes
    // through here and gets its frame target.
    if (slot->width_ != options.width || slot->height_ != options.height) {
        slot->FreeFrame();
        slot->CreateFrame(options.width, options.height);
        if (!headless) SDL_SetWindowSize(static_cast<SDL_Window*>(slot->window_), options.width, options.height);
    }
    auto& device = Device::Info();
    device.screenWidth = options.width;
    device.screenHeight = options.height;
    device.safeArea = Rect(0, 0, static_cast<float>(options.width), static_cast<float>(options.height));
    // With a shown window the mouse stands in for a finger; headless it does not.
    Input::SetMouseAsTouch(!headless);
    return *slot;
}

// The pointer is not owned by the caller and ends with Close, or with an Open that changes the
// mode.
Window* Window::Current() { return Slot().get(); }

// All the freeing is in the destructor; with no open window this does nothing.
void Window::Close() { Slot().reset(); }

// Runs in the order SDL demands: hints before the video subsystem starts, GL attributes before the
// window is made, and the window before its context. A failing step undoes the earlier ones before
// it throws, because the destructor does nothing while context_ is null.
void Window::CreateContext(const WindowOptions& options) {
    headless_ = options.headless;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, headless_ ? "offscreen" : "");
    SDL_SetHint(SDL_HINT_VIDEO_EXTERNAL_CONTEXT, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(std::string("no video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The offscreen surface cannot grow, so it stays small and the frame target holds the size.
    const int w = headless_ ? 16 : options.width;
    const int h = headless_ ? 16 : options.height;
    const uint32_t flags = SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // The message is copied first, since the cleanup calls may replace SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("no window: " + reason);
    }
    // This also makes the context current, so the GL calls that follow need no separate step.
    context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
    if (!context_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("no OpenGL ES 3 context: " + reason);
    }
    SDL_GL_SetSwapInterval(0);  // the player paces the frames
    PinDriverLibraries();
    GpuContext::Begin();
    // Without this SDL may send no SDL_TEXTINPUT events, which PumpEvents turns into typed text.
    if (!headless_) SDL_StartTextInput();
}

// Expects that no frame target exists, so Open calls FreeFrame first. The new frame buffer stays
// bound on return.
void Window::CreateFrame(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed buffer, attached below through the combined attachment
    // point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw Error("the frame target of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels is incomplete");
    }
    // New storage has undefined contents; clearing makes the frame opaque black if it is shown or
    // read before anything is drawn.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Zeroing the names and sizes makes a second call harmless and lets Open see that the frame must
// be made again.
void Window::FreeFrame() {
    if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    frameBuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

Window::~Window() {
    // Without a context there is nothing left to free, as CreateContext has already cleaned up.
    if (!context_) return;
    // GL objects go while their context still exists, then the context, the window and the video
    // subsystem, the reverse of how they were made.
    FreeFrame();
    GpuContext::End();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets it close its message bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::BindFrame() const {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    // Binding a frame buffer leaves the viewport as it was, so it is set here each time.
    glViewport(0, 0, width_, height_);
}

void Window::Present() {
    if (headless_) {
        // The frame is done once shown, as a swap would have it. Without the wait the software
        // driver queues frame after frame, and the main thread meets the wait later, in whichever
        // GL call of a later frame needs the rasteriser (a mesh upload in a script's Update).
        glFinish();
        return;
    }
    int w = 0;
    int h = 0;
    // The drawable size is in pixels and can be larger than the window size on a high-density
    // display, so it is asked for at each frame.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the whole frame over the whole window: a 1280x720 frame on a 2560x1440 drawable
    // doubles in both directions, with linear filtering.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // The blit left the window as the draw target; later drawing must go to the frame target
    // again.
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
}

std::vector<Color32> Window::ReadFrame() const {
    // The sizes are widened before the product, so it is not computed in 32 bits.
    std::vector<Color32> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up; images run from the top.
    const auto width = static_cast<size_t>(width_);
    // Swaps rows from both ends inwards. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2
    // stays. Open's positive height keeps the subtraction from wrapping below zero.
    for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rows.begin() + static_cast<ptrdiff_t>(top * width),
                         rows.begin() + static_cast<ptrdiff_t>((top + 1) * width),
                         rows.begin() + static_cast<ptrdiff_t>(bottom * width));
    }
    return rows;
}

void Window::PumpEvents() {
    // The desktop's screen saver stands for the phone's screen dimming.
    const bool keepAwake = Device::Info().sleepTimeout == SleepTimeout::NeverSleep;
    // The two are equal just when the state is wrong: awake wanted with the saver enabled, or not
    // wanted with it disabled. SDL is thus called only on a change.
    if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (keepAwake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    int windowW = width_;
    int windowH = height_;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &windowW, &windowH);
    // Frame pixels per window unit, which differ from 1 when the window does not have the frame's
    // size. The fallback avoids a division by zero.
    const float sx = windowW > 0 ? static_cast<float>(width_) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(height_) / static_cast<float>(windowH) : 1;
    // SDL's y runs down from the top, the engine's runs up from the bottom. For a 1280x720 frame
    // in a 640x360 window both factors are 2, so the point (100, 50) becomes (200, 620).
    const auto screen = [&](float x, float y) { return Vector2(x * sx, static_cast<float>(height_) - y * sy); };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        InputEvent e;
        switch (event.type) {
            case SDL_QUIT:
                e.kind = InputEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                e = WindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Inside this switch, continue goes on to the next SDL event, so nothing is fed.
                // Repeats from a held key are dropped this way, leaving one KeyDown for each
                // press.
                if (event.key.repeat) continue;
                e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                e.id = static_cast<int32_t>(KeyOf(event.key.keysym.sym));
                if (e.id == 0) continue;
                break;
            case SDL_TEXTINPUT:
                e.kind = InputEvent::Kind::Text, e.text = event.text.text;
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as mouse events under this id. The finger cases below
                // handle them, so they would otherwise count twice.
                if (event.motion.which == SDL_TOUCH_MOUSEID) continue;
                e.kind = InputEvent::Kind::MouseMove;
                e.position = screen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || MouseButtonOf(event.button.button) < 0) continue;
                e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
                e.id = MouseButtonOf(event.button.button);
                e.position = screen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                break;
            case SDL_MOUSEWHEEL:
                e.kind = InputEvent::Kind::Wheel;
                // For the wheel, position carries the scroll amount and not a place, so it is not
                // passed through screen.
                e.position = Vector2(event.wheel.preciseX, event.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                e.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                         : event.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                      : InputEvent::Kind::FingerMove;
                // Finger 0 is the mouse; window fingers count from 1.
                e.id = static_cast<int32_t>(event.tfinger.fingerId & 0x7fffffff) + 1;
                // SDL gives finger positions as fractions from 0 to 1. They are turned into window
                // units first, because screen expects those: 0.5 across a 640 wide window is 320,
                // and then 640 in a 1280 wide frame.
                e.position = screen(event.tfinger.x * static_cast<float>(windowW),
                                    event.tfinger.y * static_cast<float>(windowH));
                break;
            default:
                continue;
        }
        // Events are fed in the order SDL delivers them, so a press comes before its release.
        Input::Feed(std::move(e));
    }
}

}  // namespace Engine
