/*
 * Gives the game a flat set of static calls into the native SDK, with no object to create and no
 * data declared beyond constants. Answers come back in two ways. A call with a return value hands
 * it straight to its caller, while logins, downloads and leaderboard requests return void and
 * report through a numbered callback slot. For the second kind, a set...CallBack method ties the
 * slot to a scene object and the name of one of its methods, so register first and start the
 * operation afterwards. Some entries are inert on this platform and answer with fixed values, so
 * callers must not wait for an event from them.
 */
#pragma once
// The one gateway from the game to the maker's native SDK: every SDK operation
// is one static method that hands its arguments, in a fixed order and of fixed
// kinds, to a static method of the native class "com.pwzt.sdk.base.VNSDK" (one
// operation reaches "com.velunor.tools.VelunorTools") through the engine's
// bridge, and converts the answer.
//
// Sections: class handles and call frame - callback subscription and the
// registrations - version - ads - analytics - accounts and leaderboards -
// sharing, store and mail - cloud files and remote values - device - system.
//
// Errors: with no native class, or when the native method fails, an operation
// throws engine::NativeCallError to its caller. Only subscribeCallBackFunctions,
// the registrations and emailTo catch, and log "Error when BrambletonIAPSDK."
// + their name + ":" + the message. A boolean answer is an int equal to 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace VELUNOR::Tools::Wrapper {

// A handler handed over as a callable. The SDK keeps only the name of the
// receiver's method it stands for; a null name is a missing handler.
struct VNSDKCallable {
    // A raw pointer that owns nothing: the text must stay alive for as long as the registration
    // reads it. A string literal does; the c_str() of a temporary std::string dangles once the
    // full expression ends. A default-made VNSDKCallable{} is the way to spell a missing handler,
    // because a bare nullptr does not convert to this struct.
    const char* method = nullptr;
};

// Handler types of the callback receiver's fields.
using delBannerShowCallBack = std::function<void()>;
using delBannerFailedCallBack = std::function<void()>;
using delBannerClickCallBack = std::function<void()>;
using delshowAdCallBack = std::function<void()>;
using delcloseAdCallBack = std::function<void()>;
using delclickAdCallBack = std::function<void()>;
using delfinshRewardedVedioCallBack = std::function<void(const std::string& vediotag)>;
using delnotfinshRewardedVedioCallBack = std::function<void(const std::string& vediotag)>;
using delFacebookLoginSuccessCallBack = std::function<void()>;
using delFacebookLoginFailedCallBack = std::function<void()>;
using delFacebookGetFriendsImageSuccessCallBack = std::function<void(const std::string& filePath)>;
using delFacebookGetFriendsImageFailedCallBack = std::function<void()>;
using delGoogleLoginSuccessCallBack = std::function<void()>;
using delGoogleLoginFailedCallBack = std::function<void()>;
using delAppleLoginSuccessCallBack = std::function<void()>;
using delAppleLoginFailedCallBack = std::function<void()>;
using delFireBaseDownloadFileSuccessCallBack = std::function<void()>;
using delFireBaseGetMetaDataSuccessCallBack = std::function<void(const std::string& data)>;
using delFireBaseGetMetaDataFailedCallBack = std::function<void()>;
using delShowGDPRDialogCallBack = std::function<void(int shouldshow, const std::string& privacyUrl,
                                                     const std::string& vendorUrl)>;
using delUseRedeemCallback = std::function<void(const std::string& jsonData)>;
using delOnNewIntentCallback = std::function<void(const std::string& data)>;

// Because the class is reached through static methods alone, any file can call it without passing
// an instance around, and the callers share one SDK. Many signatures take several strings or
// several ints in a row, so the compiler accepts swapped arguments; check the order against the
// declaration whenever a call is edited.
class VNSDK {
  public:
    using Strings = std::vector<std::string>;
    using Handler = VNSDKCallable;

    // The name is looked up as text at run time, so nothing checks it while building. A renamed or
    // missing class shows up as a null handle from getAndroidJavaClass, and then as
    // NativeCallError from the operations that need it.
    static constexpr const char* JavaClassName = "com.pwzt.sdk.base.VNSDK";
    static constexpr const char* JavaVelunorToolsClassName = "com.velunor.tools.VelunorTools";

    // Serves as the default address of emailTo. Default arguments are filled in where the call is
    // compiled, so a change here reaches only callers that are rebuilt with this header.
    static constexpr const char* FEEDBACK_EMAIL = "support@flaskwise.example";
    static constexpr const char* FEEDBACK_SUBJECT = "Feedback";
    // The three link pieces are joined in a fixed order: "?" opens the query and "&" separates its
    // fields. With the default subject and the body "Hi", the link ends in
    // "?subject=Feedback&body=Hi". Escaping keeps a "&" inside the body from cutting it short; the
    // address is not escaped, so it must already be fit for a link.
    static constexpr const char* FEEDBACK_CONTENT_START = "mailto:";
    static constexpr const char* FEEDBACK_CONTENT_CONNECTOR = "?subject=";
    static constexpr const char* FEEDBACK_BODY_CONNECTOR = "&body=";

