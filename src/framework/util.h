#pragma once
/// The host's static toolbox, shared by host code and scripts: files and folders, gzip and zip
/// archives, md5 digests, text in other encodings, and the leading-byte offset of bundle files
/// with the native payload transforms it rests on.
///
/// Everything runs on the main thread unless its comment says otherwise. Failures are exceptions
/// of core/error.h: Engine::IoError for the file system, Engine::DataError for data that does not
/// have its expected form, Engine::ArgumentError for a value the caller should not have passed.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/bytes.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/scene/scene_object.h"
#include "script/value.h"

namespace Engine {
struct RaycastHit;
class Material;
class Sprite;
class Texture2D;
}  // namespace Engine

namespace Korvane {

class Util {
public:
    Util() = delete;

    // Files and folders --------------------------------------------------------------------------

    /// Creates the folder that `path` lies in, with every missing level.
    static void EnsureHaveDir(const std::string& path);
    /// Writes `bytes`, gzip-compressed when `compress`, creating the folders and replacing any
    /// file at `path`. The data goes beside its place first and is renamed over it, so a kill
    /// leaves the old file or the new one, never half of it.
    static void WriteFile(const std::string& path, Engine::ByteSpan bytes, bool compress);
    /// Writes UTF-8 without a byte-order mark, or the gzip of that when `compress`.
    static void WriteTextFile(const std::string& path, std::string_view content, bool compress);
    /// The whole file as UTF-8 text. A UTF-8, UTF-16 or UTF-32 byte-order mark selects that
    /// encoding and is dropped; without one the file is UTF-8. Invalid sequences become U+FFFD.
    static std::string GetFileText(const std::string& path);
    /// Length in bytes.
    static int64_t fileSize(const std::string& file);
    /// Does nothing when there is no file at `path`.
    static void DeleteFile(const std::string& path);
    /// Deletes the folder with everything below it; does nothing when there is none.
    static void DeleteDir(const std::string& path);
    /// Copies a folder tree, entries in name order. A file whose name contains one of `ignores`
    /// is left out; folders are always entered. With `addMD5Extension` each copy is named
    /// "<name>.<md5 of the content>" and written only when that file is missing or differs, so a
    /// second run over an unchanged tree writes nothing.
    static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                              const std::vector<std::string>& ignores = {}, bool addMD5Extension = false);
    /// Whether PackZip leaves the file out: development and editor files, and hidden ones.
    static bool IsIgnoreFile(const std::string& path);
    /// Copies from the current position of `src` to its end, 4096 bytes at a time.
    static void CopyTo(std::istream& src, std::ostream& dest);

    // Compression --------------------------------------------------------------------------------
    // gzip is one member at deflate level 6. Reading accepts members back to back and raises
    // Engine::DataError for anything that is not complete gzip data, including an empty buffer.

    static Engine::Bytes Zip(std::string_view str);
    static Engine::Bytes Zip(Engine::ByteSpan bytes);
    /// The decompressed bytes as UTF-8 text; a leading byte-order mark stays as U+FEFF.
    static std::string Unzip(Engine::ByteSpan bytes);
    /// Safe on any thread: the socket's receive threads call it.
    static Engine::Bytes UnzipBytes(Engine::ByteSpan bytes);
    /// Archives every file below `targetDir` (level 6), entries named by their path below it.
    /// Files whose path contains "release.zip" or "develop.zip" are left out, so an archive of
    /// that name written into the folder itself does not end up in the next one.
    static void ZipFolder(const std::string& targetDir, const std::string& zipFile);
    /// Archives every file below `source` that IsIgnoreFile keeps, entries named by their path
    /// below it with "/" between folders.
    static void PackZip(const std::string& source, const std::string& target);

    // Device and platform: the device's values, so that a test reaches every branch ------------

    static std::string GetDevice();
    /// "IOS" on an iPhone, "Android" on Android, else the engine's name of the platform.
    static std::string GetDeviceOS();
    /// "WINDOWS", "WINDOWSEDITOR", "IPHONE" or "ANDROID"; the empty text elsewhere.
    static std::string GetPlayformStr();
    /// The platform SDK's device id.
    static std::string GetDeviceId();
    static std::string GetUdid() { return GetDeviceId(); }
    /// The system memory in MB, as decimal text.
    static std::string GetDeviceMemory();
    /// MHz.
    static int32_t GetSystemInfoProcessorFrequency();
    static int32_t GetProcessorCount();
    static std::string GetGraphicsDeviceName();
    /// The persistent data folder, a plain path despite the name.
    static std::string GetPlatformUrl();
    /// The last unicast address of the family (0 IPv4, 1 IPv6) over every interface in order;
    /// the empty text when there is none or for another family; none for IPv6 without support.
    static std::optional<std::string> GetLocalIP(int32_t Addfam);
    static bool IsAndroid();
    static bool IsEditor();
    static bool IsWin();
    static bool IsIos();
    static std::string ModeInfo() { return {}; }
    /// The region of the device's locale.
    static std::string GetCountry();

