#pragma once
/// The scripts' one door to the platform SDK, the Android device, the support service and event
/// tracking, and the boot-scene component whose wake-up binds the Android activity and starts the
/// support service. All operations and all state are static; the SDK is started by the listener's
/// start (see SDKListener), once per process. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/time.h"
#include "engine/device/java_bridge.h"
#include "engine/scene/component.h"

namespace Korvane {

class SupportService;

class InitSdk : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override {}
    void LogOut() {}

    // Start-up ------------------------------------------------------------------------------------
    static void InitJavaObject();
    /// Starts the platform SDK with the stage's environment; it answers later through the listener.
    static void InitKorvaneSDK();
    static void OnGameSDKInited(bool success);
    static bool IsSDKInited() { return IsSdkInited; }

    // Login and account ---------------------------------------------------------------------------
    static void AutoLogin();
    static void VxSDKLogin(const std::string& type);
    static void BindPlatform(const std::string& type);
    static void UnbindPlatform(const std::string& type);
    static void QuitAccount() {}
    static std::string getAccountId();

    // Payments and products: the purchase runs on the Java side, nothing is granted here.
    static void RequestSDKRcharge(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                                  const std::string& serverId, const std::string& productId, const std::string& orderId,
                                  const std::string& expand, int32_t purchaseType);
    static void GetSkuDetail(int32_t purchaseType, const std::string& productIdList);

    // Tokens and ids ------------------------------------------------------------------------------
    static void GetToken();
    static std::string GetDeviceId();
    static std::string getAdId();
    static std::string getPlayerUUID() { return PlayerUUID; }
    static std::string getServerID() { return ServerID; }

    // Store, GM, browser and exception report ------------------------------------------------------
    static void OpenAppStore();
    static void RequestGM();
    static bool CanAccessGM();
    static void OpenBrowser(const std::string& url);
    static void CustomCatchedException(const std::string& thr);

    // Device --------------------------------------------------------------------------------------
    static std::string GetCountry();
    static int32_t GetAndroidVersion();
    static std::string OnRequestNotchRects();
    /// Height covered by the soft keyboard, in units of the UI root.
    static int32_t GetKeyboardHeight();
    static void Vibrate(int64_t durationMS);
    /// Local wall-clock seconds counted from 1970-01-01 00:00, rounded half to even.
    static int64_t GetTimestamp();
    static bool CanUseUnityWebRequestTexture() { return true; }

    // Questionnaire -------------------------------------------------------------------------------
    static void loadQuestionData(const std::string& queJson);
    static void openQuesitonWeb();

    // Hooks that the resource manager and the scripts call; nothing to do on this platform.
    static void SetLocalLanguage(const std::string&) {}
    static void InitBuglyInfo(const std::string&, const std::string&) {}

    // Support service -----------------------------------------------------------------------------
    static void InitAIHelp();
    static void OnAIHelpInitialized();
    static bool CheckAIHelpInitState();
    static bool IsAIHelpSDKInited() { return IsAIHelpInited; }
    static int32_t OnPullAIHelpUnreadMessageCount() { return MsgCount; }
    static std::string GetAIHelpAppKey();
    static std::string GetAIHelpPlatformKey();
    static void AiHelpUpdateUserInfo(const std::string& playerUid, const std::string& userName,
                                     const std::string& serverId, const std::string& tags);
    static void AiHelpSetSDKLanguage(const std::string& sdkLanguage);
    static void UpdateAIHelpInfoByPlayer(const std::string& id, const std::string& playerName,
                                         const std::string& serverId, const std::string& tag, const std::string& lan);
    static void UpdateAIHelpInfoByDevice(const std::string& scene, const std::string& lan);
    static void AiHelpResetUserInfo();
    static void AiHelpShowAnonymous(const std::string& scene, const std::string& lan);
    static void AiHelpShowConversation();
    static void AiHelpShowElva();
    static void AiHelpShowFAQSection(const std::string& sectionPublishId);
    static void AiHelpShowFAQs();
    static void AiHelpShowSingleFAQ(const std::string& faqId);
    /// The push token goes to the support service and then to the scripts as "SetToken"; it is
    /// written to no log.
    static void OnFirebaseToken(const std::string& token);

    // Event tracking ------------------------------------------------------------------------------
    /// The game's own event report, a JSON post to the gate server.
    static void TrackGameEvent(const std::optional<std::string>& eventName, const std::optional<std::string>& key,
                               const std::optional<std::string>& value, const std::optional<std::string>& player_id,
                               const std::optional<std::string>& server_id);
    static void AFTrackGameEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static bool AFTrackCommonEvent(const std::string& eventName, const std::string& value);
    static void AFTrackGameEventMoreAttribute(const std::string& eventName, const std::string& eventJsonInfo);
    static void AFTrackNetworkEvent(const std::string& step, const std::string& failedURL,
                                    const std::string& failedURLParams, const std::string& failedCode,
                                    const std::string& failedDesc, const std::string& accountID,
                                    const std::string& userServerID, const std::string& roleID);

    // State ---------------------------------------------------------------------------------------
    static inline Engine::Ref<InitSdk> Instance;
    static inline std::optional<Engine::Java::Class> androidJavaClass;
    static inline Engine::Java::ObjectRef androidJavaObject;
    static inline Engine::Java::ObjectRef vibratorService;
    static inline std::shared_ptr<SupportService> aihelpCore;
    static inline std::string channel;
    /// The local content version's text, set by the version check and the scripts.
    static inline std::string LocalVersion;
    /// The package version's text.
    static inline std::string PkgVersion;
    static inline bool IsSdkInited = false;
    static inline bool IsAIHelpInited = false;
    static inline int32_t MsgCount = 0;
    /// The user id last given to the support service.
    static inline std::string PlayerUUID;
    static inline std::string ServerID;
    /// GetTimestamp's value at the last re-initialisation of the support service, in seconds.
    static inline int64_t AIHelpInitDelay = 0;
    static constexpr std::string_view AihelpAnonymous = "anonymous";
};

}  // namespace Korvane
