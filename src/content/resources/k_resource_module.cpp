/*
 * Builds the package and persistent root strings for the running platform and resolves relative
 * content paths against them. InitResourcePath, run by the constructor, fills one shared record of
 * strings that the accessors hand out; until then they are empty, so a package lookup through
 * GetResourceFullPath needs the instance to exist. That lookup tries the persistent folder first
 * and falls back to the package. The streaming-asset functions skip the persistent folder and take
 * the package path straight from the device information. On an Android player, package files are
 * reached through a Java helper instead of the file system.
 */
#include "content/resources/k_resource_module.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/text.h"
#include "engine/device/desktop_activity.h"
#include "engine/device/java_bridge.h"
#include "framework/debuger.h"
#include "framework/log.h"

namespace Korvane {

namespace {

namespace fs = std::filesystem;
using Engine::RuntimePlatform;

// The strings stay empty until InitResourcePath runs. The search switch and the editor target have
// defaults, and InitResourcePath leaves both as they are.
struct Roots {
    bool useDocFiles = true;
    std::string applicationPath;
    std::string productPath;
    std::string productPathWithProtocol;
    std::string bundlesPathRelative;
    std::string documentPathWithProtocol;
    RuntimePlatform editorBuildTarget = RuntimePlatform::Android;
};

// Being a function-local static, the record is built on first use, whatever order the program's
// other statics are initialised in.
Roots& R() {
    static Roots roots;
    return roots;
}

RuntimePlatform Platform() { return Engine::Device::Info().platform; }
bool IsEditor() { return Engine::Device::Info().isEditor; }
bool IsAndroidPlayer() { return Platform() == RuntimePlatform::Android && !IsEditor(); }
bool IsDesktop(RuntimePlatform p) {
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::WindowsPlayer;
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The error_code overload turns a failed query into false instead of an exception. A folder also
// gives false.
bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// Each byte that a URI may not carry bare becomes %XX; "/" and ":" stay.
std::string UriEscaped(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would give a negative index into the digits. A
    // space, 0x20, splits into 2 and 0 and becomes "%20". A "%" already in the text becomes "%25",
    // so pass unescaped paths.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("/:-_.~").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string StreamingPath() { return Slashes(Engine::Device::Info().packagePath); }

}  // namespace

// The constructor runs while this static is being initialised, so nothing it calls may call
// Instance again.
const std::shared_ptr<KResourceModule>& KResourceModule::Instance(bool) {
    static const std::shared_ptr<KResourceModule> instance = std::make_shared<KResourceModule>();
    return instance;
}

KResourceModule::KResourceModule() {
    InitResourcePath();
    if (!Engine::Device::Info().isDebugBuild) return;
    Log::Info("ResourceManager ApplicationPath: {0}", {ApplicationPath()});
    Log::Info("ResourceManager ProductPathWithProtocol: {0}", {ProductPathWithProtocol()});
    Log::Info("ResourceManager ProductPathWithoutProtocol: {0}", {ProductPath()});
    Log::Info("ResourceManager DocumentResourcesPath: {0}", {DocumentPathWithProtocol()});
    Log::Info(std::string(80, '='));
}

// Everything here is a snapshot. A later change of EditorBuildTarget reaches the relative bundle
// path, such as "Bundles/Android/", only when this runs again.
void KResourceModule::InitResourcePath() {
    Roots& r = R();
    r.bundlesPathRelative = std::string(BundlesDirName) + "/" + GetBuildPlatformName() + "/";
    r.documentPathWithProtocol = GetFileProtocol() + DocumentPath();
    const std::string protocol = GetFileProtocol();
    const RuntimePlatform p = Platform();
    if (IsDesktop(p)) {
        r.applicationPath = protocol + Slashes(Engine::Device::DataPath());
        r.productPathWithProtocol = protocol + StreamingPath() + "/";
        r.productPath = StreamingPath() + "/";
    } else if (p == RuntimePlatform::Android) {
        r.applicationPath = "jar:" + protocol + Engine::Device::DataPath() + "!/assets";
        r.productPathWithProtocol = r.applicationPath + "/";
        r.productPath = Engine::Device::DataPath() + "!/assets/";
    } else if (p == RuntimePlatform::IPhonePlayer) {
        // Only the URL form is escaped, so "/My App" becomes "/My%20App" there. The plain product
        // path keeps the raw name because it goes to file system calls.
        r.applicationPath = protocol + UriEscaped(StreamingPath());
        r.productPathWithProtocol = r.applicationPath + "/";
        r.productPath = StreamingPath() + "/";
    } else {
        Debuger::Assert(false, "Unsupported platform for the resource paths: {0}", {Engine::EnumName(p)});
    }
}

bool& KResourceModule::UseDocFiles() { return R().useDocFiles; }
const std::string& KResourceModule::ApplicationPath() { return R().applicationPath; }
const std::string& KResourceModule::ProductPath() { return R().productPath; }
const std::string& KResourceModule::ProductPathWithProtocol() { return R().productPathWithProtocol; }
const std::string& KResourceModule::BundlesPathRelative() { return R().bundlesPathRelative; }
std::string KResourceModule::DocumentPath() { return GetAppDataPath() + "/"; }
// TryGetDocumentResourceUrl tests existence through DocumentPath, so a value written here changes
// the URL handed out but not which files are found.
std::string& KResourceModule::DocumentPathWithProtocol() { return R().documentPathWithProtocol; }
// A relative name is resolved against the current working directory, so the result depends on
// where the process runs.
std::string KResourceModule::EditorProductFullPath() { return Slashes(fs::absolute(ProductRelPath).string()); }
std::string KResourceModule::EditorToolsFullPath() { return Slashes(fs::absolute(ToolsPath).string()); }
Engine::RuntimePlatform& KResourceModule::EditorBuildTarget() { return R().editorBuildTarget; }

std::string KResourceModule::GetFileProtocol() {
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::WindowsPlayer ? "file:///" : "file://";
}

// In the editor the chosen target decides, not the machine, so a Windows editor set to Android
// yields "Android".
std::string KResourceModule::GetBuildPlatformName() {
    const RuntimePlatform p = IsEditor() ? EditorBuildTarget() : Platform();
    switch (p) {
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::OSXEditor:
            return PlatformName_Mac;
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
            return PlatformName_Windows;
        case RuntimePlatform::IPhonePlayer:
            return PlatformName_iOS;
        case RuntimePlatform::Android:
            return PlatformName_Android;
        default:
            break;
    }
    Debuger::Assert(false, "Unsupported build platform: {0}", {Engine::EnumName(p)});
    return PlatformName_Windows;
}

std::string KResourceModule::GetAppDataPath() { return Engine::Device::Info().persistentDataPath; }

// A persistent file shadows the package file of the same path, which is how downloaded content
// takes effect. containDocFiles can only widen the search: passing false does not exclude the
// persistent folder while UseDocFiles is on.
KResourceModule::GetResourceFullPathType KResourceModule::GetResourceFullPath(const std::string& url,
                                                                              bool withFileProtocol,
                                                                              std::string& fullPath,
                                                                              bool containDocFiles) {
    if (url.empty()) Log::Error("尝试获取一个空的资源路径！");
    std::string docUrl;
    const bool inDocument =
        (UseDocFiles() || containDocFiles) && TryGetDocumentResourceUrl(url, withFileProtocol, docUrl);
    std::string appUrl;
    // This runs even after a persistent hit, so in the editor the letter case check still covers
    // the package copy.
    const bool inApp = TryGetInAppStreamingUrl(url, withFileProtocol, appUrl);
    if (inDocument) {
        fullPath = docUrl;
        if (IsEditor()) Log::Warning("[Use PersistentDataPath] {0}", {fullPath});
        return GetResourceFullPathType::InDocument;
    }
    if (inApp) {
        fullPath = appUrl;
        return GetResourceFullPathType::InApp;
    }
    Log::Warning("[Not Found] StreamingAssetsPath Url Resource: {0}", {url});
    fullPath.clear();
    return GetResourceFullPathType::Invalid;
}

// Asks for no protocol, yet a package hit on Android still comes back as a "jar:" URL, because
// TryGetInAppStreamingUrl forces it there.
std::string KResourceModule::GetResourceFullPath(const std::string& filename) {
    std::string fullPath;
    GetResourceFullPath(filename, false, fullPath, false);
    return fullPath;
}

// newUrl is filled in even when the result is false, so callers must go by the return value.
// Existence is tested on the plain path, since the file system does not understand a protocol
// prefix.
bool KResourceModule::TryGetDocumentResourceUrl(const std::string& url, bool withFileProtocol, std::string& newUrl) {
    newUrl = (withFileProtocol ? DocumentPathWithProtocol() : DocumentPath()) + url;
    return IsFile(DocumentPath() + url);
}

bool KResourceModule::TryGetInAppStreamingUrl(const std::string& url, bool withFileProtocol, std::string& newUrl) {
    const bool protocol = withFileProtocol || Platform() == RuntimePlatform::Android;
    newUrl = (protocol ? ProductPathWithProtocol() : ProductPath()) + url;
    if (IsAndroidPlayer()) return TessarAndroidPlugin::IsAssetExists(url);
    const std::string file = ProductPath() + url;
    if (!IsFile(file)) return false;
    // A case mismatch is only logged; the file still counts as found.
    if (IsEditor() && FileExistsWithDifferentCase(file)) {
        Log::Error("[大小写敏感]发现一个资源 {0}，大小写出现问题，在Windows可以读取，手机不行，请改表修改！", {url});
    }
    return true;
}

// Lists the folder and compares the stored name with the requested one: asking for "ui/Icon.png"
// when the disk holds "ui/icon.png" gives true. Folder names are taken from the request, so their
// case is not checked.
bool KResourceModule::FileExistsWithDifferentCase(const std::string& filePath) {
    const fs::path path(filePath);
    const std::string directory = Slashes(path.parent_path().string());
    const std::string title = path.filename().string();
    std::string first;
    std::error_code error;
    // A folder that cannot be opened yields an empty listing rather than an exception, and so ends
    // in the branch for no match.
    for (const auto& entry : fs::directory_iterator(directory.empty() ? "." : directory, error)) {
        if (Engine::Text::ToLowerAscii(entry.path().filename().string()) == Engine::Text::ToLowerAscii(title)) {
            first = Slashes(entry.path().string());
            break;
        }
    }
    if (first.empty()) {
        Log::Error("FileExistsWithDifferentCase files is null, filePath {0}, directory: {1}, fileTitle: {2}",
                   {filePath, directory, title});
        return true;
    }
    return first != Slashes(filePath);
}

bool KResourceModule::IsStreamingAssetsExists(const std::string& path) {
    if (IsAndroidPlayer()) return TessarAndroidPlugin::IsAssetExists(path);
    return IsFile(StreamingPath() + "/" + Slashes(path));
}

// The existence test comes first so that a missing file raises the same IoError on every platform,
// before the Java helper is asked for bytes.
Engine::Bytes KResourceModule::LoadSyncFromStreamingAssets(const std::string& path) {
    if (!IsStreamingAssetsExists(path)) throw Engine::IoError("Not exist StreamingAssets path: " + path);
    if (IsAndroidPlayer()) return TessarAndroidPlugin::GetAssetBytes(path);
    return ReadAllBytes(StreamingPath() + "/" + Slashes(path));
}

Engine::Bytes KResourceModule::ReadAllBytes(const std::string& resPath) {
    if (!IsFile(resPath)) {
        Log::Error("ReadAllBytes file not found: {0}", {resPath});
        throw Engine::IoError("ReadAllBytes file not found: " + resPath);
    }
    std::ifstream in(resPath, std::ios::binary);
    in.seekg(0, std::ios::end);
    Engine::Bytes bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the stream's fail state, so a partly filled buffer is never returned. An
    // empty file passes and gives empty bytes.
    if (!in) throw Engine::IoError("ReadAllBytes could not read " + resPath);
    return bytes;
}

namespace {
// The Java class is looked up on the first asset call and then kept, so platforms that make no
// such call never touch it.
const Engine::Java::Class& AndroidHelper() {
    static const Engine::Java::Class helper{std::string(Engine::Java::kAssetHelperClass)};
    return helper;
}
}  // namespace

// The method name and argument types must match a static method of the Java class; the template
// argument states the return type expected from it.
bool TessarAndroidPlugin::IsAssetExists(const std::string& path) {
    return AndroidHelper().CallStatic<bool>("isAssetExists", path);
}
std::string TessarAndroidPlugin::GetAssetString(const std::string& path) {
    return AndroidHelper().CallStatic<std::string>("getAssetString", path);
}
Engine::Bytes TessarAndroidPlugin::GetAssetBytes(const std::string& path) {
    return AndroidHelper().CallStatic<Engine::Bytes>("getAssetBytes", path);
}

}  // namespace Korvane
