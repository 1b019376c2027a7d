/*
 * Turns typed C++ calls into calls by name on a native class found through engine::NativeBridge. A
 * public method packs its arguments with the one-letter helpers, Call finds the class and runs the
 * method, and Read checks the kind of the answer. Callback registrations go through Register,
 * which subscribes slot and method pairs and logs a failure instead of throwing. The plain
 * forwarding calls let an exception reach their caller. A few calls first compare the SDK's
 * version and return a default, or do nothing, when it is too old.
 */
#include "sdk/bridge/VNSDK.h"

#include <limits>
#include <optional>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "sdk/bridge/NativeNumber.h"

namespace VELUNOR::Tools::Wrapper {

// ---- Call frame

namespace {

using engine::NativeArgs;
using engine::NativeValue;

// What a call through a missing class handle fails with.
constexpr const char* kNullReference = "Object reference not set to an instance of an object.";

// The cast fixes the width, so the argument is held as the 32-bit kind that Int also reads back.
// Values which need 64 bits go through L instead.
NativeValue I(int v) {
    return NativeValue(static_cast<std::int32_t>(v));
}
NativeValue L(std::int64_t v) {
    return NativeValue(v);
}
// Float and double are kept apart: initNativeAds passes its scale with F, FacebookEventWithValue
// its amount with D. Swapping the helpers would hand the native method an argument of another
// type.
NativeValue F(float v) {
    return NativeValue(v);
}
NativeValue D(double v) {
    return NativeValue(v);
}
NativeValue S(const std::string& v) {
    return NativeValue(v);
}
// The whole list becomes one argument that carries its own length, which is why several calls
// below can leave out the count they are given.
NativeValue A(const VNSDK::Strings& v) {
    return NativeValue(v);
}

// A null handle becomes a NativeCallError here, so the methods above this layer need no null check
// of their own. The handle is a parameter because GetAppInstallInfo uses another class than the
// rest.
NativeValue CallOn(const std::shared_ptr<engine::NativeClass>& handle, std::string_view method,
                   const NativeArgs& args) {
    if (!handle) throw engine::NativeCallError(kNullReference);
    return handle->Call(method, args);
}

// Looks the class up again on each call instead of keeping a handle, so nothing has to be
// initialised first and no stale handle can be held here. An answer is returned untyped; void
// methods simply drop it.
NativeValue Call(std::string_view method, const NativeArgs& args = {}) {
    return CallOn(VNSDK::getAndroidJavaClass(), method, args);
}

// Never converts: when the answer does not hold the kind R, the call fails with an exception
// naming the method. The native method has already run by then, so an error from here does not
// mean that nothing happened on the native side.
template <class R>
R Read(std::string_view method, const NativeValue& value) {
    if (std::optional<R> typed = engine::NativeValueAs<R>(value)) return *typed;
    throw engine::NativeCallError(std::string(method) + " answered a value of another kind");
}

int Int(std::string_view method, const NativeArgs& args = {}) {
    return Read<std::int32_t>(method, Call(method, args));
}
std::int64_t Long(std::string_view method, const NativeArgs& args = {}) {
    return Read<std::int64_t>(method, Call(method, args));
}
double Double(std::string_view method, const NativeArgs& args = {}) {
    return Read<double>(method, Call(method, args));
}
std::string String(std::string_view method, const NativeArgs& args = {}) {
    return Read<std::string>(method, Call(method, args));
}
// The native side answers flags as integers. Only 1 is true; 0, 2 and -1 all read as false.
bool Bool(std::string_view method, const NativeArgs& args = {}) {
    return Int(method, args) == 1;
}

// Produces one line with the operation and the message joined by a colon and no blank. The pieces
// are appended one by one because they are string views, which += accepts directly.
void LogCaught(std::string_view operation, std::string_view message) {
    std::string line = "Error when BrambletonIAPSDK.";
    line += operation;
    line += ':';
    line += message;
    engine::Log::Info(line);
}

// Subscribes each slot in turn; a missing handler ends the registration there,
// keeping the slots before it.
void Register(const char* operation, const std::string& objName,
              std::initializer_list<std::pair<int, const char*>> slots) {
    // The null check and the subscriptions share one try block, so the first missing method leaves
    // the loop and is logged once under the name of the registration.
    try {
        for (const auto& [slot, method] : slots) {
            if (!method) throw engine::NativeCallError(kNullReference);
            // subscribeCallBackFunctions catches its own exceptions, so a native failure on one
            // slot is logged there and the loop still goes on to the next slot. Only a null method
            // stops the loop early.
            VNSDK::subscribeCallBackFunctions(slot, objName, method);
        }
    } catch (const std::exception& e) {
        LogCaught(operation, e.what());
    }
}

// Cuts at each dot and keeps empty parts: "3.7.16" gives "3", "7" and "16", "3." gives "3" and an
// empty part, and an empty text gives one empty part, so the result never has zero entries. The
// parts are views into the given text, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t dot = text.find('.');
        // When no dot is left, find gives npos and substr takes the whole remainder, so the last
        // part is added before the return below.
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

// Strips blanks at both ends, takes one sign, then requires digits to the end. " -42 " gives -42,
// while "4 2", "1.5" and "- 5" give nothing, because a blank or a dot between the characters is
// not a digit.
std::optional<int> ParseNativeInt32(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    // At most one sign is taken. For "+-5" the plus goes and the minus is left to fail the digit
    // test.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Tested after the sign is removed, so a lone "-" is refused just like an empty or blank text
    // instead of reading as 0.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops long digit strings early, so the 64-bit value cannot overflow: the largest value
        // that gets past this test is 2147483648, and ten times that plus 9 still fits easily. The
        // limit is one above the largest positive int so that the lowest negative one can pass.
        if (value > std::int64_t{1} << 31) return std::nullopt;
    }
    if (negative) value = -value;
    // Decides the one case left open by the loop: "-2147483648" is accepted, "2147483648" is
    // refused. The narrowing cast below is exact after this test.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::shared_ptr<engine::NativeClass> VNSDK::getAndroidJavaClass() {
    return engine::NativeBridge::FindClass(JavaClassName);
}

// The second native class; only GetAppInstallInfo goes through it.
std::shared_ptr<engine::NativeClass> VNSDK::getAndroidJavaVelunorToolsClass() {
    return engine::NativeBridge::FindClass(JavaVelunorToolsClassName);
}

// ---- Callback subscription and the registrations

void VNSDK::subscribeCallBackFunctions(int callbackindex, const std::string& objName,
                                       const std::string& metholdname) {
    // Catches here so that a missing class or a failing native call cannot break the start-up code
    // that registers callbacks. The caller gets no sign of the failure except the log line.
    try {
        Call("sbUCBFns", {I(callbackindex), S(objName), S(metholdname)});
    } catch (const std::exception& e) {
        LogCaught("subscribeCallBackFunctions", e.what());
    }
}

// The number is the slot the native side is told to bind, and it is the only thing that ties this
// registration to its event. The object name and the method name say where the answer is
// delivered. Changing a number silently binds the method to another slot.
void VNSDK::setLocalVideoCallBackName(const std::string& o, Handler closefunc) {
    Register("setLocalVideoCallBackName", o, {{29, closefunc.method}});
}
void VNSDK::setBannerShowCallBack(const std::string& o, Handler showfunc) {
    Register("setBannerShowCallBack", o, {{67, showfunc.method}});
}
void VNSDK::setBannerFailedCallBack(const std::string& o, Handler func) {
    Register("setBannerFailedCallBack", o, {{70, func.method}});
}
void VNSDK::setBannerClickCallBack(const std::string& o, Handler func) {
    Register("setBannerClickCallBack", o, {{73, func.method}});
}
// The slots are subscribed from left to right. If closeadfunc has no method, slot 6 is subscribed,
// while 7 and 50 are not, even when clickfunc is present.
void VNSDK::setAdShowCloseClickCallBack(const std::string& o, Handler showadfunc,
                                        Handler closeadfunc, Handler clickfunc) {
    Register("setAdShowCloseClickCallBack", o,
             {{6, showadfunc.method}, {7, closeadfunc.method}, {50, clickfunc.method}});
}
// Success is slot 54 and failure is slot 53, so the numbers run against the order of the
// parameters. Without a success method neither slot is subscribed.
void VNSDK::setAdFetchCallBack(const std::string& o, Handler fetchSuccessFunc,
                               Handler fetchFailedFunc) {
    Register("setAdFetchCallBack", o,
             {{54, fetchSuccessFunc.method}, {53, fetchFailedFunc.method}});
}
void VNSDK::setRewardVedioCallBack(const std::string& o, Handler finishivfunc,
                                   Handler notfinishivfunc) {
    Register("setRewardVedioCallBack", o,
             {{10, finishivfunc.method}, {11, notfinishivfunc.method}});
}
void VNSDK::setFacebookLoginCallBack(const std::string& o, Handler loginsuccessfunc,
                                     Handler loginfailedfunc) {
    Register("setFacebookLoginCallBack", o,
             {{23, loginsuccessfunc.method}, {24, loginfailedfunc.method}});
}
void VNSDK::setFacebookReqPublishPermissionCallBack(const std::string& o, Handler reqsuccessfunc,
                                                    Handler reqfailedfunc) {
    Register("setFacebookReqPublishPermissionCallBack", o,
             {{30, reqsuccessfunc.method}, {31, reqfailedfunc.method}});
}
void VNSDK::setFacebookGetFriendsImageCallBack(const std::string& o, Handler successfunc,
                                               Handler failedfunc) {
    Register("setFacebookGetFriendsImageCallBack", o,
             {{48, successfunc.method}, {49, failedfunc.method}});
}
void VNSDK::setFacebookShareCallBack(const std::string& o, Handler sharesuccessfunc,
                                     Handler sharefailedfunc) {
    Register("setFacebookShareCallBack", o,
             {{25, sharesuccessfunc.method}, {26, sharefailedfunc.method}});
}
void VNSDK::setFacebookInviteCallBack(const std::string& o, Handler invitesuccessfunc,
                                      Handler invitefailedfunc) {
    Register("setFacebookInviteCallBack", o,
             {{27, invitesuccessfunc.method}, {28, invitefailedfunc.method}});
}
void VNSDK::setFacebookGetGameFriendsCallBack(const std::string& o, Handler successfunc,
                                              Handler failedfunc) {
    Register("setFacebookGetGameFriendsCallBack", o,
             {{71, successfunc.method}, {72, failedfunc.method}});
}
void VNSDK::setFireBaseGetScoresCallBack(const std::string& o, Handler successfunc,
                                         Handler failedfunc) {
    Register("setFireBaseGetScoresCallBack", o,
             {{55, successfunc.method}, {56, failedfunc.method}});
}
void VNSDK::setFireBaseDownloadFileCallBack(const std::string& o, Handler successfunc,
                                            Handler failedfunc) {
    Register("setFireBaseDownloadFileCallBack", o,
             {{57, successfunc.method}, {58, failedfunc.method}});
}
// The mixed form for a failure method known only by name. c_str() is never null, so the failure
// slot always gets past the null check; the pointer stays valid because failedfunc outlives the
// Register call.
void VNSDK::setFireBaseDownloadFileCallBack(const std::string& o, Handler successfunc,
                                            const std::string& failedfunc) {
    Register("setFireBaseDownloadFileCallBack", o,
             {{57, successfunc.method}, {58, failedfunc.c_str()}});
}
void VNSDK::setFireBaseGetMetaDataCallBack(const std::string& o, Handler successfunc,
                                           Handler failedfunc) {
    Register("setFireBaseGetMetaDataCallBack", o,
             {{59, successfunc.method}, {60, failedfunc.method}});
}
void VNSDK::setFireBaseIsNeedDownloadFileCallBack(const std::string& o, Handler func) {
    Register("setFireBaseIsNeedDownloadFileCallBack", o, {{61, func.method}});
}
// Subscribes slot 61 like the Handler form, with the name given as text.
void VNSDK::setFireBaseIsNeedDownloadFileCallBack(const std::string& o, const std::string& func) {
    Register("setFireBaseIsNeedDownloadFileCallBack", o, {{61, func.c_str()}});
}
void VNSDK::setFireBaseInfoboxIsNeedUpdateCallBack(const std::string& o, Handler func) {
    Register("setFireBaseInfoboxIsNeedUpdateCallBack", o, {{62, func.method}});
}
void VNSDK::setFireBaseInfoboxGetUpdateCallBack(const std::string& o, Handler successfunc,
                                                Handler failedfunc) {
    Register("setFireBaseInfoboxGetUpdateCallBack", o,
             {{63, successfunc.method}, {64, failedfunc.method}});
}
void VNSDK::setSelectAlbumCallBack(const std::string& o, Handler successfunc) {
    Register("setSelectAlbumCallBack", o, {{65, successfunc.method}});
}
void VNSDK::setTenjinDeepLinkCallBack(const std::string& o, Handler successfunc) {
    Register("setTenjinDeepLinkCallBack", o, {{66, successfunc.method}});
}
// Takes a name rather than a Handler, so the null check in Register cannot stop it.
void VNSDK::setShowGDPRDialogCallBack_android(const std::string& o, const std::string& func_name) {
    Register("setShowGDPRDialogCallBack_android", o, {{68, func_name.c_str()}});
}
void VNSDK::setGetGameCenterScoresCallBack_android(const std::string& o,
                                                   const std::string& func_name) {
    Register("setGetGameCenterScoresCallBack_android", o, {{69, func_name.c_str()}});
}
void VNSDK::setGoogleLoginCallBack(const std::string& o, Handler loginsuccessfunc,
                                   Handler loginfailedfunc) {
    Register("setGoogleLoginCallBack", o,
             {{75, loginsuccessfunc.method}, {76, loginfailedfunc.method}});
}
void VNSDK::setGetUserInfoCallBack(const std::string& o, Handler successfunc) {
    Register("setGetUserInfoCallBack", o, {{77, successfunc.method}});
}
void VNSDK::setGetGlobalLeaderBoardCallBack(const std::string& o, Handler successfunc) {
    Register("setGetGlobalLeaderBoardCallBack", o, {{78, successfunc.method}});
}
void VNSDK::setGetLocalLeaderBoardCallBack(const std::string& o, Handler successfunc) {
    Register("setGetLocalLeaderBoardCallBack", o, {{79, successfunc.method}});
}
void VNSDK::setGetFriendsLeaderBoardCallBack(const std::string& o, Handler successfunc) {
    Register("setGetFriendsLeaderBoardCallBack", o, {{80, successfunc.method}});
}
void VNSDK::setActiveRankClaimRewardCallBack(const std::string& o, Handler successfunc) {
    Register("setActiveRankClaimRewardCallBack", o, {{81, successfunc.method}});
}
// Shares slot 81 with the Handler form above. They differ when there is no method: a null Handler
// is logged and subscribes nothing, while a text is passed on as it is, even an empty one. The
// active-rank, join and score pairs below follow the same pattern with slots 82, 83 and 84.
void VNSDK::setActiveRankClaimRewardCallBack(const std::string& o, const std::string& successfunc) {
    Register("setActiveRankClaimRewardCallBack", o, {{81, successfunc.c_str()}});
}
void VNSDK::setGetActiveTimeRankCallBack(const std::string& o, Handler successfunc) {
    Register("setGetActiveTimeRankCallBack", o, {{82, successfunc.method}});
}
void VNSDK::setGetActiveTimeRankCallBack(const std::string& o, const std::string& successfunc) {
    Register("setGetActiveTimeRankCallBack", o, {{82, successfunc.c_str()}});
}
void VNSDK::setJoinActiveCallBack(const std::string& o, Handler successfunc) {
    Register("setJoinActiveCallBack", o, {{83, successfunc.method}});
}
void VNSDK::setJoinActiveCallBack(const std::string& o, const std::string& successfunc) {
    Register("setJoinActiveCallBack", o, {{83, successfunc.c_str()}});
}
void VNSDK::setActiveUploadScoreCallBack(const std::string& o, Handler successfunc) {
    Register("setActiveUploadScoreCallBack", o, {{84, successfunc.method}});
}
void VNSDK::setActiveUploadScoreCallBack(const std::string& o, const std::string& successfunc) {
    Register("setActiveUploadScoreCallBack", o, {{84, successfunc.c_str()}});
}
void VNSDK::setUseRedeemCallBack(const std::string& o, Handler successfunc) {
    Register("setUseRedeemCallBack", o, {{85, successfunc.method}});
}
void VNSDK::setOnNewIntentCallBack(const std::string& o, Handler successfunc) {
    Register("setOnNewIntentCallBack", o, {{86, successfunc.method}});
}
// These three accept their arguments and do nothing, not even a log line, so shared code can call
// them without a platform check of its own.
void VNSDK::setShowGDPRDialogCallBack_ios(const std::string&, Handler) {}
void VNSDK::setGetGameCenterScoresCallBack_ios(const std::string&, Handler) {}
void VNSDK::setAppleIDLoginCallBack(const std::string&, Handler, Handler) {}

// ---- SDK version

std::string VNSDK::getVNSDKVersion() {
    return String("getSDKVersion");
}

// Compares the version parts as numbers from left to right, and the first difference decides. For
// SDK "v3.7.9" the gate "3.7.16" fails because 9 is below 16, although as text "9" would sort
// after "16". An exception from reading the SDK version is not caught, so the gated methods can
// throw before they reach their default.
bool VNSDK::isVNSDKVersionUpperEqual(const std::string& ver) {
    const std::string sdk = getVNSDKVersion();
    std::string_view mineText = sdk;
    std::string_view gate = ver;
    // Only one leading lower-case "v" is a prefix; anything else is part of the number.
    if (!mineText.empty() && mineText.front() == 'v') mineText.remove_prefix(1);
    // The gate loses its prefix too, so "v3.6.4" and "3.6.4" mean the same; the error line below
    // prints the gate without it.
    if (!gate.empty() && gate.front() == 'v') gate.remove_prefix(1);
    // The parts are views into sdk and ver. That is why the version is first kept in a named
    // string, which lives until the function returns.
    const std::vector<std::string_view> mine = SplitDots(mineText);
    const std::vector<std::string_view> wanted = SplitDots(gate);
    // Only the parts both versions have are compared. SDK "3.7" against gate "3.7.4" is equal over
    // two parts and therefore passes.
    const size_t n = std::min(mine.size(), wanted.size());
    for (size_t i = 0; i < n; ++i) {
        const std::optional<int> a = ParseNativeInt32(mine[i]);
        // The gate's part is read only when the SDK's part was a number; either one missing leads
        // to the same refusal.
        const std::optional<int> b = a ? ParseNativeInt32(wanted[i]) : std::nullopt;
        // A part that is not a number counts as too old: SDK "3.6.4-beta" against "3.6.4" gets as
        // far as "4-beta" and returns false. Parts behind a deciding difference are never read, so
        // "4.x" still passes "3.6.4" on its first part.
        if (!a || !b) {
            engine::Log::Error(
                "-----isVNSDKVersionUpperEqual-----Invalid params on [isVNSDKVersionUpperEqual]:" +
                std::string(gate));
            return false;
        }
        if (*a > *b) return true;
        if (*a < *b) return false;
    }
    // Reached when all shared parts are equal, which makes the gate inclusive: SDK 3.6.4 passes
    // "3.6.4".
    return true;
}

void VNSDK::VNSDKDebugLog(const std::string&) {}
void VNSDK::TestAnrEvent(const std::string&, std::int64_t, std::int64_t) {}

// ---- Ad set-up, banners, native ads and local video

void VNSDK::initAmazonWithTestMode(const std::string& appkey, const std::string& bannerslotid,
                                   const std::string& interslotid) {
    // The test-mode and normal forms take the same texts in the same order; only the native method
    // name tells them apart. The video forms add the rewarded-video slot as a fourth text.
    Call("iAznTM", {S(appkey), S(bannerslotid), S(interslotid)});
}
void VNSDK::initAmazon(const std::string& appkey, const std::string& bannerslotid,
                       const std::string& interslotid) {
    Call("iAzn", {S(appkey), S(bannerslotid), S(interslotid)});
}
void VNSDK::initAmazonVideoWithTestMode(const std::string& appkey, const std::string& bannerslotid,
                                        const std::string& interslotid,
                                        const std::string& rvslotid) {
    Call("iAznVoTM", {S(appkey), S(bannerslotid), S(interslotid), S(rvslotid)});
}
void VNSDK::initAmazonVideo(const std::string& appkey, const std::string& bannerslotid,
                            const std::string& interslotid, const std::string& rvslotid) {
    Call("iAznVo", {S(appkey), S(bannerslotid), S(interslotid), S(rvslotid)});
}
// Unlike the interstitial and rewarded-video calls below, the banner calls do pass the count next
// to the list, so the caller has to keep it in step with the list's size.
void VNSDK::initBanner(const Strings& adunits, int count, int isBottom, int isAutoShow) {
    Call("iB", {A(adunits), I(count), I(isBottom), I(isAutoShow)});
}
void VNSDK::initBannerNav(const Strings& adunits, int count, int isBottom, int isAutoShow) {
    Call("iBNav", {A(adunits), I(count), I(isBottom), I(isAutoShow)});
}
// The count is accepted but not passed on; the native side gets the list alone. The same holds for
// the other five interstitial and rewarded-video set-up calls that follow.
void VNSDK::initInterstitial(const Strings& adunits, int) {
    Call("iIWA", {A(adunits)});
}
void VNSDK::initInterstitialGroup(const Strings& adunits, int) {
    Call("iIG", {A(adunits)});
}
void VNSDK::initInterstitialSyncGroup(const Strings& adunits, int) {
    Call("iISG", {A(adunits)});
}
void VNSDK::initRewardVideo(const Strings& adunits, int) {
    Call("iRVWA", {A(adunits)});
}
void VNSDK::initRewardVideoGroup(const Strings& adunits, int) {
    Call("iRVG", {A(adunits)});
}
void VNSDK::initRewardVideoSyncGroup(const Strings& adunits, int) {
    Call("iRVSG", {A(adunits)});
}
bool VNSDK::ifSucFetchBanner() {
    return Bool("iSFB");
}
void VNSDK::showBanner() {
    Call("shB");
}
void VNSDK::hideBanner() {
    Call("hdB");
}
void VNSDK::removeBanner() {
    Call("rvB");
}
int VNSDK::getBannerHeightPx() {
    return Int("gBHPx");
}
void VNSDK::setBannerRefreshSec(int sec) {
    Call("sBrRsSc", {I(sec)});
}
// Width and height go as integers and the scale as a float, in exactly this order.
void VNSDK::initNativeAds(const std::string& strAdunit, int nWidthPixel, int nHeightPixel,
                          float fScale) {
    Call("iNA", {S(strAdunit), I(nWidthPixel), I(nHeightPixel), F(fScale)});
}
// Returns the native number unchanged, whereas ifSucFetchBanner reduces its answer to true or
// false. The caller has to decide which values mean ready.
int VNSDK::isCanShowNativeAds() {
    return Int("iNACS");
}
void VNSDK::showNativeAds() {
    Call("sNA");
}
void VNSDK::hideNativeAds() {
    Call("hNA");
}
void VNSDK::hideAndRefreshNativeAds() {
    Call("hARNA");
}
void VNSDK::hideAndRefreshNativeAdsInterval(int nIntervalSec) {
    Call("hARNAI", {I(nIntervalSec)});
}
void VNSDK::initLocalVideo(const std::string& strPath, int nWidth, int nHeight) {
    Call("itLlV", {S(strPath), I(nWidth), I(nHeight)});
}
int VNSDK::ifSucFetchLocalVideo() {
    return Int("iScLV");
}
void VNSDK::showLocalVideo() {
    Call("swLV");
}
void VNSDK::setAdLoadingViewText(const std::string& sText) {
    Call("sLdVT", {S(sText)});
}
bool VNSDK::isTestAdsID() {
    return Bool("isTestTmp");
}
// Answers an empty text without calling the native class, so it works even when the class is
// missing.
std::string VNSDK::getAdvertisingId() {
    return {};
}

// ---- Interstitials, rewarded videos, placements and ad revenue

int VNSDK::isCanShowInterstitial() {
    return Int("iCSIWA");
}
int VNSDK::isCanShowInterstitialGroup() {
    return Int("iCSIG");
}
// Uses the same native name as the form without a placement; the extra argument is what selects
// the other native overload. The number comes back raw, and MySdkTool treats only 1 as ready.
int VNSDK::isCanShowInterstitialGroup(const std::string& placement) {
    return Int("iCSIG", {S(placement)});
}
int VNSDK::isCanShowInterstitialSyncGroup() {
    return Int("iCSISG");
}
int VNSDK::isCanShowInterstitialInterval(int nIntervalSec) {
    return Int("iCSIWAI", {I(nIntervalSec)});
}
int VNSDK::isCanShowInterstitialGroupInterval(int nIntervalSec) {
    return Int("iCSIGI", {I(nIntervalSec)});
}
// The interval comes first and the placement second, as in showInterstitialGroupInterval. Both
// forms of the name go to one native method name with one or two arguments.
int VNSDK::isCanShowInterstitialGroupInterval(int nIntervalSec, const std::string& placement) {
    return Int("iCSIGI", {I(nIntervalSec), S(placement)});
}
int VNSDK::isCanShowInterstitialSyncGroupInterval(int nIntervalSec) {
    return Int("iCSISGI", {I(nIntervalSec)});
}
std::string VNSDK::showInterstitial() {
    return String("shIWA");
}
std::string VNSDK::showInterstitialGroup() {
    return String("shIG");
}
// The native method answers with a text, and String insists on it even when the caller ignores the
// result, as MySdkTool and SesionEventManager do. A missing class or an answer of another kind
// therefore throws out of the show call.
std::string VNSDK::showInterstitialGroup(const std::string& placement) {
    return String("shIG", {S(placement)});
}
std::string VNSDK::showInterstitialSyncGroup() {
    return String("shISG");
}
std::string VNSDK::showInterstitialInterval(int nIntervalSec) {
    return String("shIWAI", {I(nIntervalSec)});
}
std::string VNSDK::showInterstitialGroupInterval(int nIntervalSec) {
    return String("shIGI", {I(nIntervalSec)});
}
std::string VNSDK::showInterstitialGroupInterval(int nIntervalSec, const std::string& placement) {
    return String("shIGI", {I(nIntervalSec), S(placement)});
}
std::string VNSDK::showInterstitialSyncGroupInterval(int nIntervalSec) {
    return String("shISGI", {I(nIntervalSec)});
}
int VNSDK::isRewardVideoHP() {
    return Int("isRVHP");
}
int VNSDK::isCanShowRewardVideo() {
    return Int("iCSRVWA");
}
int VNSDK::isCanShowRewardVideoGroup() {
    return Int("iCSRVG");
}
int VNSDK::isCanShowRewardVideoGroup(const std::string& placement) {
    return Int("iCSRVG", {S(placement)});
}
int VNSDK::isCanShowRewardVideoSyncGroup() {
    return Int("iCSRVSG");
}
// The rewarded-video show calls go through Call alone and drop the answer, so unlike the
// interstitial ones they do not fail on the kind of value returned.
void VNSDK::showRewardVideo() {
    Call("shRVWA");
}
void VNSDK::showRewardVideoGroup() {
    Call("shRVG");
}
void VNSDK::showRewardVideoGroup(const std::string& placement) {
    Call("shRVG", {S(placement)});
}
void VNSDK::showRewardVideoSyncGroup() {
    Call("shRVSG");
}
int VNSDK::getInterstitialIndex() {
    return Int("gIIx");
}
void VNSDK::reachPlacementBanner(const std::string& name) {
    Call("rhPmtBr", {S(name)});
}
void VNSDK::reachPlacementInterstitial(const std::string& name) {
    Call("rhPmtIl", {S(name)});
}
void VNSDK::reachPlacementRewardVideo(const std::string& name) {
    Call("rhPmtReo", {S(name)});
}
void VNSDK::triggerPlacementInterstitial(const std::string& name) {
    Call("trPmtInl", {S(name)});
}
void VNSDK::triggerPlacementRewardVideo(const std::string& name) {
    Call("trPmtReo", {S(name)});
}
double VNSDK::getRewardAdsDay0Ecpm() {
    return Double("getAsDcEp", {I(3), I(1)});
}
double VNSDK::getFirstLoadedAdPrice(int adFormat) {
    // Versions below the gate get -1 without the native method being called. SDK 3.6.3 stops at 3
    // against 4 and returns -1; SDK 3.7.0 already passes at 7 against 6 in the second part.
    if (!isVNSDKVersionUpperEqual("3.6.4")) return -1;
    return Double("getFsLddAPe", {I(adFormat)});
}
std::string VNSDK::getAdsDayRevenue(int day) {
    // The gate is one step higher than for getFirstLoadedAdPrice: SDK 3.6.4 can answer the price
    // but gets an empty text here.
    if (!isVNSDKVersionUpperEqual("3.6.5")) return {};
    return String("getAsDyRee", {I(day)});
}
std::string VNSDK::getRewardVideoToken() {
    return String("gtRVTkn");
}

// ---- Analytics events and user properties

std::string VNSDK::getTGADistinctID() {
    return String("gtTGDID");
}
void VNSDK::setTGADistinctID(const std::string& distinctid) {
    Call("stTGDID", {S(distinctid)});
}
void VNSDK::loginTGA(const std::string& loginid) {
    Call("lgiVnTG", {S(loginid)});
}
void VNSDK::logoutTGA() {
    Call("lgoVnTG");
}
void VNSDK::flushTGA() {
    Call("TGFlu");
}
// The properties must already be one JSON text; nothing here checks or repairs it. MySdkTool
// builds it with TextPairs or EventObject before calling. The answer is dropped, so success cannot
// be read from this call.
void VNSDK::TGAEvent(const std::string& eventName, const std::string& eventProperties) {
    Call("TGE", {S(eventName), S(eventProperties)});
}
void VNSDK::setTGAEventPublicProperties(const std::string& publicProperties) {
    Call("setTGEPP", {S(publicProperties)});
}
void VNSDK::removeTGAEventPublicProperties(const std::string& publicProperties) {
    Call("clearTGEPP", {S(publicProperties)});
}
void VNSDK::setTGAUserProperties(const std::string& userProperties) {
    Call("setTGUP", {S(userProperties)});
}
// Sends the same kind of text as setTGAUserProperties; the separate native name alone carries the
// once meaning, and no record of earlier calls is kept here.
void VNSDK::setTGAUserPropertiesOnce(const std::string& userProperties) {
    Call("setTGUPO", {S(userProperties)});
}
void VNSDK::addTGAUserProperties(const std::string& userProperties) {
    Call("addTGUP", {S(userProperties)});
}
void VNSDK::AmazonKDSPublicEventProperty(const std::string& publicProperties) {
    Call("AoDPEPr", {S(publicProperties)});
}
void VNSDK::AmazonKDSRemovePublicEventProperty(const std::string& publicProperties) {
    Call("AoDCrPEPr", {S(publicProperties)});
}
// Takes the same name and JSON text as TGAEvent, which lets MySdkTool build the text once and hand
// it to several channels.
void VNSDK::AmazonKDSEvent(const std::string& eventName, const std::string& eventProperties) {
    Call("AoDE", {S(eventName), S(eventProperties)});
}
void VNSDK::AmazonKDSUserProperty(const std::string& userProperties) {
    Call("AoDUPr", {S(userProperties)});
}
void VNSDK::YAMEvent(const std::string& eventName, const std::string& eventProperties) {
    Call("YAME", {S(eventName), S(eventProperties)});
}
void VNSDK::YAMSetUserProfile(const std::string& properties) {
    Call("YAMSUP", {S(properties)});
}
void VNSDK::YAMAddUserProfile(const std::string& properties) {
    Call("YAMAUP", {S(properties)});
}
void VNSDK::EmbraceBreadcrumb(const std::string& publicProperties) {
    Call("EmbraceBreadLog", {S(publicProperties)});
}
void VNSDK::firebaseEvent(const std::string& sName) {
    Call("fiE", {S(sName)});
}
// The form with properties has its own native name, so the two forms cannot be merged by passing
// an empty text without changing which native method runs.
void VNSDK::firebaseEvent(const std::string& sName, const std::string& sJsonProperty) {
    Call("fiEV", {S(sName), S(sJsonProperty)});
}
// There is a single native batch method with two arguments, so the name-only form forwards an
// empty property text. The override pair below is built the same way.
void VNSDK::firebaseEventBatch(const std::string& sName) {
    firebaseEventBatch(sName, "");
}
void VNSDK::firebaseEventBatch(const std::string& sName, const std::string& sJsonProperty) {
    Call("fiEBt", {S(sName), S(sJsonProperty)});
}
void VNSDK::firebaseEventBatchOverride(const std::string& sName) {
    firebaseEventBatchOverride(sName, "");
}
void VNSDK::firebaseEventBatchOverride(const std::string& sName, const std::string& sJsonProperty) {
    Call("fiEBtOd", {S(sName), S(sJsonProperty)});
}
void VNSDK::firebaseSetUserProperty(const std::string& strName, const std::string& strValue) {
    Call("fiSUP", {S(strName), S(strValue)});
}
void VNSDK::tenjinEvent(const std::string& strEvent) {
    Call("tjE", {S(strEvent)});
}
void VNSDK::tenjinEventWithValue(const std::string& strEvent, int nVal) {
    Call("tjEWV", {S(strEvent), I(nVal)});
}
void VNSDK::FacebookEvent(const std::string& eventName) {
    Call("fE", {S(eventName)});
}
void VNSDK::FacebookEventWithValue(const std::string& eventName, double dbvalue) {
    // Below the gate the event is dropped without a log line or an error.
    if (!isVNSDKVersionUpperEqual("3.7.4")) return;
    Call("fEnWVe", {S(eventName), D(dbvalue)});
}
void VNSDK::FacebookEventWithValue(const std::string& eventName, double dbvalue,
                                   const std::string& jsonProperty) {
    // The gate is higher than for the form without properties. On SDK 3.7.9 the two-argument form
    // sends, as 9 is above 4, but this one returns, as 9 is below 16. It does not fall back to the
    // shorter form, so the whole event is dropped.
    if (!isVNSDKVersionUpperEqual("3.7.16")) return;
    Call("fEnWVe", {S(eventName), D(dbvalue), S(jsonProperty)});
}
void VNSDK::sendLevelEventToFB() {
    Call("sLlETFb");
}
void VNSDK::sendAdEventToFB() {
    Call("sAETFb");
}
void VNSDK::addDayStartLevel() {
    Call("aDStLl");
}
void VNSDK::addDayCompleteLevel() {
    Call("aDClLl");
}
void VNSDK::SucPassLevel() {
    Call("SPLl");
}
void VNSDK::gameLoadFinish() {
    Call("gLFi");
}
void VNSDK::startLevel(int nLevelID) {
    Call("nStLl", {I(nLevelID)});
}
void VNSDK::finishLevel(int nLevelID) {
    Call("nFhLl", {I(nLevelID)});
}
void VNSDK::addEventSentCountry(const std::string& country) {
    Call("addESC", {S(country)});
}
// The number is passed on as given and is not reduced to 0 or 1.
void VNSDK::setIsNewUser(int newUser) {
    Call("setIsNeUr", {I(newUser)});
}

// ---- Accounts, game services, leaderboards and redeem codes

bool VNSDK::isFacebookAlreadyLogin() {
    return Bool("iFAlL");
}
void VNSDK::loginFacebook() {
    Call("VNLgFb");
}
void VNSDK::loginFacebookWithFriends() {
    Call("VNLgFbWFd");
}
void VNSDK::logoutFacebook() {
    Call("VNLtFb");
}
// Starts the request and returns at once with no result; the native answer, if there is one, is
// dropped.
void VNSDK::getFacebookUserGameFriends() {
    Call("gFBUGFd");
}
void VNSDK::requestPublishPermission() {
    Call("rqPshPs");
}
void VNSDK::getFacebookFriendsImage(const std::string& strUserId) {
    Call("gFbFdIg", {S(strUserId)});
}
std::string VNSDK::getFacebookUserID() {
    return String("gFbUId");
}
std::string VNSDK::getFacebookUserName() {
    return String("gFbUNa");
}
bool VNSDK::isGoogleAlreadyLogin() {
    return Bool("iGgAlL");
}
// The argument is not used; the native login takes none.
void VNSDK::loginGoogle(const std::string&) {
    Call("VNLgGg");
}
void VNSDK::logoutGoogle() {
    Call("VNLtGg");
}
std::string VNSDK::getGoogleUserID() {
    return String("gGgUId");
}
std::string VNSDK::getGoogleUserName() {
    return String("gGgUNa");
}
// The Apple group answers fixed values or does nothing, and never touches the native class. Shared
// code can ask here first and skip the Apple login when the answer is false.
bool VNSDK::isSupportAppleID() {
    return false;
}
bool VNSDK::isAppleIDAlreadyLogin() {
    return false;
}
void VNSDK::loginAppleID() {}
void VNSDK::logoutAppleID() {}
std::string VNSDK::getAppleUserID() {
    return {};
}
void VNSDK::authenticateLocalPlayer() {
    Call("gcahLP");
}
void VNSDK::submitScoreToCatagory(int score, const std::string& chcat) {
    Call("sbScTC", {I(score), S(chcat)});
}
void VNSDK::showLeaderboard(const std::string& chcat) {
    Call("shLb", {S(chcat)});
}
void VNSDK::showGameCenter() {
    Call("shGC");
}
// Only the identifier reaches the native side. The number and the flag exist in the signature
// alone, so a partial progress value makes no difference.
void VNSDK::reportAchievement(const std::string& identifier, double, bool) {
    Call("rtAm", {S(identifier)});
}
void VNSDK::showAchievements() {
    Call("shAm");
}
void VNSDK::getGameCenterPlayerCenteredScores(const std::string& leaderboardID) {
    Call("gGCPCSc", {S(leaderboardID)});
}
void VNSDK::getGameCenterTopScores(const std::string& leaderboardID) {
    Call("gGCTSc", {S(leaderboardID)});
}
void VNSDK::getPlayerScore(const std::string& leaderboardID) {
    Call("gPySc", {S(leaderboardID)});
}
void VNSDK::setVNLeaderBoardScores(int score) {
    Call("sVNLBSs", {I(score)});
}
// The second parameter is ignored because the list carries its own length. The limit is the third
// parameter here but the second native argument, so the two integers are easy to swap at a call
// site.
void VNSDK::getVNGlobalLeaderBoard(const Strings& fields, int, int limit) {
    Call("gVNGLBd", {A(fields), I(limit)});
}
void VNSDK::getVNLocalLeaderBoard(const Strings& fields, int, int limit) {
    Call("gVNLLBd", {A(fields), I(limit)});
}
// The native order is fields, limit, friends. Both unnamed integers are dropped, and each list
// carries its own length.
void VNSDK::getVNFriendsLeaderBoard(const Strings& fields, int, int limit,
                                    const Strings& friendList, int) {
    Call("gVNFLBd", {A(fields), I(limit), A(friendList)});
}
void VNSDK::getOwnValues(const Strings& fields, int) {
    Call("gOVs", {A(fields)});
}
void VNSDK::setOwnValues(const std::string& jsonData) {
    Call("sOVs", {S(jsonData)});
}
void VNSDK::JoinActive(const std::string& jsonData) {
    Call("JAc", {S(jsonData)});
}
void VNSDK::GetActiveTimeAndRank() {
    Call("GATAR");
}
void VNSDK::ActiveUploadScore(const std::string& gameType, int score) {
    Call("AUdSc", {S(gameType), I(score)});
}
void VNSDK::ClaimReward() {
    Call("CmRd");
}
void VNSDK::ActiveModifyProperty(const std::string& jsonData) {
    Call("AMdPy", {S(jsonData)});
}
void VNSDK::UseRedeem(const std::string& redeemid) {
    Call("URdm", {S(redeemid)});
}

// ---- Sharing, store, rating, mail and links

void VNSDK::rateAppSystem(const std::string& sname, const std::string& sid) {
    Call("sRaAp", {S(sname), S(sid)});
}
// Neither argument is passed on; the native method takes none.
void VNSDK::rateAppPopup(const std::string&, const std::string&) {
    Call("sRaApN");
}
bool VNSDK::isCanRatePopup() {
    return false;
}
void VNSDK::dianZan() {
    Call("VNDZn");
}
std::string VNSDK::getEmailBody() {
    return String("gElBd");
}
// Does not go through the native class: it builds one link and lets the engine open it. Any
// exception is logged and swallowed, so a settings screen calling this through OpenEmail carries
// on when no mail can be opened. The body comes first in the parameters but last in the link.
void VNSDK::emailTo(const std::string& body, const std::string& address,
                    const std::string& subject) {
    try {
        std::string link = FEEDBACK_CONTENT_START;
        // The address goes in as it stands, without escaping, so it has to be valid in a link
        // already.
        link += address;
        link += FEEDBACK_CONTENT_CONNECTOR;
        link += engine::EscapeURL(subject);
        link += FEEDBACK_BODY_CONNECTOR;
        // Subject and body must be escaped. The support body holds line breaks, blanks and colons,
        // and a raw "&" in the text would otherwise end the field and start a new one.
        link += engine::EscapeURL(body);
        engine::Application::OpenURL(link);
    } catch (const std::exception& e) {
        LogCaught("emailTo", e.what());
    }
}
// One path travels as a plain text here, while mailWithMultiAttach sends a list under another
// native name. A single file can go either way, but the helpers S and A must not be exchanged.
void VNSDK::mailWithAttach(const std::string& address, const std::string& subject,
                           const std::string& body, const std::string& attachPath) {
    Call("mlWA", {S(address), S(subject), S(body), S(attachPath)});
}
void VNSDK::mailWithMultiAttach(const std::string& address, const std::string& subject,
                                const std::string& body, const Strings& attachPath) {
    // An empty list is still passed as a list argument, which is the case OpenEmergenEmail relies
    // on when there are no files.
    Call("mlWMA", {S(address), S(subject), S(body), A(attachPath)});
}
// The four share calls for apps take text, image, name and id in this same order, all as texts;
// the native name alone chooses the target.
void VNSDK::shareApp(const std::string& stext, const std::string& img, const std::string& sname,
                     const std::string& sid) {
    Call("saA", {S(stext), S(img), S(sname), S(sid)});
}
void VNSDK::shareAppAllUrl(const std::string& stext, const std::string& img,
                           const std::string& sname, const std::string& sid) {
    Call("saAAU", {S(stext), S(img), S(sname), S(sid)});
}
void VNSDK::shareAppFacebook(const std::string& stext, const std::string& img,
                             const std::string& sname, const std::string& sid) {
    Call("saAF", {S(stext), S(img), S(sname), S(sid)});
}
void VNSDK::shareAppTwitter(const std::string& stext, const std::string& img,
                            const std::string& sname, const std::string& sid) {
    Call("saAT", {S(stext), S(img), S(sname), S(sid)});
}
void VNSDK::shareAppInstagram(const std::string& stext, const std::string& img,
                              const std::string& sname, const std::string& sid) {
    Call("saAI", {S(stext), S(img), S(sname), S(sid)});
}
void VNSDK::shareFacebook(const std::string& shareUrl, const std::string& shareTitle,
                          const std::string& shareDescription) {
    Call("VNSaFb", {S(shareUrl), S(shareTitle), S(shareDescription)});
}
void VNSDK::inviteFacebook(const std::string& appLinkUrl, const std::string& previewImgUrl) {
    Call("VNIvFb", {S(appLinkUrl), S(previewImgUrl)});
}
void VNSDK::faceBook(const std::string& sName, const std::string& sID) {
    Call("VNFB", {S(sName), S(sID)});
}
void VNSDK::startFacebook(const std::string& sFullUrl) {
    Call("VNSFB", {S(sFullUrl)});
}
void VNSDK::instagram(const std::string& sName) {
    Call("VNIg", {S(sName)});
}
void VNSDK::twitter(const std::string& sName) {
    Call("VNTt", {S(sName)});
}
void VNSDK::openStore() {
    Call("VNOpSo");
}
void VNSDK::openStoreApp(const std::string& sPackageName) {
    Call("VNOpSoA", {S(sPackageName)});
}
// Goes to the same native method as openStoreApp, so the id given here is handled just like a
// package name.
void VNSDK::openGameAppStore(const std::string& appstoreid) {
    Call("VNOpSoA", {S(appstoreid)});
}
void VNSDK::handleVIPEmail(const std::string& mail) {
    Call("heVPEil", {S(mail)});
}
void VNSDK::openUrl(const std::string& strUrl) {
    Call("VNOnU", {S(strUrl)});
}
void VNSDK::requestImpressionUrl(const std::string& strUrl) {
    Call("rqImU", {S(strUrl)});
}
void VNSDK::oneLink(const std::string& name) {
    Call("VNOLk", {S(name)});
}

// ---- Cloud files, remote values and test groups

std::string VNSDK::getFireBaseCfgString(const std::string& strKey) {
    return String("getFiCS", {S(strKey)});
}
// Read as a 64-bit value, so numbers above 2147483647 arrive whole. A key whose answer is not of
// that kind ends in an exception rather than in 0.
std::int64_t VNSDK::getFireBaseCfgLong(const std::string& strKey) {
    return Long("getFiCL", {S(strKey)});
}
std::string VNSDK::getFirebaseTestVaule1(int nIndex) {
    return String("gFiTV1", {I(nIndex)});
}
std::string VNSDK::getFirebaseTestVaule2(int nIndex) {
    return String("gFiTV2", {I(nIndex)});
}
std::string VNSDK::getFirebaseTestGroupID() {
    return String("gFiTGId");
}
std::string VNSDK::getFirebaseTestTestID() {
    return String("gFiTTId");
}
void VNSDK::uploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                               const std::string& strMetaDataKeys) {
    Call("ulFiF", {S(strGameName), S(strFilePath), S(strMetaDataKeys)});
}
// Sends the same three texts in the same order as uploadFirebaseFile; only the native name makes
// it the forced form. The force and plain download calls below are paired in the same way.
void VNSDK::forceUploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                                    const std::string& strMetaDataKeys) {
    Call("fUlFiF", {S(strGameName), S(strFilePath), S(strMetaDataKeys)});
}
void VNSDK::uploadFirebaseExceptionFile(const std::string& strGameName,
                                        const std::string& strFilePath) {
    Call("ulFiEF", {S(strGameName), S(strFilePath)});
}
void VNSDK::downloadFirebaseFile(const std::string& strGameName, const std::string& strFileName,
                                 const std::string& strFileTmp) {
    Call("dlFiF", {S(strGameName), S(strFileName), S(strFileTmp)});
}
void VNSDK::forceDownloadFirebaseFile(const std::string& strGameName,
                                      const std::string& strFileName,
                                      const std::string& strFileTmp) {
    Call("fDlFiF", {S(strGameName), S(strFileName), S(strFileTmp)});
}
// The only one of the file transfer calls here that returns something; the number is passed back
// unchanged.
int VNSDK::cancelDownloadFirebaseFile() {
    return Int("clDlFiF");
}
// Although the name asks a question, nothing is returned, so the caller cannot branch on this
// call.
void VNSDK::isNeedDownloadFirebaseFile(const std::string& strGameName,
                                       const std::string& strFileName) {
    Call("iNDlFiF", {S(strGameName), S(strFileName)});
}
void VNSDK::getFirebaseMetaData(const std::string& strGameName, const std::string& strFileName,
                                const std::string& strMetaDataKeys) {
    Call("gtFiMD", {S(strGameName), S(strFileName), S(strMetaDataKeys)});
}
void VNSDK::DeleteFirebaseFile(const std::string& strGameName, const std::string& strFileName) {
    Call("deFiFe", {S(strGameName), S(strFileName)});
}
void VNSDK::setFirebaseReplaceDataComplete() {
    Call("sFiRpDC");
}
void VNSDK::setSyncType(int type) {
    Call("setSyncType", {I(type)});
}
// The old name goes first, and the native result number is handed back without being interpreted,
// so a failed rename does not throw by itself.
int VNSDK::renameFile(const std::string& oldName, const std::string& newName) {
    return Int("reF", {S(oldName), S(newName)});
}
std::string VNSDK::getFirebaseRankID() {
    return String("gtFiRkI");
}
std::string VNSDK::getFireBaseDBData(const std::string& strUrl) {
    return String("gtFiDBD", {S(strUrl)});
}
void VNSDK::submitFireBaseScore(const std::string& strGame, int nScore) {
    Call("smFiS", {S(strGame), I(nScore)});
}
void VNSDK::getFireBaseScores(const std::string& strGame) {
    Call("gtFiS", {S(strGame)});
}
void VNSDK::getFireBaseScoreByFBUserID(const std::string& strGame, const std::string& strID) {
    Call("gtFiSBFBUI", {S(strGame), S(strID)});
}
void VNSDK::getFireBaseInfoboxVersion(const std::string& strGame) {
    Call("gtFiIbV", {S(strGame)});
}
void VNSDK::getFireBaseInfoboxUpdate(const std::string& strGame, const std::string& strLanguage) {
    Call("gtFiIbU", {S(strGame), S(strLanguage)});
}
int VNSDK::getInfoboxVersion() {
    return Int("gIbVe");
}

