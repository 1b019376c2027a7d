// Play screen: the report of a finished level, in its fixed order: analytics
// with the old serials first, then the session, events and ranks, the serial
// advanced (normal levels only), the guides and progress bars, and last the
// level-end hand-off.

#include <cmath>
#include <cstdio>

#include "arena/ArenaManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/JsonModel.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "levels/GameTool.h"
#include "levels/LevelManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "play/VideoBubble.h"
#include "puzzle/Level.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardManager.h"

using GameFrameWork::UserFileData;
using play::LM;
using play::Sdk;
using play::Store;
using Value = Json::JsonValue;

using play::ArenaOpen;
using play::CyclicalOpen;
using play::DailyOpen;

namespace {

// Halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which by default sends a tie to the even
    // neighbour. std::round would move ties away from zero and turn 2.5 into 3.
    return static_cast<int>(std::nearbyint(value));
}

// The flag is only ever raised here, so a condition that holds again on a later level just stores
// the same true once more.
void SetFlag(const char* key) {
    engine::Log::Info(std::string("GameLayer characteristic ") + key);
    Store()->SetBoolForKey(key, true, true);
}

// Suffix for the stored per-level totals. A daily level has its own key, so its totals don't fall
// under the serial of the normal level that waits behind it.
std::string LevelKey() {
    return DailyOpen() ? DailyChallengeManager::Instance()->DailyLevelKey
                       : std::to_string(LM()->CurLevelSerial);
}

// The level report's keys and values, in their order; "point" only for a
// level that has one. Prop counts come from the caller: per serial for a
// normal level, per visit for the infinite mode.
void LevelReportFields(const GameLayer& g, int undo, int faucet, int add, int poolType, int time,
                       int lastTime, std::vector<std::string>& keys, std::vector<Value>& values) {
    LevelManager* lm = LM();
    auto& n = play::PlayNeighbours::Get();
    const puzzle::Level* level = lm->CurLevel.get();
    // Keys and values pair up by position, 25 of each. A field added to or moved in one list needs
    // the same change at the same place in the other, or the values after it go out under the
    // wrong names.
    keys = {"level",    "time",     "lastTime",    "restart",   "undo",
            "lastundo", "faucet",   "lastfaucet",  "add",       "lastadd",
            "preCoins", "getCoins", "postCoins",   "poolType",  "poolNum",
            "abtest",   "step",     "allstep",     "acts",      "allacts",
            "fmove",    "allfmove", "isAddBottle", "firstMove", "seed"};
    // Without a current level the step, bottle and first-move fields go out as 0 and the seed as
    // the text "NULL", so the two lists keep the same length.
    values = {lm->CurLevelSerial,
              time,
              lastTime,
              g.ResetTimes,
              undo,
              g.LastUndo,
              faucet,
              g.LastFaucet,
              add,
              g.LastAdd,
              n.LvStartCoinCount(),
              n.LvGetCoinCount(),
              n.CoinCount(),
              poolType,
              0,
              GameFrameWork::GameTool::GroupKeyUp2Down(),
              level ? level->EffectiveSteps() : 0,
              lm->GetLevelAllEffectiveSteps(),
              g.Acts,
              g.LevelAllActs,
              g.FMove,
              g.LevelAllFMove,
              level ? level->UseAddBottleCount : 0,
              level ? level->FirestChooseBottle : 0,
              level ? level->Seed : std::string("NULL")};
    // Appended to both lists together, after the fixed fields, so the pairing by position holds
    // whether or not the level has a point. It is sent as text.
    if (level && level->Point != puzzle::Level::NoPoint) {
        keys.emplace_back("point");
        values.emplace_back(std::to_string(level->Point));
    }
}

}  // namespace

