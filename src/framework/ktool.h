#pragma once
/// General tools for scripts: integer and angle math, wave-number texts ("3~8") with random
/// draws, time stamps, number and duration texts with Chinese units, placeholder formatting,
/// regular-expression capture, upper-case MD5 texts, bit packing, raw record bytes, scene-object
/// walks, point spreading for formations, and reachability and name lookup.
///
/// Everything runs on the caller's thread (the main thread for scripts), except the name lookup of
/// GetIpAddress, whose answer is brought back to the main thread.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/bytes.h"
#include "core/enum.h"
#include "core/error.h"
#include "core/math/vector.h"
#include "core/text.h"
#include "core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/debuger.h"
#include "framework/log.h"
#include "framework/tessar_extensions.h"

namespace Engine {
class Shader;
}

namespace Korvane {

/// A range read from a wave-number text.
struct FromToNumber {
    float From = 0;
    float To = 0;
};

/// The addresses a name lookup found.
struct IpHostEntry {
    std::string HostName;
    std::vector<std::string> AddressList;
};

class KTool {
public:
    KTool() = delete;

    // Integer, angle and random math ------------------------------------------------------------

    /// The smallest power of two >= num, exact for every input; 0 for num <= 0, and the largest
    /// 32-bit value for num above 2^30.
    static int32_t GetNearestPower2(int32_t num);
    static bool CheckPow2(int32_t num);
    /// Euclid's greatest common divisor; the larger value when the smaller is below 1.
    static int32_t GetGCD(int32_t a, int32_t b);
    static int32_t IntLerp(int32_t from, int32_t to);
    /// Degrees brought into [0, 360).
    static float GetNormalizedAngle(float angle);
    /// Degrees in [0, 360) that turn the direction of `from` into that of `to`, counter-clockwise.
    static float Angle(const Engine::Vector2& from, const Engine::Vector2& to);
    /// True when a draw from [0, 100] is <= chancePercent.
    static bool Probability(float chancePercent);
    /// True when a draw from 1 to 100 is <= chancePercent.
    static bool Probability(uint8_t chancePercent);
    template <class T>
    static std::optional<T> GetRandomItemFromList(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(Random())];
    }
    /// The generator behind every draw here; main thread only.
    static std::mt19937& Random();

    // Wave numbers: one number, or two joined by "~" or "-" ----------------------------------------

    static float GetWaveRandomNumber(const std::string& waveNumberStr);
    /// Rounded to the nearest integer, an exact half to the even neighbour.
    static int32_t GetWaveRandomNumberInt(const std::string& waveNumberStr);
    static FromToNumber ParseMinMaxNumber(const std::string& str);
    static bool IsBetweenWave(const std::string& waveNumberStr, int32_t testNumber);
    static bool IsContains(const std::string& numberStr, const std::string& testValue, char sp = ',');

    // Time: date-times carry no zone; now is the system's UTC time ---------------------------------

    static int32_t GetUtcDay();
    static int32_t GetDeltaDay(const Engine::DateTime& origin);
    /// The hours part of now - origin (negative for a future origin), not the total.
    static int32_t GetDeltaHours(const Engine::DateTime& origin);
    static int32_t GetDeltaMinutes(const Engine::DateTime& origin);
    static Engine::DateTime GetDateTimeByUtcMilliseconds(int64_t utcTime, int32_t zone = 0);
    static Engine::DateTime GetDateTimeByUtcSeconds(double unixTimeStamp, int32_t zone = 0);
    static double GetUtcMilliseconds();
    static double GetUtcMilliseconds(const Engine::DateTime& date);
    static double GetUtcSeconds();
    static double GetUtcSeconds(const Engine::DateTime& date);
    /// "1天1小时1分钟1秒", parts that are zero left out; 0 gives the empty text.
    static std::string HumanizeTimeString(int32_t seconds);

    // Texts and numbers -------------------------------------------------------------------------

