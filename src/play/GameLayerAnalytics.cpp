// Play screen: how the player plays each level. The attempt counter with its
// periodic ability estimate, the per-attempt record of every step and of the
// time spent on it (the try-to-play record, kept in the store so that an
// abandoned attempt is still sent), and the first move and first merge of an
// attempt.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/JsonModel.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/PlayManagers.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::UserFileData;
using play::LM;
using play::Sdk;
using play::Store;
using Value = Json::JsonValue;

namespace {

// The step record stops growing once it is longer than this.
constexpr size_t kDetailLimit = 2000;
// Longer steps are written without their time.
constexpr double kLongestStep = 4095;

// With the default floating-point rounding mode a tie goes to the even neighbour: 12.5 seconds
// become 12 and 13.5 become 14. The result is used for the event's "time" value, while the running
// total itself stays fractional.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Without a CloudCtrlManager instance the call does nothing, so the click events that pause and
// resume can be handled before that manager exists.
void SetCdTimer(bool running) {
    if (!CloudCtrlManager::HasInstance()) return;
    if (running)
        CloudCtrlManager::Instance()->ResumeCdTimer();
    else
        CloudCtrlManager::Instance()->PauseCdTimer();
}

// Gives 0 when no level is loaded. DefautBottleNum is taken from here at GameInit, and the
// first-move and first-merge events subtract it from a fresh reading to tell how many bottles were
// added since.
int CurrentBottles() {
    const puzzle::Level* level = LM()->CurLevel.get();
    return level ? static_cast<int>(level->BottleList.size()) : 0;
}

}  // namespace

// The test flag is checked first and opens the gate in every country, even during a daily
// challenge. Without it the gate needs both a closed daily challenge and the country code "US".
bool GameLayer::RegionalGate() {
    if (GameFrameWork::GameDef::IsUSRegion_EventTest) return true;
    return !play::DailyOpen() && VNSDK::getCountryCode() == "US";
}

// ---------------------------------------------------------------- attempt bookkeeping

