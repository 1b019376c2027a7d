/*
 * Brings the remotely controlled numbers up in two independent strands. BaseInit loads a bundle of
 * four tables and, once they are read, asks the remote group service for this player's group; the
 * answer to that request arrives later in GetRemoteGroupCallback. InitIntersCDTestInfo reads the
 * cool-down test record from the user's file data as JSON and writes a fresh one when nothing
 * usable is stored. GameInit later picks the retry limit from the restart table's numbers and the
 * current coin state, and the Acti flags live directly in the same user store.
 */
#include "remote/CloudCtrlManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/CSVDataHelper.h"
#include "framework/Extensions.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "play/PlayDeveloperSetting.h"
#include "remote/RemoteGroupManager.h"

namespace Flaskwise::Manager {

using GameFrameWork::CSVTable;
using GameFrameWork::UserFileData;

namespace {

constexpr const char* kBundleRoot = "csvconfig";
constexpr const char* kBundle = "cloudctrl";

UserFileData* Store() {
    return UserFileData::Instance();
}

std::string F(float v) {
    return GameFrameWork::Extensions::ConvertToString(v);
}

// Rows whose id is an integer, in table order.
template <class Visit>
void ForEachRow(const CSVTable& table, Visit visit) {
    for (const auto& [id, row] : table) {
        int number = 0;
        if (!row || !GameFrameWork::Extensions::IntTryParse(id, number)) continue;
        visit(*row);
    }
}

// The position is the prop type's number, and these names are keys in the stored record: 3 is
// written as "Hint" and read back as 3. Reordering entries would load saved uses under another
// prop, and renaming one would make records that hold the old name unreadable. The bound of 10 in
// ToJson and FromJson must follow the length of this table.
const char* const kPropNames[] = {"None",   "Add",  "Undo",   "Hint",     "Shuffle",
                                  "Ticket", "Spin", "Faucet", "ShopCoin", "Tube_Skin"};

}  // namespace

// ---------------------------------------------------------------- the test record's JSON

std::string IntersCDTestInfo::ToJson() const {
    // Integer keys become strings because JSON object keys must be text. The ordered object keeps
    // insertion order, so levels stay in numeric order, 2 before 10, where a sorting object would
    // put "10" first.
    auto floats = [](const std::map<int, float>& m) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [k, v] : m) j[std::to_string(k)] = v;
        return j;
    };
    nlohmann::ordered_json j;
    j["LastTimeRecord"] = floats(LastTimeRecord);
    j["TimeRecord"] = floats(TimeRecord);
    j["OldLevelRecord"] = floats(OldLevelRecord);
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (const auto& [type, uses] : PropUsageRecord) {
        nlohmann::ordered_json u = nlohmann::ordered_json::object();
        for (const auto& [level, n] : uses) u[std::to_string(level)] = n;
        // A type outside the table is written as its number, so 12 becomes the key "12", which
        // FromJson parses back.
        props[type >= 0 && type < 10 ? kPropNames[type] : std::to_string(type)] = std::move(u);
    }
    j["PropUsageRecord"] = std::move(props);
    return j.dump();
}

// Accepts a record whole or not at all: one bad key or value fills `error` and returns nothing,
// and the half-filled `info` is dropped. A member that is missing or null counts as an empty map,
// so a shorter record still loads.
std::optional<IntersCDTestInfo> IntersCDTestInfo::FromJson(std::string_view text,
                                                           std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    IntersCDTestInfo info;
    auto key = [](const std::string& k, int& out) {
        return GameFrameWork::Extensions::IntTryParse(k, out);
    };
    auto floats = [&](const char* name, std::map<int, float>& out) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_object()) return false;
        for (auto e = it->begin(); e != it->end(); ++e) {
            int level = 0;
            if (!key(e.key(), level) || !e->is_number()) return false;
            out[level] = e->get<float>();
        }
        return true;
    };
    bool ok = floats("LastTimeRecord", info.LastTimeRecord) &&
              floats("TimeRecord", info.TimeRecord) &&
              floats("OldLevelRecord", info.OldLevelRecord);
    if (auto it = j.find("PropUsageRecord"); ok && it != j.end() && !it->is_null()) {
        ok = it->is_object();
        for (auto p = it->begin(); ok && p != it->end(); ++p) {
            int type = -1;
            for (int i = 0; i < 10; ++i)
                if (p.key() == kPropNames[i]) type = i;
            // Only a key that matches no name is tried as a number, the counterpart of ToJson's
            // fallback.
            if (type < 0 && !key(p.key(), type)) ok = false;
            if (!ok || !p->is_object()) {
                ok = false;
                break;
            }
            for (auto e = p->begin(); e != p->end(); ++e) {
                int level = 0;
                if (!key(e.key(), level) || !e->is_number_integer()) {
                    ok = false;
                    break;
                }
                info.PropUsageRecord[type][level] = e->get<int>();
            }
        }
    }
    if (!ok) {
        error = "a member is not a map of numbers";
        return std::nullopt;
    }
    return info;
}