// The steps down to 17 read the serial of the level just won, step 18 may move it on, and steps 19
// to 21 read the result. A first win of level 7 is thus reported as 7, then stored as 8, and the
// guides and bars see 8. A step moved across 18 would work with a serial that is off by one.
void GameLayer::OnCurLevelComplete(bool skip) {
    // Once per finished level: a second caller (a late pour end, a developer
    // jump during the banner) would advance the serial twice.
    if (reported_) {
        engine::Log::Warning("GameLayer: the level was reported already");
        return;
    }
    // The endless board has no level to pass: a report would move the stored
    // serial on for a level never played.
    if (LM()->IsOpenInfiniteLevel()) {
        engine::Log::Warning("GameLayer: the infinite board is never won");
        return;
    }
    // Set before the first step runs, so a call that one of the steps below makes back into this
    // method is turned away as well.
    reported_ = true;
    LevelManager* lm = LM();
    auto& n = play::PlayNeighbours::Get();
    // 1-3
    FingerGuideManager(ClickType::LevelComplete);
    EventDataManager(ClickType::LevelComplete);
    // A bubble under way at the win starts over with the next level.
    if (GameLayerCtrl* c = Ctrl())
        if (engine::SceneObject* widget = c->VideoBubble.Get();
            widget && widget->ActiveInHierarchy())
            if (auto* bubble = widget->GetComponent<VideoBubble>();
                bubble && ShowBubbleVideo() && bubble->Showing()) {
                bubble->Stop();
                bubble->Init();
            }
    if (const puzzle::Level* level = lm->CurLevel.get())
        engine::Log::Info("GameLayer level done: total steps " +
                          std::to_string(level->TotalSteps()) + ", effective steps " +
                          std::to_string(level->EffectiveSteps()));
    // 4
    if (lm->MaxLevelSerial == 4) n.FetchLeaderboardABTestGroup();
    // 5
    CurLevelCompleted = true;
    ChangeVideoAwardsState(-1);
    ChangeFreeGoldCoinsState(-1, 0, 0, nullptr);
    lm->SendPlayerActs();
    n.AddDayCompleteLevel();
    n.SucPassLevel();
    // 6
    const int time = RoundHalfEven(LevelAllTime);
    // Both times are rounded once, so the events below that carry them agree on the same whole
    // numbers.
    const int lastTime = RoundHalfEven(LastTime);
    // 7
    n.CheckNewPlayerPack(lm->MaxLevelSerial);
    // 8
    Sdk()->MyFirebaseEvent("gga_daygame_complete", {"level", "time", "lastTime", "restart"},
                           {std::to_string(lm->CurLevelSerial), std::to_string(time),
                            std::to_string(lastTime), std::to_string(ResetTimes)},
                           true);
    // 9: first-day milestones, the first that matches
    const int loginDays = Store()->GetIntForKey("LoginDays", 0);
    // MaxLevelSerial has not been advanced yet, so a first win of level 7 matches 7 here, not 8. A
    // missing LoginDays reads as 0 and still counts as the first day.
    if (lm->MaxLevelSerial == 7 && loginDays <= 1) {
        Sdk()->MyTGAEvent("gga_0daypasslv7", {}, {}, true, false);
        Store()->SetBoolForKey("gga_characteristic1_key1", true, true);
    } else if (lm->MaxLevelSerial == 10 && loginDays <= 1) {
        Sdk()->MyTGAEvent("gga_0daypasslv10", {}, {}, true, false);
        Store()->SetBoolForKey("gga_characteristic2_key2", true, true);
    } else if (lm->MaxLevelSerial == 12 && loginDays <= 1) {
        Sdk()->MyTGAEvent("gga_0daypasslv12", {}, {}, true, false);
    }
    // 10: play time and the player's age in hours
    const std::int64_t firstLogin = Store()->GetLongForKey("FirstLoginTimestamp", 0);
    const engine::DateTime first = GameFrameWork::Tool::ConvertLongToDateTime(firstLogin);
    // The absolute value keeps the age positive if the clock now reads earlier than the first
    // login: 7200 seconds before it gives 2 hours, not -2.
    const double ageHours = std::fabs((engine::DateTime::UtcNow() - first).TotalSeconds()) / 3600.0;
    const std::int64_t playTime = n.BankPlayTime();
    // 11
    const int maxSerial = lm->MaxLevelSerial;
    // Unlike the milestones of step 9, these tests are independent and one win can raise several
    // flags. With maxSerial at 7 and loginDays at 1, both key1_A and key2_A are set.
    if (maxSerial >= 5 && loginDays <= 1) SetFlag("gga_characteristic1_key1_A");
    if (ageHours <= 72 && maxSerial >= 31) SetFlag("gga_characteristic1_key1_B");
    if (maxSerial >= 7 && loginDays <= 1) SetFlag("gga_characteristic1_key2_A");
    if (playTime >= 2800 && ageHours <= 72) {
        SetFlag("gga_characteristic1_key2_B");
        SetFlag("gga_characteristic1_key3_B");
    }
    if (maxSerial >= 30 && ageHours <= 72) SetFlag("gga_characteristic1_key3_A");
    // 12
    n.CountryRulesAndCharacteristicEvents();
    // 13
    if (DailyOpen() || CyclicalOpen() || ArenaOpen() || lm->IsNewLevel()) n.SessionLevelCompleted();
    // 14-15
    const int poolType = PoolType();
    // The level may be null. The three numbers taken from it then fall back to 0, and the events
    // are still sent.
    const puzzle::Level* level = lm->CurLevel.get();
    const int effectiveSteps = level ? level->EffectiveSteps() : 0;
    const int useAdd = level ? level->UseAddBottleCount : 0;
    const int firstMove = level ? level->FirestChooseBottle : 0;
    if (CyclicalOpen()) {
        // The level sent is the festival's own, not the normal serial. The prop counts pair with
        // the keys by position: id 2 is undo, 7 is faucet and 1 is add.
        Sdk()->TGAEventGroup("gga_daygame_complete_eventLvL",
                             {"level", "time", "lastTime", "restart", "undo", "faucet", "add",
                              "preCoins", "getCoins", "postCoins", "poolType", "poolNum", "abtest",
                              "step", "isAddBottle", "firstMove"},
                             {CyclicalFestivalManager::Instance()->CurCFLevel(), time, lastTime,
                              ResetTimes, n.PropUseCount(2), n.PropUseCount(7), n.PropUseCount(1),
                              n.LvStartCoinCount(), n.LvGetCoinCount(), n.CoinCount(), poolType, 0,
                              Sdk()->GetFirebaseKey(), effectiveSteps, useAdd, firstMove});
    } else if (ArenaOpen()) {
        // This branch is chosen before the daily mode is looked at, hence the test on DailyOpen. A
        // skipped arena level earns no festival score.
        if (n.FestivalIsReady() && !skip && !DailyOpen()) {
            engine::Log::Info("GameFestivalManager AddScore");
            n.FestivalAddScore();
        }
        // "round" carries the arena's serial, while "level" carries the highest normal serial.
        Sdk()->TGAEventGroup("gga_daygame_complete_arenaLvL",
                             {"round", "level", "time", "lastTime", "restart", "undo", "faucet",
                              "add", "preCoins", "getCoins", "postCoins", "poolType", "poolNum",
                              "abtest", "step", "isAddBottle", "firstMove"},
                             {n.ArenaPlayerLevelSerial(), lm->MaxLevelSerial, time, lastTime,
                              ResetTimes, n.PropUseCount(2), n.PropUseCount(7), n.PropUseCount(1),
                              n.LvStartCoinCount(), n.LvGetCoinCount(), n.CoinCount(), poolType, 0,
                              Sdk()->GetFirebaseKey(), effectiveSteps, useAdd, firstMove});
    } else {
        // Normal and daily levels both end up here. It has to run before step 18, because it looks
        // up prop counts and stored totals by the current serial.
        ReportNormalBranch(skip, poolType, time, lastTime);
    }
    // 16
    Sdk()->MyTGAEvent("gga_daygame_time", {"time"}, {"finish"}, true, false);
    // 17
    if (lm->CurLevelSerial <= 3) {
        char step[16];
        // Level 2 with levelStep 7 gives "2007C". The widest int takes 11 characters, so with the
        // C and the terminator 16 bytes are enough.
        std::snprintf(step, sizeof step, "%03dC", levelStep);
        Sdk()->MyTGAEvent("gga_tutorial", {"step"}, {std::to_string(lm->CurLevelSerial) + step},
                          true, false);
    }
    if (GameLayerCtrl* c = Ctrl())
        if (engine::SceneObject* text = c->GuideText.Get()) text->SetActive(false);
    GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
    // Cleared only after the tutorial event above has read it; PourAttempt counts up from 0 again.
    levelStep = 0;
    // 18: the hand-over; only a normal (or infinite) level moves the serial on
    if (CyclicalOpen()) {
        // The first open mode takes the level, and in the three special modes this method leaves
        // both normal serials as they are.
        n.CyclicalLevelCompleted();
    } else if (DailyOpen()) {
        n.DailyLevelCompleted();
    } else if (ArenaOpen()) {
        n.ArenaLevelCompleted(1);
    } else {
        // Winning 12 with the maximum at 12 moves both to 13. Replaying 5 moves the current serial
        // to 6 and leaves the maximum at 12, so a replay never lowers it.
        lm->CurLevelSerial += 1;
        if (lm->MaxLevelSerial < lm->CurLevelSerial) lm->MaxLevelSerial = lm->CurLevelSerial;
        Store()->SetIntForKey("CurLevelSerial", lm->CurLevelSerial, true);
        Store()->SetIntForKey("MaxLevelSerial", lm->MaxLevelSerial, true);
        n.NormalLevelCompletedForArena();
        // Both thresholds look at the maximum after the advance: a first win of level 5 makes it 6
        // and already passes this test.
        if (lm->MaxLevelSerial >= 6) lm->CalculateNextModeLevel(35);
        if (lm->MaxLevelSerial >= 51) n.CyclicalCheckLevel();
        n.RescheduleNotifications();
    }
    // 19: the daily-challenge guide
    const int unlock = n.DailyUnlockLevel();
    // Read after step 18. With an unlock level of 10, a first win of level 9 makes M 10 and starts
    // the guide. A daily level finished while M equals the unlock level skips that case and goes
    // to the daily branch further down.
    const int M = lm->MaxLevelSerial;
    if (M == unlock && !DailyOpen()) {
        engine::Log::Info("dcg " + std::to_string(unlock));
        n.DailyGuideInit();
    } else if (M < unlock) {
        engine::Log::Info("DCG CurLevelComplete " + std::to_string(M));
    } else if (DailyOpen()) {
        n.DailyGuideCountDailyClear();
        Store()->RemoveValueForKey(
            "DailyLevel" + DailyChallengeManager::Instance()->DaliyLevelDataKey(), "string", true);
    } else {
        n.DailyGuideCountLevelClear();
    }
    // 20
    n.LeaderboardOnLevelComplete(skip);
    // 21: the progress bars
    const int* vice = ProgressRewardManager::ProgressData;
    // After a first normal win M - 1 is the level just passed: with M at 21, a bar whose slot 1
    // holds 20 matches. Slot 2 is the value saved for later, and a 1 in slot 3 blocks the save.
    // The next test reads the main bar's slots in the same way.
    if (M - 1 == vice[1] && vice[3] != 1)
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, std::to_string(vice[2]));
    if (M - 1 == n.MainProgressData(1) && n.MainProgressData(3) != 1)
        n.SetForgetRewardData(n.MainProgressData(2));
    // Holds when the current serial stands at the highest one. A replay far behind the maximum
    // leaves the stored flag alone.
    if (lm->CurLevelSerial == M && vice[3] != 1)
        Store()->SetBoolForKey("IsCollectLevelCoins", false, true);
    // 22
    n.TryRefreshRestartCD();
    // 23: the continuation waits 0.5 s after a skip, 1 s after a win
    AnimeLevelComplete([this, skip] {
        // The delay runs from the moment the animation calls back, not from the win. skip is
        // captured by value because this method has returned by the time the queued call runs.
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            Guard([this, skip] { LevelEndDecision(skip); }), skip ? 0.5f : 1.0f);
    });
}