void GameLayer::EventDataManager(ClickType nowClickType) {
    // Central switch for the attempt counters: GameInit restores or restarts them, ClickedReset
    // and LevelComplete each close one attempt and send its record, and the panel clicks only stop
    // and restart the timer.
    LevelManager* lm = LM();
    const int serial = lm->CurLevelSerial;
    switch (nowClickType) {
        case ClickType::GameInit: {
            IsDetailTooLong = false;
            IsCanContinueTimer = true;
            // Baseline for the bottle balance of the global events: 12 bottles here and 13 at the
            // first move are sent as 1.
            DefautBottleNum = CurrentBottles();
            const std::string at = std::to_string(serial);
            if (play::DailyOpen()) {
                engine::Log::Info(at + "每日挑战关卡，清空记录数据，不发送信息" +
                                  std::to_string(ResetCount));
                Store()->SetIntForKey("ResetCount_Event", ResetCount, true);
                // Overwrites the remembered serial with -1, so a normal level opened after a daily
                // challenge does not match it and takes the "different level" branch instead of
                // picking up old counters.
                Store()->SetIntForKey("CurLevel_Event", -1, true);
                Store()->SetIntForKey("SendTime_Global_FirMerge", 0, true);
                Store()->SetIntForKey("SendTime_Global_FirMove", 0, true);
            } else if (Store()->GetIntForKey("CurLevel_Event", 0) == serial) {
                engine::Log::Info(at + "关卡相同，保留相关数据" + std::to_string(ResetCount));
                // Same level as the one remembered in the store: the counters carry on from there,
                // so leaving and reopening a level does not restart its attempt count.
                ResetCount = Store()->GetIntForKey("ResetCount_Event", 0);
                ChallengesCount_Play = Store()->GetIntForKey("ChallengesCount_Play", 0);
                SendTime_Global_FirMerge = Store()->GetIntForKey("SendTime_Global_FirMerge", 0);
                SendTime_Global_FirMove = Store()->GetIntForKey("SendTime_Global_FirMove", 0);
            } else {
                engine::Log::Info(at + "关卡不同，清空记录数据" + std::to_string(ResetCount));
                // For another level the two attempt counters are written as the members hold them,
                // which is 0 after LevelComplete, and the serial is remembered so that the next
                // GameInit on this level resumes.
                Store()->SetIntForKey("ResetCount_Event", ResetCount, true);
                Store()->SetIntForKey("ChallengesCount_Play", ChallengesCount_Play, true);
                Store()->SetIntForKey("CurLevel_Event", serial, true);
                Store()->SetIntForKey("SendTime_Global_FirMerge", 0, true);
                Store()->SetIntForKey("SendTime_Global_FirMove", 0, true);
            }
            // These two flags limit each global event to one per attempt. They are lowered here,
            // on a reset and on completion, which are the points where a new attempt can begin.
            IsSendEvent_Global_FirMerge = IsSendEvent_Global_FirMove = false;
            break;
        }
        case ClickType::ClickedReset: {
            const puzzle::Level* level = lm->CurLevel.get();
            // The abandoned attempt counts towards the day only from five effective steps on; with
            // four, or without a loaded level, it is left out.
            if (level && level->EffectiveSteps() >= 5) {
                engine::Log::Info("==event== addDayCompleteLevel");
                play::PlayNeighbours::Get().AddDayCompleteLevel();
            }
            IsSendEvent_Merge = IsSendEvent_FirMove = false;
            ++ResetCount;
            Store()->SetIntForKey("ResetCount_Event", ResetCount, true);
            FaucetCount_Move_Merge = 0;
            // Has to rise before SendEvent_TrytoPlay, which sends it as "count". If two attempts
            // were closed before, this one is sent as 3.
            ++ChallengesCount_Play;
            Store()->SetIntForKey("ChallengesCount_Play", ChallengesCount_Play, true);
            SendEvent_TrytoPlay();
            IsSendEvent_Global_FirMerge = IsSendEvent_Global_FirMove = false;
            Sdk()->SendTGAEventGroup_gga_daygame_start_newLvL();
            break;
        }
        case ClickType::ClickedOpenTimeReward:
        case ClickType::ClickedOpenPause:
        case ClickType::ClickedOpenShop:
            // The pause is a flag and not a count, so a single close event ends it however many
            // open events came before. Both the step timer flag and the cloud countdown are
            // switched together.
            IsCanContinueTimer = false;
            SetCdTimer(false);
            break;
        case ClickType::ClickedCloseTimeReward:
        case ClickType::ClickedClosePause:
        case ClickType::ClickedCloseShop:
            IsCanContinueTimer = true;
            SetCdTimer(true);
            break;
        case ClickType::LevelComplete: {
            // The winning attempt is counted too, with the same order as on a reset: raise the
            // counter, send the record, then clear. Clearing earlier would send an empty record.
            ++ChallengesCount_Play;
            Store()->SetIntForKey("ChallengesCount_Play", ChallengesCount_Play, true);
            SendEvent_TrytoPlay();
            // Clears by hand although SendEvent_TrytoPlay has its own clearing: that method
            // returns before it when RegionalGate is closed, and it never touches ResetCount,
            // ChallengesCount_Play or the first-move and first-merge fields.
            ResetCount = DefautBottleNum = EfficientStep_Play_Reset = 0;
            ChallengesCount_Play = EfficientStep_Play = 0;
            SpnetTimeCount_Play = 0;
            CancelClickBottleNum_Play = ErrorClickBottleNum_Play = 0;
            OperateDetail_Play.clear();
            SpendTimeDetail_Play.clear();
            DropColor_Move.clear();
            DropColor_Merge.clear();
            // "N" is the value for "no bottle noted yet"; the first-move and first-merge methods
            // put the same value back after use.
            FirBottle_Move = SecBottle_Move = FirBottle_Merge = SecBottle_Merge = "N";
            EmptyBottle_Move = BottleTradeBalance_Move = CancelClickBottleNum_Move =
                ErrorClickBottleNum_Move = 0;
            EmptyBottle_Merge = BottleTradeBalance_Merge = CancelClickBottleNum_Merge =
                ErrorClickBottleNum_Merge = 0;
            FaucetCount_Move_Merge = 0;
            IsSendEvent_FirMove = IsSendEvent_Merge = false;
            // With CurLevel_Event back at 0, the next GameInit finds a different serial for any
            // level not numbered 0 and starts its counters afresh.
            for (const char* key :
                 {"ChallengesCount_Play", "EfficientStep_Play", "CancelClickBottleNum_Play",
                  "ErrorClickBottleNum_Play", "ResetCount_Event", "CurLevel_Event"})
                Store()->SetIntForKey(key, 0, true);
            Store()->SetStringForKey("OperateDetail_Play", "", true);
            Store()->SetStringForKey("SpendTimeDetail_Play", "", true);
            IsSendEvent_Global_FirMerge = IsSendEvent_Global_FirMove = false;
            IsDetailTooLong = false;
            // Keeps the timer flag down after the win; GameInit raises it again for the next
            // level.
            IsCanContinueTimer = false;
            break;
        }
        default:
            break;
    }
}

