// The facade's life cycle: construction, Init, the ad configuration and the
// ad units, the consent report and the per-frame step.

#include "sdk/facade/MySdkTool.h"

#include <exception>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Timer.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/consent/AttManager.h"
#include "sdk/consent/GDPRTcfTools.h"
#include "sdk/consent/WebViewTools.h"
#include "shell/openview/OpenViewManager.h"

using VELUNOR::VNSDKFramework::VNSDKCallBackHelper;

using GameFrameWork::Extensions;

namespace {

// "sdk.settings" of the bundle folder: the store name and the maker's addresses.
std::map<std::string, std::string> ReadSdkSettings() {
    std::map<std::string, std::string> values;
    const std::string path =
        engine::Files::Combine(engine::Application::BundlePath(), "sdk.settings");
    const std::optional<std::string> text = engine::Files::ReadText(path);
    // A file that cannot be read gives an empty map, so the constructor logs every key it asks for
    // as missing.
    if (!text) return values;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // The last line may lack a newline; it then ends at the end of the text.
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        // Moves on before the line is judged, so the continue below cannot loop on a skipped line.
        start = end + 1;
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        // Only the first '=' separates, so "A=b=c" stores "b=c" under "A". Nothing is trimmed, and
        // a repeated key keeps its last value.
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    // Empty parts keep their place: {"a", "", "b"} gives "a,,b", so a log line still shows which
    // id was blank.
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

}  // namespace

MySdkTool::MySdkTool() {
    const auto settings = ReadSdkSettings();
    // The addresses are the instance's settings; a missing one stays empty and is logged.
    const auto setting = [&](const char* key) {
        auto it = settings.find(key);
        if (it != settings.end()) return it->second;
        engine::Log::Warning(std::string("MySdkTool: sdk.settings has no ") + key);
        return std::string();
    };
    AppStoreName = setting("AppStoreName");
    VelunorEmailAddress = setting("VelunorEmailAddress");
    PrivacyEmailAddress = setting("PrivacyEmailAddress");
    EmergencyEmailAddress = setting("EmergencyEmailAddress");
    VelunorTermsOfService = setting("VelunorTermsOfService");
    VelunorPrivacyPolicy = setting("VelunorPrivacyPolicy");
    VelunorSocialPage = setting("VelunorSocialPage");
    // Known group numbers per test family; the level, colour and prop families get none here. A
    // number can belong to two families (53 and 54 are both coin and newbie-gift groups), so it
    // means something only together with its family.
    CoinGroups = {0, 53, 54};
    SpinGroups = {20, 21, 22};
    PrggressBarGroups = {23, 24, 25, 26, 27, 28, 29};
    MobileRewardFirebaseGroups = {32, 33, 34, 35, 36, 37};
    OverwriteInstallFirebaseGroups = {0, 38, 39, 41, 44, 47, 49, 50, 51};
    NewbiesGiftFirebaseGroups = {52, 53, 54, 55, 56, 57, 58};
    ModeFirebaseGroups = {59, 60, 61};
    DaliyChallengesFirebaseGroups = {63, 64, 65, 66, 67};
    FestivalFirebaseGroups = {68, 69, 70};
    DailyChallengeIOSFirebaseGroups = {80, 81, 82};
    LevelTest2304AndroidFirebaseGroups = {84, 85, 86, 87, 88, 89, 90, 91};
    LevelColor2307AndroidFirebaseGroups = {100, 101, 102, 103, 104, 105, 106, 107};
}

void MySdkTool::Init() {
    // The source is a plain function that looks the facade up on each call, so it holds no pointer
    // to it and falls back to device UTC when there is no instance.
    GameFrameWork::Tool::SetNetUtcTimeSource([] {
        return MySdkTool::HasInstance() ? MySdkTool::Instance()->GetRealNetUTCDateTime()
                                        : engine::DateTime::UtcNow();
    });
    MySetTGAEventPublicProperties({"channel"}, {"Android"});
    engine::Log::Info("==VNSDK== channel:Android release");

    auto* store = GameFrameWork::UserFileData::Instance();
    // Written once: a stored date is never replaced on later starts.
    if (store->GetStringForKey("AmazonFirstLoginDateStr", "").empty()) {
        const std::int64_t ms = store->GetLongForKey("FirstLoginTimestamp", 0);
        // The stored value is milliseconds since 1970, converted to ticks: 86400000 gives
        // "1970-01-02 00:00:00". Zero means no first login was stored, and the current device time
        // is used.
        const engine::DateTime first =
            ms != 0 ? engine::DateTime(engine::DateTime::UnixEpochTicks +
                                           ms * engine::TimeSpan::TicksPerMillisecond,
                                       engine::DateTimeKind::Utc)
                    : engine::DateTime::Now();
        store->SetStringForKey("AmazonFirstLoginDateStr", first.ToString("yyyy-MM-dd HH:mm:ss"),
                               true);
    }

    // The consent, page and tracking hooks are in place before the ad configuration is requested,
    // so they already exist when the ad units are set up.
    SetGDPRCallBack();
    SetPrivacyWebCallback();
    InitAtt();
    LoadAdConfig();
    FirebaseKey1 = store->GetIntForKey("FirebaseRule_Key1", 0);
    FirebaseKey2 = store->GetIntForKey("FirebaseRule_Key2", 0);
    GetLocalFirebaseGroup();

    auto* loom = GameFrameWork::Loom::GetInstance();
    // Both delayed steps look the instance up again when they run, because the facade may be gone
    // by then.
    loom->QueueOnMainThread(
        [] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->ClearOldFirebaseData();
        },
        1.0f);
    loom->QueueOnMainThread(
        [] {
            if (MySdkTool::HasInstance())
                MySdkTool::Instance()->GetFirebaseCloudControlConfiguration();
        },
        20.0f);
}

