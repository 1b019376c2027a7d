// Level manager: choosing and building the current level.

#include <algorithm>

#include "arena/ArenaManager.h"
#include "engine/Random.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "puzzle/GeneratorRule.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "settlement/ProgressRewardManager.h"

using GameFrameWork::Mydebug;
using GameFrameWork::UserFileData;
using puzzle::GameMode;
using puzzle::Level;
using puzzle::LevelTables;

namespace {

// Attempts of the festival, special, daily and arena sources; the last one
// takes a built level without the check.
constexpr int kLastAttempt = 11;

// HasInstance is asked first, so a plain query does not go through Instance when there is no
// manager. The daily and arena queries follow the same pattern.
bool CyclicalOpen() {
    return CyclicalFestivalManager::HasInstance() &&
           CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel;
}
bool DailyOpen() {
    return DailyChallengeManager::HasInstance() &&
           DailyChallengeManager::Instance()->IsOpenDaliyLevel;
}
bool ArenaOpen() {
    return ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel;
}

}  // namespace

// ---------------------------------------------------------------- queries

bool LevelManager::IsLabelLevel() const {
    // Serials at or past the table size are never looked up in the schedule: with 500 entries, 499
    // is the last serial that can be a label level. The two queries below have the same bound.
    if (CurLevelSerial >= static_cast<int>(LevelConfigDic.size())) return false;
    return LevelTables::ScheduleHolds(ModeLevelDic, GameMode::Label, CurLevelSerial);
}

bool LevelManager::IsCapacityLevel() const {
    if (CurLevelSerial >= static_cast<int>(LevelConfigDic.size())) return false;
    return LevelTables::ScheduleHolds(ModeLevelDic, GameMode::Capacity, CurLevelSerial);
}

bool LevelManager::IsVeryHardLevel() const {
    if (CurLevelSerial >= static_cast<int>(LevelConfigDic.size())) return false;
    return LevelTables::ScheduleHolds(ModeLevelDic, GameMode::VeryHard, CurLevelSerial);
}

// The schedule alone is not enough; OpenSpecialLevel must be on as well. Very hard levels do not
// count as special here.
bool LevelManager::IsPecialLevel() const {
    return OpenSpecialLevel && (IsLabelLevel() || IsCapacityLevel());
}

bool LevelManager::IsNormalLevel() {
    return !DailyOpen() && !ArenaOpen() && !IsOpenInfiniteLevel();
}

// ---------------------------------------------------------------- the choice

void LevelManager::SetProgressPastTable() {
    ProgressRewardManager::ProgressData[3] = 1;
}

void LevelManager::BroadcastPastLastLevel() {
    GameFrameWork::Messenger::Broadcast<std::string>(
        "MGS_BROADCAST_MESSAGE", LocalizationManager::Instance()->GetText("b61"));
    SetProgressPastTable();
}