    // Callback slots.
    static constexpr int CALLBACK_TYPE_NOT_DEFINED = 0;
    // The slot numbers are a contract with the native side, which knows an event by its number and
    // not by the constant's name. Renumbering one here alone would attach handlers to another
    // event, or to none. The sequence has gaps (1, 2, 8, 9, 12 to 22, 32 to 47, 74, 87 to 89), so
    // never derive a number by counting entries.
    static constexpr int CALLBACK_TYPE_AUDIO_START = 3;
    static constexpr int CALLBACK_TYPE_AUDIO_FINISHED = 4;
    static constexpr int CALLBACK_TYPE_NATIVE_TEST_FUNCTION = 5;
    static constexpr int CALLBACK_TYPE_ADS_SHOW = 6;
    static constexpr int CALLBACK_TYPE_ADS_HIDE = 7;
    // A rewarded video has two separate endings, each with its own slot. Both handler types
    // receive the video's tag as text, so one receiver can serve several videos and still tell
    // which one ended.
    static constexpr int CALLBACK_TYPE_REWARDADS_FINISHED = 10;
    static constexpr int CALLBACK_TYPE_REWARDADS_INTERRUPT = 11;
    static constexpr int CALLBACK_TYPE_FACEBOOK_LOGINSUCCESS = 23;
    static constexpr int CALLBACK_TYPE_FACEBOOK_LOGINFAILED = 24;
    static constexpr int CALLBACK_TYPE_FACEBOOK_SHARESUCCESS = 25;
    static constexpr int CALLBACK_TYPE_FACEBOOK_SHAREFAILED = 26;
    static constexpr int CALLBACK_TYPE_FACEBOOK_INVITESUCCESS = 27;
    static constexpr int CALLBACK_TYPE_FACEBOOK_INVITEFAILED = 28;
    static constexpr int CALLBACK_TYPE_LOCALVIDEOS_CLOSED = 29;
    static constexpr int CALLBACK_TYPE_FACEBOOK_REQPUBLISHPERMISSIONSUCCESS = 30;
    static constexpr int CALLBACK_TYPE_FACEBOOK_REQPUBLISHPERMISSIONFAILED = 31;
    // The success handler type for this event takes a file path, so what arrives is the place of
    // the image and not its pixels; the receiver still has to load the file.
    static constexpr int CALLBACK_TYPE_FACEBOOK_GETFRIENDSIMAGESUCCESS = 48;
    static constexpr int CALLBACK_TYPE_FACEBOOK_GETFRIENDSIMAGEFAILED = 49;
    static constexpr int CALLBACK_TYPE_ADS_CLICK = 50;
    static constexpr int CALLBACK_TYPE_BACKPRESSED = 51;
    static constexpr int CALLBACK_TYPE_NETWORKSTATECHANGED = 52;
    static constexpr int CALLBACK_TYPE_FETCHFAILEDAD = 53;
    static constexpr int CALLBACK_TYPE_FETCHSUCCESSAD = 54;
    static constexpr int CALLBACK_TYPE_FIREBASEGETSCORESSUCCESS = 55;
    static constexpr int CALLBACK_TYPE_FIREBASEGETSCORESFAILED = 56;
    static constexpr int CALLBACK_TYPE_FIREBASEDOWNLOADFILESUCCESS = 57;
    static constexpr int CALLBACK_TYPE_FIREBASEDOWNLOADFILEFAILED = 58;
    static constexpr int CALLBACK_TYPE_FIREBASEGETMATADATASUCCESS = 59;
    static constexpr int CALLBACK_TYPE_FIREBASEGETMATADATAFAILED = 60;
    static constexpr int CALLBACK_TYPE_FIREBASEISNEEDDOWNLOADFILE = 61;
    static constexpr int CALLBACK_TYPE_FIREBASEINFOBOXISNEEDUPDATE = 62;
    static constexpr int CALLBACK_TYPE_FIREBASEINFOBOXGETUPDATESUCCESS = 63;
    static constexpr int CALLBACK_TYPE_FIREBASEINFOBOXGETUPDATEFAILED = 64;
    static constexpr int CALLBACK_TYPE_SELECTALBUMSUCCESS = 65;
    static constexpr int CALLBACK_TYPE_TENJINDEEPLINK = 66;
    // The three banner events are not neighbours: shown is 67, failed is 70 and clicked is 73.
    // Other events sit between them, so a range test from 67 to 73 would also catch the consent
    // dialog, the score events and the game friends events.
    static constexpr int CALLBACK_TYPE_BANNER_SHOW = 67;
    static constexpr int CALLBACK_TYPE_SHOWGDPRDIALOG = 68;
    static constexpr int CALLBACK_TYPE_GETGAMECENTERSCORES = 69;
    static constexpr int CALLBACK_TYPE_BANNER_FAILED = 70;
    static constexpr int CALLBACK_TYPE_FACEBOOK_GETGAMEFRIENDSSUCCESS = 71;
    static constexpr int CALLBACK_TYPE_FACEBOOK_GETGAMEFRIENDSFAILED = 72;
    static constexpr int CALLBACK_TYPE_BANNER_CLICK = 73;
    static constexpr int CALLBACK_TYPE_GOOGLE_LOGINSUCCESS = 75;
    static constexpr int CALLBACK_TYPE_GOOGLE_LOGINFAILED = 76;
    // From here to slot 86 no event has a failure partner, unlike the login and image slots. Code
    // that waits for one of these answers therefore has no slot that announces a failure, and
    // needs its own way to stop waiting.
    static constexpr int CALLBACK_TYPE_GET_USERINFO_VALUES = 77;
    static constexpr int CALLBACK_TYPE_GET_GLOBALLEADERBOARDVALUES = 78;
    static constexpr int CALLBACK_TYPE_GET_LOCALLEADERBOARDVALUES = 79;
    static constexpr int CALLBACK_TYPE_GET_FRIENDSLEADERBOARDVALUES = 80;
    static constexpr int CALLBACK_TYPE_ACTIVERANK_CLAIMREWARDCALLBACK = 81;
    static constexpr int CALLBACK_TYPE_GET_ACTIVETIMEANDRANKCALLBACK = 82;
    static constexpr int CALLBACK_TYPE_JOIN_ACTIVECALLBACK = 83;
    static constexpr int CALLBACK_TYPE_ACTIVE_UPLOADSCORECALLBACK = 84;
    static constexpr int CALLBACK_TYPE_USE_REDEEM_CALLBACK = 85;
    static constexpr int CALLBACK_TYPE_ONNEWINTENT_CALLBACK = 86;
    // The Apple registration below subscribes nothing on this platform, so it does not attach
    // handlers to slots 90 and 91.
    static constexpr int CALLBACK_TYPE_APPLE_LOGIN_SUCCESS_CALLBACK = 90;
    static constexpr int CALLBACK_TYPE_APPLE_LOGIN_FAILED_CALLBACK = 91;