void MySdkTool::OnDestroy() {
    // Takes back the time source set in Init, before the base class does its own teardown.
    GameFrameWork::Tool::SetNetUtcTimeSource(nullptr);
    MonoSingleton<MySdkTool>::OnDestroy();
}

// ---------------------------------------------------------------- ad configuration

void MySdkTool::LoadAdConfig() {
    using GameFrameWork::AssetHelper::AssetManager;
    AssetManager::GetInstance()->LoadAssetBundle("csvconfig", "ad", [](const std::string& key) {
        // Ignores a completion for another bundle, and one that arrives after the facade has been
        // destroyed.
        if (key != AssetManager::BundleKey("csvconfig", "ad") || !MySdkTool::HasInstance()) return;
        auto table = GameFrameWork::CSVDataHelper::Instance()->LoadFromAssetBundle(
            "csvconfig", "ad", "AdConfig", false);
        if (!table) {
            engine::Log::Error("MySdkTool: the bundle csvconfig/ad has no AdConfig");
            return;
        }
        MySdkTool::Instance()->ReadAdConfig(table->GetContent());
    });
}

bool MySdkTool::ReadAdConfig(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string line : Extensions::StringSplitRemoveEmptyEntries(text, {"\r\n", "\n"})) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    // Row 0 is the header, so platform 0 (Windows) has no values of its own and is refused along
    // with a row past the end.
    const size_t row = static_cast<size_t>(GamePlatform);
    if (row == 0 || row >= lines.size()) {
        engine::Log::Info("MySdkTool: AdConfig has no row " + std::to_string(row));
        return false;
    }
    // The split drops empty cells, which would move later values one column to the left. A cell
    // without a value must therefore be written as "null".
    const auto header = Extensions::StringSplitRemoveEmptyEntries(lines[0], {","});
    const auto values = Extensions::StringSplitRemoveEmptyEntries(lines[row], {","});
    // Pairs only as far as both lines reach; a column left without a value is not stored, and
    // InitAds then reports it as lacking if it needs it.
    for (size_t i = 0; i < header.size() && i < values.size(); ++i) {
        if (AdConfigDic.count(header[i])) {
            engine::Log::Error("MySdkTool: AdConfig names the column " + header[i] +
                               " twice; no ad unit is set up");
            return false;
        }
        // "null" becomes an empty text, which InitAds reads as an ad kind that is not used rather
        // than as an error.
        AdConfigDic[header[i]] = values[i] == "null" ? std::string() : values[i];
    }
    return InitAds();
}

