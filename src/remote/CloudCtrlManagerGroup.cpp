// The group handler: the test-group answer's value text becomes the stored
// remote-switch record, which is applied; and the switch setters.

#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/VNRemoteGroupHelper.h"
#include "settings/NotificationManager.h"
#include "settlement/ProgressRewardManager.h"

namespace Flaskwise::Manager {

using GameFrameWork::Extensions;
using GameFrameWork::JsonObject;
using GameFrameWork::JsonProperty;
using GameFrameWork::JsonPropertyType;
using GameFrameWork::JsonValue;

namespace {

std::string B(bool v) {
    return v ? "True" : "False";
}

// Adds the names a record lacks with their defaults and leaves present values alone, so a stored
// record with fewer entries still answers for each name.
void Complete(JsonObject& record) {
    JsonObject base = CloudCtrlManager::GetBaseJsonObject();
    for (const auto& name : base.GetPropertyNames())
        if (!record.Get(name)) record.Set(name, base.Get(name));
}

}  // namespace

// The types here are a rule as well as defaults: ApplyGroupValue looks a name up in this object,
// skips it when absent, and reads the assigned text by the type found. Changing a default's type
// changes how an incoming value is read.
JsonObject CloudCtrlManager::GetBaseJsonObject() {
    JsonObject o;
    o.Set("group_key", JsonValue(std::string()));
    for (const char* n : {"1", "2"}) o.Set(n, JsonValue(false));
    for (const char* n : {"3", "4"}) o.Set(n, JsonValue(std::string()));
    for (const char* n : {"5", "6", "7", "8"}) o.Set(n, JsonValue(false));
    o.Set("9", JsonValue(0));
    for (const char* n : {"10", "11", "12"}) o.Set(n, JsonValue(false));
    o.Set("13", JsonValue(std::string()));
    for (const char* n : {"14", "15", "16"}) o.Set(n, JsonValue(false));
    o.Set("17", JsonValue(std::string()));
    for (const char* n : {"18", "19"}) o.Set(n, JsonValue(false));
    o.Set("20", JsonValue(15));
    o.Set("21", JsonValue(60));
    o.Set("a", JsonValue(false));
    o.Set("b", JsonValue(std::string()));
    return o;
}

// Reads entries separated by `+`, each either plain assignments or a `*` list of countries, then
// `_`, then assignments. For country US, "1*21^30+US*CA_2" sets 1 to true, 21 to 30 and 2 to true,
// and returns 3; for a country outside the list it returns 2. Malformed pieces are skipped one by
// one, not the whole text. A name given twice keeps the later value but counts twice.
int CloudCtrlManager::ApplyGroupValue(JsonObject& record, std::string_view value,
                                      std::string_view country) {
    const JsonObject base = GetBaseJsonObject();
    int applied = 0;
    for (const auto& entry : Extensions::StringSplitRemoveEmptyEntries(value, {"+"})) {
        auto parts = Extensions::StringSplitRemoveEmptyEntries(entry, {"_"});
        std::string assignments;
        if (parts.size() == 1) {
            assignments = parts[0];
        } else if (parts.size() == 2) {
            bool listed = false;
            // An empty country matches no list, so country-bound entries apply only when the
            // country is known.
            for (const auto& code : Extensions::StringSplitRemoveEmptyEntries(parts[0], {"*"}))
                listed = listed || (!country.empty() && code == country);
            if (!listed) continue;
            assignments = parts[1];
        } else {
            continue;
        }
        for (const auto& assignment :
             Extensions::StringSplitRemoveEmptyEntries(assignments, {"*"})) {
            auto nv = Extensions::StringSplitRemoveEmptyEntries(assignment, {"^"});
            if (nv.empty()) continue;
            auto kind = base.Get(nv[0]);
            if (!kind) continue;
            switch (kind->Type()) {
                // Naming a bool is enough to turn it on; text after `^` is not read.
                case JsonPropertyType::Bool:
                    record.Set(nv[0], JsonValue(true));
                    ++applied;
                    break;
                case JsonPropertyType::Number: {
                    int number = 0;
                    // The `break` leaves the switch, not the loop, so a bad number skips just this
                    // assignment and stays uncounted.
                    if (nv.size() < 2 || !Extensions::IntTryParse(nv[1], number)) break;
                    record.Set(nv[0], JsonValue(number));
                    ++applied;
                    break;
                }
                case JsonPropertyType::String:
                    if (nv.size() < 2 || nv[1].empty()) break;
                    record.Set(nv[0], JsonValue(nv[1]));
                    ++applied;
                    break;
                default:
                    break;
            }
        }
    }
    return applied;
}

// Chooses between the answer and the stored record. No answer, an empty value or one that applies
// nothing falls back to the stored record; "G_G_0" and "0" skip it and keep the defaults. The
// result is completed, saved and applied in that order, so the saved text has each default name
// and serves a later call without an answer.
void CloudCtrlManager::GetRemoteGroupCallback(
    std::shared_ptr<VNGameFramework::RemoteGroup::GroupInfo> info,
    std::shared_ptr<VNGameFramework::RemoteGroup::ExtraInfo> extra) {
    JsonObject record = GetBaseJsonObject();
    bool useStored = true;
    if (info) {
        CountryCode = extra ? extra->country : "";
        MyLog("remote range country = " + CountryCode + ",id = " + std::to_string(info->bk) +
              ",value = " + info->xbv);
        if (!info->xb.empty()) record.Set("group_key", JsonValue(info->xb));
        if (info->xbv == "G_G_0" || info->xbv == "0")
            useStored = false;
        else if (!info->xbv.empty())
            useStored = ApplyGroupValue(record, info->xbv, CountryCode) == 0;
    }
    if (useStored) {
        const std::string stored =
            GameFrameWork::UserFileData::Instance()->GetStringForKey("CCLocalConfig", "");
        if (!stored.empty()) {
            try {
                // Parsing goes into a separate object, so a throw leaves `record` intact. On
                // success the whole record is replaced, the group key set above included.
                JsonObject parsed(stored);
                record = std::move(parsed);
                MyLog("==cc== 使用本地存档中的分组信息" + record.ToString());
            } catch (const std::exception& e) {
                // A damaged record counts as none: the one built so far is used.
                engine::Log::Error(std::string("==cc== CCLocalConfig unreadable, ignored: ") +
                                   e.what());
            }
        }
    }
    Complete(record);
    GameFrameWork::UserFileData::Instance()->SetStringForKey("CCLocalConfig", record.ToString(),
                                                             true);
    CodeInit(record);
}

// A missing group_key becomes empty text, which SetGroupKey ignores, and a missing or non-numeric
// 21 becomes 60.
void CloudCtrlManager::CodeInit(const JsonObject& record) {
    MySdkTool::Instance()->GetCountryByMax();
    auto key = record.Get("group_key");
    SetGroupKey(key ? key->Value().value_or("") : "");
    auto interval = record.Get("21");
    const double seconds =
        interval && interval->Type() == JsonPropertyType::Number ? interval->Number() : 60;
    SetRestartIntersIntervalCD_CC(static_cast<int>(seconds));
}

void CloudCtrlManager::SetGroupKey(const std::string& key) {
    if (key.empty()) return;
    // Tested before the split, since the second piece of "g^def" is no integer. Otherwise "g^42"
    // gives 42, and "^42", with one piece left, changes nothing.
    if (key == "g^def") {
        GroupKey_CC = -1;
        return;
    }
    auto pieces = Extensions::StringSplitRemoveEmptyEntries(key, {"^"});
    int number = 0;
    // A second piece that is no integer leaves the key as it was.
    if (pieces.size() == 2 && Extensions::IntTryParse(pieces[1], number)) GroupKey_CC = number;
}

void CloudCtrlManager::SetRestartIntersIntervalCD_CC(int sec) {
    RestartIntersIntervalCD_CC = sec;
    MyLog("==cc== restart插页CD为" + std::to_string(sec) + "秒");
    // The value is kept in either case; this only decides whether it is handed on now.
    if (CanSetRestartIntersIntervalCD()) SetRestartIntersIntervalCD();
}

void CloudCtrlManager::SetADRule(bool value) {
    IsUseAdRule_CC = value;
    MyLog("==cc== 广告云控:" + B(value));
    // Switching off only clears the flag; nothing is called on the SDK.
    if (value) MySdkTool::Instance()->SetFirebaseRule1();
}

void CloudCtrlManager::SetLevelRule(bool value) {
    IsUseLevelRule_CC = value;
    MyLog("==cc== 关卡云控:" + B(value));
}

void CloudCtrlManager::SetLevelConfig(const std::string& value) {
    LevelConfigID_CC = value;
    MyLog("==cc== 关卡文件:" + value);
    // Empty text is recorded as the id but triggers no replacement; the level manager is left
    // alone.
    if (!value.empty()) LevelManager::Instance()->ReplaceLevelConfigByFirebaseConfig(value);
}

void CloudCtrlManager::SetProgressConfig(const std::string& value) {
    ProgressConfigID_CC = value;
    MyLog("==cc== 阶段奖励配置表:" + value);
    if (!value.empty()) ProgressRewardManager::Instance()->CustomInit(value);
}

void CloudCtrlManager::SetEndEvenAD(bool value) {
    IsUseEvenEndAD_CC = value;
    MyLog("==cc== 奇偶CD:" + B(value));
}

void CloudCtrlManager::SetRestartCDType(bool value) {
    // Reset for both values of the switch, so the cool-down table must be loaded before this is
    // called.
    RestartCD_CC = BaseDynamicCd;
    IsUseDynamicCD_CC = value;
    MyLog("==cc== 动态CD:" + B(value));
}

void CloudCtrlManager::SetExtraReward(bool value) {
    IsUseExtraReward_CC = value;
    MyLog("==cc== 额外礼包:" + B(value));
}

void CloudCtrlManager::SetCyclical(bool value) {
    IsUseCyclical_CC = value;
    MyLog("==cc== 周期性活动:" + B(value));
    if (value) CyclicalFestivalManager::GetInstance()->SetInEffect(true);
}

void CloudCtrlManager::SetLocalNotice(bool value) {
    IsUseLocalNotice_CC = value;
    MyLog("==cc== 本地通知:" + B(value));
    // Whichever of this switch and the notification table comes second makes
    // the login plan; the table's side is in its loading.
    if (NotificationManager::HasInstance()) NotificationManager::Instance()->SetLocalNotice(value);
}

// GameInit reads this state, so it has to be set before that call for the limit to follow it.
// Values other than 1 and 2, negative ones included, mean off.
void CloudCtrlManager::SetRestartCoinsType(int value) {
    if (value == 1) {
        RestartCoinState = RestartCoinType::Static;
        MyLog("==cc== 固定重试金币");
    } else if (value == 2) {
        RestartCoinState = RestartCoinType::Dynamic;
        MyLog("==cc== 动态重试金币");
    } else {
        RestartCoinState = RestartCoinType::off;
        MyLog("==cc== 重试金币功能关闭");
    }
}

void CloudCtrlManager::SetSpecialLevelRules(const std::string& value) {
    SetSpecialLevelname_CC = value;
    if (value.empty()) return;
    MyLog("==cc== 替换特殊关卡规则 " + value);
    LevelManager::Instance()->SetSpecialLevelRules(value);
}

void CloudCtrlManager::SetBannerRefreshSec(int value) {
    BannerRefreshSec_CC = value;
    MyLog("==cc== banner刷新时间为" + std::to_string(value) + "秒");
    // Values below 1 and 15 itself are recorded but not sent to the SDK.
    if (value >= 1 && value != 15) {
        MySdkTool::Instance()->MySetBannerRefreshSec(value);
        MyLog("==cc== 重置banner刷新时间为" + std::to_string(value) + "秒");
    }
}

// The flags go one way: this method sets and stores them but does not clear them. Reading each
// before writing avoids a store write on later calls. Item and restart need a current level from
// 20 to 30, both included; start ignores that range and tests the daily, label and capacity
// conditions separately, so one level can set several.
void CloudCtrlManager::CCConditionDetermination(CCPosition position) {
    auto* lm = LevelManager::Instance();
    const int serial = lm->CurLevelSerial;
    const bool range = serial >= 20 && serial <= 30;
    switch (position) {
        case CCPosition::item:
            if (!ActiItem20t30() && range) ActiItem20t30(true);
            break;
        case CCPosition::restart:
            if (!ActiRst20t30() && range) ActiRst20t30(true);
            break;
        case CCPosition::start: {
            if (DailyChallengeManager::HasInstance() &&
                DailyChallengeManager::Instance()->IsOpenDaliyLevel && !ActiDaily())
                ActiDaily(true);
            // Without a current level the pointer is null and the two mode flags stay as they are.
            const puzzle::Level* level = lm->CurLevel.get();
            if (level && level->HasMode(puzzle::GameMode::Label) && !ActiLabel()) ActiLabel(true);
            if (level && level->HasMode(puzzle::GameMode::Capacity) && !ActiShort())
                ActiShort(true);
            break;
        }
    }
}

}  // namespace Flaskwise::Manager
