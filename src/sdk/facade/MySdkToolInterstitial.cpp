// Interstitials: the rules, the show, the SDK's full-screen callbacks and the
// pending ad-complete record, which lives in the player store so that it is
// sent exactly once, also after the game was killed.

#include <charconv>

#include "economy/MobileRewardManager.h"
#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "sdk/session/SesionEventManager.h"
#include "settings/AudioManager.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

void PauseMusic(bool play) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PauseBGM(play);
}

// Prints up to six significant digits without trailing zeros: 30.0 becomes "30" and 12.5 stays
// "12.5".
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Accepts a text that is a whole int from first to last character; SendComplete uses the nullopt
// to reject a damaged record.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A lost infinite-mode run waits for the close of its ad; a rule that started
// no ad still answers true, so the run is let go once this call has returned.
bool RefusedByRule(INTERSTITIAL_INDEX adsIndex) {
    PauseMusic(false);
    if (adsIndex == INTERSTITIAL_INDEX::ModeEnd)
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [] { GameFrameWork::Messenger::Broadcast("MSG_INFINITE_ADS_CLOSE"); }, 0);
    return true;
}

}  // namespace

int MySdkTool::TopLevel() {
    return LevelManager::GetInstance()->MaxLevelSerial;
}

// True does not prove that an ad started: a refusal by the level rules answers true as well. False
// means that the placement was switched off, cooling down or had no ad ready.
bool MySdkTool::MyShowInterstitial(INTERSTITIAL_INDEX adsIndex) {
    const int top = TopLevel();
    if (top < 6) {
        VNSDK::VNSDKDebugLog("reachinterstitial " + std::to_string(top) + " level not allow");
        return RefusedByRule(adsIndex);
    }
    const int rule = Store()->GetIntForKey("FirebaseRule_Key1", 0);
    // Otherwise the top level must be above the rule: rule 20 refuses at levels 15 and 20 and
    // passes at 21. Rule 6 passes already at level 6, which the plain comparison would refuse, and
    // an unset rule reads as 0 and passes.
    if (!(rule == -99 || rule == 6 || rule < top)) {
        MyLog("==FbRules== firebase rule1 跳过插页" + std::to_string(top));
        return RefusedByRule(adsIndex);
    }
    // Set before the show, because the pending record and the close and click callbacks take the
    // placement from here.
    CurIntersIndex = adsIndex;
    const std::string text = PlacementText(adsIndex);
    // A placement that is neither an end nor a restart one stays refused.
    bool allowed = false;
    if (IsEndPlacement(adsIndex))
        allowed = isEndtIntersOn && MyShouldShowInterstitialByCD(adsIndex);
    else if (IsRestartPlacement(adsIndex))
        allowed = isRestartIntersOn && MyShouldShowInterstitialByCD(adsIndex);
    bool ready = false;
    if (allowed) {
        // Reach, should and trigger are reported before the SDK is asked for an ad, so they also
        // count the times when none was ready. A placement that is switched off or cooling down
        // reports none of them.
        Test_reach_Placement_Interstitial(text);
        MyTGAEvent("gga_interstitial_should", {"location"}, {text}, true, false);
        Test_trigger_Placement_Interstitial(text);
        ready = MyIsCanShowInterstitialGroupByVNSDK(adsIndex);
    }
    if (!ready) {
        PauseMusic(true);
        CurIntersIndex = INTERSTITIAL_INDEX::Null;
        return false;
    }
    PauseMusic(false);
    // The callbacks branch on this type, so it has to be in place before the SDK is told to show.
    CurBigAdType = BigAdType::Interstitial;
    if (adsIndex == INTERSTITIAL_INDEX::End) {
        // The level that just ended.
        MyTGAEvent("gga_interstitial", {"location", "level"},
                   {text, std::to_string(LevelManager::GetInstance()->CurLevelSerial)}, true,
                   false);
    } else if (adsIndex == INTERSTITIAL_INDEX::Reset) {
        MyTGAEvent("gga_interstitial", {"location", "level"}, {text, std::to_string(top)}, true,
                   false);
    } else {
        MyTGAEvent("gga_interstitial", {"location"}, {text}, true, false);
    }
    MyShowInterstitialGroup(text);
    return true;
}