    // ---- Class handles: null when the class is not there (off the device).
    // Not cached: the desktop registers and replaces its stand-ins at run time.
    static std::shared_ptr<engine::NativeClass> getAndroidJavaClass();
    static std::shared_ptr<engine::NativeClass> getAndroidJavaVelunorToolsClass();

    // ---- Callback subscription. The SDK delivers every event of `callbackindex`
    // by calling `metholdname` on the scene object `objName` with one text.
    static void subscribeCallBackFunctions(int callbackindex, const std::string& objName,
                                           const std::string& metholdname);
    // Like the other registrations, this returns void and logs its errors, so the caller cannot
    // learn from the call that the subscription failed. When an event never arrives, the log is
    // the place to look first.
    static void setLocalVideoCallBackName(const std::string& objName, Handler closefunc);
    static void setBannerShowCallBack(const std::string& objName, Handler showfunc);
    static void setBannerFailedCallBack(const std::string& objName, Handler func);
    static void setBannerClickCallBack(const std::string& objName, Handler func);
    static void setAdShowCloseClickCallBack(const std::string& objName, Handler showadfunc,
                                            Handler closeadfunc, Handler clickfunc);
    static void setAdFetchCallBack(const std::string& objName, Handler fetchSuccessFunc,
                                   Handler fetchFailedFunc);
    static void setRewardVedioCallBack(const std::string& objName, Handler finishivfunc,
                                       Handler notfinishivfunc);
    static void setFacebookLoginCallBack(const std::string& objName, Handler loginsuccessfunc,
                                         Handler loginfailedfunc);
    static void setFacebookReqPublishPermissionCallBack(const std::string& objName,
                                                        Handler reqsuccessfunc,
                                                        Handler reqfailedfunc);
    static void setFacebookGetFriendsImageCallBack(const std::string& objName, Handler successfunc,
                                                   Handler failedfunc);
    static void setFacebookShareCallBack(const std::string& objName, Handler sharesuccessfunc,
                                         Handler sharefailedfunc);
    static void setFacebookInviteCallBack(const std::string& objName, Handler invitesuccessfunc,
                                          Handler invitefailedfunc);
    static void setFacebookGetGameFriendsCallBack(const std::string& objName, Handler successfunc,
                                                  Handler failedfunc);
    static void setFireBaseGetScoresCallBack(const std::string& objName, Handler successfunc,
                                             Handler failedfunc);
    static void setFireBaseDownloadFileCallBack(const std::string& objName, Handler successfunc,
                                                Handler failedfunc);
    // Differs from the overload above only in taking the failure handler as a method name. A plain
    // literal such as "OnFail" selects this one, since a literal does not convert to Handler. The
    // braced form {"OnFail"} fits both types and is rejected as ambiguous, so write
    // Handler{"OnFail"} to mean the other.
    static void setFireBaseDownloadFileCallBack(const std::string& objName, Handler successfunc,
                                                const std::string& failedfunc);
    static void setFireBaseGetMetaDataCallBack(const std::string& objName, Handler successfunc,
                                               Handler failedfunc);
    static void setFireBaseIsNeedDownloadFileCallBack(const std::string& objName, Handler func);
    // The same event as the Handler overload, for callers that hold the method name as text. The
    // choice rests on the argument's type alone, so an unbraced literal lands here.
    static void setFireBaseIsNeedDownloadFileCallBack(const std::string& objName,
                                                      const std::string& func);
    static void setFireBaseInfoboxIsNeedUpdateCallBack(const std::string& objName, Handler func);
    static void setFireBaseInfoboxGetUpdateCallBack(const std::string& objName, Handler successfunc,
                                                    Handler failedfunc);
    static void setSelectAlbumCallBack(const std::string& objName, Handler successfunc);
    static void setTenjinDeepLinkCallBack(const std::string& objName, Handler successfunc);
    // The event brings one text, while delShowGDPRDialogCallBack takes a number and two links. The
    // named method must therefore accept the whole text and split it before the receiver's field
    // can be called. Its _ios partner takes a Handler and subscribes nothing, so on this platform
    // registering through that one leaves the dialog event without a receiver.
    static void setShowGDPRDialogCallBack_android(const std::string& objName,
                                                  const std::string& func_name);
    static void setGetGameCenterScoresCallBack_android(const std::string& objName,
                                                       const std::string& func_name);
    static void setGoogleLoginCallBack(const std::string& objName, Handler loginsuccessfunc,
                                       Handler loginfailedfunc);
    // Takes a success handler and nothing else, as do the registrations after it for leaderboards,
    // activities, redeem codes and new intents.
    static void setGetUserInfoCallBack(const std::string& objName, Handler successfunc);
    static void setGetGlobalLeaderBoardCallBack(const std::string& objName, Handler successfunc);
    static void setGetLocalLeaderBoardCallBack(const std::string& objName, Handler successfunc);
    static void setGetFriendsLeaderBoardCallBack(const std::string& objName, Handler successfunc);
    static void setActiveRankClaimRewardCallBack(const std::string& objName, Handler successfunc);
    static void setActiveRankClaimRewardCallBack(const std::string& objName,
                                                 const std::string& successfunc);
    static void setGetActiveTimeRankCallBack(const std::string& objName, Handler successfunc);
    static void setGetActiveTimeRankCallBack(const std::string& objName,
                                             const std::string& successfunc);
    static void setJoinActiveCallBack(const std::string& objName, Handler successfunc);
    static void setJoinActiveCallBack(const std::string& objName, const std::string& successfunc);
    static void setActiveUploadScoreCallBack(const std::string& objName, Handler successfunc);
    static void setActiveUploadScoreCallBack(const std::string& objName,
                                             const std::string& successfunc);
    static void setUseRedeemCallBack(const std::string& objName, Handler successfunc);
    static void setOnNewIntentCallBack(const std::string& objName, Handler successfunc);
    // The platform of these has no such callbacks: they subscribe nothing.
    static void setShowGDPRDialogCallBack_ios(const std::string& objName, Handler showfunc);
    static void setGetGameCenterScoresCallBack_ios(const std::string& objName, Handler func);
    // Accepting two handlers does not mean that either will run: with nothing subscribed, a login
    // flow that waits for success or failure would wait forever. Ask isSupportAppleID before
    // entering such a flow.
    static void setAppleIDLoginCallBack(const std::string& objName, Handler loginsuccessfunc,
                                        Handler loginfailedfunc);