// Tries one event or special source, and falls back to the table level if that source gives no
// board. A true result therefore means that some level was built, not that the preferred source
// supplied it.
bool LevelManager::InitCurLevel() {
    // The highest serial is raised and saved before any board is built, so it holds even if
    // building fails. Afterwards CurLevelSerial is never above MaxLevelSerial.
    if (MaxLevelSerial < CurLevelSerial) {
        MaxLevelSerial = CurLevelSerial;
        UserFileData::Instance()->SetIntForKey("MaxLevelSerial", MaxLevelSerial, true);
    }
    const int count = static_cast<int>(LevelConfigDic.size());
    // Past the end of the table the last entry is reused: with 500 entries, serial 505 reads level
    // 500. CurLevelSerial itself keeps its value.
    const int index = std::min(CurLevelSerial, count);
    if (count < CurLevelSerial) BroadcastPastLastLevel();

    // At most one of the four flags is true. The order sets the priority when several events are
    // open: festival, daily, arena, then infinite.
    const bool cyclical = CyclicalOpen();
    const bool daily = !cyclical && DailyOpen();
    const bool arena = !cyclical && !daily && ArenaOpen();
    const bool infinite = !cyclical && !daily && !arena && IsOpenInfiniteLevel();
    if (cyclical || daily || arena || infinite) {
        const bool ok = cyclical ? InitCyclicalLevel(0)
                        : daily  ? InitDailyLevel(0)
                        : arena  ? InitArenaLevel(0)
                                 : InitInfiniteLevel();
        if (ok) {
            // Each successful path sets this to 1, so every newly built level starts with the same
            // value.
            AddBottleTimes = 1;
            return true;
        }
    } else if (OpenSpecialLevel && IsPecialLevel()) {
        std::string levelStr = StoredString("Special" + std::to_string(CurLevelSerial));
        // In group 104 a non-empty table entry replaces the stored board. Without one the stored
        // text stays, and if that is empty too, InitSpecialLevel generates a board from a rule.
        if (MySdkTool::Instance()->LevelColor2307AndroidFirebaseGroup == 104) {
            auto it = SpecialLevelConfigDic.find(CurLevelSerial);
            if (it != SpecialLevelConfigDic.end() && !it->second.empty()) levelStr = it->second;
        }
        if (InitSpecialLevel(levelStr, 0)) {
            if (count < CurLevelSerial - 1) BroadcastPastLastLevel();
            AddBottleTimes = 1;
            return true;
        }
    }

    bool result = false;
    const std::string s = GetLevelConfigByIndex(index);
    if (!s.empty() && InitLevelByString(s)) {
        if (count < CurLevelSerial - 1) BroadcastPastLastLevel();
        AddBottleTimes = 1;
        result = true;
    }
    // Fog label on every third normal level from the base.
    if (CurLevel && !CyclicalOpen() && !DailyOpen() && !ArenaOpen() &&
        !(OpenSpecialLevel && IsPecialLevel()) && IsNewLabel && NewLabelBaseLevel != 0 &&
        index >= NewLabelBaseLevel && (index - NewLabelBaseLevel) % 3 == 0) {
        // With a base of 10, levels 10, 13 and 16 get the label, while 11 and 12 do not. It goes
        // on BaseLevel too, so that a restart keeps it.
        CurLevel->AddLabel1();
        BaseLevel->AddLabel1();
    }
    return result;
}

// A hard board takes the place of the table level when one is available. An empty result means
// that neither source has this index.
std::string LevelManager::GetLevelConfigByIndex(int index) {
    if (IsHardLevel) {
        std::string s = GetHardLevelConfigByIndex(index);
        if (!s.empty()) return s;
    }
    auto it = LevelConfigDic.find(index);
    return it == LevelConfigDic.end() ? std::string() : it->second;
}

// Looks in the hard level table, then in the store, and generates a board last. An empty answer
// sends GetLevelConfigByIndex on to the ordinary table.
std::string LevelManager::GetHardLevelConfigByIndex(int levelSerial) {
    const std::string& id = CloudCtrlManager::Instance()->LevelConfigID_CC;
    // With a base of 20, serials 20, 23 and 26 qualify. A non-empty cloud config ID turns hard
    // levels off altogether.
    if (levelSerial < HardLevelBaseLevel || (levelSerial - HardLevelBaseLevel) % 3 != 0 ||
        !id.empty()) {
        Mydebug::Log("不使用困难关卡 " + id);
        return {};
    }
    std::string s;
    if (auto it = HardLevelConfigDic.find(levelSerial); it != HardLevelConfigDic.end()) {
        s = it->second.ToLevelString();
        Mydebug::Log("困难关卡 使用配置表内关卡：" + s);
    } else {
        s = StoredString("HardLevel" + std::to_string(levelSerial));
        Mydebug::Log("困难关卡 使用存档内关卡：" + s);
    }
    if (!s.empty()) return s;
    s = GetLevelConfigFromPoolOrGenerator(1);
    // Saving the generated board gives the same serial the same board next time. An empty result
    // is not saved, so a later call can try again.
    if (!s.empty()) StoreString("HardLevel" + std::to_string(levelSerial), s);
    Mydebug::Log("困难关卡 生成关卡：" + s);
    return s;
}