    /// 10001 gives "1万", 1000000 "100万", 100000000 "10千万"; 10000 and below as they are.
    static std::string HumanizeNumber(int32_t number);
    /// Digits grouped in threes by `sp`; 0 gives the empty text, since no digit is forced.
    static std::string NumberFormatTo3(int64_t num, const std::string& sp = ",");
    /// Decimal digits only (one final line feed allowed); the empty text warns and is false.
    static bool IsNumber(const std::string& str);
    static std::string ToTitleCase(const std::string& word);
    /// HelloWorld gives hello_world.
    static std::string ToSentenceCase(const std::string& str);
    /// Numbered placeholders ({0}, {1} ...) replaced by the arguments' texts; one without an
    /// argument stays. None for args gives the source unchanged.
    static std::string FormatArgs(const std::string& source, const std::optional<std::vector<std::string>>& args);
    static std::string Format(const std::string& source, const std::optional<std::vector<std::string>>& args) {
        return FormatArgs(source, args);
    }
    /// The capture groups of the first match, up to the first empty one; none without groups.
    static std::optional<std::vector<std::optional<std::string>>> Match(const std::string& find,
                                                                        const std::string& pattern);
    static std::string FormatToAssetUrl(const std::string& filePath);

    /// Parts between any of the separators, trimmed, empty ones skipped, each converted.
    template <class T>
    static std::vector<T> Split(std::string_view str, std::string_view separators = "|");
    /// "k:v|k:v" to a map; a repeated key keeps its last value.
    template <class K, class V>
    static tsl::ordered_map<K, V> SplitToDict(std::string_view str, char delimeter1 = '|', char delimeter2 = ':');
    template <class Map>
    static std::string DictToSplitStr(const Map& dict, std::string_view delimeter1 = "|",
                                      std::string_view delimeter2 = ":");
    template <Engine::NamedEnum T>
    static T ToEnum(std::string_view e) {
        const auto value = Engine::EnumTableOf<T>().ValueOf(e);
        if (!value) throw Engine::ArgumentError("\"" + std::string(e) + "\" names no value of the enumeration.");
        return static_cast<T>(*value);
    }

    // MD5 texts, upper-case hexadecimal ---------------------------------------------------------

    static std::string MD5_Stream(std::istream& stream);
    static std::string MD5_Bytes(Engine::ByteSpan bytes);
    /// Never raises: a failure gives the error's kind, message and stack trace instead.
    static std::string MD5_File(const std::string& filePath);
    /// The text as UTF-16 little-endian, without a byte-order mark.
    static Engine::Bytes Utf16Le(std::string_view text);
    /// The raw digest of the text as UTF-16 little-endian.
    static Engine::Bytes MD5_bytes(const std::string& str);
    /// Digest bytes 4 to 11 of MD5_bytes as 16 hex digits.
    static std::string MD5_16bit(const std::string& str);

    // Words and raw bytes -----------------------------------------------------------------------

