#pragma once
/// What differs between devices, as values that a test can set: the platform and build, the
/// screen, memory, language, reachability, folders and the clocks. The player reports Android;
/// its package is a folder served through the asset helper's "jar:file://" addresses.
#include <cstdint>
#include <string>

#include "core/enum.h"
#include "core/math/rect.h"

namespace Engine {

KORVANE_ENUM(RuntimePlatform, int32_t, OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7,
             IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, LinuxEditor = 16);

KORVANE_ENUM(NetworkReachability, int32_t, NotReachable = 0, ReachableViaCarrierDataNetwork = 1,
             ReachableViaLocalAreaNetwork = 2);

/// How long the screen stays lit without input: a number of seconds, or one of these.
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

KORVANE_ENUM(SystemLanguage, int32_t, Arabic = 1, Chinese = 6, ChineseSimplified = 40, ChineseTraditional = 41,
             English = 10, French = 14, German = 15, Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23,
             Portuguese = 28, Russian = 30, Spanish = 34, Thai = 36, Turkish = 37, Vietnamese = 39, Unknown = 42);

struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
    bool isDebugBuild = false;

    int32_t screenWidth = 1280;
    int32_t screenHeight = 720;
    float dpi = 160;
    Rect safeArea{0, 0, 1280, 720};
    /// Seconds without input before the screen dims, or a `SleepTimeout` value.
    int32_t sleepTimeout = SleepTimeout::SystemSetting;

    int32_t systemMemoryMB = 4096;
    int32_t processorCount = 8;
    int32_t processorFrequencyMHz = 2400;
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    std::string deviceModel = "Korvane Desktop";
    std::string deviceName = "korvane";
    std::string deviceUniqueIdentifier;
    std::string operatingSystem = "Android OS";
    std::string graphicsDeviceVersion = "OpenGL ES 3.0";
    std::string graphicsDeviceName = "Korvane GL";

    /// The package root (config.json, stage, version.txt, Bundles/), as a plain folder.
    std::string packagePath;
    /// The persistent data folder of the player.
    std::string persistentDataPath;
    std::string temporaryCachePath;

    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.korvane.game";
};

class Device {
public:
    /// The values of this process; tests may change them freely.
    static DeviceInfo& Info();

    /// The streaming-assets address of the package root, "jar:file://" + package + "!/assets".
    static std::string StreamingAssetsPath();
    static std::string DataPath();
};

}  // namespace Engine