// ---------------------------------------------------------------- start-up

void CloudCtrlManager::Init() {
    BaseInit();
    InitIntersCDTestInfo();
}

void CloudCtrlManager::BaseInit() {
    using GameFrameWork::AssetHelper::AssetManager;
    // Loading may end after this manager is gone, so the callback holds a handle and asks it for
    // the object instead of capturing `this`.
    engine::Handle<CloudCtrlManager> self(this);
    const std::string wanted = AssetManager::BundleKey(kBundleRoot, kBundle);
    AssetManager::GetInstance()->LoadAssetBundle(
        kBundleRoot, kBundle, [self, wanted](const std::string& key) {
            CloudCtrlManager* live = self.Get();
            if (!live || key != wanted) return;
            auto* csv = GameFrameWork::CSVDataHelper::GetInstance();
            auto load = [&](const char* name) {
                return csv->LoadFromAssetBundle(kBundleRoot, kBundle, name, false);
            };
            auto ad = load("ADCoolDownConfig");
            auto even = load("EvenEndADConfig");
            auto extra = load("ExtarRewardConfig");
            auto restart = load("RestartCoinsConfig");
            // The tables belong to this callback and are only lent for the call, so the loaders
            // must copy what they keep. A null table is skipped and leaves its numbers as they
            // were.
            live->OnTablesLoaded(ad.get(), even.get(), extra.get(), restart.get());
        });
}

void CloudCtrlManager::OnTablesLoaded(const CSVTable* adCoolDown, const CSVTable* evenEndAD,
                                      const CSVTable* extraReward, const CSVTable* restartCoins) {
    if (adCoolDown) LoadADCoolDownConfig(*adCoolDown);
    if (evenEndAD) LoadEvenEndADConfig(*evenEndAD);
    if (extraReward) LoadExtarRewardConfig(*extraReward);
    if (restartCoins) LoadRestartCoinsConfig(*restartCoins);
    RestartCoinsLevel_CC = Store()->GetIntForKey("RestartCoinsLevel", 0);
    IsRunCdTimer = false;
    SetLocalNotice(true);
    SetADRule(true);

    engine::Handle<CloudCtrlManager> self(this);
    auto* groups = RemoteGroupManager::Instance();
    // The handler is registered before the request goes out, so even an answer delivered at once
    // finds it.
    groups->delGetRemoteGroup.push_back(
        [self](std::shared_ptr<VNGameFramework::RemoteGroup::GroupInfo> info,
               std::shared_ptr<VNGameFramework::RemoteGroup::ExtraInfo> extra) {
            if (CloudCtrlManager* live = self.Get())
                live->GetRemoteGroupCallback(std::move(info), std::move(extra));
        });
    auto* sdk = MySdkTool::Instance();
    groups->GetRemoteGroup(VNAppID, Version(), Platform(), sdk->GetDeviceID(),
                           sdk->GetTGADistinctID(), sdk->GetBiDid(), GetCondition(), 10);
}

void CloudCtrlManager::LoadADCoolDownConfig(const CSVTable& table) {
    ForEachRow(table, [&](const GameFrameWork::CSVDataObject& row) {
        // A cell that is no number keeps the value in force, so one bad cell
        // neither throws the rest of the start-up away nor zeroes a cool-down.
        BaseDynamicCd = row.GetFloatForKey("BaseCD", BaseDynamicCd);
        ClickDynamicCd = row.GetFloatForKey("ClickCD", ClickDynamicCd);
        EndDynamicCd = row.GetFloatForKey("EndCD", EndDynamicCd);
        UpperDynamicCd = row.GetFloatForKey("UpperCd", UpperDynamicCd);
        // The same column also seeds the restart cool-down, which SetRestartCDType later resets to
        // BaseDynamicCd.
        RestartCD_CC = row.GetFloatForKey("BaseCD", RestartCD_CC);
        MyLog("==cc== LoadADCoolDownConfig BaseDynamicCd:" + F(BaseDynamicCd) + " " +
              F(ClickDynamicCd) + " " + F(EndDynamicCd) + " " + F(UpperDynamicCd));
    });
}

