// Util: device and platform queries, clocks, language, preferences and value helpers.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "core/enum.h"
#include "core/text.h"
#include "core/time.h"
#include "engine/device/device.h"
#include "engine/device/device_locale.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/player.h"
#include "engine/scene/prefs.h"
#include "framework/ktool.h"
#include "framework/object_util.h"
#include "framework/port_calls.h"
#include "framework/util.h"

namespace Korvane {

using Engine::Device;
using Engine::RuntimePlatform;
using Engine::Script::Value;

namespace {

bool IsWindowsPlatform() {
    const RuntimePlatform p = Device::Info().platform;
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor;
}

/// The whole number of a script value, within [low, high].
int64_t WholeOf(const Value& value, int64_t low, int64_t high, const char* what) {
    double number = 0;
    switch (value.GetType()) {
        case Value::Type::Nil:
            return 0;
        case Value::Type::Boolean:
            return value.AsBool() ? 1 : 0;
        case Value::Type::Integer:
            number = static_cast<double>(value.AsInteger());
            if (value.AsInteger() < low || value.AsInteger() > high) break;
            return value.AsInteger();
        case Value::Type::Number:
            number = std::nearbyint(value.AsNumber());
            if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high))) break;
            return static_cast<int64_t>(number);
        case Value::Type::String: {
            int64_t parsed = 0;
            if (!Engine::Text::ParseInt(Engine::Text::Trim(value.AsString()), parsed))
                throw Engine::FormatError(std::string(what) + ": \"" + value.AsString() + "\" is no decimal integer.");
            if (parsed < low || parsed > high) break;
            return parsed;
        }
        default:
            throw Engine::ArgumentError(std::string(what) + ": the value is no number.");
    }
    throw Engine::OutOfRangeError(std::string(what) + ": the value is out of range.");
}

}  // namespace

// ---- Device and platform -------------------------------------------------------------------------

std::string Util::GetDevice() { return Device::Info().deviceModel; }

std::string Util::GetDeviceOS() {
    const RuntimePlatform p = Device::Info().platform;
    if (p == RuntimePlatform::IPhonePlayer) return "IOS";
    if (p == RuntimePlatform::Android) return "Android";
    return Engine::EnumName(p);
}

std::string Util::GetPlayformStr() {
    const auto& info = Device::Info();
    if (info.isEditor) return info.platform == RuntimePlatform::WindowsEditor ? "WINDOWSEDITOR" : "";
    switch (info.platform) {
        case RuntimePlatform::WindowsPlayer:
            return "WINDOWS";
        case RuntimePlatform::IPhonePlayer:
            return "IPHONE";
        case RuntimePlatform::Android:
            return "ANDROID";
        default:
            return {};
    }
}

std::string Util::GetDeviceId() { return PortCalls::GetDeviceId(); }
std::string Util::GetDeviceMemory() { return std::to_string(Device::Info().systemMemoryMB); }
int32_t Util::GetSystemInfoProcessorFrequency() { return Device::Info().processorFrequencyMHz; }
int32_t Util::GetProcessorCount() { return Device::Info().processorCount; }
std::string Util::GetGraphicsDeviceName() { return Device::Info().graphicsDeviceName; }
std::string Util::GetPlatformUrl() { return Device::Info().persistentDataPath; }
bool Util::IsAndroid() { return Device::Info().platform == RuntimePlatform::Android && !Device::Info().isEditor; }
bool Util::IsEditor() { return Device::Info().isEditor; }
bool Util::IsWin() { return IsWindowsPlatform(); }
bool Util::IsIos() { return Device::Info().platform == RuntimePlatform::IPhonePlayer; }
std::string Util::GetCountry() { return Engine::CountryOf(Device::Info().systemLanguage); }

std::optional<std::string> Util::GetLocalIP(int32_t Addfam) {
    if (Addfam == 1) {
        const int probe = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (probe < 0) return std::nullopt;
        ::close(probe);
    }
    if (Addfam != 0 && Addfam != 1) return std::string();
    const int family = Addfam == 0 ? AF_INET : AF_INET6;
    std::string result;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return result;
    for (const ifaddrs* a = all; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != family) continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr);
        if (inet_ntop(family, raw, text, sizeof text)) result = text;  // the last one wins
    }
    freeifaddrs(all);
    return result;
}

// ---- Clocks --------------------------------------------------------------------------------------

int64_t Util::GetTime() { return Engine::DateTime::UtcNow().UnixMicros() / 1000; }

int64_t Util::GetNowMS() {
    const int64_t micros = Engine::DateTime::UtcNow().UnixMicros();
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

int64_t Util::GetTimestamp() {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(Engine::DateTime::UtcNow().UnixMicros()) / 1e6));
}