    static uint32_t MakeDword(uint16_t high, uint16_t low) { return (uint32_t(high) << 16) | low; }
    static uint16_t HiWord(uint32_t value) { return static_cast<uint16_t>(value >> 16); }
    static uint16_t LoWord(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
    static uint64_t MakeLong(uint32_t high, uint32_t low) { return (uint64_t(high) << 32) | low; }
    static uint32_t HiInt(uint64_t value) { return static_cast<uint32_t>(value >> 32); }
    static uint32_t LowInt(uint64_t value) { return static_cast<uint32_t>(value & 0xFFFFFFFFu); }
    template <class T>
    static Engine::Bytes StructToBytes(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>);
        Engine::Bytes bytes(sizeof(T));
        std::memcpy(bytes.data(), &record, sizeof(T));
        return bytes;
    }
    /// Raises Engine::ArgumentError when the bytes from `offset` are too few.
    template <class T>
    static T BytesToStruct(Engine::ByteSpan bytes, int32_t offset = 0) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (offset < 0 || bytes.size() < sizeof(T) || static_cast<size_t>(offset) > bytes.size() - sizeof(T))
            throw Engine::ArgumentError("BytesToStruct: too few bytes for the record.");
        T record;
        std::memcpy(&record, bytes.data() + offset, sizeof(T));
        return record;
    }
    /// The UTF-16 little-endian bytes of str in a zeroed buffer of arraySize elements of T.
    template <class T>
    static std::vector<T> StrBytesToArray(const std::string& str, int32_t arraySize);
    template <class T>
    static bool ArraysEqual(const std::vector<T>* a1, const std::vector<T>* a2) {
        if (a1 == a2) return true;
        if (!a1 || !a2 || a1->size() != a2->size()) return false;
        return *a1 == *a2;
    }

    // Scene objects ------------------------------------------------------------------------------

    static void ResetLocalTransform(Engine::Transform* transform);
    static void ResetTransform(Engine::Transform* transform, bool selfRotation = false, bool selfScale = false);
    static void SetChild(Engine::Transform* child, Engine::Transform* parent, bool selfRotation = false,
                         bool selfScale = false);
    static void SetChild(Engine::SceneObject* child, Engine::SceneObject* parent, bool selfRotation = false,
                         bool selfScale = false);
    static void CopyTransformToTarget(Engine::Transform* sourceTrans, Engine::Transform* targetTrans);
    /// In a running game each child goes at the end of the frame and is detached at once; outside
    /// play mode in the editor each is detached and destroyed at once.
    static void DestroyGameObjectChildren(Engine::SceneObject* object);
    static void SetLayer(Engine::SceneObject* object, int32_t layer);
    /// Marks the object and every descendant static, breadth first.
    static void SetStaticRecursively(Engine::SceneObject* object);
    /// The first descendant of that name, depth first; the parent itself is not tested.
    static Engine::Transform* DFSFindObject(Engine::Transform* parent, const std::string& name);
    static Engine::Transform* GetGameObject(const std::string& name, Engine::Transform* findTrans, bool isLog = true);
    template <class T>
    static T* GetChildComponent(Engine::Transform* findTrans, const std::string& uri, bool isLog = true) {
        if (!findTrans) throw Engine::NullValueError("GetChildComponent: the transform is none.");
        Engine::Transform* child = findTrans->Find(uri);
        if (!child) {
            if (isLog) Log::Error("Get Child Error: " + uri);
            return nullptr;
        }
        return child->GetSceneObject()->GetComponent<T>();
    }
    template <class T>
    static T* GetChildComponent(const std::string& uri, Engine::Transform* findTrans, bool isLog = true) {
        return findTrans ? GetChildComponent<T>(findTrans, uri, isLog) : nullptr;
    }
    /// "/C/B/A" for C under B under the root A.
    static std::string GetRootPathName(Engine::Transform* transform);
    static void AdjustCollidersCenterZ(Engine::SceneObject* object, float z = 0);
    /// Scales every particle system on the object or below it, inactive ones too: their start
    /// size, speed and rotation and their own local scale. Without any, the object's local scale
    /// becomes (scale, scale, 1).
    static void ScaleParticleSystem(Engine::SceneObject* object, float scale);
    /// The render queue of the shared material of the parent and of every object below it that
    /// carries a particle system and a renderer with a shared material.
    static void SetParticleSystemRenderQueue(Engine::Transform* parent, int32_t renderQueue = 3900);
    /// The engine's shader of that name, looked up once per name; a missing one is logged once.
    static std::shared_ptr<Engine::Shader> FindShader(const std::string& shaderName);
    static std::map<std::string, std::shared_ptr<Engine::Shader>>& CacheShaders();
    /// The full name of a class declared to scripts, or none.
    static std::optional<std::string> FindType(const std::string& qualifiedTypeName);

    // Geometry ----------------------------------------------------------------------------------

    static std::vector<Engine::Vector3> GetSmartNpcPoints(const Engine::Vector3& startDirection, int32_t nNum,
                                                          const Engine::Vector3& pAnchorPos, float fAngle,
                                                          float nRadius);
    static std::vector<Engine::Vector3> GetParallelPoints(const Engine::Vector3& startPos,
                                                          const Engine::Vector3& startDirection, int32_t nNum,
                                                          float meterInterval);
    /// Whether the lines through the two pairs of points meet; where, or (0, 0) when parallel.
    static bool LineIntersectionPoint(Engine::Vector2& intersectPoint, const Engine::Vector2& ps1,
                                      const Engine::Vector2& pe1, const Engine::Vector2& ps2,
                                      const Engine::Vector2& pe2);
    static Engine::Vector2 GetRelativePositionOfEllipse(float semiMajor, float semiMinor, float angle);

    // Device and network ------------------------------------------------------------------------

    static bool IsWifi();
    static bool HasWriteAccessToFolder(const std::string& folderPath);
    /// A literal address reaches the callback at once; a name is looked up on a worker thread and
    /// its first address, or none, reaches the callback on the main thread. A failed lookup calls
    /// nothing.
    static void GetIpAddress(const std::string& host, std::function<void(std::optional<std::string>)> callback);
    static std::optional<std::string> GetIpAddressFromIpHostEntry(const IpHostEntry& entry);
    /// Waits for the lookups still running (their callbacks are dropped); the exit calls it.
    static void JoinLookups();

