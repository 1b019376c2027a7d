// The recurring festival's levels, chests and reward path, and the reading of
// its four tables.

#include <algorithm>

#include "economy/CoinManager.h"
#include "engine/Random.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::CSVTable;
using GameFrameWork::Extensions;
using GameFrameWork::UserFileData;
using puzzle::PropType;

namespace {

UserFileData* Store() {
    return UserFileData::Instance();
}

bool ParseInt(const std::string& text, int& value) {
    return Extensions::IntTryParse(text, value);
}

// The key cut at its first "_", as a level number; 0 when it does not parse.
int KeyLevel(const std::string& key) {
    // Without a "_", find gives npos and substr takes the whole key, so plain level keys and chest
    // keys go through the same code: "12" and "12_x" both give 12.
    int n = 0;
    return ParseInt(key.substr(0, key.find('_')), n) ? n : 0;
}

// A cell that cannot be read as a date becomes 0 and is logged, so one bad row does not stop the
// rest of the table from loading.
std::int64_t TableSeconds(const std::string& text) {
    try {
        return GameFrameWork::Tool::ConvertDateTimeToSeconds(Extensions::DateTimeParse(text));
    } catch (const std::exception&) {
        CyclicalFestivalManager::MyLog("CyclicalFestival", "bad time in TimeConfig: " + text);
        return 0;
    }
}

// ReadTables walks this list for every reward row, so its order is also the order of prizes inside
// a chest and in the backup text. A kind left out here is never read from the table.
constexpr PropType AllKinds[] = {
    PropType::None,   PropType::Add,  PropType::Undo,   PropType::Hint,     PropType::Shuffle,
    PropType::Ticket, PropType::Spin, PropType::Faucet, PropType::ShopCoin, PropType::Tube_Skin};

}  // namespace

// ---------------------------------------------------------------- reward path

void CFRewardsPath::Set(const std::string& key, CFRewards rewards) {
    // An existing key is replaced in place and a new one goes to the end. The path therefore keeps
    // the order of insertion, which matters because other code takes the last entries as the
    // highest level.
    for (Entry& e : entries_)
        if (e.Key == key) {
            e.Rewards = std::move(rewards);
            return;
        }
    entries_.push_back({key, std::move(rewards)});
}

// The result points into the stored entry, so use it before the path is changed again. A level
// without a chest gives nullptr.
const CFRewards* CFRewardsPath::Find(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.Key == key) return &e.Rewards;
    return nullptr;
}

// ---------------------------------------------------------------- tables

