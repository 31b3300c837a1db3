/*
 * Runs the in-game customer support: starts the service, tells it who the player is, opens its
 * chat and FAQ screens and keeps the unread message count. InitAIHelp starts the service, whose
 * callback sets IsAIHelpInited and begins the polling that fills MsgCount. The screen-opening
 * methods first ask CheckAIHelpInitState, which turns them away until that callback has run and
 * restarts a stalled initialisation. User and language updates go to the service without that
 * check.
 */
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"
#include "sdk/support_service.h"
#include "sdk/trace.h"

namespace Korvane {

namespace {

/// Seconds between two re-initialisations of a support service that is not ready.
constexpr int64_t kReinitialisePause = 5;

// Fetches the handle on first use, so methods that run before InitAIHelp still reach the service.
// Fetching does not initialise it.
SupportService& Core() {
    if (!InitSdk::aihelpCore) InitSdk::aihelpCore = SupportService::Get();
    return *InitSdk::aihelpCore;
}

// Shared body of the human and bot conversations, which differ in intent and trace text. A request
// made before the service is ready is dropped, not queued, so the player has to ask again.
void ShowConversation(SupportIntent intent, std::string_view trace) {
    if (!InitSdk::CheckAIHelpInitState()) return;
    ConversationConfig config;
    config.intent = intent;
    config.storyNode = "LoginIssues";
    config.alwaysShowHumanSupportButtonInBotPage = true;
    Core().ShowConversation(config);
    TraceBanner(trace);
}

}  // namespace

// May run more than once, since CheckAIHelpInitState calls it again while the service is not
// ready.
void InitSdk::InitAIHelp() {
    aihelpCore = SupportService::Get();
    const ServiceSettings& settings = SdkPort().services;
    aihelpCore->Initialize(settings.supportAppKey, settings.supportDomain, settings.supportPlatformKey);
    aihelpCore->SetOnInitializedCallback(&InitSdk::OnAIHelpInitialized);
}

void InitSdk::OnAIHelpInitialized() {
    Engine::Debug::Log("=======OnAIHelpInitialized=================  ");
    TraceBanner("AIHelp version", " " + Core().GetSDKVersion());
    // From here on CheckAIHelpInitState lets requests through at once.
    IsAIHelpInited = true;
    // Being static, the function outlives this call, as polling goes on long after it returns.
    // Each report replaces the count: 3 followed by 5 leaves 5, not 8.
    static const std::function<void(int32_t)> polled = [](int32_t count) {
        Engine::Debug::Log("=======UnreadMessageCountPolling=================" + std::to_string(count));
        MsgCount = count;
    };
    Core().StartUnreadMessageCountPolling(polled);
}

// Returns false even when it has just restarted the service, because readiness arrives later
// through OnAIHelpInitialized. AIHelpInitDelay holds the time of the last attempt made here, not a
// length of time: after an attempt at 100, a call at 105 does nothing and one at 106 tries again.
bool InitSdk::CheckAIHelpInitState() {
    if (IsAIHelpInited) return true;
    Engine::Debug::Log("=======AIHelp not Initialized=================");
    const int64_t now = GetTimestamp();
    if (now - AIHelpInitDelay > kReinitialisePause) {
        AIHelpInitDelay = now;
        Engine::Debug::Log("=======AIHelp Try Initialize=================");
        InitAIHelp();
    }
    return false;
}

std::string InitSdk::GetAIHelpAppKey() { return SdkPort().services.supportAppKey; }
std::string InitSdk::GetAIHelpPlatformKey() { return SdkPort().services.supportPlatformKey; }

void InitSdk::AiHelpUpdateUserInfo(const std::string& playerUid, const std::string& userName,
                                   const std::string& serverId, const std::string& tags) {
    // The unread count belongs to the previous user, so a new id clears it. Repeating the same id,
    // for instance to change tags, keeps it.
    if (playerUid != PlayerUUID) {
        MsgCount = 0;
        PlayerUUID = playerUid;
    }
    const SupportUserInfo user{playerUid, userName, serverId, tags};
    TraceBanner("AiHelpUpdateUserInfo", playerUid + " " + userName + " " + serverId + " " + tags);
    Core().UpdateUserInfo(user);
}

void InitSdk::AiHelpSetSDKLanguage(const std::string& sdkLanguage) {
    Core().UpdateSDKLanguage(sdkLanguage);
    TraceBanner("AiHelpSetSDKLanguage", sdkLanguage);
}

void InitSdk::UpdateAIHelpInfoByPlayer(const std::string& id, const std::string& playerName,
                                       const std::string& serverId, const std::string& tag, const std::string& lan) {
    AiHelpUpdateUserInfo(id, playerName, serverId, tag);
    AiHelpSetSDKLanguage(lan);
}

// Used when no player is logged in: the device id takes the place of the player id and the scene
// that of the server id. An empty language falls back to the local one.
void InitSdk::UpdateAIHelpInfoByDevice(const std::string& scene, const std::string& lan) {
    AiHelpUpdateUserInfo(GetDeviceId(), std::string(AihelpAnonymous), scene, "Not Login, Using DeviceId");
    AiHelpSetSDKLanguage(lan.empty() ? Util::GetLocalLanguage() : lan);
}

void InitSdk::AiHelpResetUserInfo() {
    Core().ResetUserInfo();
    TraceBanner("AiHelpResetUserInfo");
}

void InitSdk::AiHelpShowAnonymous(const std::string& scene, const std::string& lan) {
    // Checked before the update, so the user is not switched to the anonymous identity when no
    // conversation can open. ShowConversation checks once more.
    if (!CheckAIHelpInitState()) return;
    UpdateAIHelpInfoByDevice(scene, lan);
    AiHelpShowConversation();
}

void InitSdk::AiHelpShowConversation() { ShowConversation(SupportIntent::HumanSupport, "AiHelpShowConversation"); }
void InitSdk::AiHelpShowElva() { ShowConversation(SupportIntent::BotSupport, "AiHelpShowElva"); }

void InitSdk::AiHelpShowFAQSection(const std::string& sectionPublishId) {
    if (!CheckAIHelpInitState()) return;
    Core().ShowFAQSection(sectionPublishId, FaqConfig{ConversationMoment::Never});
    TraceBanner("AiHelpShowFAQSection");
}

void InitSdk::AiHelpShowFAQs() {
    if (!CheckAIHelpInitState()) return;
    Core().ShowAllFAQSections(FaqConfig{ConversationMoment::Never});
    TraceBanner("AiHelpShowFAQs");
}

void InitSdk::AiHelpShowSingleFAQ(const std::string& faqId) {
    if (!CheckAIHelpInitState()) return;
    Core().ShowSingleFAQ(faqId, FaqConfig{ConversationMoment::Never});
    TraceBanner("AiHelpShowSingleFAQ");
}

// The token goes two ways: to the support service, marked as a Firebase token, and to Lua as the
// "SetToken" event. It is handed over whether or not the service is ready.
void InitSdk::OnFirebaseToken(const std::string& token) {
    Core().SetPushTokenAndPlatform(token, PushPlatform::Firebase);
    XLuaEvent::Raise("SetToken", token);
}

}  // namespace Korvane
