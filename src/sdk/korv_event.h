/*
 * Turns a table of name and text pairs into compile-time string constants for recognising the
 * SDK's callbacks. KORVANE_SDK_EVENTS applies whatever macro it is given to its rows, and
 * KorvEvent passes one that declares a constant, so a new event needs one new row.
 */
#pragma once
/// The values of the "event_name" member of the SDK's callbacks, one row each in the order the
/// SDK lists them.
#include <string_view>

// clang-format off
#define KORVANE_SDK_EVENTS(X) \
    X(INITSUCCESS, "onInitSuccess") \
    X(INITFAILED, "onInitFailed") \
    X(LOGINSUCCESS, "onKorvLoginSuccess") \
    X(LOGINFAILED, "onKorvLoginFailed") \
    X(CANCELLOGIN, "onKorvCancelLogin") \
    X(BINDSUCCESS, "onKorvBindSuccess") \
    X(BINDFAILED, "onKorvBindFailed") \
    X(BINDCANCEL, "onKorvBindCancel") \
    X(UNBINDFAILED, "unbindKorvFailed") \
    X(UNBINDSUCCESS, "unbindKorvSuccess") \
    X(UNBINDCANCEL, "onKorvUnBindCancel") \
    X(PAYSUCCESS, "onKorvPaySuccess") \
    X(PAYFAILED, "onKorvPayFailed") \
    X(PAYCANCEL, "onKorvPayCancel") \
    X(SKUSUCCESS, "onKorvSkuSuccess") \
    X(SKUFAILED, "onKorvSkuFailed") \
    X(FIREBASETOKEN, "fireBaseToken") \
    X(REWARDADLOADSTATECHANGED, "onRewardLoadStateChanged") \
    X(REWARDADPLAYSTATECHANGED, "onRewardPlayStateChanged") \
    X(VERIFYRESULT, "verifyResult") \
    X(SIMPEHEAD, "customHead") \
    X(BINDINFO, "loadBindInfo") \
    X(QUESTIONINFO, "loadQuestionDataForResult") \
    X(FINISHQUESTION, "finishExamine") \
    X(DIAGNOSISNETWORKEND, "diagnosisNetworkEnd") \
    X(GET_EMAIL_CODE, "getEmailCode") \
    X(CHECK_BIND_STATUS, "checkBindStatus") \
    X(VERIFY_EMAIL_CODE, "verifyEmailCode") \
    X(UPDATE_PWD_RESULT, "updatePwdResult") \
    X(DELETE_ACCOUNT_RESULT, "deleteResult") \
    X(CHECK_BIND_ACCOUNT_STATUS, "checkBindAccountStatus")
// clang-format on

namespace korvanesdk {

// Serves as a scope for the constants and holds no data per object. The texts must match the Java
// side letter for letter and cannot be derived from the names: UNBINDSUCCESS is
// "unbindKorvSuccess" but UNBINDCANCEL is "onKorvUnBindCancel".
class KorvEvent {
public:
#define KORVANE_EVENT_CONSTANT(name, value) static constexpr std::string_view name = value;
    // The first row becomes a string_view named INITSUCCESS with the value "onInitSuccess".
    KORVANE_SDK_EVENTS(KORVANE_EVENT_CONSTANT)
#undef KORVANE_EVENT_CONSTANT
};

}  // namespace korvanesdk