    // ---- SDK version.
    static std::string getVNSDKVersion();
    // Whether the SDK's version is at least `ver`, compared over the parts both
    // have; false (with an error line) when a compared part does not read.
    static bool isVNSDKVersionUpperEqual(const std::string& ver);
    // No effect on this platform.
    static void VNSDKDebugLog(const std::string& message);
    static void TestAnrEvent(const std::string& funName, std::int64_t startTime,
                             std::int64_t maxTimeMilSec = 1000);

    // ---- Ad set-up, banners, native ads and local video.
    static void initAmazonWithTestMode(const std::string& appkey, const std::string& bannerslotid,
                                       const std::string& interslotid);
    // Takes the same three strings in the same order as the test-mode variant, so switching modes
    // means changing the method name and nothing else. A banner id given in place of an
    // interstitial id still compiles.
    static void initAmazon(const std::string& appkey, const std::string& bannerslotid,
                           const std::string& interslotid);
    static void initAmazonVideoWithTestMode(const std::string& appkey,
                                            const std::string& bannerslotid,
                                            const std::string& interslotid,
                                            const std::string& rvslotid);
    // Adds the rewarded video slot as the fourth string. The first three keep their places from
    // initAmazon, so a call can be extended without reordering.
    static void initAmazonVideo(const std::string& appkey, const std::string& bannerslotid,
                                const std::string& interslotid, const std::string& rvslotid);
    static void initBanner(const Strings& adunits, int count, int isBottom, int isAutoShow);
    static void initBannerNav(const Strings& adunits, int count, int isBottom, int isAutoShow);
    // The unit inits pass the unit list only; `count` stays here.
    static void initInterstitial(const Strings& adunits, int count);
    // Since the SDK is told the list and not the count, the list itself must hold exactly the
    // units wanted. Lowering the count does not tell the SDK to use fewer units.
    static void initInterstitialGroup(const Strings& adunits, int count);
    static void initInterstitialSyncGroup(const Strings& adunits, int count);
    static void initRewardVideo(const Strings& adunits, int count);
    static void initRewardVideoGroup(const Strings& adunits, int count);
    static void initRewardVideoSyncGroup(const Strings& adunits, int count);
    // The native int is compared with 1 and not merely tested for non-zero, so an answer of 1
    // gives true while 0, 2 or -1 gives false. The int-returning checks in this class leave that
    // comparison to the caller.
    static bool ifSucFetchBanner();
    static void showBanner();
    static void hideBanner();
    static void removeBanner();
    static int getBannerHeightPx();
    static void setBannerRefreshSec(int sec);
    static void initNativeAds(const std::string& strAdunit, int nWidthPixel, int nHeightPixel,
                              float fScale);
    static int isCanShowNativeAds();
    static void showNativeAds();
    static void hideNativeAds();
    static void hideAndRefreshNativeAds();
    static void hideAndRefreshNativeAdsInterval(int nIntervalSec);
    static void initLocalVideo(const std::string& strPath, int nWidth, int nHeight);
    static int ifSucFetchLocalVideo();
    static void showLocalVideo();
    static void setAdLoadingViewText(const std::string& sText);
    static bool isTestAdsID();
    // Always empty on this platform; no call.
    static std::string getAdvertisingId();