bool MySdkTool::MyShouldShowInterstitialByFirebase(INTERSTITIAL_INDEX adsIndex) const {
    if (IsEndPlacement(adsIndex)) return isEndtIntersOn;
    if (IsRestartPlacement(adsIndex)) return isRestartIntersOn;
    return false;
}

// Checks the timers that CloseAdCallBack starts; zero or below means free. The on/off switches are
// not looked at here, so the caller tests them too.
bool MySdkTool::MyShouldShowInterstitialByCD(INTERSTITIAL_INDEX adsIndex) const {
    float left = 0;
    if (IsEndPlacement(adsIndex))
        left = EndIntersTimer;
    else if (IsRestartPlacement(adsIndex))
        left = RestartIntersTimer;
    else
        return false;
    if (left <= 0) return true;
    VNSDK::VNSDKDebugLog("reachinterstitial " + PlacementName(adsIndex) + " cd " + Seconds(left) +
                         " not allow");
    return false;
}

// Reads a separate pair of timers from MyShouldShowInterstitialByCD and logs nothing when it
// refuses.
bool MySdkTool::MyShouldShowInterstitialByShouldCD(INTERSTITIAL_INDEX adsIndex) const {
    if (IsEndPlacement(adsIndex)) return EndShouldTimer <= 0;
    if (IsRestartPlacement(adsIndex)) return RestartShouldTimer <= 0;
    return false;
}

bool MySdkTool::MyIsCanShowInterstitialGroupByVNSDK(INTERSTITIAL_INDEX adsIndex) const {
    return Test_isCanShow_Placement_Interstitial(PlacementText(adsIndex)) == 1;
}

// Both cooldown flags stay off until CloseAdCallBack turns them on again, which keeps the time
// spent inside the ad out of the cooldowns.
void MySdkTool::PauseRemoteCooldowns() {
    auto* cc = CloudCtrlManager::GetInstance();
    cc->IsRunNormalCdTimer = false;
    cc->IsRunCdTimer = false;
    MyLog("==cc== 暂停动态CD" + Seconds(cc->RestartCD_CC) +
          " 暂停普通CD:" + Seconds(RestartIntersTimer));
}

// The record is written before the ad opens, so a game killed during the ad still finds it in the
// store.
void MySdkTool::MyShowInterstitialGroup(const std::string& placement) {
    AdsCompleteOnShowInters();
    PauseRemoteCooldowns();
    Test_show_Placement_Interstitial(placement);
}

// The store holds one record under one key, so the previous ad's is sent first, or the new one
// would overwrite it. That happens on special levels too, though they write no record of their
// own. The total goes up before the record is built because the record contains it.
void MySdkTool::AdsCompleteOnShowInters() {
    SendIntersComplete(0);
    if (!LevelManager::GetInstance()->IsNormalLevel()) return;
    Store()->SetIntForKey("IntersShowedTotal", Store()->GetIntForKey("IntersShowedTotal", 0) + 1,
                          true);
    SetIntersCompleteValuesStr();
}

// Builds "level,poolType,location,total". At serial 13, with a location that contains "end", a
// level with labels and a total of 7, it starts with "12,1," and ends with ",7". The reader splits
// at commas and wants four pieces, so a location must not contain one.
std::string MySdkTool::IntersCompleteRecord() const {
    auto* lm = LevelManager::GetInstance();
    const std::string location = PlacementText(CurIntersIndex);
    const int level = lm->CurLevelSerial - (location.find("end") != std::string::npos ? 1 : 0);
    // The first match wins: an open daily level gives 3 even if it also has labels, and a level
    // with both labels and capacities gives 1.
    int poolType = 0;
    if (DailyChallengeManager::HasInstance() && DailyChallengeManager::Instance()->IsOpenDaliyLevel)
        poolType = 3;
    else if (lm->IsOpenInfiniteLevel())
        poolType = 4;
    else if (lm->CurLevel && lm->CurLevel->LabelCount > 0)
        poolType = 1;
    else if (lm->CurLevel && lm->CurLevel->CapacityCount > 0)
        poolType = 2;
    return std::to_string(level) + "," + std::to_string(poolType) + "," + location + "," +
           std::to_string(Store()->GetIntForKey("IntersShowedTotal", 0));
}

