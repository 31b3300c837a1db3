// korvane: the client host. Reads the command line, prepares the device's folders, fills the
// lower floors' ports, opens the package's boot scene (or the scene --scene names) and runs the
// player loop until the scripts quit or the frame budget of --frames is spent.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "boot/ports.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/hu_loading.h"
#include "core/command_line.h"
#include "engine/audio/sound_driver.h"
#include "engine/device/device.h"
#include "engine/render/display.h"
#include "engine/render/overlay.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/web/http_client.h"
#include "framework/kv_log.h"
#include "framework/lua_module.h"
#include "host_bindings.h"
#include "net/socket_client.h"
#include "script/types.h"

namespace {

struct Options {
    std::string package;
    std::string data;
    std::string scene;
    std::string size;
    std::string screenshot;
    std::string frameTimes;
    bool headless = false;
    bool fixedStep = false;
    int64_t frames = -1;
};

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvane";
    return ".korvane";
}

/// One clear line and exit code 2, for a command line that cannot run.
[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "korvane: %s\n", message.c_str());
    std::exit(2);
}

/// Writes one line a frame to a file: the frame's number, then the main thread's time on it without
/// drawing and presenting, then the drawing and presenting, both in microseconds.
class FrameTimeFile {
public:
    FrameTimeFile(Engine::Player& player, const std::string& path)
        : player_(player), file_(std::fopen(path.c_str(), "w")) {
        if (!file_) Refuse("cannot write the frame times to " + path);
        player.SetFrameObserver([this](const Engine::FrameTiming& t) {
            std::fprintf(file_, "%lld %.1f %.1f\n", static_cast<long long>(t.frame),
                         (t.seconds - t.drawingSeconds) * 1e6, t.drawingSeconds * 1e6);
        });
    }
    FrameTimeFile(const FrameTimeFile&) = delete;
    FrameTimeFile& operator=(const FrameTimeFile&) = delete;
    ~FrameTimeFile() {
        player_.SetFrameObserver(nullptr);
        std::fclose(file_);
    }

private:
    Engine::Player& player_;
    std::FILE* file_;
};

/// The scene the program opens when --scene names none; it carries the boot component.
constexpr const char* kBootScene = "boot";

/// Loads a scene of the package: "NAME" lies in the folder "scenes", "FOLDER/NAME" in that folder
/// of the content. False when the package has no such scene.
bool OpenScene(const std::string& scene) {
    const std::string path = scene.find('/') == std::string::npos ? "scenes/" + scene : scene;
    if (!Korvane::ResMgr::Instance()->GetAssetBundle(path)) return false;
    // A scene whose objects load another one as they wake gives way to it; that counts as opened.
    const Engine::Ref<Engine::Scene> before(Engine::SceneManager::ActiveScene());
    if (Engine::SceneManager::LoadScene(path.substr(path.rfind('/') + 1))) return true;
    return Engine::SceneManager::ActiveScene() && Engine::SceneManager::ActiveScene() != before.Get();
}

int Run(const Options& options) {
    namespace fs = std::filesystem;
    auto& device = Engine::Device::Info();
    device.packagePath = fs::absolute(options.package).lexically_normal().string();
    device.persistentDataPath = fs::absolute(options.data).lexically_normal().string();
    device.temporaryCachePath = device.persistentDataPath + "/cache";
    std::error_code error;
    fs::create_directories(device.persistentDataPath, error);
    if (error) Refuse("cannot create the data folder " + device.persistentDataPath + ": " + error.message());
    Engine::WindowOptions window{1280, 720, options.headless, "Korvane"};
    if (!options.size.empty()) {
        int width = 0;
        int height = 0;
        char rest = 0;
        if (std::sscanf(options.size.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0 ||
            width > 8192 || height > 8192) {
            Refuse("--size takes WIDTHxHEIGHT, such as 1280x720");
        }
        window.width = width;
        window.height = height;
    }

    Korvane::DeclareHostBindings(Engine::Script::Types::Global());
    int code = 0;
    {
        Engine::Player player(Engine::PlayerOptions{options.fixedStep});
        Engine::Display display(player, window);
        // Headless runs keep sound time without a device.
        Engine::SoundDriver sound(player,
                                  options.headless ? Engine::AudioOutputKind::Silent : Engine::AudioOutputKind::Device);
        std::optional<FrameTimeFile> frameTimes;
        if (!options.frameTimes.empty()) frameTimes.emplace(player, options.frameTimes);
        Korvane::KResourceModule::Instance();
        Korvane::FillPorts();
        const std::string scene = options.scene.empty() ? kBootScene : options.scene;
        if (OpenScene(scene)) {
            code = player.Run(options.frames);
            if (!options.screenshot.empty()) display.SaveScreenshot(options.screenshot);
        } else {
            std::fprintf(stderr, "korvane: the package %s has no scene %s\n", device.packagePath.c_str(),
                         scene.c_str());
            code = 2;
        }
        // The loading screen is held by the process, its objects by the world: it goes first.
        Korvane::HULoading::Close();
        Korvane::LuaModule::Shutdown();
    }
    Engine::Overlay::Shutdown();
    Engine::Window::Close();
    // The socket and HTTP threads log or post, so they end before the log does.
    Korvane::SocketClient::Shutdown();
    Engine::Web::Http::Shutdown();
    Korvane::KVDebug::KVLog::Shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.data = DefaultDataFolder();
    Engine::CommandLine line("korvane: the client host", "korvane");
    line.Add("--package", options.package, "the package root (config.json, stage, version.txt, Bundles/)").Required();
    line.Add("--data", options.data, "the persistent data folder");
    line.Add("--scene", options.scene, "the scene to open instead of the boot scene");
    line.Add("--size", options.size, "the screen size, WIDTHxHEIGHT");
    line.Flag("--headless", options.headless, "draw without a window");
    line.Flag("--fixed-step", options.fixedStep, "advance the clocks by exactly one frame, without sleeping");
    line.Add("--frames", options.frames, "stop after this many frames");
    line.Add("--screenshot", options.screenshot, "save the last frame as a PNG file");
    line.Add("--frame-times", options.frameTimes,
             "write a line a frame to this file: its number, then the main thread's time on it without "
             "drawing and presenting, then the drawing and presenting, in microseconds");
    if (const auto status = line.Parse(argc, argv)) return *status;
    if (!std::filesystem::is_directory(options.package)) Refuse("no package folder at " + options.package);
    if (!options.screenshot.empty() && !std::filesystem::path(options.screenshot).has_filename()) {
        Refuse("--screenshot takes a file name");
    }
    if (!options.frameTimes.empty() && !std::ofstream(options.frameTimes)) {
        Refuse("cannot write the frame times to " + options.frameTimes);
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: %s\n", e.what());
        return 1;
    }
}
