#pragma once
/// The boot component of a Lua test scene. It stands in for `Main` and replaces the whole boot
/// with a short one: it makes the script host ready and runs the test entry module
/// "app/init/init", then the scene's second module when it names one. None of the boot's
/// services start, no version check runs and no frame is pumped. The scene's controls call its
/// bundle-loading tests and dispose the Lua environment; nothing in the client does. Main thread
/// only.
#include <string>

#include "boot/main.h"
#include "core/task.h"

namespace Korvane {

class LuaTest : public Main {
public:
    /// The running test component, from its start.
    static inline Engine::Ref<LuaTest> Instance;

    /// The module the test start-up runs first.
    static constexpr const char* kEntryModule = "app/init/init";

    // Scene settings.
    /// A second module to run after the entry module, or empty.
    std::string secondInitLua;
    /// The bundle that AsyncStart opens, by name; its name gives its leading offset.
    std::string bundleName = "puzzle/texture/2b749ff370252f9db28daf9432465882";
    /// The file of that bundle in the package (declared after bundleName, which it is made from).
    std::string deviceName;

    LuaTest();

    /// The test start-up; Main's own start does not run.
    void Start() override;
    /// No frame pump: each frame does nothing.
    void Update() override {}
    void OnDestroy() override;

    /// Logs "Begin Task Async", waits for AsyncStart, then logs "End Task Async". Nobody awaits
    /// it: an error ends it without a message of its own.
    void TaskAsync();
    /// Opens the bundle file asynchronously, with no CRC check and the bundle's own offset, and
    /// logs when it gave no bundle.
    Engine::Routine AsyncStart();
    /// A task that is complete at once.
    static Engine::Task<void> testAsync();
    /// Disposes the script environment and forgets it; the next start makes a new one.
    static void DestroyLuaEnv();

private:
    void PrintDeviceBanner() const;
    static Engine::Task<void> runTaskAsync(Engine::Routine start);
};

}  // namespace Korvane
