#pragma once
/// The host's one typed door to the publisher's SDK and the game's Android activity. Each
/// operation goes through the implementation to the Android layer, which makes one synchronous
/// Java call on the current activity; results that take time come back later to the listener.
/// The bridge keeps no state beyond the activity handle and checks nothing: a missing activity,
/// method or argument list on the Java side is an error to the caller. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/korv_event.h"
#include "sdk/korvane_sdk_calls.h"

namespace korvanesdk {

class KorvaneSDKListener;

class KorvaneSDK {
public:
    static KorvaneSDK& getInstance();

    // Login channels.
    static constexpr std::string_view FACEBOOK = "facebook";
    static constexpr std::string_view GOOGLE = "google";
    static constexpr std::string_view APPLE = "apple";
    static constexpr std::string_view LINE = "line";
    static constexpr std::string_view VK = "vk";
    static constexpr std::string_view GPG = "gpg";
    static constexpr std::string_view TOURIST = "tourist";
    static constexpr std::string_view GAMECENTER = "gamecenter";
    static constexpr std::string_view HUAWEI = "huawei";
    static constexpr std::string_view TWITTER = "twitter";
    // Rewarded-ad states.
    static constexpr std::string_view LOADING = "loading";
    static constexpr std::string_view LOADED = "loaded";
    static constexpr std::string_view LOAD_FAILED = "load_failed";
    static constexpr std::string_view PLAY_CLOSE = "play_close";
    static constexpr std::string_view PLAY_END = "play_end";
    static constexpr std::string_view PLAY_FAILED = "play_failed";
    static constexpr std::string_view PLAY_SUCCESS = "play_success";
    // Operation environments; the case of each is part of its value.
    static constexpr std::string_view RELEASE = "Release";
    static constexpr std::string_view BETA = "Beta";
    static constexpr std::string_view FORMAL = "formal";
    static constexpr std::string_view ADVANCE = "advance";

#define KORVANE_SDK_DECLARE(facade, imp, android, java, R, params, args) R facade params;
    KORVANE_SDK_CALLS(KORVANE_SDK_DECLARE)
    KORVANE_SDK_SHAPED_CALLS(KORVANE_SDK_DECLARE)
#undef KORVANE_SDK_DECLARE

    /// Hands the Java side the name of the listener's scene object, the target of every callback.
    void setListener(KorvaneSDKListener* listener);
    /// Country code first, then the operation environment, then the SDK's own init.
    void init(Str platGameId, Str platChannel, Str operation, Str country_code_operation, bool enablePGS);
    /// Whether the graphics device samples all six ASTC block sizes; no Java call.
    bool ISSupportASTC();
    /// Tells the Java side the answer of ISSupportASTC.
    void checkDeviceSupportASTC();

    // Operations that have no Java side on Android.
    bool openURL(Str url);
    std::string SDKGetCountry();
    void set_ios_af_params(Str af_dev_key, Str af_app_id);
    void initStoreKitConversion(Str configString);
    void changeStoreKitConversion(Str type, Str value);
    void saveEmailToFirebase(Str email);
    void saveScoreToGameCenter(Str identifier, int32_t score);
    void saveAchievmentToGameCenter(Str identifier, double percentComplete);

private:
    KorvaneSDK() = default;
};

}  // namespace korvanesdk