    // ---- Interstitials, rewarded videos, placements and ad revenue. 1 means ready.
    static int isCanShowInterstitial();
    // Every interstitial check has a show call with the same suffix and parameters. Keep the pairs
    // together: isCanShowInterstitialGroupInterval(30, "shop") belongs with
    // showInterstitialGroupInterval(30, "shop"). A ready answer for the plain, group or sync group
    // form, or for another placement or interval, is not an answer for the one about to be shown.
    static int isCanShowInterstitialGroup();
    static int isCanShowInterstitialGroup(const std::string& placement);
    static int isCanShowInterstitialSyncGroup();
    static int isCanShowInterstitialInterval(int nIntervalSec);
    static int isCanShowInterstitialGroupInterval(int nIntervalSec);
    static int isCanShowInterstitialGroupInterval(int nIntervalSec, const std::string& placement);
    static int isCanShowInterstitialSyncGroupInterval(int nIntervalSec);
    static std::string showInterstitial();
    static std::string showInterstitialGroup();
    static std::string showInterstitialGroup(const std::string& placement);
    static std::string showInterstitialSyncGroup();
    static std::string showInterstitialInterval(int nIntervalSec);
    static std::string showInterstitialGroupInterval(int nIntervalSec);
    static std::string showInterstitialGroupInterval(int nIntervalSec,
                                                     const std::string& placement);
    static std::string showInterstitialSyncGroupInterval(int nIntervalSec);
    static int isRewardVideoHP();
    static int isCanShowRewardVideo();
    static int isCanShowRewardVideoGroup();
    static int isCanShowRewardVideoGroup(const std::string& placement);
    static int isCanShowRewardVideoSyncGroup();
    // Returns nothing, so do not grant the reward right after this call. Whether it was earned is
    // known from the finished or interrupted event. The token is handed out once per video, so
    // whoever reads it must keep it: a second request for the same video gives an empty text.
    static void showRewardVideo();
    static void showRewardVideoGroup();
    static void showRewardVideoGroup(const std::string& placement);
    static void showRewardVideoSyncGroup();
    static int getInterstitialIndex();
    static void reachPlacementBanner(const std::string& name);
    static void reachPlacementInterstitial(const std::string& name);
    static void reachPlacementRewardVideo(const std::string& name);
    static void triggerPlacementInterstitial(const std::string& name);
    static void triggerPlacementRewardVideo(const std::string& name);
    // Always asks with 3 and 1.
    static double getRewardAdsDay0Ecpm();
    // A result of -1 speaks about the SDK's age and not about money. Test for a negative value
    // before adding or comparing prices, or an old SDK would lower a sum by 1.
    static double getFirstLoadedAdPrice(int adFormat);  // -1 below SDK 3.6.4
    // Handle the empty text before turning the answer into a number; on an old SDK it means that
    // no figure is available, which is not the same as zero revenue.
    static std::string getAdsDayRevenue(int day);       // "" below SDK 3.6.5
    // The proof that the rewarded video now ending was watched: "<nonce>:<tag>",
    // handed out once per video; "" when there is none.
    static std::string getRewardVideoToken();

