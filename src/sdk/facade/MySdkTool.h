#pragma once
// The game's facade over the native SDK: every screen shows ads, sends
// analytics and reads its test groups through it. A manager singleton that
// lives for the whole run; its fields are read and written directly by the
// screens and the remote configuration.
//
// Contents: life cycle (MySdkTool.cpp), interstitials (MySdkToolInterstitial),
// rewarded videos (MySdkToolVideo), banner (MySdkToolBanner), analytics
// (MySdkToolAnalytics), test groups and remote rules (MySdkToolGroups),
// named events (MySdkToolEvents), device services, mails, the privacy page
// and support (MySdkToolSupport).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/JsonModel.h"
#include "framework/MonoSingleton.h"
#include "sdk/facade/AdPlacements.h"

namespace GameFrameWork {
class Timer;
}
namespace PrivacyWebViewTools {
class WebViewTools;
}

class MySdkTool : public GameFrameWork::MonoSingleton<MySdkTool> {
  public:
    using INTERSTITIAL_INDEX = ::INTERSTITIAL_INDEX;
    using VIDEO_INDEX = ::VIDEO_INDEX;

    enum class Platform : int { Windows = 0, Android = 1, IOS = 2, Amazon = 3 };
    enum class ADConfig : int {
        APSAppID = 0,
        APSBannerSlotID = 1,
        APSInterSlotID = 2,
        APSRVSlotID = 3,
        BannerID = 4,
        IntersID = 5,
        RewardID = 6,
    };
    // The full-screen ad now running.
    enum class BigAdType : int { Null = 0, Interstitial = 1, RewardVideo = 2 };
    // Where a new level was started from.
    enum class ENewLvLState : int { home = 0, game = 1, end = 2 };

    static constexpr Platform GamePlatform = Platform::Android;
    static constexpr const char* AdControlKey_1 = "ad_playtime_android";
    static constexpr const char* LevelControlKey_1 = "game_level_1_android";

    MySdkTool();

    // ================================================================ life cycle
    // Consent hook, tracking hooks, ad configuration, rule keys, test groups,
    // and the two delayed steps (1 s, 20 s).
    void Init() override;
    // Requests "AdConfig" of "csvconfig"/"ad"; the units are set up when it arrives.
    void LoadAdConfig();
    // Reads the table's text: the platform's row into AdConfigDic, then InitAds.
    // False (logged) when the table is short or a column repeats.
    bool ReadAdConfig(const std::string& text);
    // Sets up the ad units and their callbacks from AdConfigDic. False (logged)
    // when a column it needs is missing; the steps before stay done.
    bool InitAds();
    void MyInitAmazon(const std::string& appID, const std::string& bannerSlotID,
                      const std::string& interSlotID, const std::string& rvSlotID);
    void MyInitBannerNav(const std::vector<std::string>& adunits, int count, int isBottom,
                         int isAutoShow);
    void MyInitInterstitialGroup(const std::string& adunits);
    void MyInitRewardVideoGroup(const std::string& adunits);
    void SetGDPRCallBack();
    // Makes the privacy page's component and registers its two page actions.
    void SetPrivacyWebCallback();
    // The SDK's consent report; the two addresses are not used.
    void OnGDPRShowDialogCallBack(int shouldshow, const std::string& privacyUrl,
                                  const std::string& vendorUrl);
    void InitAtt();
    // The remote configuration's group key.
    int GetFirebaseKey() const;

