// Test groups and the remote ad rule.

#include <charconv>

#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "remote/CloudCtrlManager.h"
#include "remote/FirebaseSetManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::Extensions;

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

// The whole text must be one number that fits an int: "12" gives 12 and "-3" gives -3, while "",
// "12a", " 12" and "+5" give nullopt.
std::optional<int> ParseInt32(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// One table ties each group field to its store key, so loading, clearing and saving walk the same
// rows and a new group needs a row here. The key need not match the field's name:
// LevelFirebaseGroup is kept under "FirebaseGroup".
const std::vector<MySdkTool::Family>& MySdkTool::Families() {
    static const std::vector<Family> families = {
        {&MySdkTool::LevelFirebaseGroup, "FirebaseGroup"},
        {&MySdkTool::ColorFirebaseGroup, "ColorFirebaseGroup"},
        {&MySdkTool::PropFirebaseGroup, "PropFirebaseGroup"},
        {&MySdkTool::CoinFirebaseGroup, "CoinFirebaseGroup"},
        {&MySdkTool::SpinFirebaseGroup, "SpinFirebaseGroup"},
        {&MySdkTool::ProgressBarFirebaseGroup, "ProgressBarFirebaseGroup"},
        {&MySdkTool::MobileRewardFirebaseGroup, "MobileRewardFirebaseGroup"},
        {&MySdkTool::OverwriteInstallFirebaseGroup, "OverwriteInstallFirebaseGroup"},
        {&MySdkTool::NewbiesGiftFirebaseGroup, "NewbiesGiftFirebaseGroup"},
        {&MySdkTool::ModeFirebaseGroup, "ModeFirebaseGroup"},
        {&MySdkTool::DaliyChallengesFirebaseGroup, "DaliyChallengesFirebaseGroup"},
        {&MySdkTool::FestivalFirebaseGroup, "FestivalFirebaseGroup"},
        {&MySdkTool::DailyChallengeIOSFirebaseGroup, "DailyChallengeIOSFirebaseGroup"},
        {&MySdkTool::LevelTest2304AndroidFirebaseGroup, "LevelTest2304AndroidFirebaseGroup"},
        {&MySdkTool::LevelColor2307AndroidFirebaseGroup, "LevelColor2307AndroidFirebaseGroup"},
    };
    return families;
}

// Fills the fields from the store. A key that was not stored reads as 0, the same value a cleared
// group has, so the two cases look alike afterwards.
void MySdkTool::GetLocalFirebaseGroup() {
    for (const auto& family : Families())
        this->*family.group = Store()->GetIntForKey(family.storedKey, 0);
}

void MySdkTool::ClearOldFirebaseData() {
    auto* overwrite = OverwriteManager::GetInstance();
    overwrite->IsSecondLoad = true;
    Store()->SetBoolForKey("IsSwitchVersion", overwrite->IsSwitchVersion, true);
    GameFrameWork::GameDef::IsFirstLoad_Overwrite = false;
    Store()->SetBoolForKey("IsFirstLoad_Overwrite", false, true);
    for (const auto& family : Families()) {
        // The festival family and the other platform's daily family stay.
        if (family.group == &MySdkTool::FestivalFirebaseGroup ||
            family.group == &MySdkTool::DailyChallengeIOSFirebaseGroup)
            continue;
        // Field and store are zeroed together; with only the store cleared, a later
        // ResumeFirebaseKey would write the old group back.
        this->*family.group = 0;
        Store()->SetIntForKey(family.storedKey, 0, true);
    }
}

// The reverse of GetLocalFirebaseGroup: memory overwrites the store. The fields must hold the
// wanted groups before this runs, or the stored ones are lost.
void MySdkTool::ResumeFirebaseKey() {
    for (const auto& family : Families())
        Store()->SetIntForKey(family.storedKey, this->*family.group, true);
    Store()->SetIntForKey("FirebaseRule_Key1", FirebaseKey1, true);
    Store()->SetIntForKey("FirebaseRule_Key2", FirebaseKey2, true);
}

int MySdkTool::GetFirebaseGroup(const std::string& firebaseKey, const std::string& storageKey) {
    const int stored = Store()->GetIntForKey(storageKey, 0);
    const int remote = static_cast<int>(VNSDK::getFireBaseCfgLong(firebaseKey));
    MyLog(firebaseKey + " 使用网络拉取firebase分组: " + std::to_string(remote));
    // A remote 0 counts as no assignment. With 3 stored, remote 0 or 3 returns 3 and reports
    // nothing; remote 5 is stored, reported as the user property and returned. The group field is
    // not set here, so the caller has to use the result.
    if (remote == 0 || remote == stored) return stored;
    Store()->SetIntForKey(storageKey, remote, true);
    MySetTGAUserProperties({"gga_abtest"}, {std::to_string(remote)});
    MyFirebaseSetUserProperty("gga_abtest", std::to_string(remote));
    MyLog(storageKey + " new group " + std::to_string(remote));
    return remote;
}

// Reads entries split by "#", each a name and a number split by "^": "US^20#default^8" gives US 20
// and default 8. An entry without a second part or with a bad number is dropped alone, and emplace
// keeps the first of two entries with the same name.
std::map<std::string, int> MySdkTool::ParseRuleMap(const std::string& text) {
    std::map<std::string, int> rules;
    for (const auto& entry : Extensions::StringSplitRemoveEmptyEntries(text, {"#"})) {
        const auto parts = Extensions::StringSplitRemoveEmptyEntries(entry, {"^"});
        if (parts.size() < 2) continue;
        if (auto value = ParseInt32(parts[1])) rules.emplace(parts[0], *value);
    }
    return rules;
}

void MySdkTool::GetFirebaseCloudControlConfiguration() {
    // Just the exact texts "1" and "0" move a switch; an empty or different text leaves it as it
    // was.
    const auto readSwitch = [](const std::string& value, bool& target) {
        if (value == "1") target = true;
        if (value == "0") target = false;
    };
    readSwitch(VNSDK::getFirebaseTestVaule1(1), isEndtIntersOn);
    // No text keeps the present interval. A text that is not a number sets it to 0, and a timer
    // started from 0 at the ad's close blocks nothing.
    if (const std::string cd = VNSDK::getFirebaseTestVaule2(1); !cd.empty())
        EndIntersIntervalCd = ParseInt32(cd).value_or(0);
    readSwitch(VNSDK::getFirebaseTestVaule1(2), isRestartIntersOn);
    if (const std::string cd = VNSDK::getFirebaseTestVaule2(2); !cd.empty()) {
        auto* cc = CloudCtrlManager::GetInstance();
        // When the cloud control may set the restart interval it takes over, and the number in cd
        // is not used.
        if (cc->CanSetRestartIntersIntervalCD())
            cc->SetRestartIntersIntervalCD();
        else
            RestartIntersIntervalCD = ParseInt32(cd).value_or(0);
    }
    const std::string adRule = VNSDK::getFireBaseCfgString(AdControlKey_1);
    // An empty answer leaves the map from an earlier call in place. A map that was read but has no
    // valid entry is kept too, yet does not start the rule.
    if (adRule.empty()) {
        MyLog("==FbRules== AdControlKey_1 null ro empty");
    } else {
        MyLog("==FbRules== firebase key1 ad_playtime_android:" + adRule);
        AdControlDic_1 = ParseRuleMap(adRule);
        if (!AdControlDic_1->empty()) SetFirebaseRule1();
    }
    const std::string levelRule = VNSDK::getFireBaseCfgString(LevelControlKey_1);
    if (levelRule.empty()) {
        MyLog("==FbRules== levelControlStr null ro empty");
    } else {
        MyLog("==FbRules== firebase key2 game_level_1_android:" + levelRule);
        LevelControlDic_1 = ParseRuleMap(levelRule);
    }
}

// Works out the number that MyShowInterstitial later reads from FirebaseRule_Key1. Both switches
// below must be on, else the stored rule stays untouched.
void MySdkTool::SetFirebaseRule1() {
    if (!CloudCtrlManager::GetInstance()->IsUseAdRule_CC) {
        MyLog("==CC== 跳过云控Rule1");
        return;
    }
    if (!FirebaseSetManager::IsCtrlByFbValue) {
        MyLog("==FbRules== 跳过云控Rule1");
        return;
    }
    // This call comes before IsSendCountryCodeMax is read below, because it may itself store the
    // country and set that flag.
    const std::string country = GetCountryByMax();
    const int top = TopLevel();
    bool stored = false;
    if (AdControlDic_1 && !AdControlDic_1->empty() &&
        Store()->GetBoolForKey("IsSendCountryCodeMax", false) && country != "empty") {
        // The country's own entry wins, then "default", and -99 stays if neither exists. With US
        // 20 and default 8, the country "DE" gets 8. MyShowInterstitial takes -99 as no level
        // limit.
        int value = -99;
        if (auto it = AdControlDic_1->find(country); it != AdControlDic_1->end())
            value = it->second;
        else if (auto d = AdControlDic_1->find("default"); d != AdControlDic_1->end())
            value = d->second;
        // An unchanged rule ends here, so gga_shunt is sent on a change and not at each fetch. A
        // value of 0 with nothing stored also counts as unchanged.
        if (value == Store()->GetIntForKey("FirebaseRule_Key1", 0)) return;
        const std::string key = std::string(AdControlKey_1) + (value == 6 ? "-1" : "+1");
        MyLog("==FbRules== SetFirebaseRule1 gga_shunt " + key);
        MyTGAEvent("gga_shunt", {"key", "level"}, {key, std::to_string(top)}, true, false);
        Store()->SetIntForKey("FirebaseRule_Key1", value, true);
        stored = true;
    } else if (top == 6) {
        // With no usable map or country, a top level of exactly 6 stores -99, which lifts the
        // level limit; at other levels the stored rule stays.
        MyLog("==FbRules== SetFirebaseRule1 第六关设置为-99");
        Store()->SetIntForKey("FirebaseRule_Key1", -99, true);
        stored = true;
    }
    if (stored) FirebaseKey1 = Store()->GetIntForKey("FirebaseRule_Key1", 0);
}

// More than a getter: it reconciles the stored country with the remote one, may write the store
// and may send an event. On a first run at level 3 with no remote code it stores "empty" and sends
// nothing; once "US" arrives, the next call stores and sends it.
std::string MySdkTool::GetCountryByMax() {
    const bool sent = Store()->GetBoolForKey("IsSendCountryCodeMax", false);
    std::string stored = Store()->GetStringForKey("CountryMaxCode", "");
    const std::string remote =
        CloudCtrlManager::HasInstance() ? CloudCtrlManager::Instance()->CountryCode : "";
    const bool unknown = stored.empty() || stored == "empty";
    const int top = TopLevel();
    std::optional<std::string> send;
    int flag = 5;
    // Changes the local copy as well, so the log and the return value below carry the new country.
    const auto store = [&](const std::string& value) {
        stored = value;
        Store()->SetStringForKey("CountryMaxCode", value, true);
    };
    if (!sent && unknown && !remote.empty()) {
        store(remote);
        Store()->SetBoolForKey("IsSendCountryCodeMax", true, true);
        send = remote;
        flag = 1;
    } else if (!sent && top == 6 && unknown && remote.empty()) {
        // At level 6 the wait for a country ends: the placeholder itself is reported and marked as
        // sent.
        store("empty");
        Store()->SetBoolForKey("IsSendCountryCodeMax", true, true);
        send = "empty";
        flag = 2;
    } else if (sent && stored == "empty" && !remote.empty()) {
        // A real code that arrives after the placeholder was reported replaces it and is sent as
        // well.
        store(remote);
        Store()->SetBoolForKey("IsSendCountryCodeMax", true, true);
        send = remote;
        flag = 3;
    } else if (!sent && unknown && remote.empty()) {
        // The sent flag is left alone here, so a later call can still report the real code, or the
        // placeholder at level 6.
        store("empty");
        flag = 4;
    } else if (remote.empty() || stored == remote) {
        flag = 5;
    } else {
        // The remote code differs from the stored one, say "US" stored and "DE" remote: the remote
        // one wins and is reported.
        store(remote);
        send = remote;
        flag = 3;
    }
    if (send) {
        TGAEventGroup("gga_countrymax", {"max"}, {*send});
        MyLog("==FbRules== SendEvent_CountryMax: GetCountryByMax():" + remote);
    }
    MyLog("==FbRules== 国家代码为" + stored + " flag" + std::to_string(flag));
    return stored;
}

std::string MySdkTool::MyGetFireBaseCfgString(const std::string& strkey) const {
    return VNSDK::getFireBaseCfgString(strkey);
}

std::int64_t MySdkTool::MyGetFireBaseCfgLong(const std::string& strkey) const {
    return VNSDK::getFireBaseCfgLong(strkey);
}

bool MySdkTool::IsOverwriteDone() const {
    return OverwriteManager::GetInstance()->IsSwitchVersion ||
           GameFrameWork::GameDef::IsFirstLoad_Overwrite || OverwriteInstallFirebaseGroup == 50;
}

bool MySdkTool::IsNeedAnrBoard() const {
    return VNSDK::shouldShowAnrDialog() != 0;
}

// The field changes before the broadcast, so a listener that reads it sees the new state. The
// message goes out even when the flag did not change.
void MySdkTool::SetLoaded(bool flag) {
    loaded = flag;
    GameFrameWork::Messenger::Broadcast<bool>("MSG_TEST_ADS_STATE", flag);
}