// ---- Language and preferences --------------------------------------------------------------------

tsl::ordered_map<std::string, std::string>& Util::LanguageShortNames() {
    static tsl::ordered_map<std::string, std::string> names = {{"Chinese", "cn"},  {"ChineseSimplified", "cn"},
                                                               {"English", "en"},  {"ChineseTraditional", "tw"},
                                                               {"French", "fr"},   {"German", "de"},
                                                               {"Russian", "ru"},  {"Portuguese", "pt"},
                                                               {"Japanese", "jp"}, {"Thai", "th"},
                                                               {"Unknown", "en"}};
    return names;
}

std::optional<std::string> Util::GetLanguageShortName(const std::string& name) {
    const auto& names = LanguageShortNames();
    const auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::string Util::GetPlayerData(const std::string& key) { return Engine::PlayerPrefs::GetString(key, ""); }
void Util::SetPlayerData(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}
void Util::CleanPlayerData() { Engine::PlayerPrefs::DeleteAll(); }

// ---- Values --------------------------------------------------------------------------------------

int32_t Util::Int(const Value& value) {
    return static_cast<int32_t>(
        WholeOf(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "Util.Int"));
}

int64_t Util::Long(const Value& value) {
    return WholeOf(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), "Util.Long");
}

float Util::Float(const Value& value) {
    double number = 0;
    switch (value.GetType()) {
        case Value::Type::Nil:
            break;
        case Value::Type::Boolean:
            number = value.AsBool() ? 1 : 0;
            break;
        case Value::Type::Integer:
        case Value::Type::Number:
            number = value.AsNumber();
            break;
        case Value::Type::String:
            number = TessarExtensions::ParseFloat(value.AsString());
            break;
        default:
            throw Engine::ArgumentError("Util.Float: the value is no number.");
    }
    // Rounded as the float it is first, so 0.125 is a half and goes to 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(static_cast<float>(number)) * 100.0) / 100.0);
}

int32_t Util::Random(int32_t min, int32_t max) {
    if (min > max) throw Engine::ArgumentError("Util.Random: min is above max.");
    if (min == max) return min;
    const auto tick =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::mt19937 generator(static_cast<uint32_t>(tick));
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator);
}

float Util::Random(float min, float max) {
    if (min > max) throw Engine::ArgumentError("Util.Random: min is above max.");
    return std::min(max, std::uniform_real_distribution<float>(min, std::nextafter(max, INFINITY))(KTool::Random()));
}

// ---- Scene helpers -------------------------------------------------------------------------------

Engine::SceneObject* Util::Child(Engine::Transform* parent, const std::string& subnode) {
    if (!parent) throw Engine::NullValueError("Util.Child: the object is none.");
    Engine::Transform* found = parent->Find(subnode);
    return found ? found->GetSceneObject() : nullptr;
}

Engine::SceneObject* Util::Peer(Engine::Transform* node, const std::string& subnode) {
    if (!node) throw Engine::NullValueError("Util.Peer: the object is none.");
    if (!node->Parent())
        throw Engine::NullValueError("Util.Peer: " + node->GetSceneObject()->Name() + " has no parent.");
    return Child(node->Parent(), subnode);
}

void Util::ClearChild(Engine::Transform* transform) {
    if (!transform) return;
    const auto children = transform->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Engine::Destroy((*it)->GetSceneObject());
}

void Util::SetObjLayer(Engine::SceneObject* object, int32_t layer) {
    if (object) KTool::SetLayer(object, layer);
}

std::shared_ptr<Engine::Sprite> Util::SpriteCreate(const std::shared_ptr<Engine::Texture2D>& texture,
                                                   const Engine::Rect& rect, const Engine::Vector2& pivot) {
    if (!texture) throw Engine::NullValueError("Util.SpriteCreate: the texture is none.");
    return Engine::Sprite::Create(texture, rect, pivot);
}

std::shared_ptr<Engine::Material> Util::GetNewMat(const std::shared_ptr<Engine::Material>& material) {
    if (!material) throw Engine::NullValueError("Util.GetNewMat: the material is none.");
    return std::make_shared<Engine::Material>(*material);
}

Engine::RaycastHit Util::RaycastLine(float ox, float oy, float oz, float dx, float dy, float dz) {
    Engine::RaycastHit hit{};
    Engine::Physics::Raycast(Engine::Ray(Engine::Vector3(ox, oy, oz), Engine::Vector3(dx, dy, dz)), hit);
    return hit;
}

float Util::GetMouseDeltaY() { return Engine::Input::mouseScrollDelta().y; }

void Util::SetMultiTouchEnabled(bool enabled) { Engine::Input::SetMultiTouchEnabled(enabled); }

}  // namespace Korvane