    // ---- Analytics events and user properties. Property texts pass unread.
    static std::string getTGADistinctID();
    static void setTGADistinctID(const std::string& distinctid);
    static void loginTGA(const std::string& loginid);
    static void logoutTGA();
    static void flushTGA();
    // Since the property text is not looked at on the way, a malformed one raises no complaint
    // here. The caller has to build it correctly, escaping quotes and backslashes in values if it
    // writes JSON by hand.
    static void TGAEvent(const std::string& eventName, const std::string& eventProperties);
    static void setTGAEventPublicProperties(const std::string& publicProperties);
    static void removeTGAEventPublicProperties(const std::string& publicProperties);
    static void setTGAUserProperties(const std::string& userProperties);
    static void setTGAUserPropertiesOnce(const std::string& userProperties);
    static void addTGAUserProperties(const std::string& userProperties);
    static void AmazonKDSPublicEventProperty(const std::string& publicProperties);
    static void AmazonKDSRemovePublicEventProperty(const std::string& publicProperties);
    static void AmazonKDSEvent(const std::string& eventName, const std::string& eventProperties);
    static void AmazonKDSUserProperty(const std::string& userProperties);
    static void YAMEvent(const std::string& eventName, const std::string& eventProperties);
    static void YAMSetUserProfile(const std::string& properties);
    static void YAMAddUserProfile(const std::string& properties);
    static void EmbraceBreadcrumb(const std::string& publicProperties);
    static void firebaseEvent(const std::string& sName);
    static void firebaseEvent(const std::string& sName, const std::string& sJsonProperty);
    static void firebaseEventBatch(const std::string& sName);
    static void firebaseEventBatch(const std::string& sName, const std::string& sJsonProperty);
    static void firebaseEventBatchOverride(const std::string& sName);
    static void firebaseEventBatchOverride(const std::string& sName,
                                           const std::string& sJsonProperty);
    static void firebaseSetUserProperty(const std::string& strName, const std::string& strValue);
    static void tenjinEvent(const std::string& strEvent);
    // The value is an int, and C++ converts silently: a call with 0.99 compiles and hands over 0.
    // Amounts with a fraction must be scaled to whole units by the caller first, while
    // FacebookEventWithValue takes a double and keeps the fraction.
    static void tenjinEventWithValue(const std::string& strEvent, int nVal);
    static void FacebookEvent(const std::string& eventName);
    static void FacebookEventWithValue(const std::string& eventName, double dbvalue);  // 3.7.4
    // The form with properties belongs to a later SDK than the one without. Compared part by part
    // as numbers, 3.7.16 comes after 3.7.4, although a text comparison would put "16" before "4".
    // A guard for this overload must therefore compare numbers, and must ask for the version of
    // the overload it really calls.
    static void FacebookEventWithValue(const std::string& eventName, double dbvalue,
                                       const std::string& jsonProperty);  // 3.7.16
    static void sendLevelEventToFB();
    static void sendAdEventToFB();
    static void addDayStartLevel();
    static void addDayCompleteLevel();
    static void SucPassLevel();
    static void gameLoadFinish();
    static void startLevel(int nLevelID);
    static void finishLevel(int nLevelID);
    static void addEventSentCountry(const std::string& country);
    static void setIsNewUser(int newUser);

    // ---- Accounts, game services, leaderboards and redeem codes.
    static bool isFacebookAlreadyLogin();
    // Reports nothing itself; the outcome arrives through the handlers given to
    // setFacebookLoginCallBack. Read the user's id and name after the success event and not on the
    // line after this call.
    static void loginFacebook();
    static void loginFacebookWithFriends();
    static void logoutFacebook();
    static void getFacebookUserGameFriends();
    static void requestPublishPermission();
    // The image does not come back from here. Register with setFacebookGetFriendsImageCallBack
    // first, then expect a file path in the success handler.
    static void getFacebookFriendsImage(const std::string& strUserId);
    static std::string getFacebookUserID();
    static std::string getFacebookUserName();
    static bool isGoogleAlreadyLogin();
    // Two calls with different ids ask the SDK for the same thing, so changing the argument cannot
    // select another client.
    static void loginGoogle(const std::string& clientid);  // the id is not passed
    static void logoutGoogle();
    static std::string getGoogleUserID();
    static std::string getGoogleUserName();
    // No sign-in of that kind on this platform: fixed answers, no call.
    static bool isSupportAppleID();
    static bool isAppleIDAlreadyLogin();
    // Makes no native call, so no login result can follow from it. isAppleIDAlreadyLogin does not
    // change afterwards either, because its answer is fixed.
    static void loginAppleID();
    static void logoutAppleID();
    static std::string getAppleUserID();
    static void authenticateLocalPlayer();
    static void submitScoreToCatagory(int score, const std::string& chcat);
    static void showLeaderboard(const std::string& chcat);
    static void showGameCenter();
    static void reportAchievement(const std::string& identifier, double percentComplete,
                                  bool showCompletionBanner);
    static void showAchievements();
    static void getGameCenterPlayerCenteredScores(const std::string& leaderboardID);
    static void getGameCenterTopScores(const std::string& leaderboardID);
    static void getPlayerScore(const std::string& leaderboardID);
    static void setVNLeaderBoardScores(int score);
    // The count stands beside a vector that already knows its size; keep it equal to
    // fields.size(), so two field names go with a count of 2. Count and limit are neighbouring
    // ints, and exchanging them compiles without a warning.
    static void getVNGlobalLeaderBoard(const Strings& fields, int count, int limit);
    static void getVNLocalLeaderBoard(const Strings& fields, int count, int limit);
    // Two lists and two counts are in play: the first count goes with the fields, friendCount with
    // friendList, and the limit stands between them. When either list is built conditionally, take
    // its count from size() after the last change to it.
    static void getVNFriendsLeaderBoard(const Strings& fields, int count, int limit,
                                        const Strings& friendList, int friendCount);
    static void getOwnValues(const Strings& fields, int count);
    static void setOwnValues(const std::string& jsonData);
    static void JoinActive(const std::string& jsonData);
    static void GetActiveTimeAndRank();
    static void ActiveUploadScore(const std::string& gameType, int score);
    static void ClaimReward();
    static void ActiveModifyProperty(const std::string& jsonData);
    // Returns before anything is known about the code. The answer reaches the handler given to
    // setUseRedeemCallBack as one JSON text, which the receiver has to parse to learn what
    // happened.
    static void UseRedeem(const std::string& redeemid);