// Builds the report for a normal or daily level, then clears what belongs to that level alone. The
// order matters: the fields are collected first, because the prop counts they hold are wiped
// further down.
void GameLayer::ReportNormalBranch(bool skip, int poolType, int time, int lastTime) {
    LevelManager* lm = LM();
    auto& n = play::PlayNeighbours::Get();
    const int serial = lm->CurLevelSerial;
    std::vector<std::string> keys;
    std::vector<Value> values;
    // These counts are kept per serial, so they must be read before ClearPropUsedCount is called
    // for the same serial below.
    LevelReportFields(*this, n.PropUsedCount(serial, 2), n.PropUsedCount(serial, 7),
                      n.PropUsedCount(serial, 1), poolType, time, lastTime, keys, values);
    const bool dailyOpen = DailyOpen();
    // Only a new level tries for the extra reward and, outside the daily mode, adds festival
    // score. A replay goes to the ranks with false and is sent under the old-level event name.
    if (lm->IsNewLevel()) {
        n.LocalRankOnLevel(true, skip, dailyOpen);
        n.TryGetExtraReward();
        if (n.FestivalIsReady() && !dailyOpen) {
            engine::Log::Info("GameFestivalManager AddScore");
            n.FestivalAddScore();
        }
        Sdk()->TGAEventGroup("gga_daygame_complete_newLvL", keys, values);
    } else {
        n.LocalRankOnLevel(false, skip, dailyOpen);
        Sdk()->TGAEventGroup("gga_daygame_complete_oldLvL", keys, values);
    }
    if (lm->IsNormalLevel()) {
        for (int prop : {1, 2, 7}) n.ClearPropUsedCount(serial, prop);
        if (serial <= 100) {
            const int tries = Store()->GetIntForKey("gga_user_abilities_times", 0);
            const int firstEnter = lm->IsFirstEnter ? 1 : 0;
            const int add = n.PropUsedCountInNormalGame(1);
            const int undo = n.PropUsedCountInNormalGame(2);
            const int faucet = n.PropUsedCountInNormalGame(7);
            // The first add and the first faucet are free; each further one costs 1 and 0.5, and
            // every undo costs 0.2. Serial 20 on a first entry with 3 adds, 2 faucets and 5 undos
            // gives 20 - 2 - 0.5 - 1 = 16.5. Without the first entry it would start from 19.
            const float newpoint = static_cast<float>(serial + firstEnter - 1) -
                                   static_cast<float>(std::max(add - 1, 0)) -
                                   0.5f * static_cast<float>(std::max(faucet - 1, 0)) -
                                   0.2f * static_cast<float>(undo);
            // The level compares the points with fifths of the tries. With 20 tries the bounds are
            // 16, 12, 8 and 4, so 16.5 points give level 5. With 0 tries all bounds are 0: points
            // of 0 or more give 5, negative ones give 1.
            const float t = static_cast<float>(tries);
            const int userlevel = newpoint >= 0.8f * t   ? 5
                                  : newpoint >= 0.6f * t ? 4
                                  : newpoint >= 0.4f * t ? 3
                                  : newpoint >= 0.2f * t ? 2
                                                         : 1;
            float oldpoint = newpoint;
            int oldlevel = userlevel;
            // When tries is a multiple of 5, 0 included, the old values equal the new ones.
            // Otherwise the stored ones are used, and a stored 0 counts as absent and keeps the
            // new value.
            if (tries % 5 != 0) {
                const float lastPoint = Store()->GetFloatForKey("LastOldPoint", 0);
                const int lastLevel = Store()->GetIntForKey("LastOldLevel", 0);
                if (lastPoint != 0) oldpoint = lastPoint;
                if (lastLevel != 0) oldlevel = lastLevel;
            }
            Sdk()->TGAEventGroup2(
                "gga_user_abilities_confirm",
                {"level", "trytimes", "newpoint", "userlevel", "oldpoint", "oldlevel"},
                {serial, tries, newpoint, userlevel, oldpoint, oldlevel}, true);
        }
        if (serial == 19 && lm->IsNewLevel()) n.SetRestartIntersIntervalCD();
    }
    CountLevelTimeFlag = false;
    // Taken while the serial still names the finished level. After step 18 the key would point at
    // the next level's totals.
    const std::string key = LevelKey();
    // The time key has an underscore before the suffix and the two counters have none, which is
    // how CountTap writes them. A different spelling would leave the old total in the store.
    Store()->SetFloatForKey("LevelAllTime_" + key, 0, true);
    Store()->SetIntForKey("LevelAllActs" + key, 0, true);
    Store()->SetIntForKey("LevelAllFMove" + key, 0, true);
}

// Sends the new-level event for the endless board with counts per visit. Unlike a win it clears no
// stored totals and moves no serial.
void GameLayer::ReportInfiniteLoss() {
    auto& n = play::PlayNeighbours::Get();
    std::vector<std::string> keys;
    std::vector<Value> values;
    LevelReportFields(*this, n.PropUseCount(2), n.PropUseCount(7), n.PropUseCount(1), PoolType(),
                      RoundHalfEven(LevelAllTime), RoundHalfEven(LastTime), keys, values);
    Sdk()->TGAEventGroup("gga_daygame_complete_newLvL", keys, values);
}