    // Clocks -------------------------------------------------------------------------------------

    /// Milliseconds since 1970 UTC, the fraction cut off.
    static int64_t GetTime();
    static int64_t GetNowMS();
    /// Seconds since 1970 UTC, an exact half to the even neighbour.
    static int64_t GetTimestamp();

    // Language and preferences -------------------------------------------------------------------

    /// The device's system language as the engine names it ("English", "ChineseSimplified",
    /// "Unknown" ...).
    static std::string GetLocalLanguage();
    /// System language names to the host's short codes ("jp", "tw", "cn" ...); case-sensitive,
    /// and scripts may replace it.
    static tsl::ordered_map<std::string, std::string>& LanguageShortNames();
    static std::optional<std::string> GetLanguageShortName(const std::string& name);
    /// The empty text when nothing is stored.
    static std::string GetPlayerData(const std::string& key);
    static void SetPlayerData(const std::string& key, const std::string& value);
    static void CleanPlayerData();

    // Script calls -------------------------------------------------------------------------------

    /// The function at the dotted key path `func` of the module's table, called with `args`; its
    /// results, or none when there is no such function. A module that is no table fails the
    /// assertion "{0} Script Must Return Lua Table with functions!" and raises.
    static std::optional<std::vector<Engine::Script::Value>> CallScriptMethod(
        const std::string& luaPath, const std::string& func, const std::vector<Engine::Script::Value>& args);
    static std::optional<std::vector<Engine::Script::Value>> CallMethod(const Engine::Script::LuaTable& table,
                                                                        const std::string& func,
                                                                        const std::vector<Engine::Script::Value>& args);

    // Values for scripts -------------------------------------------------------------------------

    /// None 0; a number rounded, an exact half to the even neighbour; a text as a decimal integer;
    /// true 1. Anything else, or a value out of range, raises.
    static int32_t Int(const Engine::Script::Value& value);
    static int64_t Long(const Engine::Script::Value& value);
    /// Rounded to 2 decimals, an exact half to the even neighbour.
    static float Float(const Engine::Script::Value& value);
    /// min <= result < max from a generator seeded with the millisecond tick count at each call;
    /// min == max gives min, min > max raises.
    static int32_t Random(int32_t min, int32_t max);
    /// From the shared generator, both ends included.
    static float Random(float min, float max);

    // Scene helpers ------------------------------------------------------------------------------

    /// The object at the path below it ("/" between names), or none; a missing object raises.
    static Engine::SceneObject* Child(Engine::Transform* parent, const std::string& subnode);
    /// The object at the path below its parent; one without a parent raises.
    static Engine::SceneObject* Peer(Engine::Transform* node, const std::string& subnode);
    /// Destroys the direct children, last to first, at the end of the frame.
    static void ClearChild(Engine::Transform* transform);
    /// On the object and every descendant, inactive ones too.
    static void SetObjLayer(Engine::SceneObject* object, int32_t layer);
    /// Every T on the object destroyed, and a new one added; none for a missing object.
    template <class T>
    static T* Add(Engine::SceneObject* object) {
        if (!object) return nullptr;
        for (T* old : object->GetComponents<T>())
            Engine::DestroyImmediate(old);
        return object->AddComponent<T>();
    }
    /// The T of the object at the path below it; none when either is missing.
    template <class T>
    static T* Get(Engine::Transform* parent, const std::string& subnode) {
        Engine::SceneObject* child = parent ? Child(parent, subnode) : nullptr;
        return child ? child->GetComponent<T>() : nullptr;
    }
    static std::shared_ptr<Engine::Sprite> SpriteCreate(const std::shared_ptr<Engine::Texture2D>& texture,
                                                        const Engine::Rect& rect, const Engine::Vector2& pivot);
    static std::shared_ptr<Engine::Material> GetNewMat(const std::shared_ptr<Engine::Material>& material);
    /// The first hit along the ray, unbounded; an empty record when nothing is hit.
    static Engine::RaycastHit RaycastLine(float ox, float oy, float oz, float dx, float dy, float dz);
    static float GetMouseDeltaY();
    static void SetMultiTouchEnabled(bool enabled);