    // ---- Sharing, store, rating, mail and links.
    static void rateAppSystem(const std::string& sname, const std::string& sid);
    static void rateAppPopup(const std::string& sname, const std::string& sid);
    // Because the answer is fixed, a caller that asks here before rateAppPopup never takes the
    // popup branch on this platform and needs another path, such as rateAppSystem.
    static bool isCanRatePopup();  // false, no call
    static void dianZan();
    static std::string getEmailBody();
    // Opens "mailto:" + address + "?subject=" + subject + "&body=" + body, the
    // subject and body URL-escaped; errors are logged, never thrown.
    static void emailTo(const std::string& body, const std::string& address = FEEDBACK_EMAIL,
                        const std::string& subject = FEEDBACK_SUBJECT);
    // Two differences from emailTo matter when one replaces the other. The order here is address,
    // subject, body, while emailTo starts with the body; all are strings, so a mix-up compiles.
    // And a failure here leaves as NativeCallError, while emailTo logs it, so the caller has to be
    // ready to catch.
    static void mailWithAttach(const std::string& address, const std::string& subject,
                               const std::string& body, const std::string& attachPath);
    static void mailWithMultiAttach(const std::string& address, const std::string& subject,
                                    const std::string& body, const Strings& attachPath);
    // The share methods from here to shareAppInstagram take the same four strings in the same
    // order, so one can be swapped for another by name alone. shareFacebook is different: it takes
    // a link, a title and a description.
    static void shareApp(const std::string& stext, const std::string& img, const std::string& sname,
                         const std::string& sid);
    static void shareAppAllUrl(const std::string& stext, const std::string& img,
                               const std::string& sname, const std::string& sid);
    static void shareAppFacebook(const std::string& stext, const std::string& img,
                                 const std::string& sname, const std::string& sid);
    static void shareAppTwitter(const std::string& stext, const std::string& img,
                                const std::string& sname, const std::string& sid);
    static void shareAppInstagram(const std::string& stext, const std::string& img,
                                  const std::string& sname, const std::string& sid);
    static void shareFacebook(const std::string& shareUrl, const std::string& shareTitle,
                              const std::string& shareDescription);
    static void inviteFacebook(const std::string& appLinkUrl, const std::string& previewImgUrl);
    static void faceBook(const std::string& sName, const std::string& sID);
    static void startFacebook(const std::string& sFullUrl);
    static void instagram(const std::string& sName);
    static void twitter(const std::string& sName);
    static void openStore();
    static void openStoreApp(const std::string& sPackageName);
    static void openGameAppStore(const std::string& appstoreid);
    static void handleVIPEmail(const std::string& mail);
    static void openUrl(const std::string& strUrl);
    static void requestImpressionUrl(const std::string& strUrl);
    static void oneLink(const std::string& name);

