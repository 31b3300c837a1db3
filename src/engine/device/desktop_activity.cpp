#include "engine/device/desktop_activity.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/device/device_locale.h"
#include "engine/scene/log.h"

namespace Engine::Java {

namespace {

namespace fs = std::filesystem;

constexpr Type V = Type::Void, B = Type::Boolean, I = Type::Int, L = Type::Long, S = Type::String, Y = Type::Bytes,
               A = Type::LongArray, O = Type::Object;

constexpr std::string_view kResources = "android.content.res.Resources";
constexpr std::string_view kConfiguration = "android.content.res.Configuration";
constexpr std::string_view kLocale = "java.util.Locale";
constexpr std::string_view kView = "android.view.View";
constexpr std::string_view kRect = "android.graphics.Rect";
constexpr std::string_view kVibrator = "android.os.Vibrator";
constexpr std::string_view kBuildVersion = "android.os.Build$VERSION";
constexpr std::string_view kNotifications = "com.korvane.notification.NotificationManager";
constexpr std::string_view kNotificationAction = "com.korvane.notification.NotificationAction";
constexpr int32_t kApiLevel = 33;
constexpr std::string_view kSuccess = "20000";
constexpr std::string_view kUnavailable = "50001";

/// A Java object of this side: its fields by name.
struct DesktopObject : Object {
    using Object::Object;
    std::map<std::string, Value, std::less<>> fields;
};

ObjectRef Make(std::string_view className, std::map<std::string, Value, std::less<>> fields = {}) {
    auto object = std::make_shared<DesktopObject>(std::string(className));
    object->fields = std::move(fields);
    return object;
}

bool Accepts(Type param, const Value& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return param == S || param == Y || param == A || param == O;
    return TypeOf(arg) == param;
}

Value Neutral(Type type) {
    switch (type) {
        case Type::Boolean:
            return false;
        case Type::Int:
            return int32_t{0};
        case Type::Long:
            return int64_t{0};
        case Type::Double:
            return 0.0;
        case Type::String:
            return std::string();
        default:
            return {};
    }
}

const std::string& Text(const std::vector<Value>& args, size_t i) {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&args[i]);
    return text ? *text : empty;
}

std::string RandomHex(size_t digits) {
    std::random_device source;
    std::string text;
    constexpr char hex[] = "0123456789abcdef";
    while (text.size() < digits)
        text += hex[source() % 16];
    return text;
}

/// A package file for the asset helper; none for a path that leaves the package root.
std::optional<fs::path> AssetPath(const std::string& relative) {
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute()) return std::nullopt;
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    return fs::path(Device::Info().packagePath) / path;
}