void GameLayer::UserAbilitiesTimes() {
    LevelManager* lm = LM();
    // Replays and special levels neither raise the counter nor send an estimate.
    if (!lm->IsNewLevel() || !lm->IsNormalLevel()) return;
    const int serial = lm->CurLevelSerial;
    const int old = Store()->GetIntForKey("gga_user_abilities_times", 0);
    Store()->SetIntForKey("gga_user_abilities_times", old + 1, true);
    engine::Log::Info("关卡" + std::to_string(serial) + "的尝试次数为" + std::to_string(old + 1));
    // The counter rises on every call, but the estimate goes out only when the old value is 5, 10,
    // 15 and so on up to 100. At an old value of 10 the store already holds 11, and 11 is what the
    // event carries as "time".
    if (old < 5 || old > 100 || old % 5 != 0) return;

    const int firstEnter = lm->IsFirstEnter ? 1 : 0;
    PropManager* props = PropManager::GetInstance();
    // These counts lower the estimate below: the first add and the first faucet are free, each
    // further add costs 1, each further faucet 0.5, and every undo 0.2.
    const int add = props->GetPropUsedCountInNormalGame(puzzle::PropType::Add);
    const int undo = props->GetPropUsedCountInNormalGame(puzzle::PropType::Undo);
    const int faucet = props->GetPropUsedCountInNormalGame(puzzle::PropType::Faucet);
    // One less than the report's estimate: the level is not finished yet.
    const float point =
        static_cast<float>(serial + firstEnter - 2) - static_cast<float>(std::max(add - 1, 0)) -
        0.5f * static_cast<float>(std::max(faucet - 1, 0)) - 0.2f * static_cast<float>(undo);
    // The grade is measured against the old count, not against the raised one sent as "time".
    const float tries = static_cast<float>(old);
    // Grades the estimate by its share of the tries, testing the highest band first. Serial 12 on
    // a first entry with 3 adds, 2 faucets and 5 undos gives 11 - 2 - 0.5 - 1 = 7.5; against 10
    // tries that is below 8 but at least 6, so the level is 4.
    const int level = point >= 0.8f * tries   ? 5
                      : point >= 0.6f * tries ? 4
                      : point >= 0.4f * tries ? 3
                      : point >= 0.2f * tries ? 2
                                              : 1;
    const puzzle::Level* cur = lm->CurLevel.get();
    // Keys and values are matched by position, so an entry added to one list needs its partner at
    // the same place in the other.
    std::vector<std::string> keys = {"level", "time",     "isfirst", "undo",     "fauect",
                                     "add",   "poolType", "seed",    "oldpoint", "oldlevel"};
    std::vector<Value> values = {serial, old + 1, firstEnter, undo,
                                 faucet, add,     PoolType(), cur ? cur->Seed : std::string("NULL"),
                                 point,  level};
    // A level without a point leaves the key out altogether instead of sending the NoPoint marker.
    // Both lists grow together here to stay aligned.
    if (cur && cur->Point != puzzle::Level::NoPoint) {
        keys.emplace_back("point");
        values.emplace_back(std::to_string(cur->Point));
    }
    Sdk()->TGAEventGroup2("gga_user_abilities", keys, values, true);
    // Reached only when an estimate was sent, so the stored pair always belongs to the latest
    // event and not to the latest attempt.
    Store()->SetFloatForKey("LastOldPoint", point, true);
    Store()->SetIntForKey("LastOldLevel", level, true);
}

// ---------------------------------------------------------------- try-to-play record

void GameLayer::DocumentStepsDetail_TrytoPlay(const std::string& first, const std::string& second,
                                              const std::string& colour, int count) {
    // A step with any part missing is dropped whole, because the parts are joined without
    // separators and a gap could not be told from a shorter step.
    if (first.empty() || second.empty() || colour.empty()) return;
    // The length is tested before appending, so a record of exactly 2000 characters still takes
    // one more step and ends slightly longer. The first step refused after that raises the flag,
    // which stops the time record as well.
    if (OperateDetail_Play.size() > kDetailLimit) {
        IsDetailTooLong = true;
        return;
    }
    OperateDetail_Play += first + second + colour + std::to_string(count);
    Store()->SetStringForKey("OperateDetail_Play", OperateDetail_Play, true);
}