void CloudCtrlManager::LoadEvenEndADConfig(const CSVTable& table) {
    ForEachRow(table, [&](const GameFrameWork::CSVDataObject& row) {
        EvenStartLevel = row.GetIntForKey("StartLevel", EvenStartLevel);
        EvenEndLevel = row.GetIntForKey("EndLevel", EvenEndLevel);
        MyLog("==cc== LoadEvenEndADConfig EvenStartLevel:" + std::to_string(EvenStartLevel) +
              " EvenEndLevel:" + std::to_string(EvenEndLevel));
    });
}

// Rebuilds the map and the order list together. They must hold the same ids, because the reward
// lookup walks the list and fetches each row with `at`, which throws on a missing id. Table order
// matters too: the first row that matches is the one used.
void CloudCtrlManager::LoadExtarRewardConfig(const CSVTable& table) {
    ExtraRewardDic_CC.clear();
    extraRewardOrder_.clear();
    ForEachRow(table, [&](const GameFrameWork::CSVDataObject& row) {
        ExtraReward r;
        int id = 0;
        if (!GameFrameWork::Extensions::IntTryParse(row.GetValue("ID"), id)) {
            engine::Log::Error("==cc== LoadExtarRewardConfig row " + row.ID() +
                               " refused: its ID is no whole number");
            return;
        }
        r.startLevel = row.GetIntForKey("StartLevel", 0);
        r.loop = row.GetIntForKey("Loop", 0);
        r.targetLevel = row.GetIntForKey("TargetLevel", 0);
        r.reward = row.GetValue("type");
        r.num = row.GetIntForKey("num", 0);
        if (r.loop <= 0) {
            // The cycle arithmetic divides by the loop.
            engine::Log::Error("==cc== LoadExtarRewardConfig row " + std::to_string(id) +
                               " refused: Loop must be positive, not " + std::to_string(r.loop));
            return;
        }
        if (ExtraRewardDic_CC.count(id)) return;  // the first row of an id wins
        MyLog("==cc== LoadExtarRewardConfig StartLevel:" + std::to_string(r.startLevel) +
              " loop:" + std::to_string(r.loop) + " target:" + std::to_string(r.targetLevel) +
              " reward:" + r.reward + " num:" + std::to_string(r.num));
        ExtraRewardDic_CC.emplace(id, r);
        extraRewardOrder_.push_back(id);
    });
}

// Splits rows into two kinds. Equal limits, for example 3 to 3, describe the fixed retry limit,
// and the last such row wins. Other rows widen the dynamic span and map their lower limit to a
// coin count: rows 1 to 3 and 4 to 8 give a span of 1 to 8, with coins under the keys 1 and 4.
void CloudCtrlManager::LoadRestartCoinsConfig(const CSVTable& table) {
    ForEachRow(table, [&](const GameFrameWork::CSVDataObject& row) {
        const int lower = row.GetIntForKey("LowerLimit", 0);
        const int upper = row.GetIntForKey("UpperLimit", 0);
        const int coins = row.GetIntForKey("CoinsNum", 0);
        if (lower == upper) {
            RestartLimit = lower;
            RestartCoinsNum = coins;
            RestartTimer_CC = row.GetIntForKey("Timer", 0);
            MyLog("==cc== LoadRestartCoinsConfig ----------------------- limit" +
                  std::to_string(lower) + " CoinsNum" + std::to_string(coins));
            return;
        }
        // Zero stands for a limit not set yet, so the first row's bounds are taken as they are.
        if (RestartLowerLimit == 0 || lower < RestartLowerLimit) RestartLowerLimit = lower;
        if (RestartUpperLimit == 0 || RestartUpperLimit < upper) RestartUpperLimit = upper;
        RandRestartCoinsNumDic.emplace(lower, coins);  // the first row of a bound wins
        MyLog("==cc== LoadRestartCoinsConfig limit" + std::to_string(RestartLowerLimit) + " " +
              std::to_string(RestartUpperLimit) + " lower" + std::to_string(lower) + " upper" +
              std::to_string(upper) + " CoinsNum" + std::to_string(coins));
    });
}

