/*
 * Passes SDK operations down three singletons, from KorvaneSDK to KorvaneSDKImp to
 * KorvaneUnitySupportAndroid, which makes the Java call on the activity. The plain forwarding
 * bodies are generated from the rows in korvane_sdk_calls.h. Written by hand are the operations
 * that do more or have no row: start-up, the listener, the ASTC check, flags sent as text and the
 * reordered payment. Names may change on the way down, so a call is best followed along its row.
 */
#include "sdk/korvane_sdk.h"

#include "engine/device/graphics.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/korvane_sdk_imp.h"
#include "sdk/korvane_sdk_listener.h"

namespace korvanesdk {

namespace Java = Engine::Java;

// The facade -------------------------------------------------------------------------------------

KorvaneSDK& KorvaneSDK::getInstance() {
    // Built on the first call and shared from then on; C++ guarantees that this happens once.
    static KorvaneSDK _instance;
    return _instance;
}

// A row becomes one forwarding method: updatePwdbyEmail on the facade calls updatePwd on the
// implementation with the same arguments. Returning a void expression is legal C++, so the same
// macro serves calls with and without a result.
#define KORVANE_SDK_FACADE(facade, imp, android, java, R, params, args) \
    R KorvaneSDK::facade params { return KorvaneSDKImp::getInstance().imp args; }
KORVANE_SDK_CALLS(KORVANE_SDK_FACADE)
KORVANE_SDK_SHAPED_CALLS(KORVANE_SDK_FACADE)
#undef KORVANE_SDK_FACADE

void KorvaneSDK::setListener(KorvaneSDKListener* listener) { KorvaneSDKImp::getInstance().setListener(listener); }

// The operation environment travels as setTest, then isTest, and reaches Java as
// "requestABServer". The four strings share one type, so a mixed-up order would compile.
void KorvaneSDK::init(Str platGameId, Str platChannel, Str operation, Str country_code_operation, bool enablePGS) {
    auto& imp = KorvaneSDKImp::getInstance();
    imp.setCountryCode(country_code_operation);
    imp.setTest(operation);
    imp.init(platGameId, platChannel, enablePGS);
}

// One unsupported format is enough for false, and the search stops there.
bool KorvaneSDK::ISSupportASTC() {
    const auto& graphics = Engine::Graphics::Info();
    for (const auto& format : Engine::kAstcFormats) {
        if (!graphics.SupportsTextureFormat(format.number)) return false;
    }
    return true;
}

// The two methods named ISSupportASTC differ: the facade's works out the answer, while the
// implementation's takes it as an argument and reports it to Java.
void KorvaneSDK::checkDeviceSupportASTC() { KorvaneSDKImp::getInstance().ISSupportASTC(ISSupportASTC()); }

// These return fixed values or do nothing, so calling them on Android has no effect.
// InitSdk::OpenBrowser is the way to open a page.
bool KorvaneSDK::openURL(Str) { return false; }
std::string KorvaneSDK::SDKGetCountry() { return {}; }
void KorvaneSDK::set_ios_af_params(Str, Str) {}
void KorvaneSDK::initStoreKitConversion(Str) {}
void KorvaneSDK::changeStoreKitConversion(Str, Str) {}
void KorvaneSDK::saveEmailToFirebase(Str) {}
void KorvaneSDK::saveScoreToGameCenter(Str, int32_t) {}
void KorvaneSDK::saveAchievmentToGameCenter(Str, double) {}

// The implementation -----------------------------------------------------------------------------

KorvaneSDKImp& KorvaneSDKImp::getInstance() {
    static KorvaneSDKImp _instance;
    return _instance;
}

// The same forwarding one layer further down, switching from the implementation's name to the
// Android layer's: copyData becomes copy.
#define KORVANE_SDK_IMP(facade, imp, android, java, R, params, args) \
    R KorvaneSDKImp::imp params { return KorvaneUnitySupportAndroid::getInstance().android args; }
KORVANE_SDK_CALLS(KORVANE_SDK_IMP)
KORVANE_SDK_SHAPED_CALLS(KORVANE_SDK_IMP)
#undef KORVANE_SDK_IMP

void KorvaneSDKImp::setListener(KorvaneSDKListener* listener) {
    KorvaneUnitySupportAndroid::getInstance().setListener(listener);
}
void KorvaneSDKImp::setCountryCode(Str code) { KorvaneUnitySupportAndroid::getInstance().setCountryCode(code); }
void KorvaneSDKImp::init(Str platGameId, Str platChannel, bool enablePGS) {
    KorvaneUnitySupportAndroid::getInstance().init(platGameId, platChannel, enablePGS);
}
void KorvaneSDKImp::ISSupportASTC(bool supported) {
    KorvaneUnitySupportAndroid::getInstance().ISSupportASTC(supported);
}
void KorvaneSDKImp::exit() { KorvaneUnitySupportAndroid::getInstance().exit(); }

// The Android layer ------------------------------------------------------------------------------

KorvaneUnitySupportAndroid& KorvaneUnitySupportAndroid::getInstance() {
    static KorvaneUnitySupportAndroid instance;
    return instance;
}

// The current activity is read once, when the first call reaches this layer, and kept. An activity
// therefore has to exist by then.
KorvaneUnitySupportAndroid::KorvaneUnitySupportAndroid() : ao(Java::CurrentActivity()) {}

// `params` and `args` are parenthesised lists already.
#define KORVANE_SDK_ANDROID(facade, imp, android, java, R, params, args)        \
    R KorvaneUnitySupportAndroid::android params {                              \
        return Activity<R>(java) args; /* NOLINT(bugprone-macro-parentheses) */ \
    }
// login("google") becomes a call of the Java method "requestLogin" with "google". The shaped rows
// are left out because their methods are written by hand below; expanding them here as well would
// define those methods twice.
KORVANE_SDK_CALLS(KORVANE_SDK_ANDROID)
#undef KORVANE_SDK_ANDROID

namespace {
/// How the Java side takes a flag in these calls: "1" for true, "2" for false.
std::string OneOrTwo(bool flag) { return flag ? "1" : "2"; }
}  // namespace

void KorvaneUnitySupportAndroid::isDebug(bool isDebug) { Activity<void>("requestDebug")(OneOrTwo(isDebug)); }
void KorvaneUnitySupportAndroid::selectImage(bool isCamera) { Activity<void>("selectImage")(OneOrTwo(isCamera)); }
// The flag alone becomes text; width and height stay numbers.
void KorvaneUnitySupportAndroid::selectCustomImage(bool isCamera, int32_t width, int32_t height) {
    Activity<void>("selectCustomImage")(OneOrTwo(isCamera), width, height);
}
// Java expects the goods id last here, unlike the other payment calls. With goods "g", order "o",
// server "s" and role "r", Java receives "o", "s", "r", "g". All four are strings, so no type
// check would notice a wrong order.
void KorvaneUnitySupportAndroid::iptCoinsPay(Str goodsId, Str cpOrderId, Str serverId, Str roleId) {
    Activity<void>("iptCoinsPay")(cpOrderId, serverId, roleId, goodsId);
}

// Passes on the name of the listener's scene object and does not keep the pointer, so renaming the
// object later requires another call. A null listener is logged and leaves the name set earlier in
// place.
void KorvaneUnitySupportAndroid::setListener(KorvaneSDKListener* listener) {
    if (!listener) {
        Engine::Debug::LogError("set KorvaneSDKListener error, listener is null");
        return;
    }
    const std::string& name = listener->GetSceneObject()->Name();
    Engine::Debug::Log("gameObject is " + name);
    if (!ao) {
        Engine::Debug::LogError("setListener error, current activity is null");
        return;
    }
    Activity<void>("setUnityGameObjectName")(name);
}

void KorvaneUnitySupportAndroid::setCountryCode(Str code) { Activity<void>("requestCountryCode")(code); }
// This flag goes to Java as a real boolean, not as the "1" or "2" of OneOrTwo.
void KorvaneUnitySupportAndroid::init(Str platGameId, Str platChannel, bool enablePGS) {
    Activity<void>("requestInit")(platGameId, platChannel, enablePGS);
}
void KorvaneUnitySupportAndroid::ISSupportASTC(bool supported) { Activity<void>("supportASTC")(supported); }
void KorvaneUnitySupportAndroid::exit() { Activity<void>("requestExit")(); }

// An empty key yields none without a Java call. A Java null also yields none, so the caller cannot
// tell the two apart.
Text KorvaneUnitySupportAndroid::getConfigValue(Str key) {
    if (key.empty()) return std::nullopt;
    return Activity<Text>("getConfigValue")(key);
}

}  // namespace korvanesdk