// Works through Amazon, banner, interstitial and rewarded video in that order, and a missing
// column stops the rest. The callbacks are appended, so a second run would have each ad event
// handled twice.
bool MySdkTool::InitAds() {
    // Keeps two cases apart: a missing column is a table error and returns false, while an empty
    // value returns true and leaves its ad kind out.
    const auto value = [this](const char* column, std::string& out) {
        auto it = AdConfigDic.find(column);
        if (it == AdConfigDic.end()) {
            engine::Log::Error(std::string("MySdkTool: AdConfig lacks the column ") + column);
            return false;
        }
        out = it->second;
        return true;
    };
    std::string appId, bannerSlot, interSlot, banner, inters, reward;
    if (!value("APSAppID", appId) || !value("APSBannerSlotID", bannerSlot) ||
        !value("APSInterSlotID", interSlot))
        return false;
    // Amazon is started only with all three ids present; one empty id skips it and the other ad
    // kinds still go on.
    if (!appId.empty() && !bannerSlot.empty() && !interSlot.empty()) {
        // The rewarded-video slot is optional, so it is looked up directly: through the helper
        // above, its absence would be logged as an error.
        auto rv = AdConfigDic.find("APSRVSlotID");
        MyInitAmazon(appId, bannerSlot, interSlot, rv == AdConfigDic.end() ? "" : rv->second);
    }
    auto* helper = VNSDKCallBackHelper::GetInstance();
    if (!value("BannerID", banner)) return false;
    if (!banner.empty()) {
        VNSDK::setBannerRefreshSec(10);
        // Callbacks are added before the unit is initialised, so that the first events of the
        // banner already find a listener. The interstitial and video blocks keep the same order.
        helper->delBannerShow.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->BannerShowCallBack();
        });
        helper->delBannerFailed.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->BannerFailedCallBack();
        });
        helper->delBannerClick.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->BannerClickCallBack();
        });
        // One unit, at the bottom, without automatic display: the banner appears when MyShowBanner
        // asks for it, for example from Update after the consent step.
        MyInitBannerNav({banner}, 1, 1, 0);
    }
    if (!value("IntersID", inters)) return false;
    if (!inters.empty()) {
        helper->delFullScreenAdShow.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->ShowAdCallBack();
        });
        helper->delFullScreenAdClose.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->CloseAdCallBack();
        });
        helper->delFullScreenAdClick.push_back([] {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->ClickAdCallBack();
        });
        MyInitInterstitialGroup(inters);
    }
    if (!value("RewardID", reward)) return false;
    if (!reward.empty()) {
        helper->delRewardVideoShouldEarnReward.push_back([](const std::string& tag) {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->FinishRVCallBack(tag);
        });
        helper->delRewardVideoNotEarnReward.push_back([](const std::string& tag) {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->NotFinishRVCallBack(tag);
        });
        MyInitRewardVideoGroup(reward);
    }
    return true;
}

void MySdkTool::MyInitAmazon(const std::string& appID, const std::string& bannerSlotID,
                             const std::string& interSlotID, const std::string& rvSlotID) {
    engine::Log::Info("==VNSDK== init am " + Joined({appID, bannerSlotID, interSlotID, rvSlotID}));
    // Without a video slot the shorter SDK call is used, so no empty slot id is passed on.
    if (rvSlotID.empty())
        VNSDK::initAmazon(appID, bannerSlotID, interSlotID);
    else
        VNSDK::initAmazonVideo(appID, bannerSlotID, interSlotID, rvSlotID);
}

void MySdkTool::MyInitBannerNav(const std::vector<std::string>& adunits, int count, int isBottom,
                                int isAutoShow) {
    engine::Log::Info("==VNSDK== init banner " + Joined(adunits));
    VNSDK::initBannerNav(adunits, count, isBottom, isAutoShow);
}

void MySdkTool::MyInitInterstitialGroup(const std::string& adunits) {
    engine::Log::Info("==VNSDK== init inter " + adunits);
    // The column holds a comma-separated list: "a,b" gives two units and a count of 2, and empty
    // entries are dropped before counting.
    const auto units = Extensions::StringSplitRemoveEmptyEntries(adunits, {","});
    VNSDK::initInterstitialGroup(units, static_cast<int>(units.size()));
}

void MySdkTool::MyInitRewardVideoGroup(const std::string& adunits) {
    engine::Log::Info("==VNSDK== init rv " + adunits);
    const auto units = Extensions::StringSplitRemoveEmptyEntries(adunits, {","});
    VNSDK::initRewardVideoGroup(units, static_cast<int>(units.size()));
}

// ---------------------------------------------------------------- consent and tracking

void MySdkTool::SetGDPRCallBack() {
    VNSDKCallBackHelper::GetInstance()->delGDPR.push_back(
        [](int shouldshow, const std::string& privacyUrl, const std::string& vendorUrl) {
            if (MySdkTool::HasInstance())
                MySdkTool::Instance()->OnGDPRShowDialogCallBack(shouldshow, privacyUrl, vendorUrl);
        });
}