    // ================================================================ interstitials
    // Applies the level, country, switch and cooldown rules and shows when
    // they allow. True when an ad started or the level or country rule refused;
    // such a refusal at ModeEnd broadcasts "MSG_INFINITE_ADS_CLOSE" once the
    // call has returned, as an ad's close would.
    bool MyShowInterstitial(INTERSTITIAL_INDEX adsIndex);
    bool MyShouldShowInterstitialByFirebase(INTERSTITIAL_INDEX adsIndex) const;
    bool MyShouldShowInterstitialByCD(INTERSTITIAL_INDEX adsIndex) const;
    bool MyShouldShowInterstitialByShouldCD(INTERSTITIAL_INDEX adsIndex) const;
    bool MyIsCanShowInterstitialGroupByVNSDK(INTERSTITIAL_INDEX adsIndex) const;
    void MyShowInterstitialGroup(const std::string& placement);
    void AdsCompleteOnShowInters();
    void SetIntersCompleteValuesStr();
    // Sends the stored pending ad-complete record once ("gga_ads_complete") and clears it.
    void SendIntersComplete(int feedback);
    void SendIntersComplete1(int feedback);
    void Test_reach_Placement_Interstitial(const std::string& name) const;
    void Test_trigger_Placement_Interstitial(const std::string& name) const;
    int Test_isCanShow_Placement_Interstitial(const std::string& name) const;
    void Test_show_Placement_Interstitial(const std::string& name) const;
    void ShowAdCallBack();
    void CloseAdCallBack();
    void ClickAdCallBack();

    // ================================================================ rewarded videos
    // True (and the tap counted) unless a tap of the placement counted in the last 3 s.
    bool SendVideoTap(VIDEO_INDEX index);
    bool MyIsCanShowRewardVideoGroup(VIDEO_INDEX index) const;
    // Starts a video; readiness is the caller's question.
    void MyShowRewardVideo(VIDEO_INDEX index);
    void MyShowRewardVideoGroup(const std::string& placement);
    void CheckVideoShow(VIDEO_INDEX index);
    void CheckVideoFill(VIDEO_INDEX index);
    void Test_reach_Placement_RewardVideo(const std::string& name) const;
    void Test_trigger_Placement_RewardVideo(VIDEO_INDEX index) const;
    void Test_Show_Placement_RewardVideo(const std::string& name) const;
    void FinishRVCallBack(const std::string& videotag);
    void NotFinishRVCallBack(const std::string& videotag);

    // ================================================================ banner
    // Shows or hides the bottom banner for the screens now open.
    void MyShowBanner();
    void MyHideBanner();
    void MyRemoveBanner();
    void Test_reach_Placement_Banner(const std::string& name) const;
    void MySetBannerRefreshSec(int sec);
    float GetBannerHeight() const;
    void BannerShowCallBack();
    void BannerFailedCallBack();
    void BannerClickCallBack();