// The member has the same name as its type, hence the full qualification. An absent record is no
// error and is not logged, while an unreadable one is. Both are replaced in the store at once, so
// damaged text does not come back at the next start.
void CloudCtrlManager::InitIntersCDTestInfo() {
    const std::string text = Store()->GetStringForKey("IntersCDTestInfo", "");
    std::string error;
    std::optional<Flaskwise::Manager::IntersCDTestInfo> stored;
    if (!text.empty()) {
        stored = Flaskwise::Manager::IntersCDTestInfo::FromJson(text, error);
        if (!stored)
            engine::Log::Error("==cc== IntersCDTestInfo unreadable (" + error +
                               "); a new record is kept");
    }
    if (stored) {
        IntersCDTestInfo = std::move(*stored);
    } else {
        IntersCDTestInfo = {};
        SetIntersCDTestInfo();
    }
    MyLog("==cc== IntersCDTestInfo:" + IntersCDTestInfo.ToJson());
}

void CloudCtrlManager::SetIntersCDTestInfo() {
    const std::string json = IntersCDTestInfo.ToJson();
    Store()->SetStringForKey("IntersCDTestInfo", json, true);
    MyLog("==cc== " + json);
}

std::map<std::string, int> CloudCtrlManager::GetCondition() const {
    // A stored 102 already gives 1; 101 itself, or a missing value read as 0, gives 0.
    std::map<std::string, int> condition{
        {"newUser", Store()->GetIntForKey("vn_7", 0) > 101 ? 1 : 0}};
    MyLog("==cc== condition:{\"newUser\":" + std::to_string(condition["newUser"]) + "}");
    return condition;
}

// Starts the retry count from zero and fixes its limit. The coin state must be set beforehand:
// Dynamic draws from the table's span, or takes the lower limit when there is no real span, while
// Static and off both take the fixed limit.
void CloudCtrlManager::GameInit() {
    RestarCount_CC = 0;
    ResumeCdTimer();
    if (RestartCoinState == RestartCoinType::Dynamic) {
        RestartLimit_CC = RestartUpperLimit > RestartLowerLimit
                              ? engine::Random::Shared().Range(RestartLowerLimit, RestartUpperLimit)
                              : RestartLowerLimit;
        MyLog("==cc== 随机重试次数为：" + std::to_string(RestartLimit_CC));
    } else {
        RestartLimit_CC = RestartLimit;
        MyLog("==cc== 固定重试次数为：" + std::to_string(RestartLimit_CC));
    }
}

// Runs the group handling without an answer, which applies the stored record or, if there is none,
// the defaults.
void CloudCtrlManager::SyncInit() {
    GetRemoteGroupCallback(nullptr, nullptr);
}

void CloudCtrlManager::RemoteGroupTestMethod(int id) {
    if (!play::DeveloperSettingOn()) {
        engine::Log::Warning("==cc== RemoteGroupTestMethod refused: the developer setting is off");
        return;
    }
    auto* sdk = MySdkTool::Instance();
    RemoteGroupManager::Instance()->TestMethod(id, VNAppID, Version(), Platform(),
                                               sdk->GetDeviceID(), sdk->GetTGADistinctID(),
                                               sdk->GetBiDid(), {{"newUser", 1}});
}

int CloudCtrlManager::Version() const {
    return MySdkTool::Instance()->GetVersion();
}

// Generates a getter and a setter overload per flag, both on one store key built from the name:
// ActiDaily uses "CloudControlActiDaily". Renaming a flag therefore orphans its saved value, and
// the new name reads as false.
#define FLASKWISE_ACTI(Name)                                        \
    bool CloudCtrlManager::Name() const {                           \
        return Store()->GetBoolForKey("CloudControl" #Name, false); \
    }                                                               \
    void CloudCtrlManager::Name(bool value) {                       \
        Store()->SetBoolForKey("CloudControl" #Name, value, true);  \
    }
FLASKWISE_ACTI(ActiDaily)
FLASKWISE_ACTI(ActiShort)
FLASKWISE_ACTI(ActiLabel)
FLASKWISE_ACTI(ActiRst20t30)
FLASKWISE_ACTI(ActiItem20t30)
#undef FLASKWISE_ACTI

}  // namespace Flaskwise::Manager