// ---------------------------------------------------------------- special levels

bool LevelManager::SpecialAttempt(std::string& levelStr) {
    // One try for InitSpecialLevel. Empty text means generating from a rule and storing both board
    // and rule; otherwise the given text is parsed and its rule is read back from the store.
    const std::string serial = std::to_string(CurLevelSerial);
    if (levelStr.empty()) {
        const std::string rule = GetSpecialLevelRuleString();
        Mydebug::Log("使用生成规则生成特殊关卡：" + rule);
        if (!InitCurLevelByRuleString(rule)) return false;
        // Each generated board overwrites the stored one, so after several tries the store holds
        // the board built last, which is the one being played.
        StoreString("Special" + serial, CurLevel->LevelDataToString());
        StoreString("SpecialRuleString" + serial, rule);
        return true;
    }
    Mydebug::Log("使用存档内关卡数据生成特殊关卡。");
    if (!InitLevelByString(levelStr)) return false;
    // The rule is kept under its own key and put back by hand, since this path builds the level
    // from board text and not from the rule.
    CurLevel->RuleString = StoredString("SpecialRuleString" + serial);
    return true;
}

bool LevelManager::InitSpecialLevel(std::string levelStr, int t) {
    // With t at 0, n runs from 11 down to 0, which makes twelve tries. With t at 11 or more there
    // is a single one.
    for (int n = std::max(t, kLastAttempt) - t;; --n) {
        const bool ok = SpecialAttempt(levelStr);
        // The last try returns whether a level was built and skips CheckLevel, so the loop always
        // ends.
        if (n <= 0 || (ok && CheckLevel(CurLevel.get()))) return ok;
        levelStr.clear();  // a stored level that failed the check is generated anew
    }
}

