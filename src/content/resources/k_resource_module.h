#pragma once
/// The two roots every relative content path lives in: the package (read-only, installed with the
/// application) and the persistent data folder (where the hot update puts downloaded content),
/// and the rule that picks one of them for a path. Its state is process-wide; the boot creates
/// the one instance, which computes the roots once.
#include <memory>
#include <string>

#include "core/bytes.h"
#include "core/enum.h"
#include "engine/device/device.h"

namespace Korvane {

KORVANE_ENUM(GetResourceFullPathType, int32_t, Invalid = 0, InApp = 1, InDocument = 2);

class KResourceModule {
public:
    using GetResourceFullPathType = Korvane::GetResourceFullPathType;

    static constexpr const char* BundlesDirName = "Bundles";
    static constexpr const char* BundlesBuildRelPath = "Product/Bundles";
    static constexpr const char* ProductRelPath = "Product";
    static constexpr const char* ToolsPath = "Tools";
    static constexpr const char* PlatformName_Android = "Android";
    static constexpr const char* PlatformName_iOS = "iOS";
    static constexpr const char* PlatformName_Windows = "Windows";
    static constexpr const char* PlatformName_Mac = "MacOS";

    /// The module, made on the first call; the argument cannot switch the simulation on.
    static const std::shared_ptr<KResourceModule>& Instance(bool isSimulateGameUpdate = false);
    static void InitResourcePath();

    /// Whether the persistent root is searched; set by the search strategy, and by scripts.
    static bool& UseDocFiles();
    static bool simulateGameUpdate() { return false; }
    static const std::string& ApplicationPath();
    static const std::string& ProductPath();
    static const std::string& ProductPathWithProtocol();
    static const std::string& BundlesPathRelative();
    /// The persistent data folder and "/", computed at each use.
    static std::string DocumentPath();
    static std::string& DocumentPathWithProtocol();
    static std::string EditorProductFullPath();
    static std::string EditorToolsFullPath();
    /// The build target chosen in the editor, which names the platform folder there.
    static Engine::RuntimePlatform& EditorBuildTarget();

    static std::string GetFileProtocol();
    static std::string GetBuildPlatformName();
    static std::string GetAppDataPath();
    static bool GetIsSimulateHotUpdate() { return simulateGameUpdate(); }

    static GetResourceFullPathType GetResourceFullPath(const std::string& url, bool withFileProtocol,
                                                       std::string& fullPath, bool containDocFiles = false);
    /// The full path, or "" when the file is in neither root.
    static std::string GetResourceFullPath(const std::string& filename);
    static bool TryGetDocumentResourceUrl(const std::string& url, bool withFileProtocol, std::string& newUrl);
    static bool TryGetInAppStreamingUrl(const std::string& url, bool withFileProtocol, std::string& newUrl);

    static bool IsStreamingAssetsExists(const std::string& path);
    /// Throws when the package has no such file.
    static Engine::Bytes LoadSyncFromStreamingAssets(const std::string& path);
    /// Logs and throws when the file is missing.
    static Engine::Bytes ReadAllBytes(const std::string& resPath);
    /// Whether the name stored on disk differs in case from `filePath` (editor check).
    static bool FileExistsWithDifferentCase(const std::string& filePath);

    KResourceModule();
};

/// The Android asset helper, a Java class of the package, over paths relative to the package root.
class TessarAndroidPlugin {
public:
    static bool IsAssetExists(const std::string& path);
    static std::string GetAssetString(const std::string& path);
    static Engine::Bytes GetAssetBytes(const std::string& path);
};

}  // namespace Korvane