std::optional<Bytes> ReadAsset(const std::vector<Value>& args) {
    const auto path = AssetPath(Text(args, 0));
    std::error_code error;
    if (!path || !fs::is_regular_file(*path, error)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

using Handler = DesktopActivity::Handler;

/// The behaviours of this side that are more than a neutral value.
struct DesktopHandlers {
    static Handler Fail(std::string_view event) {
        return [event](DesktopActivity& activity, Object*, const std::vector<Value>&) -> Value {
            activity.Reply(event, kUnavailable, "not available on this desktop");
            return {};
        };
    }
    static Value Listen(DesktopActivity& activity, Object*, const std::vector<Value>& args) {
        activity.listenerName_ = Text(args, 0);
        return {};
    }
    static Value InitSdk(DesktopActivity& activity, Object*, const std::vector<Value>&) {
        activity.Reply("onInitSuccess", kSuccess, "init success");
        return {};
    }
    /// Only the guest channel logs in; the account id follows the device id, so a guest keeps
    /// the same account on this installation.
    static Value Login(DesktopActivity& activity, Object*, const std::vector<Value>& args) {
        if (Text(args, 0) != "tourist") {
            activity.Reply("onKorvLoginFailed", kUnavailable, "only guest login is available on this desktop");
            return {};
        }
        activity.accountId_ = "guest_" + activity.DeviceId().substr(0, 16);
        Json data = Json::MakeObject();
        data.Set("account_id", activity.accountId_);
        data.Set("channel", "tourist");
        data.Set("token", RandomHex(32));
        activity.Reply("onKorvLoginSuccess", kSuccess, "guest login", data.Dump());
        return {};
    }
    static Value UserId(DesktopActivity& activity, Object*, const std::vector<Value>&) { return activity.accountId_; }
    static Value ShowAd(DesktopActivity& activity, Object*, const std::vector<Value>& args) {
        Json data = Json::MakeObject();
        data.Set("adunit_id", Text(args, 0));
        data.Set("state", "play_failed");
        activity.Reply("onRewardPlayStateChanged", kUnavailable, "no ads on this desktop", data.Dump());
        return {};
    }
    static Value Resources(DesktopActivity&, Object*, const std::vector<Value>&) {
        auto locale = Make(kLocale, {{"country", CountryOf(Device::Info().systemLanguage)}});
        return Make(kResources, {{"configuration", Make(kConfiguration, {{"locale", locale}})}});
    }
    static Value Field(std::string_view name, Object* self) {
        return static_cast<DesktopObject*>(self)->fields.find(name)->second;
    }
    /// The whole screen is visible: a desktop has no soft keyboard.
    static Value VisibleFrame(DesktopActivity&, Object*, const std::vector<Value>& args) {
        auto* rect = dynamic_cast<DesktopObject*>(std::get<ObjectRef>(args[0]).get());
        if (!rect || rect->className != kRect) throw JavaError("getWindowVisibleDisplayFrame needs a Rect");
        rect->fields = {{"left", int32_t{0}},
                        {"top", int32_t{0}},
                        {"right", Device::Info().screenWidth},
                        {"bottom", Device::Info().screenHeight}};
        return {};
    }
    static Value RectHeight(DesktopActivity&, Object* self, const std::vector<Value>&) {
        auto& fields = static_cast<DesktopObject*>(self)->fields;
        return std::get<int32_t>(fields["bottom"]) - std::get<int32_t>(fields["top"]);
    }
    static Handler Setter(const std::string& field) {
        return [field](DesktopActivity&, Object* self, const std::vector<Value>& args) -> Value {
            static_cast<DesktopObject*>(self)->fields[field] = args[0];
            return {};
        };
    }
};

namespace {

using Method = DesktopActivity::Method;
using H = DesktopHandlers;
const std::string_view act = kActivityClass;

Handler FieldOf(const std::string& name) {
    return [name](DesktopActivity&, Object* self, const std::vector<Value>&) { return H::Field(name, self); };
}

/// The publisher's SDK on the activity: set-up.
std::vector<Method> SetUpRows() {
    return {
        {std::string(act), "setUnityGameObjectName", false, {S}, V, &H::Listen},
        {std::string(act), "requestCountryCode", false, {S}, V, {}},
        {std::string(act), "requestABServer", false, {S}, V, {}},
        {std::string(act), "requestInit", false, {S, S, B}, V, &H::InitSdk},
        {std::string(act), "requestDebug", false, {S}, V, {}},
        {std::string(act), "setPackageName", false, {S}, V, {}},
        {std::string(act), "setChatDeviceId", false, {S}, V, {}},
        {std::string(act), "initConfig", false, {I, S, S}, V, {}},
        {std::string(act), "initDataSdk", false, {S, S, S, S, S}, V, {}},
        {std::string(act), "requestInitAdSDK", false, {}, V, {}},
        {std::string(act), "supportASTC", false, {B}, V, {}},
        {std::string(act),
         "getSDKVersion",
         false,
         {},
         S,
         [](DesktopActivity&, Object*, const std::vector<Value>&) -> Value { return std::string("desktop-1.0"); }},
        {std::string(act), "requestExit", false, {}, V, {}},
        {std::string(act), "getConfigValue", false, {S}, S, {}},
    };
}

/// Account.
std::vector<Method> AccountRows() {
    return {
        {std::string(act), "requestLogin", false, {S}, V, &H::Login},
        {std::string(act), "requestLoginNewAccount", false, {}, V, H::Fail("onKorvLoginFailed")},
        {std::string(act), "needShowLoginLoading", false, {B}, V, {}},
        {std::string(act), "enterGame", false, {S}, V, {}},
        {std::string(act), "verifyAccount", false, {S}, V, H::Fail("verifyResult")},
        {std::string(act), "requestBind", false, {S}, V, H::Fail("onKorvBindFailed")},
        {std::string(act), "requestUnBind", false, {S}, V, H::Fail("unbindKorvFailed")},
        {std::string(act), "requestBindInfo", false, {S}, V, H::Fail("loadBindInfo")},
        {std::string(act), "requestIsBind", false, {S}, B, {}},
        {std::string(act), "requestIsBindFaceBook", false, {}, B, {}},
        {std::string(act), "requestIsBindGoogle", false, {}, B, {}},
        {std::string(act), "requestIsBindGPG", false, {}, B, {}},
        {std::string(act), "requestIsBindVK", false, {}, B, {}},
        {std::string(act), "deleteAccount", false, {}, V, H::Fail("deleteResult")},
        {std::string(act), "bindEmail", false, {S, S, S, S}, V, H::Fail("onKorvBindFailed")},
        {std::string(act), "unBindEmail", false, {S}, V, H::Fail("unbindKorvFailed")},
        {std::string(act), "getEmailCode", false, {S, S}, V, H::Fail("getEmailCode")},
        {std::string(act), "verifyEmailCode", false, {S, S}, V, H::Fail("verifyEmailCode")},
        {std::string(act), "checkBindEmailStatus", false, {S}, V, H::Fail("checkBindStatus")},
        {std::string(act), "checkBindAccountStatus", false, {S}, V, H::Fail("checkBindAccountStatus")},
        {std::string(act), "requestEmailLogin", false, {S, S}, V, H::Fail("onKorvLoginFailed")},
        {std::string(act), "requestUpdatePwd", false, {S, S}, V, H::Fail("updatePwdResult")},
        {std::string(act), "startAuthRealName", false, {S}, V, {}},
    };
}

/// Store: nothing is ever bought on a desktop.
std::vector<Method> StoreRows() {
    return {
        {std::string(act), "requestPay", false, {S, S, S, S}, V, H::Fail("onKorvPayFailed")},
        {std::string(act), "requestHwPay", false, {S, S, S, S}, V, H::Fail("onKorvPayFailed")},
        {std::string(act), "requestBaZaarPay", false, {S, S, S, S}, V, H::Fail("onKorvPayFailed")},
        {std::string(act), "iptCoinsPay", false, {S, S, S, S}, V, H::Fail("onKorvPayFailed")},
        {std::string(act), "verifyflexionOrder", false, {S}, V, H::Fail("onKorvPayFailed")},
        {std::string(act), "requestSkuDetails", false, {S}, V, H::Fail("onKorvSkuFailed")},
        {std::string(act), "requestHwSkuDetails", false, {S}, V, H::Fail("onKorvSkuFailed")},
        {std::string(act), "requestSubsDetails", false, {S}, V, H::Fail("onKorvSkuFailed")},
        {std::string(act), "requestHwSubsDetails", false, {S}, V, H::Fail("onKorvSkuFailed")},
        {std::string(act), "openSubsCenter", false, {S}, V, {}},
    };
}

/// Ids, device queries and events.
std::vector<Method> IdRows() {
    return {
        {std::string(act),
         "getDeviceID",
         false,
         {},
         S,
         [](DesktopActivity& a, Object*, const std::vector<Value>&) -> Value { return a.DeviceId(); }},
        {std::string(act), "getUserId", false, {}, S, &H::UserId},
        {std::string(act), "getAdId", false, {}, S, {}},
        {std::string(act), "getAppsFlyerId", false, {}, S, {}},
        {std::string(act), "getOpenByUrl", false, {}, S, {}},
        {std::string(act),
         "requestDeviceManuf",
         false,
         {},
         S,
         [](DesktopActivity&, Object*, const std::vector<Value>&) -> Value { return std::string("Korvane"); }},
        {std::string(act),
         "requestDeviceModel",
         false,
         {},
         S,
         [](DesktopActivity&, Object*, const std::vector<Value>&) -> Value { return Device::Info().deviceModel; }},
        {std::string(act),
         "requestDeviceLanguage",
         false,
         {},
         S,
         [](DesktopActivity&, Object*, const std::vector<Value>&) -> Value {
             return LanguageCodeOf(Device::Info().systemLanguage);
         }},
        {std::string(act), "isWindowsPlatForm", false, {}, B, {}},
        {std::string(act), "getFireBaseToken", false, {}, V, {}},
        {std::string(act), "trackEvent", false, {S, S, S}, V, {}},
        {std::string(act), "trackEvent", false, {S, S}, V, {}},
        {std::string(act), "requestFireBaseEvent", false, {S, S, S}, V, {}},
        {std::string(act), "requestFireBaseEvent", false, {S, S}, V, {}},
        {std::string(act), "reportEventData", false, {S, S}, V, {}},
    };
}

/// Screens, sharing, consent and the rest.
std::vector<Method> ScreenRows() {
    return {
        {std::string(act), "showAd", false, {S}, V, &H::ShowAd},
        {std::string(act), "isReady", false, {S}, B, {}},
        {std::string(act), "selectImage", false, {S}, V, {}},
        {std::string(act), "selectCustomImage", false, {S, I, I}, V, {}},
        {std::string(act), "copy", false, {S}, B, {}},
        {std::string(act), "showMsg", false, {S}, V, {}},
        {std::string(act), "showCommunity", false, {I, I, I, I, S}, V, {}},
        {std::string(act), "dismissCommunity", false, {}, V, {}},
        {std::string(act), "openMDA", false, {S, S, B}, V, {}},
        {std::string(act), "requestNeedShowDMA", false, {}, V, {}},
        {std::string(act), "setProtocolState", false, {B, B, B, B}, V, {}},
        {std::string(act), "requestOpenWebView", false, {}, V, H::Fail("finishExamine")},
        {std::string(act), "loadQuestionData", false, {S}, V, H::Fail("loadQuestionDataForResult")},
        {std::string(act), "updateUserInfo", false, {S, S, S, S, S, S, S, S}, V, {}},
        {std::string(act), "jumpToEntry", false, {S}, V, {}},
        {std::string(act), "queryUnreadMessageNumber", false, {}, V, {}},
        {std::string(act), "share", false, {I, S, S}, V, {}},
        {std::string(act), "share", false, {S, I, S, S}, V, {}},
        {std::string(act), "uploadShareParams", false, {S, S}, V, {}},
        {std::string(act), "requestCallSDKShare", false, {S}, V, {}},
        {std::string(act), "sharePic", false, {S}, V, {}},
        {std::string(act), "uploadFile", false, {S}, V, {}},
        {std::string(act), "networkdiagnostics", false, {S}, V, H::Fail("diagnosisNetworkEnd")},
        {std::string(act), "qrCodeScan", false, {I, S, S}, V, {}},
        {std::string(act), "requestPermisson", false, {S, I}, V, {}},
        {std::string(act), "showPermissonDialog", false, {}, V, {}},
    };
}

/// The game activity's own methods and the Android ones the host calls on it.
std::vector<Method> ActivityRows() {
    return {
        {std::string(act), "openAppStore", false, {}, V, {}},
        {std::string(act), "requestGM", false, {}, V, {}},
        {std::string(act), "canAccessGM", false, {}, B, {}},
        {std::string(act), "customCatchedException", false, {S}, V, {}},
        {std::string(act), "OnRequestNotchRects", false, {}, S, {}},
        {std::string(act), "doLogin", false, {S}, V, {}},
        {std::string(act), "getResources", false, {}, O, &H::Resources},
        {std::string(act), "getSystemService", false, {S}, O, {}},
        {std::string(kResources), "getConfiguration", false, {}, O, FieldOf("configuration")},
        {std::string(kLocale), "getCountry", false, {}, S, FieldOf("country")},
        {std::string(kPlayerClass),
         "getView",
         false,
         {},
         O,
         [](DesktopActivity&, Object*, const std::vector<Value>&) -> Value { return Make(kView); }},
        {std::string(kView), "getWindowVisibleDisplayFrame", false, {O}, V, &H::VisibleFrame},
        {std::string(kRect), "height", false, {}, I, &H::RectHeight},
        {std::string(kVibrator), "vibrate", false, {L}, V, {}},
    };
}

/// The asset helper over the package folder.
std::vector<Method> AssetRows() {
    return {
        {std::string(kAssetHelperClass),
         "isAssetExists",
         true,
         {S},
         B,
         [](DesktopActivity&, Object*, const std::vector<Value>& args) -> Value {
             const auto path = AssetPath(Text(args, 0));
             std::error_code error;
             return path && fs::is_regular_file(*path, error);
         }},
        {std::string(kAssetHelperClass),
         "getAssetString",
         true,
         {S},
         S,
         [](DesktopActivity&, Object*, const std::vector<Value>& args) -> Value {
             auto bytes = ReadAsset(args);
             if (!bytes) return {};
             return std::string(bytes->begin(), bytes->end());
         }},
        {std::string(kAssetHelperClass),
         "getAssetBytes",
         true,
         {S},
         Y,
         [](DesktopActivity&, Object*, const std::vector<Value>& args) -> Value {
             auto bytes = ReadAsset(args);
             if (!bytes) return {};
             return std::move(*bytes);
         }},
    };
}

/// The notification plug-in: a desktop shows no notifications.
std::vector<Method> NotificationRows() {
    return {
        {std::string(kNotifications),
         "SetNotification",
         true,
         {I, L, S, S, S, S, S, I, S, I, I, S, S, I, S, S, O},
         V,
         {}},
        {std::string(kNotifications),
         "SetRepeatingNotification",
         true,
         {I, L, S, S, S, S, S, L, I, S, I, I, S, S, I, S, S, O},
         V,
         {}},
        {std::string(kNotifications), "CancelPendingNotification", true, {I}, V, {}},
        {std::string(kNotifications), "ClearShowingNotifications", true, {}, V, {}},
        {std::string(kNotifications), "GetImgId", true, {S}, I, {}},
        {std::string(kNotifications), "CreateChannel", true, {S, S, S, I, S, I, I, I, A, S}, V, {}},
        {std::string(kNotifications), "CallLuaFun", true, {}, V, {}},
        {std::string(kNotificationAction), "setIdentifier", false, {S}, V, H::Setter("identifier")},
        {std::string(kNotificationAction), "setTitle", false, {S}, V, H::Setter("title")},
        {std::string(kNotificationAction), "setIcon", false, {S}, V, H::Setter("icon")},
        {std::string(kNotificationAction), "setForeground", false, {B}, V, H::Setter("foreground")},
        {std::string(kNotificationAction), "setGameObject", false, {S}, V, H::Setter("gameObject")},
        {std::string(kNotificationAction), "setHandlerMethod", false, {S}, V, H::Setter("handlerMethod")},
    };
}

}  // namespace

const std::vector<DesktopActivity::Method>& DesktopActivity::Methods() {
    static const std::vector<Method> methods = [] {
        std::vector<Method> all;
        for (auto group : {&SetUpRows, &AccountRows, &StoreRows, &IdRows, &ScreenRows, &ActivityRows, &AssetRows,
                           &NotificationRows}) {
            for (Method& method : group())
                all.push_back(std::move(method));
        }
        return all;
    }();
    return methods;
}

DesktopActivity::DesktopActivity()
    : activity_(Make(kActivityClass, {{std::string(kPlayerObjectField), Make(kPlayerClass)}})) {
    for (const Method& method : Methods())
        byName_.emplace(method.className + "." + method.name, &method);
}

const DesktopActivity::Method& DesktopActivity::Resolve(std::string_view className, std::string_view method,
                                                        bool isStatic, const std::vector<Value>& args,
                                                        Type result) const {
    const std::string key = std::string(className) + "." + std::string(method);
    for (auto [it, end] = byName_.equal_range(key); it != end; ++it) {
        const Method& m = *it->second;
        if (m.isStatic != isStatic || m.result != result || m.params.size() != args.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i)
            fits = Accepts(m.params[i], args[i]);
        if (fits) return m;
    }
    throw JavaError(std::string("no Java method ") + (isStatic ? "static " : "") + std::string(className) + "." +
                    Signature(method, args, result));
}

Value DesktopActivity::Invoke(const Method& method, Object* self, const std::vector<Value>& args) {
    return method.handler ? method.handler(*this, self, args) : Neutral(method.result);
}

Value DesktopActivity::CallStatic(std::string_view className, std::string_view method, const std::vector<Value>& args,
                                  Type result) {
    return Invoke(Resolve(className, method, true, args, result), nullptr, args);
}

Value DesktopActivity::Call(const ObjectRef& target, std::string_view method, const std::vector<Value>& args,
                            Type result) {
    if (!target) throw JavaError("Java call " + std::string(method) + " on a null object");
    return Invoke(Resolve(target->className, method, false, args, result), target.get(), args);
}

ObjectRef DesktopActivity::New(std::string_view className, const std::vector<Value>& args) {
    if ((className == kRect || className == kNotificationAction) && args.empty()) return Make(className);
    throw JavaError("no Java constructor " + std::string(className) + Signature("", args, Type::Void));
}

Value DesktopActivity::GetStatic(std::string_view className, std::string_view field, Type type) {
    if (className == kPlayerClass && field == kCurrentActivityField && type == O) return activity_;
    if (className == kBuildVersion && field == "SDK_INT" && type == I) return kApiLevel;
    throw JavaError("no static Java field " + std::string(className) + "." + std::string(field) + ": " +
                    std::string(TypeName(type)));
}

Value DesktopActivity::Get(const ObjectRef& target, std::string_view field, Type type) {
    auto* object = dynamic_cast<DesktopObject*>(target.get());
    if (object) {
        auto it = object->fields.find(field);
        if (it != object->fields.end() && Accepts(type, it->second)) return it->second;
    }
    throw JavaError("no Java field " + (target ? target->className : std::string("null")) + "." + std::string(field) +
                    ": " + std::string(TypeName(type)));
}

const std::string& DesktopActivity::DeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const std::string& folder = Device::Info().persistentDataPath;
    const fs::path file = fs::path(folder) / "device_id.txt";
    std::error_code error;
    if (!folder.empty()) {
        std::ifstream in(file);
        std::string kept;
        if (in >> kept && kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos) {
            return deviceId_ = kept;
        }
    }
    deviceId_ = RandomHex(32);
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        const fs::path temporary = file.string() + ".new";
        std::ofstream(temporary, std::ios::binary | std::ios::trunc) << deviceId_;
        fs::rename(temporary, file, error);
        if (error) Debug::LogWarning("the device id could not be kept: " + error.message());
    }
    return deviceId_;
}

void DesktopActivity::Reply(std::string_view event, std::string_view code, std::string_view message,
                            const std::string& dataJson) {
    if (listenerName_.empty()) return;
    Json reply = Json::MakeObject();
    reply.Set("code", code);
    reply.Set("event_name", event);
    reply.Set("message", message);
    if (!dataJson.empty()) reply.Set("data", Json::Parse(dataJson));
    SendMessage(listenerName_, "KorvNativeBack", reply.Dump());
}

}  // namespace Engine::Java