void GameLayer::DocumentStepsTime_TrytoPlay(ClickType nowClickType) {
    // Once the step record is full, times are no longer added either, neither to the text nor to
    // the total.
    if (IsDetailTooLong) return;
    // Each entry ends with "^", and a letter before it marks a faucet, undo or add step. The
    // letters are capitals beyond F, so they cannot be read as digits of the lower-case hex number
    // in front.
    const char* suffix = "^";
    if (nowClickType == ClickType::ClickedFaucetDone)
        suffix = "Y^";
    else if (nowClickType == ClickType::ClickedUndo)
        suffix = "Z^";
    else if (nowClickType == ClickType::ClickedAdd)
        suffix = "X^";
    // Rounded up, so any started second counts: an undo after 26.3 seconds becomes 27 and is
    // written as "1bZ^".
    const double seconds = std::ceil(static_cast<double>(OneStepTime));
    std::string entry;
    // 4095 is "fff", so a time never takes more than three digits. 4095.5 rounds up to 4096 and is
    // written as "G" plus the suffix.
    if (seconds > kLongestStep) {
        entry = std::string("G") + suffix;
    } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(seconds));
        entry = hex + std::string(suffix);
    }
    engine::Log::Info(std::to_string(static_cast<int>(nowClickType)) +
                      " TimeOfgin:" + std::to_string(OneStepTime) + " TimeHEX:" + entry);
    SpendTimeDetail_Play += entry;
    // The total adds the unrounded time, so the sum of the written entries can be higher than it.
    // OneStepTime then restarts for the next step.
    SpnetTimeCount_Play += OneStepTime;
    OneStepTime = 0;
    Store()->SetStringForKey("SpendTimeDetail_Play", SpendTimeDetail_Play, true);
    Store()->SetFloatForKey("SpnetTimeCount_Play", SpnetTimeCount_Play, true);
}

void GameLayer::SendEvent_TrytoPlay() {
    if (!RegionalGate()) return;
    const int serial = LM()->CurLevelSerial;
    const int time = RoundHalfEven(SpnetTimeCount_Play);
    // Names and values pair up by position. The call must stay ahead of the clearing below, since
    // it reads the very members that are emptied there.
    Sdk()->TGAEventGroup(
        "gga_action_TrytoPlay",
        {"level", "count", "step", "time", "cancelCount", "errorCount", "detail", "detailTime"},
        {serial, ChallengesCount_Play, EfficientStep_Play, time, CancelClickBottleNum_Play,
         ErrorClickBottleNum_Play, OperateDetail_Play, SpendTimeDetail_Play});
    engine::Log::Info("gga_action_TrytoPlay level:" + std::to_string(serial) +
                      " count:" + std::to_string(ChallengesCount_Play) + " step:" +
                      std::to_string(EfficientStep_Play) + " time:" + std::to_string(time) +
                      " cancelCount:" + std::to_string(CancelClickBottleNum_Play) +
                      " errorCount:" + std::to_string(ErrorClickBottleNum_Play) +
                      " detail:" + OperateDetail_Play + " detailTime:" + SpendTimeDetail_Play);
    // Empties the record in the members and in the store alike, so the sent steps do not turn up
    // again in the next attempt. ChallengesCount_Play is kept because it counts attempts across
    // the whole level.
    EfficientStep_Play = 0;
    SpnetTimeCount_Play = 0;
    CancelClickBottleNum_Play = ErrorClickBottleNum_Play = 0;
    OperateDetail_Play.clear();
    SpendTimeDetail_Play.clear();
    for (const char* key :
         {"EfficientStep_Play", "CancelClickBottleNum_Play", "ErrorClickBottleNum_Play"})
        Store()->SetIntForKey(key, 0, true);
    Store()->SetFloatForKey("SpnetTimeCount_Play", 0, true);
    Store()->SetStringForKey("OperateDetail_Play", "", true);
    Store()->SetStringForKey("SpendTimeDetail_Play", "", true);
    // Without this, DocumentStepsTime_TrytoPlay would go on refusing entries in the next attempt
    // although the record is empty again.
    IsDetailTooLong = false;
    OneStepTime = 0;
}

// ---------------------------------------------------------------- first move and first merge

void GameLayer::SendEvent_FirstMove() {
    // Goes first because it sends the Move fields that are cleared further down. It has its own
    // sent flag and does not depend on RegionalGate.
    SendEvent_Global_FirstMove();
    if (!RegionalGate() || IsSendEvent_FirMove) return;
    IsSendEvent_FirMove = true;
    DropColor_Move.clear();
    FirBottle_Move = SecBottle_Move = "N";
    EmptyBottle_Move = BottleTradeBalance_Move = CancelClickBottleNum_Move =
        ErrorClickBottleNum_Move = 0;
    // One counter shared by the first move and the first merge; either of them restarts it.
    FaucetCount_Move_Merge = 0;
}

