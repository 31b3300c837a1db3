/*
 * Holds the SDK's operations as macro tables, from which the bridge's classes generate their
 * declarations and forwarding methods. The user passes in a macro with seven parameters, and it is
 * applied to row after row. Parameter and argument lists carry their own parentheses so that their
 * commas do not split a row. The argument list sets what Java receives, so it must match the Java
 * signature in order and type. Several rows may share a Java name: "trackEvent" is called with
 * three strings or two. Comments between rows must use the block form, as a line comment would
 * swallow the rows after it.
 */
#pragma once
/// The bridge's operations, one row each: the facade's name, the implementation's, the Android
/// layer's, the Java method on the activity, the result, the parameters and the arguments as
/// passed on. The facade, the implementation and the Android layer are all made from these rows,
/// so the three layers cannot drift apart. Text results are none for a Java null.
///
/// KORVANE_SDK_CALLS rows are passed through unchanged to the Java method. KORVANE_SDK_SHAPED_CALLS
/// rows pass through the two upper layers; the Android layer shapes their Java argument list by
/// hand (flags as "1" and "2", a reordered list).
#include <cstdint>
#include <optional>
#include <string>

namespace korvanesdk {
using Text = std::optional<std::string>;
using Str = const std::string&;
}  // namespace korvanesdk