    // Diagnostics and store ----------------------------------------------------------------------

    /// A walk of the Lua heap: its size and every live table with its number of entries.
    struct HeapSnapshot {
        int64_t Memory = 0;  // bytes in use by the state
        tsl::ordered_map<const void*, int64_t> TableSizes;
        int64_t PotentialLeakCount() const { return static_cast<int64_t>(TableSizes.size()); }
        std::string Report() const;
    };
    static HeapSnapshot TakeHeapSnapshot();
    static std::optional<HeapSnapshot>& lastData();
    static std::optional<HeapSnapshot>& CurrentData();
    static void GetStartMemoryLeakCheck();
    static void GetCurrentMemoryLeakCheck();
    /// Writes, as a warning, the tables of the current snapshot that the first did not have.
    /// Raises Engine::InvalidOperationError unless both snapshots were taken.
    static void GetConpareMemoryLeakCheck();
    static void MonoGc();
    static void ResourcesUnloadUnusedAssets();
    /// The answer raises the script event "SetAdVertisingID" with the id.
    static void GetDeviceAdId();
    /// The store page of this application on the store host.
    static void OpenAppStore();
    /// The host of the application store; a setting of the build.
    static std::string& StoreHost();
    /// A click handler of the UI (the element clicked and the display object hit); scripts set
    /// and read the slot, the host never calls it.
    using ClickEvent = Engine::Script::Value;
    static ClickEvent& Click();

    // Hashing ------------------------------------------------------------------------------------
    // An md5 text is the digest as 32 lower-case hexadecimal digits.

    /// md5 of the UTF-8 bytes of `source`.
    static std::string md5(std::string_view source);
    static std::string md5ForBytes(Engine::ByteSpan data);
    /// Raises Engine::IoError "md5file() fail, error:<reason>" when the file cannot be read.
    static std::string md5file(const std::string& file);
    /// md5(source), computed once per text for the life of the process. Main thread only: the
    /// cache has no lock.
    static std::string MD5Path(const std::string& source);
    /// The text that MD5Path turned into `md5`, or `md5` itself when it produced none. Main
    /// thread only.
    static std::string MD5ToPath(const std::string& md5);

    // Encoded text -------------------------------------------------------------------------------
    // GBK counts ASCII as 1 byte and Chinese as 2; a character it lacks counts as one "?".

    static int32_t GetGBLength(std::string_view utf8String);
    /// The leading part of the text that fits in `limit` GBK bytes; a character cut in half is
    /// dropped. A negative limit raises Engine::ArgumentError.
    static std::string GetStringByLimit(std::string_view utf8String, int32_t limit);
    /// "a.b" of "a.b.c"; a text without "." raises Engine::ArgumentError.
    static std::string GetBaseVersion(std::string_view version);
    /// What follows the last "_"; the whole text when it has none.
    static std::string Uid(std::string_view uid);
    /// Standard Base64 with "=" padding; whitespace is skipped. Anything else raises
    /// Engine::DataError.
    static Engine::Bytes FromBase64String(std::string_view str);

    // Bundle offset and payload transforms -------------------------------------------------------
    // A bundle's file name is the text behind the last "/" without its last extension, as ASCII
    // with "?" for every other character. Its offset is computed from its escaped form (see
    // framework/name_offset.h); it is 0 for an empty name, otherwise below the escaped length.

    /// Number of leading bytes in front of the data of the bundle file `name` (a name or a path).
    static int32_t Offset(std::string_view name);
    /// The leading Offset(name) bytes of the escaped file name.
    static Engine::Bytes NameBytes(std::string_view name);
    static int32_t ComputeHash(Engine::ByteSpan data);
    /// The payload transforms of the scripting library, resolved by name on first use; a missing
    /// entry raises Engine::Error. An empty buffer comes back as it is. Strip runs on the socket's
    /// receive threads too; Strip(Escape(x)) == x.
    static Engine::Bytes Escape(Engine::Bytes content);
    static Engine::Bytes Strip(Engine::Bytes content);
    /// The raw native entries for host code, under the native buffer contract of
    /// script/payload.h: the result is malloc'ed and the caller frees it.
    static unsigned char* escape(const unsigned char* content, int32_t len, int32_t* outlen);
    static unsigned char* strip(const unsigned char* content, int32_t len, int32_t* outlen);
};

}  // namespace Korvane
