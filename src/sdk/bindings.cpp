/*
 * Declares the SDK classes, their value types and enumerations to the script registry under the
 * "Korvane" namespace. BindSdk is the entry point: it opens the InitSdk class once and hands the
 * same builder to three helpers that add members by subject, then declares the listener, model and
 * tracking classes and finally the notifications. The declarations run nothing of the SDK
 * themselves; they pass the addresses of functions and variables, or small lambdas, to the
 * builders. Engine::Component has to be in the registry beforehand, since several classes here
 * name it as their base.
 */
#include "sdk/bindings.h"

#include "script/class_builder.h"
#include "sdk/custom_data_track.h"
#include "sdk/init_sdk.h"
#include "sdk/local_notification.h"
#include "sdk/sdk_listener.h"
#include "sdk/sdk_model.h"

namespace Korvane {

using Engine::Script::Defaults;

namespace {

// Method binds a member that needs an object, Static a function without one, and StaticField the
// address of a variable rather than its present value. The strings are the names scripts use, so
// changing one, even in its spelling or case, breaks the scripts that call it, while renaming just
// the C++ side does not.
void BindStartAndAccount(Engine::Script::ClassBuilder<InitSdk>& c) {
    c.Method("LogOut", &InitSdk::LogOut)
        .Method("OnDestroy", &InitSdk::OnDestroy)
        .StaticField("Instance", &InitSdk::Instance)
        .StaticField("LocalVersion", &InitSdk::LocalVersion)
        .StaticField("PkgVersion", &InitSdk::PkgVersion)
        .Static("InitJavaObject", &InitSdk::InitJavaObject)
        .Static("InitKorvaneSDK", &InitSdk::InitKorvaneSDK)
        .Static("OnGameSDKInited", &InitSdk::OnGameSDKInited)
        .Static("IsSDKInited", &InitSdk::IsSDKInited)
        .Static("AutoLogin", &InitSdk::AutoLogin)
        .Static("VxSDKLogin", &InitSdk::VxSDKLogin)
        .Static("BindPlatform", &InitSdk::BindPlatform)
        .Static("UnbindPlatform", &InitSdk::UnbindPlatform)
        .Static("QuitAccount", &InitSdk::QuitAccount)
        .Static("getAccountId", &InitSdk::getAccountId)
        .Static("RequestSDKRcharge", &InitSdk::RequestSDKRcharge)
        .Static("GetSkuDetail", &InitSdk::GetSkuDetail)
        .Static("GetToken", &InitSdk::GetToken)
        .Static("GetDeviceId", &InitSdk::GetDeviceId)
        .Static("getAdId", &InitSdk::getAdId)
        .Static("getPlayerUUID", &InitSdk::getPlayerUUID)
        .Static("getServerID", &InitSdk::getServerID);
}

// The plain `&InitSdk::Name` form works as long as the function has a single overload. Adding a
// second one in InitSdk makes the address ambiguous here, and the binding then needs a lambda that
// picks one, as in BindNotifications.
void BindDevice(Engine::Script::ClassBuilder<InitSdk>& c) {
    c.Static("OpenAppStore", &InitSdk::OpenAppStore)
        .Static("RequestGM", &InitSdk::RequestGM)
        .Static("CanAccessGM", &InitSdk::CanAccessGM)
        .Static("OpenBrowser", &InitSdk::OpenBrowser)
        .Static("CustomCatchedException", &InitSdk::CustomCatchedException)
        .Static("GetCountry", &InitSdk::GetCountry)
        .Static("GetAndroidVersion", &InitSdk::GetAndroidVersion)
        .Static("OnRequestNotchRects", &InitSdk::OnRequestNotchRects)
        .Static("GetKeyboardHeight", &InitSdk::GetKeyboardHeight)
        .Static("Vibrate", &InitSdk::Vibrate)
        .Static("GetTimestamp", &InitSdk::GetTimestamp)
        .Static("CanUseUnityWebRequestTexture", &InitSdk::CanUseUnityWebRequestTexture)
        .Static("loadQuestionData", &InitSdk::loadQuestionData)
        .Static("openQuesitonWeb", &InitSdk::openQuesitonWeb)
        .Static("SetLocalLanguage", &InitSdk::SetLocalLanguage)
        .Static("InitBuglyInfo", &InitSdk::InitBuglyInfo);
}

// Adds to the class that BindSdk has already opened. These members are static, so scripts call
// them without an InitSdk object, and FindCallableByName, which skips static members, does not
// find them for messages by name.
void BindSupportAndTracking(Engine::Script::ClassBuilder<InitSdk>& c) {
    c.Static("InitAIHelp", &InitSdk::InitAIHelp)
        .Static("OnAIHelpInitialized", &InitSdk::OnAIHelpInitialized)
        .Static("CheckAIHelpInitState", &InitSdk::CheckAIHelpInitState)
        .Static("IsAIHelpSDKInited", &InitSdk::IsAIHelpSDKInited)
        .Static("OnPullAIHelpUnreadMessageCount", &InitSdk::OnPullAIHelpUnreadMessageCount)
        .Static("GetAIHelpAppKey", &InitSdk::GetAIHelpAppKey)
        .Static("GetAIHelpPlatformKey", &InitSdk::GetAIHelpPlatformKey)
        .Static("AiHelpUpdateUserInfo", &InitSdk::AiHelpUpdateUserInfo)
        .Static("AiHelpSetSDKLanguage", &InitSdk::AiHelpSetSDKLanguage)
        .Static("UpdateAIHelpInfoByPlayer", &InitSdk::UpdateAIHelpInfoByPlayer)
        .Static("UpdateAIHelpInfoByDevice", &InitSdk::UpdateAIHelpInfoByDevice)
        .Static("AiHelpResetUserInfo", &InitSdk::AiHelpResetUserInfo)
        .Static("AiHelpShowAnonymous", &InitSdk::AiHelpShowAnonymous)
        .Static("AiHelpShowConversation", &InitSdk::AiHelpShowConversation)
        .Static("AiHelpShowElva", &InitSdk::AiHelpShowElva)
        .Static("AiHelpShowFAQSection", &InitSdk::AiHelpShowFAQSection)
        .Static("AiHelpShowFAQs", &InitSdk::AiHelpShowFAQs)
        .Static("AiHelpShowSingleFAQ", &InitSdk::AiHelpShowSingleFAQ)
        .Static("OnFirebaseToken", &InitSdk::OnFirebaseToken)
        .Static("TrackGameEvent", &InitSdk::TrackGameEvent)
        .Static("AFTrackGameEvent", &InitSdk::AFTrackGameEvent)
        .Static("AFTrackCommonEvent", &InitSdk::AFTrackCommonEvent)
        .Static("AFTrackGameEventMoreAttribute", &InitSdk::AFTrackGameEventMoreAttribute)
        .Static("AFTrackNetworkEvent", &InitSdk::AFTrackNetworkEvent);
}

// Lambdas stand in for the overloaded send functions: their parameter lists choose the C++
// overload and fix what scripts must pass. Two declarations under one name become script
// overloads, told apart by their arguments.
void BindNotifications(Engine::Script::Types& types) {
    using Look = LocalNotification::Look;
    using Action = LocalNotification::Action;
    // The look, the action and the importance stand beside the class: a class table holds no
    // classes. Scripts give delays as numbers: milliseconds where an id leads, whole seconds where it
    // does not.
    types.Class<LocalNotification>("Korvane.LocalNotification")
        .Static("SendNotification",
                [](int32_t id, int64_t delayMs, const Look& look, const Action& action) {
                    // The host function takes the action by pointer, while scripts pass the object
                    // itself, so the lambda hands on its address. This form has four arguments and
                    // the next one three.
                    return LocalNotification::SendNotification(id, delayMs, look, &action);
                })
        .Static("SendNotification",
                [](int32_t delay, const Look& look, const Action& action) {
                    // There is no id here, so the first number is the delay. Passing four
                    // arguments with an id in front selects the form above, where the delay is
                    // read as milliseconds.
                    return LocalNotification::SendNotification(delay, look, &action);
                })
        .Static("SendRepeatingNotification",
                [](int32_t id, int64_t delayMs, int64_t timeoutMs, const Look& look, const Action& action) {
                    // Five arguments, with both times as whole milliseconds. The lambda has no
                    // return statement, so scripts get no result from this form.
                    LocalNotification::SendRepeatingNotification(id, delayMs, timeoutMs, look, &action);
                })
        .Static("SendRepeatingNotification",
                [](double delaySeconds, double timeoutSeconds, const Look& look, const Action& action) {
                    // Here both times may have fractions: 1.5 becomes a duration of one and a half
                    // seconds. The chrono type also selects the C++ overload, so a bare double
                    // would not say which unit is meant.
                    return LocalNotification::SendRepeatingNotification(std::chrono::duration<double>(delaySeconds),
                                                                        std::chrono::duration<double>(timeoutSeconds),
                                                                        look, &action);
                })
        .Static("CancelNotification", &LocalNotification::CancelNotification)
        .Static("ClearNotifications", &LocalNotification::ClearNotifications)
        .Static("GetImgId", &LocalNotification::GetImgId)
        .Static("CreateChannel", &LocalNotification::CreateChannel)
        .Static("OpenPanelCallback", &LocalNotification::OpenPanelCallback);
    // Enumerations are kept apart from classes: FindEnum finds this name, while Find does not.
    types.Enum<LocalNotification::Importance>("Korvane.NotificationImportance");
    // A value type, so its objects are copied into the script's own box instead of being shared.
    // The constructor takes no arguments and value-initializes the Look; scripts then set the
    // fields they need before sending.
    types.Value<Look>("Korvane.NotificationLook")
        .Constructor([] { return Look{}; })
        .Field("title", &Look::title)
        .Field("message", &Look::message)
        .Field("subMsg", &Look::subMsg)
        .Field("img", &Look::img)
        .Field("bgColor", &Look::bgColor)
        .Field("sound", &Look::sound)
        .Field("vibrate", &Look::vibrate)
        .Field("lights", &Look::lights)
        .Field("bigIcon", &Look::bigIcon)
        .Field("minIcon", &Look::minIcon)
        .Field("soundName", &Look::soundName)
        .Field("channel", &Look::channel);
    // The default belongs to the last parameter, so a script may pass just an identifier and a
    // title, and the handler is then null. The cast gives that default the parameter's pointer
    // type, which a bare nullptr lacks.
    types.Value<Action>("Korvane.NotificationAction")
        .Constructor([](const std::string& identifier, const std::string& title,
                        Engine::Component* handler) { return Action(identifier, title, handler); },
                     Defaults(static_cast<Engine::Component*>(nullptr)))
        .Field("Identifier", &Action::Identifier)
        .Field("Title", &Action::Title)
        .Field("Icon", &Action::Icon)
        .Field("Foreground", &Action::Foreground)
        .Field("GameObject", &Action::GameObject)
        .Field("HandlerMethod", &Action::HandlerMethod);
}

}  // namespace

// Run this once for a registry, after Engine::Component has been declared and before the first
// environment is made. A second run would declare the same names again, which the registry refuses
// with an exception.
void BindSdk(Engine::Script::Types& types) {
    // Kept in a named variable because the helpers take the builder by non-const reference, which
    // cannot bind to a temporary.
    auto initSdk = types.Class<InitSdk, Engine::Component>("Korvane.InitSdk");
    BindStartAndAccount(initSdk);
    BindDevice(initSdk);
    BindSupportAndTracking(initSdk);

    // The Java side reaches these two by engine message, which calls declared methods by name.
    types.Class<SDKListener, Engine::Component>("Korvane.SDKListener")
        .Method("KorvNativeBack", &SDKListener::KorvNativeBack);
    // "JavaCallLua" is declared twice on purpose: the static form is for calls without an object,
    // the method for messages by name. FindCallableByName skips static members, so without the
    // method a message would not find this name. LoginInfo is bound through a getter and a setter,
    // so script reads and writes run those functions instead of touching a variable.
    types.Class<SdkModel, Engine::Component>("Korvane.SdkModel")
        .Static("CallSDK", &SdkModel::CallSDK)
        .Static("JavaCallLua", &SdkModel::JavaCallLua)
        .Method("JavaCallLua", &SdkModel::ReceiveJavaCallLua)
        .StaticField("AccountId", &SdkModel::AccountId)
        .StaticField("IsReLogin", &SdkModel::IsReLogin)
        .StaticProperty("LoginInfo", &SdkModel::LoginInfo, &SdkModel::SetLoginInfo);

    types.Enum<CustomTrackDataType>("Korvane.CustomTrackDataType");
    // No base is named and no instance member is bound, so scripts use this class through its
    // table alone and need no object.
    types.Class<CustomDataTrack>("Korvane.CustomDataTrack")
        .Static("Add", &CustomDataTrack::Add)
        .Static("TrackDevice", &CustomDataTrack::TrackDevice)
        .Static("MaxSupportASTC", &CustomDataTrack::MaxSupportASTC)
        .StaticField("LogVerbose", &CustomDataTrack::LogVerbose)
        .StaticField("CsFlag", &CustomDataTrack::CsFlag);

    // Declares a class of its own along with its value types, so it takes the registry and not the
    // InitSdk builder.
    BindNotifications(types);
}

}  // namespace Korvane