// Stores the record and arms a delayed send. The timer, the ad's close and the next show all end
// in SendComplete; whichever comes first sends the record and the others find it empty.
void MySdkTool::SetIntersCompleteValuesStr() {
    if (!LevelManager::GetInstance()->IsNormalLevel()) return;
    const std::string record = IntersCompleteRecord();
    Store()->SetStringForKey("IntersCompleteValueStr", record, true);
    MyLog("SetIntersCompleteValuesStr " + record);
    const int times = Store()->GetIntForKey("IntersShowedTotal", 0);
    // The key is the running total, so each timer looks up the action of its own ad.
    IntersCompleteDelayActionDic[times] = [] {
        if (MySdkTool::HasInstance()) MySdkTool::Instance()->SendIntersComplete(0);
    };
    // Captures just the number and looks the facade up again, since it may be gone three seconds
    // later.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [times] {
            if (!MySdkTool::HasInstance()) return;
            auto& pending = MySdkTool::Instance()->IntersCompleteDelayActionDic;
            auto it = pending.find(times);
            if (it == pending.end() || !it->second) return;
            // The action is moved out and its entry erased before it runs: SendComplete erases the
            // same key, which would otherwise destroy the function while it executes.
            auto action = std::move(it->second);
            pending.erase(it);
            action();
        },
        3.0f);
}

namespace {
// Sends the stored record once under the given event name. An empty record means nothing is
// pending, and no event goes out.
void SendComplete(MySdkTool& sdk, const char* eventName, int feedback) {
    auto* store = Store();
    const std::string record = store->GetStringForKey("IntersCompleteValueStr", "");
    if (!record.empty()) {
        std::vector<std::string> pieces;
        size_t start = 0;
        // After the last piece start becomes size + 1, which ends the loop. Empty pieces are
        // skipped, so "12,,x,7" yields three pieces and is rejected below.
        while (start <= record.size()) {
            size_t end = record.find(',', start);
            if (end == std::string::npos) end = record.size();
            if (end > start) pieces.push_back(record.substr(start, end - start));
            start = end + 1;
        }
        std::optional<int> level, pool, times;
        if (pieces.size() == 4) {
            level = ReadInt(pieces[0]);
            pool = ReadInt(pieces[1]);
            times = ReadInt(pieces[3]);
        }
        if (level && pool && times) {
            sdk.TGAEventGroup2(eventName, {"feedback", "level", "poolType", "location", "keys"},
                               {feedback, *level, *pool, pieces[2], *times}, true);
            // Drops the delayed send of this ad, as its record has just gone out.
            sdk.IntersCompleteDelayActionDic.erase(*times);
        } else {
            engine::Log::Error("MySdkTool: the pending ad-complete record does not read: " +
                               record);
        }
    }
    // An unreadable record is cleared as well, so it is logged once instead of at every later
    // show.
    store->SetStringForKey("IntersCompleteValueStr", "", true);
}
}  // namespace

void MySdkTool::SendIntersComplete(int feedback) {
    SendComplete(*this, "gga_ads_complete", feedback);
}

// Takes the same stored record as SendIntersComplete, so for one ad just the first of the two
// calls sends anything.
void MySdkTool::SendIntersComplete1(int feedback) {
    SendComplete(*this, "gga_ads_complete_1", feedback);
}

void MySdkTool::Test_reach_Placement_Interstitial(const std::string& name) const {
    engine::Log::Info("== ad test == Test_reach_Placement_Interstitial " + name);
    VNSDK::reachPlacementInterstitial(name);
}

void MySdkTool::Test_trigger_Placement_Interstitial(const std::string& name) const {
    engine::Log::Info("== ad test == Test_trigger_Placement_Interstitial " + name);
    VNSDK::triggerPlacementInterstitial(name);
}

