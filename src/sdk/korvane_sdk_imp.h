#pragma once
/// The two layers below the facade: the implementation, and the Android layer that turns each
/// operation into one Java call on the current activity. Their operations are made from the same
/// rows as the facade's; only the host's bridge calls them.
#include "engine/device/java_bridge.h"
#include "sdk/korvane_sdk_calls.h"

namespace korvanesdk {

class KorvaneSDKListener;

class KorvaneSDKImp {
public:
    static KorvaneSDKImp& getInstance();

#define KORVANE_SDK_DECLARE(facade, imp, android, java, R, params, args) R imp params;
    KORVANE_SDK_CALLS(KORVANE_SDK_DECLARE)
    KORVANE_SDK_SHAPED_CALLS(KORVANE_SDK_DECLARE)
#undef KORVANE_SDK_DECLARE

    void setListener(KorvaneSDKListener* listener);
    void setCountryCode(Str country_code_operation);
    void init(Str platGameId, Str platChannel, bool enablePGS);
    void ISSupportASTC(bool supported);
    void exit();

private:
    KorvaneSDKImp() = default;
};

class KorvaneUnitySupportAndroid {
public:
    static KorvaneUnitySupportAndroid& getInstance();

#define KORVANE_SDK_DECLARE(facade, imp, android, java, R, params, args) R android params;
    KORVANE_SDK_CALLS(KORVANE_SDK_DECLARE)
    KORVANE_SDK_SHAPED_CALLS(KORVANE_SDK_DECLARE)
#undef KORVANE_SDK_DECLARE

    void setListener(KorvaneSDKListener* listener);
    void setCountryCode(Str country_code_operation);
    void init(Str platGameId, Str platChannel, bool enablePGS);
    void ISSupportASTC(bool supported);
    void exit();
    /// The Java side's configuration value; none without a call when the key is empty.
    Text getConfigValue(Str key);

    /// The current activity, read once when the layer is made and kept for the process.
    Engine::Java::ObjectRef ao;

private:
    KorvaneUnitySupportAndroid();
    /// A call of the named activity method that declares the result type R.
    template <class R>
    auto Activity(std::string_view method) {
        return [this, method](const auto&... args) { return Engine::Java::Call<R>(ao, method, args...); };
    }
};

}  // namespace korvanesdk