// ---- Device, permissions and notifications

int VNSDK::isHaveMicrophone() {
    return Int("VNIHMP");
}
void VNSDK::requestMicrophone() {
    Call("VNRqMP");
}
void VNSDK::requestExternalStorage() {
    Call("VNRqES");
}
void VNSDK::requestCamera() {
    Call("VNRqCa");
}
// The permission questions return the raw native number, not a bool, and the request calls return
// nothing. After a request, the caller has to ask again to learn the outcome.
int VNSDK::isPermissionCameraGranted() {
    return Int("VNIPCG");
}
void VNSDK::requestAlbum() {
    Call("VNRqAm");
}
int VNSDK::isPermissionAlbumGranted() {
    return Int("VNIPAG");
}
void VNSDK::requestPermission(const std::string& strPermission) {
    Call("VNRqP", {S(strPermission)});
}
int VNSDK::isPermissionGranted(const std::string& strPermission) {
    return Int("VNIPG", {S(strPermission)});
}
int VNSDK::isNotificationEnabled() {
    return Int("VNINcaE");
}
void VNSDK::goToSet() {
    Call("VNGTSe");
}
void VNSDK::startNotification(int notificationID, int day, int hour, int minute,
                              const std::string& strTitle, const std::string& strContent) {
    Call("VNStNca", {I(notificationID), I(day), I(hour), I(minute), S(strTitle), S(strContent)});
}
// Title and content are lists here and single texts in startNotification, which is why the native
// names differ. The sizes of the two lists are not compared.
void VNSDK::startNotificationNew(int notificationID, int day, int hour, int minute,
                                 const Strings& strTitle, const Strings& strContent) {
    Call("VNStNcaN", {I(notificationID), I(day), I(hour), I(minute), A(strTitle), A(strContent)});
}
void VNSDK::startNotificationWeek(int notificationID, int day, int hour, int minute,
                                  const Strings& strTitle, const Strings& strContent, int weekday) {
    // The weekday goes last, after both lists, and does not sit with the other time values.
    Call("VNStNcaWk",
         {I(notificationID), I(day), I(hour), I(minute), A(strTitle), A(strContent), I(weekday)});
}
void VNSDK::cancelAllNotifications() {
    Call("ccANca");
}
void VNSDK::cancelNotificationById(int id) {
    Call("ccNcaBI", {I(id)});
}
// Nothing has to be set up for notifications on this path, so both forms are empty and may be
// called at any time and any number of times.
void VNSDK::initNotification() {}
void VNSDK::initNotificationNew() {}
void VNSDK::saveImageToPhotoAlbum(const std::string& path) {
    Call("sIgTPhAm", {S(path)});
}
void VNSDK::selectFromAlbum() {
    Call("sctFAm");
}
void VNSDK::copyToClipboard(const std::string& strText) {
    Call("cpTCbd", {S(strText)});
}
// The duration must go through L, as the native argument is a 64-bit number. The count is dropped.
void VNSDK::vibrate(std::int64_t milSec, int) {
    Call("VNVba", {L(milSec)});
}
// Both arguments are dropped: the native light vibration has a fixed form, so a longer duration
// changes nothing.
void VNSDK::vibrateLight(std::int64_t, int) {
    Call("VNHaT");
}
void VNSDK::setMute(int n) {
    Call("setMute", {I(n)});
}