void CyclicalFestivalManager::ReadTables(const CSVTable* time, const CSVTable* festival,
                                         const CSVTable* rule, const CSVTable* level) {
    // Each table may be null or empty, and the lists it would fill then keep their earlier
    // content. Lists are cleared only once there are rows to replace them.
    if (time && time->Count() > 0) {
        CFTimeConfigList.clear();
        GFTimeConfigList.clear();
        for (const auto& [key, row] : *time) {
            if (key == "int") continue;
            int type = 0;
            if (!ParseInt(row->GetValue("Type"), type)) continue;
            // Type 0 rows keep just a start and an end, while other types become full festival
            // entries. Rows whose Type does not parse were skipped above and use up no running
            // number.
            if (type != 0) {
                std::int64_t days = 0;
                if (!Extensions::LongTryParse(row->GetValue("MinDuration"), days)) days = 0;
                // The number is the position among accepted rows, counted from 1. MinDuration is
                // in days and stored as seconds, so 2 becomes 172800.
                CFTimeConfigList.push_back({static_cast<int>(CFTimeConfigList.size()) + 1,
                                            row->GetValue("Name"),
                                            TableSeconds(row->GetValue("PreheatTime")),
                                            TableSeconds(row->GetValue("StartTime")),
                                            TableSeconds(row->GetValue("EndTime")), days * 86400});
            } else {
                GFTimeConfigList.push_back({TableSeconds(row->GetValue("StartTime")),
                                            TableSeconds(row->GetValue("EndTime"))});
            }
        }
    }
    // Without festival rows the rule and level tables are not read either, since LevelType in this
    // table decides which of them applies.
    if (!festival || festival->Count() == 0) return;

    // Looks up a named row's Targets value by a linear search. A missing row is logged and gives
    // 0, as does a value that does not parse.
    auto targets = [festival](const char* key) {
        int v = 0;
        for (const auto& [k, row] : *festival)
            if (k == key) {
                if (!ParseInt(row->GetValue("Targets"), v)) v = 0;
                return v;
            }
        MyLog("CyclicalFestival", std::string("FestivalConfig lacks the row ") + key);
        return v;
    };
    RewardsDic.clear();
    LoopRewardsList.clear();
    CurRewardsID = targets("Version");
    SpriteAtlasCount = targets("ResCount");
    SpriteType = targets("ResType");

    const auto& columns = festival->AtrributeKeys();
    // Highest level laid down so far. Targets are running totals, not lengths: rows with 3 and
    // then 5 give levels 1 to 3 with a chest at 3, then 4 and 5 with a chest at 5.
    int previous = 0;
    for (const auto& [key, row] : *festival) {
        int dummy = 0;
        // Only rows with a numeric key describe stages; this passes over named rows such as
        // "Version" and "ResCount".
        if (!ParseInt(key, dummy)) continue;
        int target = 0;
        if (!ParseInt(row->GetValue("Targets"), target)) target = 0;
        CFRewards rewards;
        for (PropType kind : AllKinds) {
            const std::string name = PropManager::PropName(kind);
            // A kind with no column in this table is left out before its cell is asked for.
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) continue;
            int count = 0;
            if (ParseInt(row->GetValue(name), count) && count > 0) rewards.push_back({kind, count});
        }
        // A target that does not rise above the previous one marks a loop row, which is kept apart
        // for AutoExpansionRewards to repeat. Only Loop values of 1 or more are accepted, and that
        // loop relies on this to make progress.
        if (previous < target) {
            for (int n = previous + 1; n <= target; ++n) RewardsDic.Set(std::to_string(n));
            if (!rewards.empty()) RewardsDic.Set(std::to_string(target) + RewardsSuffix, rewards);
            previous = target;
        } else {
            int loop = 0;
            if (ParseInt(row->GetValue("Loop"), loop) && loop >= 1)
                LoopRewardsList.push_back({loop, std::move(rewards)});
        }
    }

    if (targets("LevelType") == 1) {
        MyLog("CyclicalFestival 无限关卡");
        CreateLevelByRule = true;
        if (rule && rule->Count() > 0) {
            RuleList.clear();
            for (const auto& [key, row] : *rule)
                if (const std::string& r = row->GetValue("Rule"); !r.empty()) RuleList.push_back(r);
        }
        return;
    }
    MyLog("CyclicalFestival 有限关卡");
    CreateLevelByRule = false;
    if (level && level->Count() > 0) {
        LevelConfigDic.clear();
        for (const auto& [key, row] : *level) {
            int n = 0;
            if (!ParseInt(row->GetValue("Level"), n)) n = 0;
            // A repeated level replaces the earlier text but keeps its position. The last entry is
            // later taken as the final level, so the table's rows must be in rising order.
            auto at = std::find_if(LevelConfigDic.begin(), LevelConfigDic.end(),
                                   [n](const auto& e) { return e.first == n; });
            if (at != LevelConfigDic.end())
                at->second = row->GetValue("Config");
            else
                LevelConfigDic.push_back({n, row->GetValue("Config")});
        }
    }
    // The path ends with the last fixed level (its chest included).
    if (!LevelConfigDic.empty()) {
        // Keys are compared by their number before "_", so with 10 as the last level its chest
        // stays while level 11 and its chest go. Keys that do not parse are dropped too.
        const int last = LevelConfigDic.back().first;
        auto& entries = RewardsDic.Entries();
        std::erase_if(entries, [last](const CFRewardsPath::Entry& e) {
            int n = 0;
            return !ParseInt(e.Key.substr(0, e.Key.find('_')), n) || n > last;
        });
    }
}

// ---------------------------------------------------------------- levels

std::string CyclicalFestivalManager::GetCyclicalRule() {
    // Deals rules from a pool kept with the current festival, so a rule is not dealt again until
    // the pool has been refilled from the full list. A draw equal to the last rule is used up but
    // not returned.
    if (!InEffect || !CurCF) return {};
    const std::string last = Store()->GetStringForKey("CyclicalLastRuleString", "");
    std::vector<std::string>& pool = CurCF->RuleList;
    // The number of draws is capped, so a table with a single rule cannot loop forever; the
    // previous rule is then returned again.
    for (std::size_t draw = 0; draw < RuleList.size(); ++draw) {
        if (pool.empty()) pool = RuleList;
        if (pool.empty()) break;
        const int at = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
        std::string rule = pool[static_cast<std::size_t>(at)];
        pool.erase(pool.begin() + at);
        if (!rule.empty() && rule != last) {
            // The last rule and the shortened pool are saved together before the rule is handed
            // out, so a restart carries on from the same pool.
            Store()->SetStringForKey("CyclicalLastRuleString", rule, true);
            StorageCurCF();
            return rule;
        }
    }
    return last;
}

const std::string* CyclicalFestivalManager::LevelString(int level) const {
    for (const auto& [n, text] : LevelConfigDic)
        if (n == level) return &text;
    return nullptr;
}

std::string CyclicalFestivalManager::GetCyclicalLevelConfig() const {
    if (!InEffect || !CurCF || LevelConfigDic.empty()) return {};
    // A level without its own row, whether in a gap or past the end, plays the first row's config.
    if (const std::string* s = LevelString(CurCF->CurLevel)) return *s;
    return LevelConfigDic.front().second;
}