int MySdkTool::Test_isCanShow_Placement_Interstitial(const std::string& name) const {
    engine::Log::Info("== ad test == Test_isCanShow_Placement_Interstitial " + name);
    return VNSDK::isCanShowInterstitialGroup(name);
}

// Unlike the reach and trigger calls, the show goes through the session manager and not straight
// to the SDK wrapper.
void MySdkTool::Test_show_Placement_Interstitial(const std::string& name) const {
    engine::Log::Info("== ad test == Test_show_Placement_Interstitial " + name);
    SesionEventManager::GetInstance()->VNSDKShowInterstitial(name);
}

// Runs for every full-screen ad and stops the clocks that CloseAdCallBack starts again; the
// session counts are kept to interstitials.
void MySdkTool::ShowAdCallBack() {
    LevelManager::GetInstance()->ActTimeSwitch = false;
    IntersEndShowed = true;
    // Every full-screen ad (a rewarded video too) holds the bubble buffs' clocks.
    MobileRewardManager::GetInstance()->SetIntersStartTime();
    if (CurBigAdType == BigAdType::Interstitial) {
        auto* session = MySessionEventManager::GetInstance();
        session->OnInterShowed();
        session->OnAdsSuccessShowed();
    }
}

// The events, the record and the timers below depend on CurIntersIndex and CurBigAdType, so both
// are reset after their last use.
void MySdkTool::CloseAdCallBack() {
    LevelManager::GetInstance()->ActTimeSwitch = true;
    auto* cc = CloudCtrlManager::GetInstance();
    cc->IsRunNormalCdTimer = true;
    cc->IsRunCdTimer = true;
    MyLog("==cc== 恢复动态CD:" + Seconds(cc->RestartCD_CC) +
          " 恢复普通CD:" + Seconds(RestartIntersTimer) +
          " CurBigAdType:" + std::to_string(static_cast<int>(CurBigAdType)) +
          " CurIntersIndex:" + PlacementName(CurIntersIndex));
    SesionEventManager::GetInstance()->stopSesionLengthNoAdsCount = false;
    if (MobileRewardManager::HasInstance())
        MobileRewardManager::Instance()->ReSetBuffEndTime_Inters();
    if (CurBigAdType == BigAdType::Interstitial) {
        // Feedback 1 marks a record that was still pending at the close; the timer and the next
        // show send 0.
        SendIntersComplete(1);
        MyTGAEvent("gga_interstitial_complete", {"location"}, {PlacementText(CurIntersIndex)}, true,
                   false);
        m_iin_bin_63(MaiLingType::interstitial);
        // The cooldown counts from the close, not from the show: an interval of 30 sets the timer
        // to 30, and MyShouldShowInterstitialByCD refuses until it has run down to 0.
        if (IsRestartPlacement(CurIntersIndex))
            RestartIntersTimer = static_cast<float>(RestartIntersIntervalCD);
        else if (IsEndPlacement(CurIntersIndex))
            EndIntersTimer = static_cast<float>(EndIntersIntervalCd);
        // Releases the lost infinite-mode run that waited for this ad; RefusedByRule sends the
        // same message when no ad started.
        if (CurIntersIndex == INTERSTITIAL_INDEX::ModeEnd)
            GameFrameWork::Messenger::Broadcast("MSG_INFINITE_ADS_CLOSE");
        CurIntersIndex = INTERSTITIAL_INDEX::Null;
    }
    PauseMusic(true);
    CurBigAdType = BigAdType::Null;
    // An advert may have run for minutes: the festival clock reads the network again.
    CyclicalFestivalManager::GetInstance()->RefreshUtcTime();
}

// Relies on the placement still being set, so a click has to arrive before the close resets it;
// clicks on other ad types send nothing here.
void MySdkTool::ClickAdCallBack() {
    if (CurBigAdType == BigAdType::Interstitial)
        MyTGAEvent("gga_interstitial_click", {"location"}, {PlacementText(CurIntersIndex)}, true,
                   false);
}
