/*
 * Carries the game's login, account, payment and device requests to Android, and works out a
 * keyboard height and a timestamp itself. Account and payment calls go through the KorvaneSDK
 * singleton, while calls such as requestGM and openAppStore go straight to androidJavaObject. SDK
 * requests such as login and pay return no result here; their outcome comes back later through the
 * SDK's listener. Text lookups that Java answers with null become an empty string. Vibrate keeps
 * its service handle between calls.
 */
#include <chrono>
#include <cmath>

#include "engine/device/browser.h"
#include "engine/device/device.h"
#include "sdk/init_sdk.h"
#include "sdk/korvane_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_model.h"
#include "sdk/trace.h"

namespace Korvane {

namespace Java = Engine::Java;
using korvanesdk::KorvaneSDK;

void InitSdk::AutoLogin() {
    TraceBanner("autoLogin");
    // TOURIST is a string_view, which does not convert to std::string by itself, so the copy has
    // to be spelled out.
    KorvaneSDK::getInstance().login(std::string(KorvaneSDK::TOURIST));
}

// The type is a login channel such as KorvaneSDK::GOOGLE ("google"). It is passed on as given,
// with no check against the known channels.
void InitSdk::VxSDKLogin(const std::string& type) {
    TraceBanner("VxSDKLogin", type);
    KorvaneSDK::getInstance().login(type);
}

void InitSdk::BindPlatform(const std::string& type) {
    KorvaneSDK::getInstance().bind(type);
    TraceBanner("BindPlatform", type);
}

void InitSdk::UnbindPlatform(const std::string& type) {
    TraceBanner("UnbindPlatform", type);
    KorvaneSDK::getInstance().unbind(type);
}

std::string InitSdk::getAccountId() { return SdkModel::AccountId; }

// Four of these values reach the payment: product, order, server and role id, in the order pay
// expects. Role name, role level and expand go into the trace line alone. As pay takes four
// strings, a swapped pair would still compile.
void InitSdk::RequestSDKRcharge(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                                const std::string& serverId, const std::string& productId, const std::string& orderId,
                                const std::string& expand, int32_t) {
    KorvaneSDK::getInstance().pay(productId, orderId, serverId, roleId);
    TraceBanner("RequestSDKRcharge", " roleId : " + roleId + " roleName : " + roleName + " roleLevel : " + roleLevel +
                                         " serverId : " + serverId + " productId : " + productId +
                                         " orderId : " + orderId + " expand : " + expand);
}

void InitSdk::GetSkuDetail(int32_t, const std::string& productIdList) {
    TraceBanner("GetSkuDetail");
    KorvaneSDK::getInstance().loadAllSkuDetails(productIdList);
}

// Starts the request and returns nothing; OnFirebaseToken is the method that takes a token.
void InitSdk::GetToken() {
    TraceBanner("GetToken");
    KorvaneSDK::getInstance().getFireBaseToken();
}

// A Java null and an empty id look the same to the caller, so an empty string has to be read as
// "no id".
std::string InitSdk::GetDeviceId() { return KorvaneSDK::getInstance().getDeviceId().value_or(""); }
std::string InitSdk::getAdId() { return KorvaneSDK::getInstance().getAdId().value_or(""); }

void InitSdk::OpenAppStore() {
    TraceBanner("OpenAppStore");
    Java::Call<void>(androidJavaObject, "openAppStore");
}

void InitSdk::RequestGM() {
    Java::Call<void>(androidJavaObject, "requestGM");
    TraceBanner("RequestGM");
}

bool InitSdk::CanAccessGM() { return Java::Call<bool>(androidJavaObject, "canAccessGM"); }

// Goes to the engine's browser because KorvaneSDK::openURL returns false on Android without
// opening anything.
void InitSdk::OpenBrowser(const std::string& url) {
    TraceBanner("OpenBrowser");
    Engine::Browser::Open(url);
}

void InitSdk::CustomCatchedException(const std::string& thr) {
    Java::Call<void>(androidJavaObject, "customCatchedException", thr);
    TraceBanner("CustomCatchedException");
}

// Walks from the activity's resources to their configuration and its locale. The locale is a Java
// field, hence Get, while the other steps are method calls. A locale without a country gives an
// empty string.
std::string InitSdk::GetCountry() {
    const auto resources = Java::Call<Java::ObjectRef>(androidJavaObject, "getResources");
    const auto configuration = Java::Call<Java::ObjectRef>(resources, "getConfiguration");
    const auto locale = Java::Get<Java::ObjectRef>(configuration, "locale");
    return Java::Call<std::optional<std::string>>(locale, "getCountry").value_or("");
}

// The dollar sign is Java's binary name for a nested class, here VERSION inside Build. The result
// is the API level, such as 33 for Android 13, not the version number users see.
int32_t InitSdk::GetAndroidVersion() { return Java::Class("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"); }

std::string InitSdk::OnRequestNotchRects() {
    TraceBanner("OnRequestNotchRects");
    return Java::Call<std::optional<std::string>>(androidJavaObject, "OnRequestNotchRects").value_or("");
}

// Measures the part of the screen that is not visible and scales it from display pixels to the
// height of the UI root. With a screen of 2400, a visible height of 1500 and a UI root of 1920,
// the result is 900 * 1920 / 2400 = 720.
int32_t InitSdk::GetKeyboardHeight() {
    TraceBanner("GetKeyboardHeight");
    // The handles are shared and go with this scope, whether or not a step fails.
    const Java::Class player{std::string(Java::kPlayerClass)};
    const auto activity = player.GetStatic<Java::ObjectRef>(Java::kCurrentActivityField);
    const auto playerObject = Java::Get<Java::ObjectRef>(activity, Java::kPlayerObjectField);
    const auto view = Java::Call<Java::ObjectRef>(playerObject, "getView");
    // An empty rectangle that getWindowVisibleDisplayFrame fills in; its height means nothing
    // before that call.
    const auto rect = Java::Class("android.graphics.Rect").New();
    const int32_t screenBefore = Engine::Device::Info().screenHeight;
    Java::Call<void>(view, "getWindowVisibleDisplayFrame", rect);
    const int32_t visible = Java::Call<int32_t>(rect, "height");
    // Read again after the Java call, and this second reading is the one used in the result. The
    // earlier one serves the log line.
    const int32_t screen = Engine::Device::Info().screenHeight;
    const float rootHeight = SdkPort().uiRootHeight();
    Engine::Debug::Log("visible " + std::to_string(visible) + " ui root " + std::to_string(rootHeight) + " display " +
                       std::to_string(screenBefore) + " screen " + std::to_string(screen));
    // Guards the division below while the display reports no height.
    if (screen == 0) return 0;
    // The product comes before the division because these are integers: 900 / 2400 would already
    // be 0. The cast drops any fraction of the UI root height.
    return (screen - visible) * static_cast<int32_t>(rootHeight) / screen;
}

// The service handle is looked up on the first call and reused afterwards. The duration goes to
// Java as a long in milliseconds.
void InitSdk::Vibrate(int64_t durationMS) {
    if (!vibratorService) {
        vibratorService = Java::Call<Java::ObjectRef>(androidJavaObject, "getSystemService", "vibrator");
        // The handle stays empty after a failed lookup, so the next call tries again.
        if (!vibratorService) {
            Engine::Debug::Log("vibratorService not found.");
            return;
        }
    }
    // A vibration that fails with a std::exception is logged and goes no further; the cached
    // handle is kept for the next call.
    try {
        Java::Call<void>(vibratorService, "vibrate", durationMS);
    } catch (const std::exception& error) {
        Engine::Debug::Log(error.what());
    }
}

// Counts whole seconds from 1970-01-01 using the date and clock fields of Now, so whatever time
// zone those fields are in carries over into the result. CheckAIHelpInitState uses it to space out
// its attempts.
int64_t InitSdk::GetTimestamp() {
    const Engine::DateTime now = Engine::DateTime::Now();
    using namespace std::chrono;
    const auto day = sys_days(year_month_day(year(now.Year()), month(static_cast<unsigned>(now.Month())),
                                             std::chrono::day(static_cast<unsigned>(now.Day()))));
    // One day, one hour and 0.6 seconds after the epoch gives 86400 + 3600 + 0.6 = 90000.6, which
    // rounds to 90001. The double modulo keeps the fraction positive for times before 1970:
    // -250000 microseconds becomes 750000, or 0.75 seconds.
    const double seconds = static_cast<double>(day.time_since_epoch().count()) * 86400.0 + now.Hour() * 3600.0 +
                           now.Minute() * 60.0 + now.Second() +
                           static_cast<double>(((now.UnixMicros() % 1000000) + 1000000) % 1000000) / 1e6;
    // 10.5 becomes 10 and 11.5 becomes 12, so the result may lie up to half a second ahead of the
    // clock.
    return static_cast<int64_t>(std::nearbyint(seconds));  // the default rounding mode: half to even
}

void InitSdk::loadQuestionData(const std::string& queJson) { KorvaneSDK::getInstance().loadQuestionData(queJson); }
void InitSdk::openQuesitonWeb() { KorvaneSDK::getInstance().openQuesitonWeb(); }

}  // namespace Korvane