    // ================================================================ analytics
    // Text-pair events: each value text is read as JSON for its type. A list
    // may be absent (std::nullopt): then no properties are built at all.
    void MyTGAEvent(const std::string& eventStr, const std::vector<std::string>& keys = {},
                    const std::vector<std::string>& values = {}, bool newFirebase = true,
                    bool yandex = false) {
        TextPairEvent(Route::TGA, eventStr, &keys, &values, newFirebase, yandex);
    }
    void MyTGAEvent(const std::string& eventStr, const std::vector<std::string>& keys,
                    std::nullopt_t, bool newFirebase, bool yandex) {
        TextPairEvent(Route::TGA, eventStr, &keys, nullptr, newFirebase, yandex);
    }
    void MyTGAEvent(const std::string& eventStr, std::nullopt_t, std::nullopt_t, bool newFirebase,
                    bool yandex) {
        TextPairEvent(Route::TGA, eventStr, nullptr, nullptr, newFirebase, yandex);
    }
    void MyFirebaseEvent(const std::string& eventStr, const std::vector<std::string>& keys,
                         const std::vector<std::string>& values, bool newFirebase = true) {
        TextPairEvent(Route::Firebase, eventStr, &keys, &values, newFirebase, false);
    }
    void MyFirebaseEvent(const std::string& eventStr, bool newFirebase = true) {
        TextPairEvent(Route::Firebase, eventStr, nullptr, nullptr, newFirebase, false);
    }
    void MyAmzonEvent(const std::string& eventStr, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values) {
        TextPairEvent(Route::Amazon, eventStr, &keys, &values, false, false);
    }
    void MyAmzonEvent(const std::string& eventStr) {
        TextPairEvent(Route::Amazon, eventStr, nullptr, nullptr, false, false);
    }
    void MyYAMEvent(const std::string& eventStr, const std::vector<std::string>& keys,
                    const std::vector<std::string>& values) {
        TextPairEvent(Route::Yandex, eventStr, &keys, &values, false, false);
    }
    void MyTenjinEvent(const std::string& strEvent);
    // Typed values, one per key; a string holding a JSON object's text is sent
    // as that object by the second form.
    void TGAEventGroup(const std::string& eventStr, const std::vector<std::string>& keyProperty,
                       const std::vector<Json::JsonValue>& arrayList);
    void TGAEventGroup2(const std::string& eventStr, const std::vector<std::string>& keyProperty,
                        const std::vector<Json::JsonValue>& arrayList, bool isSendAmazonKDSEvent);
    // User and public properties; lists of different lengths send nothing.
    void MySetTGAUserProperties(const std::vector<std::string>& keys,
                                const std::vector<std::string>& values);
    void MySetTGAUserPropertiesOnce(const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values);
    void MyAddTGAUserProperties(const std::vector<std::string>& keys,
                                const std::vector<std::string>& values);
    void MySetTGAEventPublicProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values);
    void MySetAmazonKDSPublicEventProperty(const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values);
    void MyFirebaseSetUserProperty(const std::string& strName, const std::string& strValue);

    // The property texts, exposed for the events of other subsystems that log them.
    // Text pairs: pairs while both lists have an entry; keys merge without regard to case.
    static std::string TextPairsJson(const std::vector<std::string>& keys,
                                     const std::vector<std::string>& values);
    // Typed pairs (lists allowed with `lists`), each pair written by itself; a
    // string holding an object's text is written unescaped, bare or quoted.
    static std::string TypedPairsJson(const std::vector<std::string>& keys,
                                      const std::vector<Json::JsonValue>& values, bool lists,
                                      bool objectTextsBare = false);
    // The second group form's text: object texts bare when the quoted text
    // holds a quote before an opening and one before a closing brace.
    static std::string GroupPairsJson(const std::vector<std::string>& keys,
                                      const std::vector<Json::JsonValue>& values);

    // ================================================================ named events
    // "gga_action_TrytoPlay" for the level left unfinished (US players or the
    // test switch), then the try's counters start again.
    void SendEvent_TrytoPlay();
    // "gga_fb_lead" {"click": "no"} when the follow-page invitation was left open.
    void SendEvent_FollowFaceBook();
    // The pending ad-complete record, then "gga_daygame_start_newLvL" for a new normal level.
    void SendTGAEventGroup_gga_daygame_start_newLvL();
    // The three characteristic events, each once, when both of its conditions are set.
    void CheckAndSendEvent();
    enum class MaiLingType : int { interstitial = 0, banner = 1, logindays = 2 };
    // Counts an ad exposure (or a login day) and sends the two early milestones once.
    void m_iin_bin_63(MaiLingType type);
    // The "test_decide" user property of the rank and the newbie-gift tests.
    void NewRankEvent();
    void NewbiesGiftEven();
    // The native SDK's own level counters.
    void addDayCompleteLevel();
    void SucPassLevel();
    void addDayStartLevel();

    // ================================================================ test groups and rules
    void GetLocalFirebaseGroup();
    void ClearOldFirebaseData();
    void ResumeFirebaseKey();
    int GetFirebaseGroup(const std::string& firebaseKey, const std::string& storageKey);
    void GetFirebaseCloudControlConfiguration();
    void SetFirebaseRule1();
    std::string GetCountryByMax();
    std::string MyGetFireBaseCfgString(const std::string& strkey) const;
    std::int64_t MyGetFireBaseCfgLong(const std::string& strkey) const;
    bool IsUnlockProgressBar() const { return true; }
    bool IsUnlockMobilReward() const { return true; }
    bool IsOverwriteDone() const;
    bool IsNeedAnrBoard() const;
    void SetLoaded(bool flag);
    bool GetLoad() const { return loaded; }
    // "US^10#default^6" as country to rule value; entries without a number skipped.
    static std::map<std::string, int> ParseRuleMap(const std::string& text);

    // ================================================================ device services
    // Network time when the SDK is connected (exactly 1) and answers at least
    // 2 s, else the device's UTC time.
    engine::DateTime GetRealNetUTCDateTime() const;
    // `sdkTime` seconds after 1970-01-01 00:00; the zero date when out of range.
    static engine::DateTime ConvertToNormalDateTime(std::int64_t sdkTime);
    // The SDK's seconds when connected (exactly 1), else 0; the second form
    // adds the device's offset from UTC.
    std::int64_t GetRealNetUTCTimeSec() const;
    std::int64_t GetRealNetLocalTimeSec() const;
    bool IsNetworkConnected() const;
    static std::string GetInternalPath();
    int GetVersion() const;
    std::string GetVersionName() const;
    // The analytics distinct id, "test_tga_id" when the SDK has none.
    std::string GetTGADistinctID() const;
    // The device id and the second analytics service's device id (empty when unknown).
    std::string GetDeviceID() const;
    std::string GetBiDid() const;
    std::string GetEmailBody() const;
    // Mails: feedback to support, the privacy page's mail, the emergency mail
    // (with the save copies attached when `attachPath` is given).
    void OpenEmail();
    void OpenPrivacyEmail(const std::string& str);
    void OpenEmergenEmail(const std::vector<std::string>& attachPath);
    void OpenEmergenEmail();
    // "Flaskwise_Android_<version>" + suffix.
    std::string EmailSubject(const std::string& suffix) const;
    // The privacy page; it does nothing before the page's component has started.
    void OpenPrivacyWeb();
    // Erases the player's data (store, SDK, preferences, cloud copy,
    // notifications), gives the device a new analytics id and quits after 3.5 s.
    // A save the store cannot clear (it cannot be written, or did not open)
    // erases nothing: the player is told why and plays on. The privacy page
    // calls it only once the player has confirmed.
    void DeletePlayerDate(const std::string& str);
    // "abc" -> "abc_delete1", "u1_delete9" -> "u1_delete10".
    static std::string NextDeletedDistinctId(const std::string& id);
    void StartFacebook();
    void RateApp();
    void OpenStore();
    // The support chat's FAQ and conversation, with the key "userid".
    void OpenHelpshift();
    void OpenHelpshift2();
    void UploadFirebaseExceptionFile(const std::string& appName, const std::string& path);
    void gameLoadFinish();

    // ================================================================ fields
    std::string AppStoreName;
    std::string AppStoreID;
    std::string VelunorEmailAddress;
    std::string PrivacyEmailAddress;
    std::string EmergencyEmailAddress;
    std::string VelunorTermsOfService;
    std::string VelunorPrivacyPolicy;
    // The game's social page, opened by StartFacebook.
    std::string VelunorSocialPage;
    // The privacy page's component, made by Init on a child of the facade's object.
    engine::Handle<PrivacyWebViewTools::WebViewTools> m_WebViewTools;
    std::map<std::string, std::string> AdConfigDic;
    bool ShowATT = false;
    bool CanShowATT = false;
    bool ShowGDPR = false;
    bool CanShowGDPR = false;
    bool GDPRFinished = false;
    // -2 no report yet, 0 no consent screen needed, 1 screen due, -1 handled.
    int CheckGDPRindex = -2;
    bool ATTFinished = false;
    bool isRestartIntersOn = true;
    int RestartIntersIntervalCD = 60;
    float RestartIntersTimer = 0;
    float RestartShouldTimer = 0;
    bool isEndtIntersOn = true;
    int EndIntersIntervalCd = 0;
    float EndIntersTimer = 0;
    float EndShouldTimer = 0;  // nothing sets it
    std::optional<std::map<std::string, int>> AdControlDic_1;
    std::optional<std::map<std::string, int>> LevelControlDic_1;
    int FirebaseKey1 = 0;
    int FirebaseKey2 = 0;
    float CheckVideoShouldTime = 20;
    bool IsCanCheckVideoShould = false;
    bool IsNeedCheckVideoFill = false;
    VIDEO_INDEX NowVideoType = VIDEO_INDEX::Null;
    int RVCallbackTimes = 0;
    bool ShowVideoAtHomeShopLayer = false;
    // The start-up watchdog, restarted by the loading screen.
    std::shared_ptr<GameFrameWork::Timer> GameRunTimer;
    std::map<int, std::function<void()>> IntersCompleteDelayActionDic;
    BigAdType CurBigAdType = BigAdType::Null;
    INTERSTITIAL_INDEX CurIntersIndex = INTERSTITIAL_INDEX::Null;
    VIDEO_INDEX CurVideoIndex = VIDEO_INDEX::Null;
    bool IsBannerDisplay = false;
    std::map<VIDEO_INDEX, engine::DateTime> videoTapTime;
    bool IntersEndShowed = false;
    ENewLvLState newLvLState = ENewLvLState::game;

    // One test-group family: the player's group, its stored key, remote key and known groups.
    int LevelFirebaseGroup = 0, ColorFirebaseGroup = 0, PropFirebaseGroup = 0,
        CoinFirebaseGroup = 0, SpinFirebaseGroup = 0, ProgressBarFirebaseGroup = 0,
        MobileRewardFirebaseGroup = 0, OverwriteInstallFirebaseGroup = 0,
        NewbiesGiftFirebaseGroup = 0, ModeFirebaseGroup = 0, DaliyChallengesFirebaseGroup = 0,
        FestivalFirebaseGroup = 0, DailyChallengeIOSFirebaseGroup = 0,
        LevelTest2304AndroidFirebaseGroup = 0, LevelColor2307AndroidFirebaseGroup = 0;
    std::string LevelFirebaseKey = "diff", ColorFirebaseKey = "color_1",
                PropFirebaseKey = "itemtest", CoinFirebaseKey, SpinFirebaseKey = "cointest",
                PrggressBarFirebaseKey = "stagetest", MobileRewardFirebaseKey,
                OverwriteInstallFirebaseKey = "old", NewbiesGiftFirebaseKey = "cointest",
                ModeFirebaseKey = "special", DaliyChallengesFirebaseKey = "daily",
                FestivalFirebaseKey = "Festival", DailyChallengeIOSFirebaseKey = "daily",
                LevelTest2304AndroidFirebaseKey = "leveltest",
                LevelColor2307AndroidFirebaseKey = "colortest";
    std::vector<int> LevelGroups, ColorGroups, PropGroups, CoinGroups, SpinGroups,
        PrggressBarGroups, MobileRewardFirebaseGroups, OverwriteInstallFirebaseGroups,
        NewbiesGiftFirebaseGroups, ModeFirebaseGroups, DaliyChallengesFirebaseGroups,
        FestivalFirebaseGroups, DailyChallengeIOSFirebaseGroups, LevelTest2304AndroidFirebaseGroups,
        LevelColor2307AndroidFirebaseGroups;
    bool loaded = false;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    struct Family {
        int MySdkTool::*group;
        const char* storedKey;
    };
    // The fifteen families in table order.
    static const std::vector<Family>& Families();
    // The top level and the level rule's stored value.
    static int TopLevel();
    // The pending ad-complete record of the current show.
    std::string IntersCompleteRecord() const;
    void PauseRemoteCooldowns();
    static void LogEvent(const std::string& eventStr, const std::string& text);
    static void SendFirebase(const std::string& eventStr, const std::string& text, bool batched);
    enum class Route { TGA, Firebase, Amazon, Yandex };
    void TextPairEvent(Route route, const std::string& eventStr,
                       const std::vector<std::string>* keys, const std::vector<std::string>* values,
                       bool newFirebase, bool yandex);
};

// Two rewarded-video events.
class Event {
  public:
    // "gga_video" about the facade's current placement; a finished video sends it.
    static void gga_video();
    static void gga_video_should_1(VIDEO_INDEX videoIndex);
};