std::string LevelManager::GetSpecialLevelRuleString() {
    // The label schedule is asked first, so a serial found in both schedules draws from the label
    // rules. A serial in neither has no table and yields an empty rule.
    const puzzle::RuleDic* table = IsLabelLevel()      ? &LabelRuleDic
                                   : IsCapacityLevel() ? &CapacityRuleDic
                                                       : nullptr;
    const auto* list = table ? LevelTables::RulesForSerial(*table, CurLevelSerial) : nullptr;
    if (!list || list->empty()) return {};
    const int index = LevelTables::DrawIndexAvoiding(static_cast<int>(list->size()), NextIndex,
                                                     engine::Random::Shared());
    // The drawn index is saved and handed to the next draw as the one to avoid, which carries over
    // to later sessions as well.
    NextIndex = index;
    UserFileData::Instance()->SetIntForKey("NextIndex", NextIndex, true);
    return (*list)[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- festival, daily, arena

bool LevelManager::InitCyclicalLevel(int t) {
    auto* cf = CyclicalFestivalManager::Instance();
    // Counts like InitSpecialLevel: twelve passes from t at 0, the last one without the check. The
    // source is chosen anew in each pass.
    for (int n = std::max(t, kLastAttempt) - t;; --n) {
        bool ok = false;
        const std::string key = "CyclicalLevel" + std::to_string(cf->CurCFLevel());
        const std::string stored = StoredString(key);
        // A board stored for this festival level comes before both config sources, so a player who
        // returns gets the same board.
        if (!stored.empty()) {
            Mydebug::Log("使用存档内关卡数据生成周期性活动关卡");
            ok = InitLevelByString(stored);
        } else if (cf->CreateLevelByRule) {
            Mydebug::Log("使用配置文件内的规则来生成周期性活动关卡");
            const std::string rule = cf->GetCyclicalRule();
            if (!rule.empty() && InitCurLevelByRuleString(rule)) {
                StoreString(key, CurLevel->LevelDataToString());
                // This key carries no level number, so it holds just the latest rule used, whereas
                // boards are stored per festival level.
                StoreString("CyclicalLastRuleString", rule);
                ok = true;
            }
        } else {
            Mydebug::Log("使用配置文件内的关卡数据来生成周期性活动关卡");
            const std::string s = cf->GetCyclicalLevelConfig();
            if (!s.empty() && InitLevelByString(s)) {
                StoreString(key, CurLevel->LevelDataToString());
                ok = true;
            }
        }
        if (n <= 0 || (ok && CheckLevel(CurLevel.get()))) return ok;
    }
}

// Retries by calling itself with t + 1. Tries 0 to 10 must pass CheckLevel, and try 11 takes
// whatever level was built, so the recursion ends after at most twelve tries.
bool LevelManager::InitDailyLevel(int t) {
    auto* daily = DailyChallengeManager::Instance();
    const std::string key = daily->DaliyLevelDataKey();
    const std::string L = "DailyLevel" + key;
    const std::string R = "DailyLevelRuleString" + key;
    const std::string s = GetDailyChallengeLevelConfig(L);
    if (s.empty()) {
        // A rule already stored for this day is used again before a new one is drawn. Rules are
        // stored only after a board was built from them, so a freshly drawn rule that fails is not
        // kept.
        std::string rule = StoredString(R);
        if (rule.empty()) rule = GetDailyLevelRuleString();
        const bool ok = InitCurLevelByRuleString(rule);
        if (ok) {
            StoreString(L, CurLevel->LevelDataToString());
            StoreString(R, rule);
        }
        Mydebug::Log("使用生成规则生成每日关卡。" + std::to_string(t));
        if (!ok) return t > 10 ? false : InitDailyLevel(t + 1);
    } else {
        if (!InitLevelByString(s)) return t > 10 ? false : InitDailyLevel(t + 1);
        // Only mode 0 builds daily boards from rules; in the other modes the board comes from the
        // pool and has no stored rule to restore.
        if (daily->LevelConfigMode == 0) CurLevel->RuleString = StoredString(R);
    }
    // The label is added after the board was stored, so the saved text lacks it and each load adds
    // it again. It has to come before CheckLevel, which then judges the board as it will be
    // played.
    if (daily->IsNewLabel) {
        CurLevel->AddLabel2();
        BaseLevel->AddLabel2();
    }
    if (t > 10 || CheckLevel(CurLevel.get())) return true;
    return InitDailyLevel(t + 1);
}

// The same key serves the config table and the store, and the table wins. What an empty answer
// leads to depends on the mode.
std::string LevelManager::GetDailyChallengeLevelConfig(const std::string& key) {
    std::string s;
    if (auto it = DailyChallengeLevelConfigDic.find(key);
        it != DailyChallengeLevelConfigDic.end()) {
        s = it->second.ToLevelString();
        Mydebug::Log("每日挑战 使用配置表内关卡：" + s);
    } else {
        s = StoredString(key);
        Mydebug::Log("每日挑战 使用存档内关卡：" + s);
    }
    const int mode = DailyChallengeManager::Instance()->LevelConfigMode;
    // A stored capacity or label level does not belong to the pooled daily modes.
    if (mode > 0 && (s.find("^-1") != std::string::npos || s.find("&&4^") != std::string::npos))
        s.clear();
    // In mode 0 an empty result is returned as it is and makes InitDailyLevel use a rule. Above 0
    // an empty or discarded board is replaced from the pool, and the new text overwrites the
    // stored one.
    if (!s.empty() || mode <= 0) return s;
    s = GetLevelConfigFromPoolOrGenerator(mode);
    if (!s.empty()) StoreString(key, s);
    Mydebug::Log("每日挑战 生成关卡：" + s);
    return s;
}

std::string LevelManager::GetDailyLevelRuleString() {
    // The empty list is answered first, because the draw below needs at least one valid index.
    if (DailyLevelRuleList.empty()) return {};
    const int i = engine::Random::Shared().Range(0, static_cast<int>(DailyLevelRuleList.size()));
    return DailyLevelRuleList[static_cast<std::size_t>(i)];
}

// Sources in order: the stored board, a table level this player has not had, one of the player's
// rules, and last the level at MaxLevelSerial. Retries count up in t as in InitDailyLevel.
bool LevelManager::InitArenaLevel(int t) {
    auto* arena = ArenaManager::Instance();
    // Shared ending of the first three sources: tries 0 to 10 must pass the check, and the last
    // one is accepted without it.
    auto answer = [&](bool built) {
        (void)built;
        if (t > 10 || CheckLevel(CurLevel.get())) return true;
        return InitArenaLevel(t + 1);
    };
    std::string s = StoredString("ArenaLevelString");
    if (!s.empty()) {
        if (InitLevelByString(s)) return answer(true);
    } else if (arena->Player) {
        auto& player = *arena->Player;
        std::vector<int> candidates;
        // Keeps the offered serials that are not yet in the player's list. With 5, 8 and 9 offered
        // and 8 already used, 5 and 9 remain.
        for (int serial : arena->GetPlayerLevels())
            if (std::find(player.Levels.begin(), player.Levels.end(), serial) ==
                player.Levels.end())
                candidates.push_back(serial);
        if (!candidates.empty()) {
            const int pick = candidates[static_cast<std::size_t>(
                engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
            // The pick is recorded and saved before its board is built, so a serial whose board
            // cannot be built is not drawn again.
            player.Levels.push_back(pick);
            arena->SetPlayerInfoToStorage();
            s = GetLevelConfigByIndex(pick);
            Mydebug::Log("ArenaManager 使用第" + std::to_string(pick) + "关，" + s);
            if (!s.empty() && InitLevelByString(s)) {
                StoreString("ArenaLevelString", s);
                return answer(true);
            }
        } else if (!player.Rules.empty()) {
            // Rules come into play only when no unused table level is left. LastRuleIndex is saved
            // with the player, so the next draw knows which rule to avoid.
            const int index =
                LevelTables::DrawIndexAvoiding(static_cast<int>(player.Rules.size()),
                                               player.LastRuleIndex, engine::Random::Shared());
            player.LastRuleIndex = index;
            arena->SetPlayerInfoToStorage();
            const std::string& rule = player.Rules[static_cast<std::size_t>(index)];
            if (!rule.empty() && InitCurLevelByRuleString(rule)) {
                StoreString("ArenaLevelString", CurLevel->LevelDataToString());
                return answer(true);
            }
        }
    }
    // Fallback: the furthest table level.
    s = GetLevelConfigByIndex(MaxLevelSerial);
    // The fallback board is not written to the store, so a later call goes through the other
    // sources again.
    if (s.empty()) return t < kLastAttempt ? InitArenaLevel(t + 1) : false;
    const bool ok = InitLevelByString(s);
    if (t > 10) return ok;
    if (ok && CheckLevel(CurLevel.get())) return true;
    return InitArenaLevel(t + 1);
}

// ---------------------------------------------------------------- building

void LevelManager::RetireCurLevel() {
    // Moves both levels out, leaving CurLevel and BaseLevel null until the next build. The retired
    // pair is held until the next call replaces it, so code still pointing into the old level has
    // that long to let go.
    retiredLevel_ = std::move(CurLevel);
    retiredBaseLevel_ = std::move(BaseLevel);
}

// Builds the played level and its restart copy from the same text. Members change only after both
// reads succeed, so a failure leaves the previous level in place.
bool LevelManager::InitLevelByString(const std::string& levelConfigString) {
    auto cur = puzzle::LevelText::Read(levelConfigString, puzzle::LevelTextReader::PlayedLevel);
    if (!cur) return false;
    // The text is read a second time so that BaseLevel is an object of its own and moves made on
    // CurLevel do not reach it.
    auto base = puzzle::LevelText::Read(levelConfigString, puzzle::LevelTextReader::PlayedLevel);
    if (!base) return false;
    BottleCount = cur->BottleCount;
    ColorCount = cur->ColorCount;
    CurLevel = std::move(cur);
    BaseLevel = std::move(base);
    // Keeps the starting board as text; SendPlayerActs reports it as the map, whatever has been
    // moved since.
    EventMap = BaseLevel->LevelDataToString();
    Mydebug::Log("InitLevelByString " + levelConfigString);
    return true;
}

// Returns a level owned by the caller and leaves CurLevel and BaseLevel alone, yet it does
// overwrite BottleCount and ColorCount. The result is null when the text does not parse.
std::unique_ptr<Level> LevelManager::GetLevelByString(const std::string& levelConfigString) {
    auto level = puzzle::LevelText::Read(levelConfigString, puzzle::LevelTextReader::PooledLevel);
    if (level) {
        BottleCount = level->BottleCount;
        ColorCount = level->ColorCount;
    }
    Mydebug::Log("GetLevelByString " + levelConfigString);
    return level;
}

bool LevelManager::InitCurLevelByRuleString(const std::string& ruleString) {
    const puzzle::GeneratorRule rule(ruleString);
    // Each call seeds a new generator from the shared random source, so the same rule can give a
    // different board on each try.
    puzzle::LevelGenerator generator(engine::Random::Shared().NextUInt());
    generator.TwoLabelsInOneBottle = TwoLabelsInOneBottle;
    auto generated = generator.GeneratorAuto(rule);
    // When no board comes out, both current levels stay as they were.
    if (!generated) return false;
    // The generated level's search parent belongs to the generator; the played
    // levels start without history.
    auto make = [&] {
        // Called once for each of the two levels, so both start from the same generated board but
        // are separate objects.
        auto level = std::make_unique<Level>(generated->BottleCount, generated->ColorCount,
                                             &generated->BottleList, nullptr, generated->IsAllDF,
                                             generated->IsDF);
        level->RuleString = ruleString;
        return level;
    };
    CurLevel = make();
    BaseLevel = make();
    return true;
}

bool LevelManager::CheckLevel(const Level* level) {
    // Null counts as failed, so callers can pass CurLevel.get() without testing it first.
    return level != nullptr && puzzle::LevelCheck::CheckLevel(*level);
}

// ---------------------------------------------------------------- restart

void LevelManager::ResetCurLevel() {
    // Infinite mode restarts from its own stored board and not from BaseLevel. If none is stored,
    // a new one is fetched and saved, so that further restarts return to it.
    if (IsOpenInfiniteLevel()) {
        const std::string stored = StoredString("InfiniteLevelBaseConfig");
        const std::string board = stored.empty() ? GetInfiniteLevelConfigStr() : stored;
        if (!InitLevelByString(board)) return;
        StoreString("InfiniteLevelBaseConfig", board);
        SetInfiniteLevelScore(0);
        InfiniteLevelStep = 0;
        // The path list is emptied before the new first entry is added, so no step from the
        // earlier run remains in it.
        InfiniteLevelPlayPathList.clear();
        AddInfiniteLevelPlayPath();
        auto* colors = ColorManager::Instance();
        // An index of 1 or more means that play has gone past the first colour list. The index
        // then returns to 0 and one new list replaces all the old ones; at 0 the current list
        // stays.
        if (colors->WaterDropletColorIndex >= 1) {
            colors->WaterDropletColorIndex = 0;
            colors->WaterDropletColorsList.clear();
            WaterDropletColorIndexList = colors->GetWaterDropletColorIndexList(8);
            colors->WaterDropletColorsList = {WaterDropletColorIndexList};
        }
        return;
    }
    if (!BaseLevel) return;
    // The played level is rebuilt from BaseLevel, so whatever should survive a restart, such as
    // labels or reduced capacity, has to be written there as well.
    CurLevel = std::make_unique<Level>(BaseLevel->BottleCount, BaseLevel->ColorCount,
                                       &BaseLevel->BottleList, BaseLevel->Parent,
                                       BaseLevel->IsAllDF, BaseLevel->IsDF);
    // The constructor is not given the rule, so it is copied separately.
    CurLevel->RuleString = BaseLevel->RuleString;
}

// Applies up to three changes, each behind its own switch, and returns whether any of them ran.
// The restart comes first because it replaces CurLevel and would undo labels or capacity set on it
// before.
bool LevelManager::RegenerationCurLevel() {
    bool changed = false;
    if (RegenerationLevel) {
        ResetCurLevel();
        changed = true;
    }
    if (!CurLevel || !BaseLevel) return changed;
    // The two levels can differ in bottle count, so the loops below stop at the shorter list.
    const std::size_t both = std::min(CurLevel->BottleList.size(), BaseLevel->BottleList.size());
    if (RegenerationLabel && LabelCount > 0) {
        // Old labels are removed first, so the level ends up with the new set instead of both. The
        // new lists are then copied to BaseLevel, so a restart shows the same labels.
        CurLevel->ClearLabel();
        CurLevel->AddLabel(LabelCount, engine::Random::Shared(), TwoLabelsInOneBottle);
        for (std::size_t i = 0; i < both; ++i)
            BaseLevel->BottleList[i]->LabelIndexList = CurLevel->BottleList[i]->LabelIndexList;
        changed = true;
    }
    if (CapacityMode && CapacityCount > 0) {
        // Capacity is restored before it is reduced, so repeated calls do not add up their
        // reductions.
        CurLevel->RecoverCapacity();
        CurLevel->ReduceCapacity(CapacityCount);
        for (std::size_t i = 0; i < both; ++i) {
            auto& base = *BaseLevel->BottleList[i];
            const auto& cur = *CurLevel->BottleList[i];
            // Only empty base bottles whose size differs are resized, so the starting contents of
            // filled bottles are kept.
            if (!base.IsEmpty() || base.Content.size() == cur.Content.size()) continue;
            // An empty base bottle with 4 slots whose played counterpart has 3 gets three zeros
            // and Capacity 3. Since 3 is within the limit, BaseLevel also gets the Capacity mode,
            // unless it already has it.
            base.Content.assign(cur.Content.size(), 0);
            base.Capacity = static_cast<int>(cur.Content.size());
            if (base.Content.size() <= 3 && !BaseLevel->HasMode(GameMode::Capacity))
                BaseLevel->AddMode(GameMode::Capacity);
        }
        changed = true;
    }
    return changed;
}

// ---------------------------------------------------------------- effective steps

namespace {
// Daily is tested first and has a key per day, while all infinite play shares one key. Anything
// else, arena included, counts under the serial: level 12 uses LevelAllEffectiveSteps12.
std::string EffectiveStepsKey(const LevelManager& manager, bool infinite) {
    if (DailyOpen())
        return "LevelAllEffectiveSteps" + DailyChallengeManager::Instance()->DailyLevelKey;
    if (infinite) return "LevelAllEffectiveStepsinfinite";
    return "LevelAllEffectiveSteps" + std::to_string(manager.CurLevelSerial);
}
}  // namespace

// Adds step to the stored total, with a missing entry counting as 0. The mode and serial at the
// time of the call pick the total, so call it before switching levels.
void LevelManager::ChangeLevelAllEffectiveSteps(int step) {
    const std::string key = EffectiveStepsKey(*this, IsOpenInfiniteLevel());
    auto* store = UserFileData::Instance();
    store->SetIntForKey(key, store->GetIntForKey(key, 0) + step, true);
}

// Uses the same key function as ChangeLevelAllEffectiveSteps, so a change to the key format
// reaches reader and writer together.
int LevelManager::GetLevelAllEffectiveSteps() {
    return UserFileData::Instance()->GetIntForKey(EffectiveStepsKey(*this, IsOpenInfiniteLevel()),
                                                  0);
}