// ---- System information, network time, consent and diagnostics

std::string VNSDK::getLocalLanguage() {
    return String("gtLLua");
}
std::string VNSDK::getAllLocalLanguage() {
    return String("gtALLua");
}
std::string VNSDK::getCountryCode() {
    return String("gCnCd");
}
std::string VNSDK::getNetCountryCode() {
    return String("getNC");
}
std::string VNSDK::getNetCountryCodeApplovin() {
    return String("getNCMx");
}
// The time calls are read as 64-bit values and returned as they come, with no check for zero or
// negative answers; a caller that needs a usable time has to test the value.
std::int64_t VNSDK::getRealNetUTCTimeSec() {
    return Long("getRNtUTS");
}
std::int64_t VNSDK::getNetUTCTimeSec() {
    return Long("getNtUTS");
}
void VNSDK::refreshOnceRealNetTime() {
    Call("rfNTm");
}
int VNSDK::isNetworkConnected() {
    return Int("iNCn");
}
int VNSDK::getVersion() {
    return Int("VNgVe");
}
std::string VNSDK::getVersionName() {
    return String("VNgVeN");
}
int VNSDK::ifInstallSoftware(const std::string& packageName) {
    return Int("iIlS", {S(packageName)});
}
// The only call on the second native class, so it skips Call and gives its own handle to CallOn. A
// missing class still fails with the same exception, and the name passed to Read serves only the
// error text.
std::string VNSDK::GetAppInstallInfo(const std::string& packageName) {
    return Read<std::string>("GetAppInstallInfo", CallOn(getAndroidJavaVelunorToolsClass(),
                                                         "GetAppInstallInfo", {S(packageName)}));
}
std::string VNSDK::GetInternalPath() {
    return String("GInPth");
}
std::int64_t VNSDK::getAvailMemory() {
    return Long("gtAMy");
}
std::int64_t VNSDK::getAvailDisk() {
    return Long("gtADk");
}
std::string VNSDK::getDeviceID() {
    return String("gDID");
}
std::string VNSDK::getBiDid() {
    return String("getBiDid");
}
int VNSDK::getUserLevel() {
    return Int("getCLV");
}
int VNSDK::isIphoneX() {
    return Int("iIneX");
}
// Derived by turning the native tablet question round: the answer 0 gives 1, and any other number
// gives 0.
int VNSDK::isIphone() {
    return Int("isPad") == 0 ? 1 : 0;
}
void VNSDK::setGDPRResult(int nResult) {
    Call("sGRRlt", {I(nResult)});
}
// Goes through Bool, so only the native answer 1 means inside the region; any other number reads
// as outside.
bool VNSDK::isGDPRRegion() {
    return Bool("isGDPRRegion");
}
void VNSDK::showCFSecond() {
    Call("showCFSecond");
}
int VNSDK::shouldShowAnrDialog() {
    return Int("sdShArDg");
}
std::string VNSDK::getANRResult() {
    // An SDK below the gate yields an empty text, so the caller cannot tell an old SDK from an
    // empty native answer.
    if (!isVNSDKVersionUpperEqual("3.5.2")) return {};
    return String("getArRlt");
}
void VNSDK::clearVNSDKAllData() {
    Call("crAlDt");
}
void VNSDK::setAWSMaBucketFilePath(const std::string& sFullPath, int nCode) {
    Call("setAWSMa", {S(sFullPath), I(nCode)});
}
std::string VNSDK::getCmgnmXds() {
    // Version 4.0.9 is refused at its second part, 0 against 1, while 4.1.4 itself passes.
    if (!isVNSDKVersionUpperEqual("4.1.4")) return {};
    return String("getCmgnmXds");
}
void VNSDK::setisdmTestValue(int n, const std::string& s, const std::string& s1,
                             const std::string& s2) {
    // The number goes first and the three texts keep their order; nothing here checks them.
    Call("setisdmTestValue", {I(n), S(s), S(s1), S(s2)});
}
void VNSDK::setisdmSpAbSTe(int n1, int n2, int n3) {
    Call("setisdmSpAbSTe", {I(n1), I(n2), I(n3)});
}
void VNSDK::setNeSeSeePe(int n) {
    Call("setNeSeSeePe", {I(n)});
}

}  // namespace VELUNOR::Tools::Wrapper