void MySdkTool::SetPrivacyWebCallback() {
    using PrivacyWebViewTools::WebViewTools;
    // The page lives beside the facade for the whole run, so the settings
    // screens can open it whenever they are shown.
    if (!m_WebViewTools) {
        engine::SceneObject* web = engine::CreateObject("WebViewTools", Owner());
        m_WebViewTools = web->AddComponent<WebViewTools>();
    }
    WebViewTools::RegistJsInterfaceAction(
        WebViewTools::DELETE_PLAYER_DATA, [](const std::optional<std::string>& msg) {
            // A page message may come without a text; the handler then gets an empty string.
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->DeletePlayerDate(msg.value_or(""));
        });
    WebViewTools::RegistJsInterfaceAction(
        WebViewTools::OPEN_EMAIL, [](const std::optional<std::string>& msg) {
            if (MySdkTool::HasInstance()) MySdkTool::Instance()->OpenPrivacyEmail(msg.value_or(""));
        });
}

void MySdkTool::OnGDPRShowDialogCallBack(int shouldshow, const std::string& /*privacyUrl*/,
                                         const std::string& /*vendorUrl*/) {
    engine::Log::Info("GDPR shouldshow:" + std::to_string(shouldshow));
    // Only 1 asks for the consent screen. 0 and 1 are also kept in CheckGDPRindex; another value,
    // such as 2, leaves that index alone but still counts as finished below.
    ShowGDPR = shouldshow == 1;
    if (shouldshow == 0 || shouldshow == 1) CheckGDPRindex = shouldshow;
    // With no screen to show, consent is finished at once and Update can go on to the banner. With
    // 1 the flag is left as it is.
    if (!ShowGDPR) GDPRFinished = true;
    GDPRTcfTools::GetInstance()->HandleGDPRAbout();
}

// The hooks are assigned before AttManager::Init so that they are set if it calls them at once.
// The first and last only raise flags; Update does the work on a later frame.
void MySdkTool::InitAtt() {
    AttManager::InstanceGuidePanel = [] {
        if (MySdkTool::HasInstance()) MySdkTool::Instance()->ShowATT = true;
    };
    AttManager::AttEndCallback = [](bool accept) {
        if (!MySdkTool::HasInstance()) return;
        const std::string word = accept ? "YES" : "NO";
        MySdkTool::Instance()->MyTGAEvent("gga_ATT", {"agree"}, {word}, true, false);
        MySdkTool::Instance()->MySetTGAUserProperties({"ATT"}, {word});
    };
    AttManager::CallGDPR = [] {
        // Opens the gate in Update for both the consent screen and the banner; nothing in Update
        // closes it again.
        if (MySdkTool::HasInstance()) MySdkTool::Instance()->ATTFinished = true;
    };
    AttManager::Init();
}

int MySdkTool::GetFirebaseKey() const {
    return CloudCtrlManager::Instance()->GroupKey_CC;
}

// ---------------------------------------------------------------- per frame

void MySdkTool::Update() {
    // ShowATT says the panel is wanted and CanShowATT that it may appear now. Both are cleared
    // before opening, so one request opens one panel.
    if (ShowATT && CanShowATT) {
        ShowATT = false;
        CanShowATT = false;
        OpenViewManager::OpenATTLayer();
    }
    // Consent waits for tracking to finish, which keeps the two dialogs in order.
    if (ATTFinished) {
        if (ShowGDPR && CanShowGDPR) {
            ShowGDPR = false;
            CanShowGDPR = false;
            OpenViewManager::OpenGDPRLayer();
        }
        // The finished flag stays set while the new home layer is reported, so the banner is put
        // off rather than lost. It is then cleared, so this step runs once per consent result.
        if (GDPRFinished && !GameFrameWork::GameDef::IS_ON_NEW_HOMELAYER()) {
            GDPRFinished = false;
            CheckGDPRindex = -1;
            MyShowBanner();
        }
    }
    // Limits fill checks to about one in 20 seconds while IsNeedCheckVideoFill is set. The
    // allowance is used up here and the countdown starts again from 20.
    if (IsCanCheckVideoShould && IsNeedCheckVideoFill) {
        IsCanCheckVideoShould = false;
        CheckVideoShouldTime = 20;
        CheckVideoFill(NowVideoType);
    }
    CheckVideoShouldTime -= engine::Time::DeltaTime();
    // Without a pending request the countdown runs on below zero and the allowance stays, so a
    // request made after a long pause is served on the next frame.
    if (CheckVideoShouldTime <= 0) IsCanCheckVideoShould = true;
}
