// Level manager: the player's action log, its replay and the level test tools.

#include <chrono>

#include "events/DailyChallengeManager.h"
#include "framework/JsonModel.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::Mydebug;

namespace {

std::string LocalTimeText() {
    return engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff");
}

}  // namespace

// Acts are recorded only on a normal level with a serial of at most 100 that is not below the
// highest one reached. With MaxLevelSerial at 40, serial 40 is recorded and 39 is not.
bool LevelManager::ActRecordSwitch() {
    if (CurLevelSerial > 100 || CurLevelSerial < MaxLevelSerial) return false;
    return IsNormalLevel();
}

void LevelManager::ActOnInit() {
    ActLog.OnInit(ActRecordSwitch());
}

// The switch is tested on each call, so recording stops as soon as a daily, arena or infinite
// level opens.
void LevelManager::RecordAct(puzzle::Act_Kind act_kind, const std::string& act_data) {
    if (!ActRecordSwitch()) return;
    ActLog.Record(act_kind, act_data);
}

// An early return leaves the log as it is. Once the event has been handed over the log is cleared,
// so no act is sent twice.
void LevelManager::SendPlayerActs() {
    if (!ActRecordSwitch() || ActLog.Acts.empty() || !CurLevel) return;
    // Labels win over capacity: LabelCount 2 with CapacityCount 1 gives 1, no labels with
    // CapacityCount 1 gives 2, and neither gives 0.
    const int poolType = CurLevel->LabelCount > 0 ? 1 : CurLevel->CapacityCount >= 1 ? 2 : 0;
    std::vector<std::string> keys{"abtest", "level", "time", "poolType", "seed", "map"};
    // Values are matched to keys by position, so an entry added, dropped or moved here needs the
    // same change in keys.
    std::vector<Json::JsonValue> values{
        std::to_string(MySdkTool::Instance()->GetFirebaseKey()),
        CurLevelSerial,
        GameFrameWork::UserFileData::Instance()->GetIntForKey(
            "gga_user_abilities_times" + std::to_string(CurLevelSerial), 0),
        poolType,
        CurLevel->Seed,
        EventMap};
    if (CurLevel->Point != puzzle::Level::NoPoint) {
        keys.emplace_back("point");
        values.emplace_back(std::to_string(CurLevel->Point));
    }
    Json::JsonValue::List active;
    for (const auto& act : ActLog.RecordsToSend()) {
        auto object = std::make_shared<Json::JsonObject>();
        object->Set("Key", act.Key);
        object->Set("Time", act.Time);
        object->Set("Act_Kind", act.Act_Kind);
        object->Set("Act_Data", act.Act_Data);
        active.push_back(std::make_shared<Json::JsonProperty>(Json::JsonValue(object)));
    }
    keys.emplace_back("active");
    values.emplace_back(std::move(active));
    MySdkTool::Instance()->TGAEventGroup2("gga_movemoment", keys, values, true);
    ActLog.Clear();
}

// Text that does not parse returns before the serials or the replay state change. A serial equal
// to the table size also makes the label, capacity and very hard queries answer false for the
// replayed board.
void LevelManager::InitActives(const std::string& levelConfig, const std::string& activeStr,
                               bool autoPlay) {
    if (!InitLevelByString(levelConfig)) return;
    CurLevelSerial = static_cast<int>(LevelConfigDic.size());
    MaxLevelSerial = CurLevelSerial;
    GameFrameWork::Messenger::Broadcast<>("MSG_GAMELAYER_REFRESHBOTTLE");
    PlayerActionStep = 0;
    PlayerActions = puzzle::PlayerAction::ListFromJson(activeStr);
    PlayerActionAuto = autoPlay;
    if (autoPlay) DoActives(PlayerActions);
}

// Sends one act, then queues itself with the rest until the list is empty. Delays add up: acts
// with Time 0.5 and 2 go out 1.5 and 4.5 after the start.
void LevelManager::DoActives(std::vector<puzzle::PlayerAction> acts) {
    if (acts.empty()) return;
    puzzle::PlayerAction action = acts.front();
    acts.erase(acts.begin());
    engine::Handle<LevelManager> self(this);
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [self, action, rest = std::move(acts)]() mutable {
            // The manager may be gone by the time the queued call runs; the replay then ends here.
            LevelManager* me = self.Get();
            if (!me) return;
            Mydebug::Log("Key: " + std::to_string(action.Key) + ", Act_Kind: " + action.Act_Kind +
                         ", Time: " + std::to_string(action.Time) +
                         ", Act_Data: " + action.Act_Data);
            GameFrameWork::Messenger::Broadcast<puzzle::PlayerAction>("MSG_PLAYER_ACT", action);
            me->DoActives(std::move(rest));
        },
        static_cast<float>(action.Time + 1.0));
}

// Both levels get the label because ResetCurLevel rebuilds the played level from BaseLevel and
// would otherwise drop it. Other modes change nothing.
void LevelManager::AddLabelTestMethod(int gameMode) {
    if (!CurLevel || !BaseLevel) return;
    if (gameMode == static_cast<int>(puzzle::GameMode::Label2)) {
        CurLevel->AddLabel2();
        BaseLevel->AddLabel2();
    } else if (gameMode == static_cast<int>(puzzle::GameMode::Label1)) {
        CurLevel->AddLabel1();
        BaseLevel->AddLabel1();
    }
}

void LevelManager::ResolveTest() {
    Mydebug::Log("ResolveTest start " + LocalTimeText());
    // Pool services set on the manager take precedence over the defaults.
    auto services = poolServices_ ? *poolServices_ : puzzle::LevelPools::DefaultServices();
    if (!services.generate) return;
    auto data =
        services.generate(1, puzzle::LevelPools::GenBottleCount, puzzle::LevelPools::GenCapacity,
                          puzzle::LevelPools::GenColorCount);
    if (!data || data->Level.empty()) return;
    // The end time is logged from the resolver's callback, so the span between both log lines
    // covers board generation as well as the search.
    puzzle::Resolver resolver(data->Level, [](const puzzle::PlayPath&) {
        Mydebug::Log("ResolveTest end " + LocalTimeText());
    });
    resolver.RunResolve();
}
