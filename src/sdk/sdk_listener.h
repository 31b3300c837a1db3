#pragma once
/// Receives the SDK's asynchronous results and turns each into a named script event. It registers
/// itself with the bridge when it wakes up and starts the platform SDK at its start, so the SDK
/// starts only once its answers have somewhere to go. The callback text is written to no log: it
/// can carry tokens.
#include <functional>
#include <map>
#include <string>

#include "sdk/korvane_sdk_listener.h"

// The callbacks that become script events, one row each: the handler (named after the SDK's
// event), the SDK's event, the script event and the shape of its one argument.
// clang-format off
#define KORVANE_SDK_ROUTES(X) \
    X(onKorvLoginSuccess, LOGINSUCCESS, "Login", Status1) \
    X(onKorvLoginFailed, LOGINFAILED, "Login", Status0) \
    X(onKorvCancelLogin, CANCELLOGIN, "LoginCancel", Raw) \
    X(onKorvBindSuccess, BINDSUCCESS, "Bind", Status1) \
    X(onKorvBindFailed, BINDFAILED, "Bind", Status0) \
    X(onKorvBindCancel, BINDCANCEL, "Bind", OnlyMinusOne) \
    X(unbindKorvFailed, UNBINDFAILED, "Unbind", Status0) \
    X(unbindKorvSuccess, UNBINDSUCCESS, "Unbind", Status1) \
    X(onKorvUnBindCancel, UNBINDCANCEL, "Unbind", OnlyMinusOne) \
    X(onKorvPaySuccess, PAYSUCCESS, "GoogleRcharge", Status1) \
    X(onKorvPayFailed, PAYFAILED, "GoogleRcharge", Status0) \
    X(onKorvPayCancel, PAYCANCEL, "GoogleRcharge", OnlyZero) \
    X(onKorvSkuSuccess, SKUSUCCESS, "SkuDetail", Status1) \
    X(onKorvSkuFailed, SKUFAILED, "SkuDetail", Status0) \
    X(onRewardLoadStateChanged, REWARDADLOADSTATECHANGED, "onRewardLoadStateChanged", Raw) \
    X(onRewardPlayStateChanged, REWARDADPLAYSTATECHANGED, "onRewardPlayStateChanged", Raw) \
    X(verifyResult, VERIFYRESULT, "verifyResult", Raw) \
    X(customHead, SIMPEHEAD, "customHead", Raw) \
    X(loadBindInfo, BINDINFO, "loadBindInfo", Raw) \
    X(loadQuestionDataForResult, QUESTIONINFO, "QuestionnaireCallback", Raw) \
    X(finishExamine, FINISHQUESTION, "QuestionnaireFinish", Raw) \
    X(diagnosisNetworkEnd, DIAGNOSISNETWORKEND, "diagnosisNetworkEnd", Raw) \
    X(getEmailCode, GET_EMAIL_CODE, "getEmailCode", Raw) \
    X(checkBindStatus, CHECK_BIND_STATUS, "checkBindStatus", Raw) \
    X(verifyEmailCode, VERIFY_EMAIL_CODE, "verifyEmailCode", Raw) \
    X(updatePwdResult, UPDATE_PWD_RESULT, "updatePwdResult", Raw) \
    X(deleteResult, DELETE_ACCOUNT_RESULT, "deleteResult", Raw) \
    X(checkBindAccountStatus, CHECK_BIND_ACCOUNT_STATUS, "checkBindAccountStatus", Raw)
// clang-format on

namespace Korvane {

class SDKListener : public korvanesdk::KorvaneSDKListener {
public:
    static constexpr std::string_view CODE_VALID = "20000";

    void Awake() override;
    void Start() override;
    void KorvNativeBack(const std::string& result) override;

    void onErrorResult(const std::string& eventName, const std::string& code, const std::string& message,
                       const std::string& result);
    void onCustomEvent(const std::string& eventName, const std::string& result);

    void onInitSuccess(const std::string& result);
    void onInitFailed(const std::string& result);
    void fireBaseToken(const std::string& result);
#define KORVANE_SDK_ROUTE_DECLARE(handler, event, scriptEvent, shape) void handler(const std::string& result);
    KORVANE_SDK_ROUTES(KORVANE_SDK_ROUTE_DECLARE)
#undef KORVANE_SDK_ROUTE_DECLARE

    /// The handlers by SDK event name; filled at wake-up with one entry per event.
    const std::map<std::string, std::function<void(const std::string&)>, std::less<>>& FunctionMapper() const {
        return _functionMapper;
    }

private:
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> _functionMapper;
};

}  // namespace Korvane