    // ---- Cloud files, remote values and test groups.
    static std::string getFireBaseCfgString(const std::string& strKey);
    // Keep the result in a 64-bit variable; storing it in an int would silently lose values above
    // 2,147,483,647.
    static std::int64_t getFireBaseCfgLong(const std::string& strKey);
    static std::string getFirebaseTestVaule1(int nIndex);
    static std::string getFirebaseTestVaule2(int nIndex);
    static std::string getFirebaseTestGroupID();
    static std::string getFirebaseTestTestID();
    static void uploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                                   const std::string& strMetaDataKeys);
    static void forceUploadFirebaseFile(const std::string& strGameName,
                                        const std::string& strFilePath,
                                        const std::string& strMetaDataKeys);
    static void uploadFirebaseExceptionFile(const std::string& strGameName,
                                            const std::string& strFilePath);
    // Success and failure arrive through the download callbacks. The success handler type carries
    // no file name, so the caller must remember what it asked for; with two downloads under way,
    // that handler could not tell which one finished.
    static void downloadFirebaseFile(const std::string& strGameName, const std::string& strFileName,
                                     const std::string& strFileTmp);
    static void forceDownloadFirebaseFile(const std::string& strGameName,
                                          const std::string& strFileName,
                                          const std::string& strFileTmp);
    static int cancelDownloadFirebaseFile();
    // Phrased as a question but returns void. The answer comes through
    // setFireBaseIsNeedDownloadFileCallBack, so the decision to download belongs in that handler
    // and not on the line after this call.
    static void isNeedDownloadFirebaseFile(const std::string& strGameName,
                                           const std::string& strFileName);
    // The success handler type takes the metadata as a single text, so a receiver that asked for
    // several keys has to take that text apart itself.
    static void getFirebaseMetaData(const std::string& strGameName, const std::string& strFileName,
                                    const std::string& strMetaDataKeys);
    static void DeleteFirebaseFile(const std::string& strGameName, const std::string& strFileName);
    static void setFirebaseReplaceDataComplete();
    static void setSyncType(int type);
    static int renameFile(const std::string& oldName, const std::string& newName);
    static std::string getFirebaseRankID();
    static std::string getFireBaseDBData(const std::string& strUrl);
    static void submitFireBaseScore(const std::string& strGame, int nScore);
    static void getFireBaseScores(const std::string& strGame);
    static void getFireBaseScoreByFBUserID(const std::string& strGame, const std::string& strID);
    static void getFireBaseInfoboxVersion(const std::string& strGame);
    static void getFireBaseInfoboxUpdate(const std::string& strGame,
                                         const std::string& strLanguage);
    // Answers directly with a number, unlike getFireBaseInfoboxVersion, which names a game and
    // returns void.
    static int getInfoboxVersion();

    // ---- Device, permissions and notifications.
    static int isHaveMicrophone();
    // The request methods return nothing, and the callback list has no slot named for permissions.
    // The result is read by asking the matching check again: isHaveMicrophone here,
    // isPermissionCameraGranted for the camera and isPermissionAlbumGranted for the album. Do not
    // start recording on the strength of the request alone.
    static void requestMicrophone();
    static void requestExternalStorage();
    static void requestCamera();
    static int isPermissionCameraGranted();
    static void requestAlbum();
    static int isPermissionAlbumGranted();
    static void requestPermission(const std::string& strPermission);
    static int isPermissionGranted(const std::string& strPermission);
    static int isNotificationEnabled();
    static void goToSet();
    static void startNotification(int notificationID, int day, int hour, int minute,
                                  const std::string& strTitle, const std::string& strContent);
    static void startNotificationNew(int notificationID, int day, int hour, int minute,
                                     const Strings& strTitle, const Strings& strContent);
    // The weekday comes last, after the texts, and not beside the day. The four leading numbers
    // are all ints, so a call with hour and minute exchanged compiles and schedules the wrong
    // time.
    static void startNotificationWeek(int notificationID, int day, int hour, int minute,
                                      const Strings& strTitle, const Strings& strContent,
                                      int weekday);
    static void cancelAllNotifications();
    // Needs the same number that was given as notificationID when the notification was started.
    // Keep those ids fixed or stored; with a forgotten id, the remaining way to cancel is
    // cancelAllNotifications, which takes the others with it.
    static void cancelNotificationById(int id);
    static void initNotification();     // no call
    static void initNotificationNew();  // no call
    static void saveImageToPhotoAlbum(const std::string& path);
    static void selectFromAlbum();
    static void copyToClipboard(const std::string& strText);
    // A count of 3 makes the same request as a count of 1. A caller that wants repeated pulses has
    // to call several times and space the calls itself.
    static void vibrate(std::int64_t milSec, int count);       // the count is not passed
    // Since neither argument reaches the SDK, vibrateLight(10, 1) and vibrateLight(500, 5) ask for
    // the same pulse; tuning the numbers at a call site changes nothing.
    static void vibrateLight(std::int64_t milSec, int count);  // neither is passed
    static void setMute(int n);

    // ---- System information, network time, consent and diagnostics.
    static std::string getLocalLanguage();
    static std::string getAllLocalLanguage();
    static std::string getCountryCode();
    static std::string getNetCountryCode();
    static std::string getNetCountryCodeApplovin();
    // Network time in whole seconds since 1970-01-01 00:00 UTC.
    static std::int64_t getRealNetUTCTimeSec();
    // Seconds in 64 bits: a signed 32-bit count since 1970 ends at 2,147,483,647, so do not narrow
    // the result. Multiply by 1000 before comparing it with a clock that counts milliseconds.
    static std::int64_t getNetUTCTimeSec();
    static void refreshOnceRealNetTime();
    // Test this with != 0. The == 1 comparison that suits the ready checks would read a connected
    // answer of 2 as offline.
    static int isNetworkConnected();  // non-zero when connected
    static int getVersion();
    static std::string getVersionName();
    static int ifInstallSoftware(const std::string& packageName);
    static std::string GetAppInstallInfo(const std::string& packageName);
    static std::string GetInternalPath();
    static std::int64_t getAvailMemory();
    static std::int64_t getAvailDisk();
    static std::string getDeviceID();
    static std::string getBiDid();
    static int getUserLevel();
    static int isIphoneX();
    // Works by exclusion: an "isPad" answer of 0 gives 1, and 1 or any other number gives 0. It
    // therefore separates tablets from everything else and does not prove that the device is an
    // iPhone.
    static int isIphone();  // 1 exactly when "isPad" answers 0
    static void setGDPRResult(int nResult);
    static bool isGDPRRegion();
    static void showCFSecond();
    static int shouldShowAnrDialog();
    // An empty text may mean no more than an SDK older than the limit, so it must not be taken as
    // proof that the app never hung.
    static std::string getANRResult();  // "" below SDK 3.5.2
    static void clearVNSDKAllData();
    static void setAWSMaBucketFilePath(const std::string& sFullPath, int nCode);
    // The caller has to accept an empty text as a normal answer, since an older SDK gives nothing
    // else.
    static std::string getCmgnmXds();  // "" below SDK 4.1.4
    static void setisdmTestValue(int n, const std::string& s, const std::string& s1,
                                 const std::string& s2);
    // Three ints in a row with nothing to tell them apart: keep the order n1, n2, n3 at each call,
    // because an exchange compiles unnoticed.
    static void setisdmSpAbSTe(int n1, int n2, int n3);
    static void setNeSeSeePe(int n);
};

}  // namespace VELUNOR::Tools::Wrapper

// The game's files name the gateway as the maker's code does, without its namespace.
using VELUNOR::Tools::Wrapper::VNSDK;