void CyclicalFestivalManager::OnLevelCompleted() {
    if (!InEffect || !CurCF) return;
    // CurLevel is still the level just finished here, so its chest must be looked up before the
    // increment below.
    if (const CFRewards* chest = RewardsDic.Find(std::to_string(CurCF->CurLevel) + RewardsSuffix)) {
        std::string backup;
        for (const auto& [kind, count] : *chest) {
            if (!backup.empty()) backup += ",";
            // Builds "name:count" pairs joined by commas, the form GetRewardsBackups takes apart
            // again. Changing the separators means changing both places.
            backup += PropManager::PropName(kind) + ":" + std::to_string(count);
            if (kind == PropType::ShopCoin) {
                MyLog("dc coin ++++  " + std::to_string(count));
                CoinManager::GetInstance()->ChangeCoinData(
                    count, static_cast<int>(CoinLocation::eventreward));
                PropManager::GetInstance()->ChangeCount(kind, count, true);
            } else if (kind == PropType::Tube_Skin) {
                PlayerSavedSetManager::GetInstance()->UnlockTubeSkin_FestivalGen2(count);
            } else {
                PropManager::GetInstance()->ChangeCount(kind, count, true);
            }
        }
        Store()->SetStringForKey("CyclicalRewardsBackups", backup, true);
    }
    // The level is raised before AutoExpansionRewards runs, because in rule mode that method
    // measures how far the path must reach from the new CurLevel.
    ++CurCF->CurLevel;
    StorageCurCF();
    AutoExpansionRewards();
}

std::optional<CFRewards> CyclicalFestivalManager::GetRewardsBackups() const {
    if (!InEffect) return std::nullopt;
    const std::string text = Store()->GetStringForKey("CyclicalRewardsBackups", "");
    const auto pieces = Extensions::StringSplitRemoveEmptyEntries(text, {",", ":"});
    CFRewards out;
    // Splitting on both separators leaves names and counts in turn: "a:2,b:1" gives a, 2, b, 1.
    // The i + 1 test ignores a name left without a count, and unknown names are skipped pair by
    // pair.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        PropType kind{};
        int count = 0;
        if (!PropManager::TryParsePropType(pieces[i], kind)) {
            MyLog("CyclicalFestival", "CyclicalRewardsBackups holds no kind " + pieces[i]);
            continue;
        }
        if (ParseInt(pieces[i + 1], count)) out.push_back({kind, count});
    }
    if (out.empty()) return std::nullopt;
    return out;
}

void CyclicalFestivalManager::OnRewardsCollected() {
    if (!InEffect) return;
    Store()->SetStringForKey("CyclicalRewardsBackups", "", true);
}

void CyclicalFestivalManager::AutoExpansionRewards() {
    // An empty loop list must return here, since the endless loop below would otherwise add
    // nothing and never end.
    if (!InEffect || !CurCF || LoopRewardsList.empty()) return;
    // T is the level the path has to reach: a fixed distance ahead of the player in rule mode, or
    // the last configured level in fixed mode.
    const int T = CreateLevelByRule ? CurCF->CurLevel + MinAutoExpansionRewards
                                    : (LevelConfigDic.empty() ? 0 : LevelConfigDic.back().first);
    for (;;) {
        const auto& entries = RewardsDic.Entries();
        int a = 0;
        if (entries.size() >= 2) {
            const int last = KeyLevel(entries.back().Key);
            const int before = KeyLevel(entries[entries.size() - 2].Key);
            if (last >= T || before >= T) return;
            a = last != 0 ? last : before;
        } else if (entries.size() == 1) {
            a = KeyLevel(entries.back().Key);
        }
        if (a >= T) return;
        // A chest key parses through its level number, so `a` is the last level.
        for (const LoopRewards& step : LoopRewardsList) {
            // Each step adds Loop levels with its chest on the last one, and nothing goes past T.
            // From level 10 with T at 15 and steps of 2 and 3, it adds 11 to 15 with chests at 12
            // and 15.
            for (int n = a + 1; n <= a + step.Loop && n <= T; ++n) {
                RewardsDic.Set(std::to_string(n));
                if (n == a + step.Loop)
                    RewardsDic.Set(std::to_string(n) + RewardsSuffix, step.Rewards);
            }
            a += step.Loop;
        }
    }
}

int CyclicalFestivalManager::GetLevelCount() const {
    if (!InEffect) return 0;
    const auto& entries = RewardsDic.Entries();
    int count = 0;
    // The last entry may be a chest, whose suffixed key is not a plain number. The level's own key
    // is added just before its chest, so the entry before it gives the count.
    if (!entries.empty() && !ParseInt(entries.back().Key, count)) {
        count = 0;
        if (entries.size() >= 2 && !ParseInt(entries[entries.size() - 2].Key, count)) count = 0;
    }
    MyLog("CyclicalFestival levelCount = " + std::to_string(count));
    return count;
}

bool CyclicalFestivalManager::FestivalFinished() const {
    if (!InEffect || CreateLevelByRule || !CurCF || LevelConfigDic.empty()) return false;
    // CurLevel is the next level to play, so with 30 as the last level the festival is finished at
    // 31, not at 30. Rule mode has no end and returned false above.
    return LevelConfigDic.back().first < CurCF->CurLevel;
}
