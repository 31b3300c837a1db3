/*
 * Wakes the boot component and starts the platform SDK. Awake resets the shared static state and
 * binds the Android activity; InitKorvaneSDK then picks the environment and calls the SDK's init,
 * and OnGameSDKInited records the outcome. Awake has to come first, because it sets the channel
 * that init receives.
 */
#include "sdk/init_sdk.h"

#include "core/format.h"
#include "engine/scene/log.h"
#include "sdk/korvane_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_config.h"

namespace Korvane {

using korvanesdk::KorvaneSDK;

void InitSdk::Awake() {
    Engine::Debug::Log("=======InitSdk  Awake=================");
    Instance = this;
    channel = "1";
    IsSdkInited = false;
    IsAIHelpInited = false;
    InitJavaObject();
    InitAIHelp();
}

void InitSdk::Start() { Engine::Debug::Log("=======InitSdk  Start================="); }

void InitSdk::InitJavaObject() {
    // A repeated Awake keeps the class and activity already bound.
    if (androidJavaClass) return;
    androidJavaClass.emplace(std::string(Engine::Java::kPlayerClass));
    androidJavaObject = androidJavaClass->GetStatic<Engine::Java::ObjectRef>(Engine::Java::kCurrentActivityField);
}

void InitSdk::InitKorvaneSDK() {
    auto& sdk = KorvaneSDK::getInstance();
    auto& ports = SdkPort();
    Engine::Debug::Log("=======InitSdk  InitKorvaneSDK=================");
    Engine::Debug::Log("======= KorvaneSDK: " + sdk.SDKVersion().value_or(""));
    const bool production = ports.isProduction();
    sdk.setDebug(!production);
    const bool preRelease = ports.checkIsPreRelease();
    // Production wins over the other checks. Pre-release counts only on a release stage: release
    // with pre-release gives ADVANCE, while any other non-production stage gives RELEASE even when
    // the pre-release check is true.
    const std::string_view operation = production                        ? KorvaneSDK::FORMAL
                                       : ports.isRelease() && preRelease ? KorvaneSDK::ADVANCE
                                                                         : KorvaneSDK::RELEASE;
    const std::string gameId = SdkConfig::GameId().value_or("");
    Engine::Debug::Log(Engine::Format("=======PlatAppID: {0}, operation:{1} , stage: {2}, isPrerelease:{3}", gameId,
                                      operation, ports.getStage(), preRelease));
    sdk.init(gameId, channel, std::string(operation), "", true);
}

void InitSdk::OnGameSDKInited(bool success) {
    Engine::Debug::Log(Engine::Format("=======InitSdk  OnGameSDKInited================={0}", success));
    // A failed start sets the flag to false, even after an earlier success.
    IsSdkInited = success;
}

}  // namespace Korvane