private:
    template <class T>
    static T FromText(std::string_view text);
};

// ---- Templates ---------------------------------------------------------------------------------

template <class T>
T KTool::FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(TessarExtensions::ParseFloat(text));
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return TessarExtensions::ToInt64(std::string(text));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(TessarExtensions::ParseInt32(text));
    } else {
        return ToEnum<T>(text);
    }
}

template <class T>
std::vector<T> KTool::Split(std::string_view str, std::string_view separators) {
    std::vector<T> out;
    size_t start = 0;
    while (start <= str.size()) {
        const size_t end = std::min(str.find_first_of(separators, start), str.size());
        const std::string_view part = Engine::Text::Trim(str.substr(start, end - start));
        if (!part.empty()) out.push_back(FromText<T>(part));
        start = end + 1;
    }
    return out;
}

template <class K, class V>
tsl::ordered_map<K, V> KTool::SplitToDict(std::string_view str, char delimeter1, char delimeter2) {
    tsl::ordered_map<K, V> out;
    for (const std::string& item : Split<std::string>(str, std::string_view(&delimeter1, 1))) {
        const size_t at = item.find(delimeter2);
        if (at == std::string::npos)
            throw Engine::FormatError("SplitToDict: \"" + item + "\" has no " + std::string(1, delimeter2));
        out[FromText<K>(item.substr(0, at))] = FromText<V>(item.substr(at + 1));
    }
    return out;
}

template <class Map>
std::string KTool::DictToSplitStr(const Map& dict, std::string_view delimeter1, std::string_view delimeter2) {
    std::ostringstream out;
    for (const auto& [key, value] : dict)
        out << key << delimeter2 << value << delimeter1;
    return out.str();
}

template <class T>
std::vector<T> KTool::StrBytesToArray(const std::string& str, int32_t arraySize) {
    constexpr bool supported = std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
                               std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> ||
                               std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>;
    static_assert(supported, "Unsupport Type in StrBytesToArray(), You can custom this.");
    static_assert(std::endian::native == std::endian::little, "the buffer is read as little-endian integers");
    const Engine::Bytes utf16 = Utf16Le(str);
    const size_t capacity = arraySize > 0 ? static_cast<size_t>(arraySize) * sizeof(T) : 0;
    if (utf16.size() > capacity)
        throw Engine::ArgumentError("StrBytesToArray: the text takes " + std::to_string(utf16.size()) +
                                    " bytes, more than " + std::to_string(capacity));
    std::vector<T> out(capacity / sizeof(T));
    std::memcpy(out.data(), utf16.data(), utf16.size());
    return out;
}

}  // namespace Korvane