// clang-format off
#define KORVANE_SDK_CALLS(X) \
    /* set-up */ \
    X(setOperation, setTest, isTest, "requestABServer", void, (Str operation), (operation)) \
    X(setPackName, setPackName, setPackageName, "setPackageName", void, (Str packName), (packName)) \
    X(setDeviceId, setDeviceId, setDeviceId, "setChatDeviceId", void, (Str deviceId), (deviceId)) \
    X(InitChatSDK, initConfig, initConfig, "initConfig", void, (int32_t environmentType, Str publicKey, Str signKey), (environmentType, publicKey, signKey)) \
    X(initDataSDK, initDataSDK, initDataSDK, "initDataSdk", void, (Str baseUrl, Str secretId, Str appSecret, Str aesKey, Str distinctId), (baseUrl, secretId, appSecret, aesKey, distinctId)) \
    X(initAdSDK, initAdSDK, initAdSDK, "requestInitAdSDK", void, (), ()) \
    X(SDKVersion, SDKVersion, getSDKVersion, "getSDKVersion", Text, (), ()) \
    /* account */ \
    X(login, login, login, "requestLogin", void, (Str channel), (channel)) \
    X(loginNewAccount, loginNewAccount, loginNewAccount, "requestLoginNewAccount", void, (), ()) \
    X(needShowLoginLoading, needShowLoginLoading, needShowLoginLoading, "needShowLoginLoading", void, (bool showLoading), (showLoading)) \
    X(enterGame, enterGame, enterGame, "enterGame", void, (Str channel), (channel)) \
    X(verifyAccount, verifyAccount, verifyAccount, "verifyAccount", void, (Str channel), (channel)) \
    X(bind, bind, bind, "requestBind", void, (Str channel), (channel)) \
    X(unbind, unbind, unbind, "requestUnBind", void, (Str channel), (channel)) \
    X(loadBindInfo, loadBindInfo, loadBindInfo, "requestBindInfo", void, (Str account_id), (account_id)) \
    X(isBindThird, isBindThird, isBind, "requestIsBind", bool, (Str channel), (channel)) \
    X(isBindFacebook, isBindFB, isBindFB, "requestIsBindFaceBook", bool, (), ()) \
    X(isBindGoogle, isBindGoogle, isBindGoogle, "requestIsBindGoogle", bool, (), ()) \
    X(isBindGPG, isBindGPG, isBindGpg, "requestIsBindGPG", bool, (), ()) \
    X(isBindVK, isBindVK, isBindVK, "requestIsBindVK", bool, (), ()) \
    X(deleteAccount, deleteAccount, deleteAccount, "deleteAccount", void, (), ()) \
    X(BindEmail, bindEmail, bindEmail, "bindEmail", void, (Str account, Str email, Str password, Str code), (account, email, password, code)) \
    X(unBindEmail, unBindEmail, unBindEmail, "unBindEmail", void, (Str auth_token), (auth_token)) \
    X(getEmailCode, getEmailCode, getEmailCode, "getEmailCode", void, (Str email, Str language), (email, language)) \
    X(verifyEmailCode, verifyEmailCode, verifyEmailCode, "verifyEmailCode", void, (Str email, Str code), (email, code)) \
    X(checkBindEmailStatus, checkBindEmailStatus, checkBindEmailStatus, "checkBindEmailStatus", void, (Str account_id), (account_id)) \
    X(checkBindAccountStatus, checkBindAccountStatus, checkBindAccountStatus, "checkBindAccountStatus", void, (Str email), (email)) \
    X(loginByEmail, loginByEmail, loginByEmail, "requestEmailLogin", void, (Str email, Str password), (email, password)) \
    X(updatePwdbyEmail, updatePwd, updatePwd, "requestUpdatePwd", void, (Str auth_token, Str password), (auth_token, password)) \
    X(StartAuthRealName, StartAuthRealName, StartAuthRealName, "startAuthRealName", void, (Str url), (url)) \
    /* store */ \
    X(pay, pay, pay, "requestPay", void, (Str goodsId, Str cpOrderId, Str serverId, Str roleId), (goodsId, cpOrderId, serverId, roleId)) \
    X(Hwpay, hwpay, hwpay, "requestHwPay", void, (Str goodsId, Str cpOrderId, Str serverId, Str roleId), (goodsId, cpOrderId, serverId, roleId)) \
    X(BazaarPay, BazaarPay, bazaarPay, "requestBaZaarPay", void, (Str goodsId, Str cpOrderId, Str serverId, Str roleId), (goodsId, cpOrderId, serverId, roleId)) \
    X(loadAllSkuDetails, loadSkuDetails, loadSkuDetails, "requestSkuDetails", void, (Str ids), (ids)) \
    X(loadAllHwSkuInfos, loadAllHwSkuInfos, loadAllHwSkuInfos, "requestHwSkuDetails", void, (Str ids), (ids)) \
    X(loadSubscribeDetail, loadSubscribeDetail, loadSubscribeDetail, "requestSubsDetails", void, (Str ids), (ids)) \
    X(loadHwSubscribeDetail, loadHwSubscribeDetail, loadHwSubscribeDetail, "requestHwSubsDetails", void, (Str ids), (ids)) \
    X(openSubsCenter, openSubsCenter, openSubsCenter, "openSubsCenter", void, (Str goodid), (goodid)) \
    X(VerifyFlexionOrder, verifyflexionorder, verifyflexionorder, "verifyflexionOrder", void, (Str parms), (parms)) \
    /* ids, device queries and events */ \
    X(getDeviceId, getDeviceId, getDeviceId, "getDeviceID", Text, (), ()) \
    X(userId, userId, getUserId, "getUserId", Text, (), ()) \
    X(getAdId, getAdId, getAdId, "getAdId", Text, (), ()) \
    X(getAppsflyerID, getAppsflyerID, getAppsflyerId, "getAppsFlyerId", Text, (), ()) \
    X(getOpenAppUrl, getOpenAppUrl, getOpenByUrl, "getOpenByUrl", Text, (), ()) \
    X(getDeviceManuf, getDeviceManuf, getDeviceManuf, "requestDeviceManuf", Text, (), ()) \
    X(getDeviceModel, getDeviceModel, getDeviceModel, "requestDeviceModel", Text, (), ()) \
    X(getDeviceLanguage, getDeviceLanguage, getDeviceLanguage, "requestDeviceLanguage", Text, (), ()) \
    X(isWindowPlatform, isWindowPlatform, isWindowPlatform, "isWindowsPlatForm", bool, (), ()) \
    X(getFireBaseToken, getFireBaseToken, getFireBaseToken, "getFireBaseToken", void, (), ()) \
    X(trackEvent, trackEvent, trackEvent, "trackEvent", void, (Str eventName, Str eventKey, Str eventValue), (eventName, eventKey, eventValue)) \
    X(trackEventMoreAttribute, trackEventMoreAttribute, trackEventMoreAttribute, "trackEvent", void, (Str eventName, Str eventInfo), (eventName, eventInfo)) \
    X(firebaseEvent, firebaseEvent, firebaseEvent, "requestFireBaseEvent", void, (Str eventName, Str key, Str values), (eventName, key, values)) \
    X(firebaseEventMoreAttribute, firebaseEventMoreAttribute, firebaseEventMoreAttribute, "requestFireBaseEvent", void, (Str eventName, Str jsonValues), (eventName, jsonValues)) \
    X(reportEventData, dotEvent, dotEvent, "reportEventData", void, (Str eventName, Str eventValue), (eventName, eventValue)) \
    /* screens, sharing, consent and the rest */ \
    X(showAd, showAd, showAd, "showAd", void, (Str adunitID), (adunitID)) \
    X(isReady, isReady, isReady, "isReady", bool, (Str adunitID), (adunitID)) \
    X(copyData, copyData, copy, "copy", bool, (Str content), (content)) \
    X(showToast, showToast, showMsg, "showMsg", void, (Str msg), (msg)) \
    X(showForum, showForum, showForum, "showCommunity", void, (int32_t topMargin, int32_t marginLeft, int32_t marginRight, int32_t marginBottom, Str url), (topMargin, marginLeft, marginRight, marginBottom, url)) \
    X(closeForum, closeForum, closeForum, "dismissCommunity", void, (), ()) \
    X(openDMA, openMDA, openMDA, "openMDA", void, (Str userProtocolUrl, Str privateProtocolUrl, bool needSecondaryPopup), (userProtocolUrl, privateProtocolUrl, needSecondaryPopup)) \
    X(needShowDMA, needShowDMA, needShowDMA, "requestNeedShowDMA", void, (), ()) \
    X(setProtocolState, setProtocolState, setProtocolState, "setProtocolState", void, (bool analytice_storage, bool ad_storage, bool ad_user_data, bool ad_presonalization), (analytice_storage, ad_storage, ad_user_data, ad_presonalization)) \
    X(openQuesitonWeb, openQuesitonWeb, openQuesitonWeb, "requestOpenWebView", void, (), ()) \
    X(loadQuestionData, loadQuestionData, loadQuestion, "loadQuestionData", void, (Str queJson), (queJson)) \
    X(UpdateRoleInfo, UpdateRoleInfo, updateRoleInfo, "updateUserInfo", void, (Str languageCode, Str sdkAccountId, Str cpAccountId, Str playerId, Str serverId, Str nickName, Str headBase64, Str device_id), (languageCode, sdkAccountId, cpAccountId, playerId, serverId, nickName, headBase64, device_id)) \
    X(JumpToMoudle, JumpToMoudle, jumpToMoudle, "jumpToEntry", void, (Str moudle), (moudle)) \
    X(queryUnreadMessageNumber, queryUnreadMessageNumber, queryUnreadMessageNumber, "queryUnreadMessageNumber", void, (), ()) \
    X(share, share, share, "share", void, (int32_t activityId, Str serverId, Str roleId), (activityId, serverId, roleId)) \
    X(Share, Share, share, "share", void, (Str shareChannels, int32_t shareType, Str sharePath, Str shareText), (shareChannels, shareType, sharePath, shareText)) \
    X(shareAttribution, shareAttribution, shareAttribution, "uploadShareParams", void, (Str serverId, Str roleId), (serverId, roleId)) \
    X(callSDKShare, callSDKShare, callSDKShare, "requestCallSDKShare", void, (Str imgUrl), (imgUrl)) \
    X(NativeShare, nativeshare, sharepic, "sharePic", void, (Str path), (path)) \
    X(uploadFile, UploadFile, uploadFile, "uploadFile", void, (Str filePath), (filePath)) \
    X(networkDiagnostics, networkDiagnostics, networkDiagnostics, "networkdiagnostics", void, (Str url), (url)) \
    X(QRCodeScan, QRCodeScan, QRCodeScan, "qrCodeScan", void, (int32_t app_id, Str role_id, Str role_name), (app_id, role_id, role_name)) \
    X(requestPermission, requestPermission, requestPermission, "requestPermisson", void, (Str permission, int32_t requestcode), (permission, requestcode)) \
    X(showAlbumPermissonDialog, showAlbumPermissonDialog, showAlbumPermissonDialog, "showPermissonDialog", void, (), ())

// Rows here generate the facade and the implementation, but not the Android layer, so a new row
// also needs a hand-written KorvaneUnitySupportAndroid method or the program will not link. That
// method names the Java method itself, so a changed Java name has to be changed there too, not
// just in the row. Moving a row to KORVANE_SDK_CALLS would alter what Java receives:
// setDebug(true) sends the text "1" from here but would send a boolean from there, and iptCoinsPay
// would send the goods id first instead of last.
#define KORVANE_SDK_SHAPED_CALLS(X) \
    X(setDebug, setDebug, isDebug, "requestDebug", void, (bool isDebug), (isDebug)) \
    X(selectPic, selectPic, selectImage, "selectImage", void, (bool isCamera), (isCamera)) \
    X(selectCustomPic, selectCustomPic, selectCustomImage, "selectCustomImage", void, (bool isCamera, int32_t width, int32_t height), (isCamera, width, height)) \
    X(iptCoinsPay, iptCoinsPay, iptCoinsPay, "iptCoinsPay", void, (Str goodsId, Str cpOrderId, Str serverId, Str roleId), (goodsId, cpOrderId, serverId, roleId))
// clang-format on