void GameLayer::SendEvent_FirstMerge() {
    // Both calls read DropColor_Merge, so they must run before it is cleared below. Neither
    // depends on the gate, which only decides about the clearing and the flag.
    SeveFirstDropColor_Level3();
    SendEvent_Global_FirstMerge();
    const bool gate = RegionalGate();
    engine::Log::Info("SendEvent_FirstMerge bool getCountryCode():" + VNSDK::getCountryCode() +
                      " " + (gate ? "True" : "False") + " " +
                      (IsSendEvent_Merge ? "True" : "False"));
    if (!gate || IsSendEvent_Merge) return;
    IsSendEvent_Merge = true;
    DropColor_Merge.clear();
    FirBottle_Merge = SecBottle_Merge = "N";
    EmptyBottle_Merge = BottleTradeBalance_Merge = CancelClickBottleNum_Merge =
        ErrorClickBottleNum_Merge = 0;
    FaucetCount_Move_Merge = 0;
}

void GameLayer::SendEvent_Global_FirstMove() {
    const int serial = LM()->CurLevelSerial;
    // Only levels up to serial 10 are reported, and each attempt at most once.
    if (serial > 10 || IsSendEvent_Global_FirMove) return;
    // Counts on from the stored value, so attempts made before a restart of the game are included.
    SendTime_Global_FirMove = Store()->GetIntForKey("SendTime_Global_FirMove", 0) + 1;
    Store()->SetIntForKey("SendTime_Global_FirMove", SendTime_Global_FirMove, true);
    const int count = std::max(SendTime_Global_FirMove, SendTime_Global_FirMerge);
    BottleTradeBalance_Move = CurrentBottles() - DefautBottleNum;
    Sdk()->TGAEventGroup("gga_global_FirstMove",
                         {"level", "count", "focusCid", "focusBid", "occupyBid", "addBcount",
                          "blankBcount", "abtest"},
                         {serial, count, DropColor_Move, FirBottle_Move, SecBottle_Move,
                          BottleTradeBalance_Move, EmptyBottle_Move, Sdk()->GetFirebaseKey()});
    IsSendEvent_Global_FirMove = true;
}

void GameLayer::SendEvent_Global_FirstMerge() {
    const int serial = LM()->CurLevelSerial;
    if (serial > 10 || IsSendEvent_Global_FirMerge) return;
    // Merges can lag behind moves, since an attempt may have a first move and no merge. Taking the
    // larger number and writing it to both brings them level: after three first moves and no
    // merge, c is 1, the maximum is 3, and both are stored as 3.
    const int c = Store()->GetIntForKey("SendTime_Global_FirMerge", 0) + 1;
    SendTime_Global_FirMerge = SendTime_Global_FirMove = std::max(c, SendTime_Global_FirMove);
    Store()->SetIntForKey("SendTime_Global_FirMerge", SendTime_Global_FirMerge, true);
    Store()->SetIntForKey("SendTime_Global_FirMove", SendTime_Global_FirMove, true);
    // Measured at the moment of sending, against the count GameInit noted.
    BottleTradeBalance_Merge = CurrentBottles() - DefautBottleNum;
    Sdk()->TGAEventGroup(
        "gga_global_FirstMerge",
        {"level", "count", "focusCid", "focusBid", "occupyBid", "addBcount", "blankBcount",
         "abtest"},
        {serial, SendTime_Global_FirMerge, DropColor_Merge, FirBottle_Merge, SecBottle_Merge,
         BottleTradeBalance_Merge, EmptyBottle_Merge, Sdk()->GetFirebaseKey()});
    IsSendEvent_Global_FirMerge = true;
}

void GameLayer::SeveFirstDropColor_Level3() {
    const LevelManager* lm = LM();
    // Applies only while level 3 is both the current and the highest level, so replaying it later
    // does not replace the stored colour.
    if (lm->CurLevelSerial != 3 || lm->MaxLevelSerial != 3) return;
    // These three values leave the stored key as it is.
    if (DropColor_Merge == "B" || DropColor_Merge == "C" || DropColor_Merge == "D") return;
    engine::Log::Info("==FbRules== 存储第三关首次合成颜色 " + DropColor_Merge);
    Store()->SetStringForKey("FirebaseLevel3Merger", DropColor_Merge, true);
}
