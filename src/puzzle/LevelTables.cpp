/*
 * Turns configuration tables into level dictionaries, plans at which level serials the special
 * modes appear, and supplies built-in rules and a draw that avoids repeats. The level readers
 * share one path: skip the type row, work out the serial or date, and let Playable build and check
 * the level before it is stored. The schedule is a list of serials per mode, which can be written
 * to text, merged back from it and extended up to a given serial. Rules are grouped by the highest
 * serial they apply to, and RulesForSerial picks the group.
 */
#include "puzzle/LevelTables.h"

#include <algorithm>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelText.h"

namespace puzzle {

using GameFrameWork::CSVTable;
using GameFrameWork::Extensions;

namespace {

// The row that names the column types is recognised by its key, the literal word "int"; it must
// not be read as data.
bool IsTypeRow(const std::string& key) {
    return key == "int";
}

// A number cell truncated to an integer; 0 when it is not a number.
int TruncatedNumber(const std::string& text) {
    double value = 0;
    if (!Extensions::DoubleTryParse(text, value)) return 0;
    // Converting a double outside the int range is undefined, so such values are clamped first. In
    // range, the cast drops the fraction: 12.9 gives 12 and -3.7 gives -3.
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// A table level is taken only when the play screen's reader builds it into a
// sound level; any other row would leave the player on a broken board.
bool Playable(const CSVTable& table, const std::string& key, const std::string& text) {
    auto level = LevelText::Read(text, LevelTextReader::PlayedLevel);
    const bool hasUnits =
        level && std::any_of(level->BottleList.begin(), level->BottleList.end(),
                             [](const auto& b) { return b && b->GetKindsOfValue() > 0; });
    // A level made only of empty bottles is turned away before CheckLevel is asked. hasUnits is
    // also false for a null level, which keeps the dereference valid.
    if (hasUnits && LevelCheck::CheckLevel(*level)) return true;
    engine::Log::Error("level table " + table.Name() + ": the row " + key +
                       " is no level and is skipped: '" + text + "'");
    return false;
}

// The row's serial; false (logged) when it does not read.
bool Serial(const CSVTable& table, const std::string& key, const std::string& text, int& serial) {
    if (Extensions::IntTryParse(text, serial)) return true;
    engine::Log::Error("level table " + table.Name() + ": the row " + key +
                       " has no level number and is skipped: '" + text + "'");
    return false;
}

}  // namespace

std::string TestLevelConfig::ToLevelString() const {
    // The same "level::seed_point" form that the level pools store: seed 123 and point 40 append
    // "::123_40".
    return Data + "::" + Seed + "_" + std::to_string(Point);
}

// ---------------------------------------------------------------- table readers

void LevelTables::MergeLevelTable(const CSVTable& table, std::map<int, std::string>& dic,
                                  int& replaced, int& added) {
    // The counters start afresh and stay 0 when a column is missing, so they describe this call
    // alone.
    replaced = 0;
    added = 0;
    if (!table.HasColumn("level") || !table.HasColumn("data")) {
        engine::Log::Warning("level table " + table.Name() + " lacks the column level or data");
        return;
    }
    for (const auto& [key, row] : table) {
        int serial = 0;
        // The order of the tests matters: Serial runs before Playable, so a bad row logs one error
        // and a level is built only for a row with a usable number.
        if (!row || IsTypeRow(key) || !Serial(table, key, row->GetValue("level"), serial) ||
            !Playable(table, key, row->GetValue("data")))
            continue;  // a level already there stays
        // A playable row overrides an existing level of the same serial. Two rows with one serial
        // in the same table count as one added and one replaced if the serial was new, and the
        // later row wins.
        auto [it, fresh] = dic.insert_or_assign(serial, row->GetValue("data"));
        (void)it;
        if (fresh)
            ++added;
        else
            ++replaced;
    }
}

void LevelTables::ReadSpecialLevelRules(const CSVTable& table, RuleDic& labelRuleDic,
                                        RuleDic& capacityRuleDic) {
    // Both dictionaries are emptied first, so the table replaces the earlier rules instead of
    // extending them, even when none of its rows can be used.
    labelRuleDic.clear();
    capacityRuleDic.clear();
    for (const auto& [key, row] : table) {
        if (!row || IsTypeRow(key)) continue;
        int type = 0;
        int limit = 0;
        if (!Extensions::IntTryParse(table.CellOrEmpty(*row, "Type"), type) ||
            !Extensions::IntTryParse(table.CellOrEmpty(*row, "UpperLimit"), limit)) {
            engine::Log::Warning("special rule row " + key + " skipped: Type or UpperLimit");
            continue;
        }
        // A negative limit means unlimited. Stored as NoLimit it sorts behind the ordinary limits,
        // where the lower_bound search in RulesForSerial expects the catch-all group; kept as -1
        // it would come first and miss every positive serial.
        if (limit < 0) limit = NoLimit;
        const std::string rule = table.CellOrEmpty(*row, "Rule");
        // Rows of other types are ignored. Rules that share a limit collect in one list, in the
        // order the table yields them.
        if (type == static_cast<int>(GameMode::Capacity))
            capacityRuleDic[limit].push_back(rule);
        else if (type == static_cast<int>(GameMode::Label))
            labelRuleDic[limit].push_back(rule);
    }
}

void LevelTables::ReadSpecialLevelConfig(const CSVTable& table, std::map<int, std::string>& dic) {
    // Unlike MergeLevelTable, this starts from an empty dictionary, so levels from an earlier read
    // do not survive.
    dic.clear();
    for (const auto& [key, row] : table) {
        int serial = 0;
        if (!row || IsTypeRow(key) || !Serial(table, key, table.CellOrEmpty(*row, "level"), serial))
            continue;
        const std::string data = table.CellOrEmpty(*row, "data");
        if (Playable(table, key, data)) dic[serial] = data;
    }
}

const std::vector<LevelTables::HardTable>& LevelTables::HardTables() {
    // ReadHardLevelTables walks this list from front to back with one running serial, so the upper
    // bounds must ascend. The static vector is built once, which keeps the returned reference
    // valid.
    static const std::vector<HardTable> tables{
        {30, "hard(9)"}, {200, "hard(11)"}, {300, "hard(12)"}, {NoLimit, "hard(13)"}};
    return tables;
}

std::map<int, TestLevelConfig> LevelTables::ReadHardLevelTables(
    int baseSerial, const std::function<std::shared_ptr<CSVTable>(const std::string&)>& getTable) {
    std::map<int, TestLevelConfig> dic;
    // Wider than int, so that the steps of 3 cannot overflow before the serial is compared with
    // NoLimit.
    long long serial = baseSerial;
    for (const HardTable& hard : HardTables()) {
        auto table = getTable ? getTable(hard.name) : nullptr;
        if (!table) continue;
        bool first = true;
        for (const auto& [key, row] : *table) {
            // The column-type row is no level and takes no serial.
            if (!row || IsTypeRow(key)) continue;
            // The serial carries over from table to table. From base 10 the first table fills 10,
            // 13, up to 28; 31 is above 30, so the next table starts with 31. Because of first, a
            // table's first data row is taken even when the serial is already past its bound.
            if (!first && serial > hard.upperBound) break;
            first = false;
            const std::string time = table->CellOrEmpty(*row, "Time");
            if (!time.empty() && serial <= NoLimit) {
                TestLevelConfig level(table->CellOrEmpty(*row, "Seed"),
                                      TruncatedNumber(table->CellOrEmpty(*row, "Point")), time);
                if (Playable(*table, key, level.ToLevelString()))
                    dic[static_cast<int>(serial)] = std::move(level);
            }
            // Rows without a usable level advance the serial too, so they leave a gap and the
            // levels after them keep their numbers.
            serial += 3;
        }
    }
    return dic;
}

std::map<std::string, TestLevelConfig> LevelTables::ReadDailyChallengeTable(const CSVTable& table) {
    std::map<std::string, TestLevelConfig> dic;
    std::vector<GameFrameWork::CSVTable::Row> rows;
    // Filtered before counting, so that position n in rows stands for day n of the year and a type
    // row does not shift the dates.
    for (const auto& [key, row] : table)
        if (row && !IsTypeRow(key)) rows.push_back(row);
    engine::DateTime day(2024, 1, 1);
    // Day and row advance together and stop at the end of the year or of the rows, whichever comes
    // first. As 2024 has 366 days, rows beyond the 366th are not used.
    for (std::size_t n = 0; day.Year() == 2024; ++n, day = day.AddDays(1)) {
        if (n >= rows.size()) break;
        const auto& row = *rows[n];
        const std::string time = table.CellOrEmpty(row, "Time");
        // The date is simply left without a level; later rows keep their own dates.
        if (time.empty()) continue;
        int point = 0;
        if (!Extensions::IntTryParse(table.CellOrEmpty(row, "Point"), point)) point = 0;
        TestLevelConfig level(table.CellOrEmpty(row, "Seed"), point, time);
        // The 32nd data row has n = 31, falls on 1 February and is stored under
        // "DailyLevel20240201level".
        if (Playable(table, row.ID(), level.ToLevelString()))
            dic["DailyLevel" + day.ToString("yyyyMMdd") + "level"] = std::move(level);
    }
    return dic;
}

// ---------------------------------------------------------------- schedule

namespace {
// The order in which the modes take turns. CalculateNextModeLevel goes round in the same order, so
// both have to change together.
constexpr GameMode kScheduleOrder[] = {GameMode::Label, GameMode::VeryHard, GameMode::Capacity};
// A schedule longer than this comes from a broken store, not from play.
constexpr std::size_t kMaxScheduleEntries = 100000;
}  // namespace

std::string LevelTables::ModeLevelDicToString(const ModeLevelDicType& dic) {
    std::size_t longest = 0;
    for (GameMode mode : kScheduleOrder) {
        auto it = dic.find(mode);
        if (it != dic.end()) longest = std::max(longest, it->second.size());
    }
    std::string text;
    // Writes round by round: the first serial of each mode, then the second, and so on. With Label
    // at 20 and 35 and VeryHard at 25, the text lists Label 20, VeryHard 25, Label 35. Modes
    // outside kScheduleOrder are not written.
    for (std::size_t i = 0; i < longest; ++i) {
        for (GameMode mode : kScheduleOrder) {
            auto it = dic.find(mode);
            if (it == dic.end() || i >= it->second.size()) continue;
            text +=
                std::to_string(static_cast<int>(mode)) + "&&" + std::to_string(it->second[i]) + "^";
        }
    }
    // Every entry ends with "^", so the last separator is cut off; the check covers an empty
    // schedule, where pop_back would be undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

void LevelTables::ReadModeLevelString(std::string_view text, ModeLevelDicType& dic) {
    for (const std::string& entry : Extensions::StringSplitRemoveEmptyEntries(text, {"^"})) {
        auto pieces = Extensions::StringSplitRemoveEmptyEntries(entry, {"&&"});
        int mode = 0;
        int serial = 0;
        // An entry needs two numbers; one that lacks them is passed over and the rest of the text
        // is still read.
        if (pieces.size() < 2 || !Extensions::IntTryParse(pieces[0], mode) ||
            !Extensions::IntTryParse(pieces[1], serial))
            continue;
        auto& list = dic[static_cast<GameMode>(mode)];
        // The text is merged into whatever dic already holds, so reading it twice adds nothing.
        // New serials go to the end, and CalculateNextModeLevel treats the back of a list as that
        // mode's latest.
        if (std::find(list.begin(), list.end(), serial) == list.end()) list.push_back(serial);
    }
}

void LevelTables::CalculateNextModeLevel(ModeLevelDicType& dic, int baseLevel, int maxLevelSerial) {
    auto last = [&](GameMode mode) {
        auto it = dic.find(mode);
        return it == dic.end() || it->second.empty() ? 0 : it->second.back();
    };
    const int lastLabel = last(GameMode::Label);
    const int lastVeryHard = last(GameMode::VeryHard);
    const int lastCapacity = last(GameMode::Capacity);
    long long d = std::max({lastLabel, lastVeryHard, lastCapacity});
    // Capacity is the last mode in the cycle, so an empty schedule begins with Label. Otherwise
    // the mode that owns the highest serial is taken as the latest, and the loop goes on with its
    // successor.
    GameMode mode = GameMode::Capacity;
    if (d >= 1) {
        if (lastVeryHard == d)
            mode = GameMode::VeryHard;
        else if (lastLabel == d)
            mode = GameMode::Label;
    }
    std::size_t entries = 0;
    for (const auto& [m, list] : dic) entries += list.size();
    // Continues until the latest serial reaches maxLevelSerial, so it may end slightly above it.
    // With an empty schedule, base 20 and maximum 32, it adds Label 20, VeryHard 25, Capacity 30
    // and Label 35. The entry limit counts all modes together.
    while (d < maxLevelSerial && entries < kMaxScheduleEntries) {
        mode = mode == GameMode::Label      ? GameMode::VeryHard
               : mode == GameMode::VeryHard ? GameMode::Capacity
                                            : GameMode::Label;
        auto& list = dic[mode];
        const long long n = static_cast<long long>(list.size());
        const long long offset = mode == GameMode::Label ? 0 : mode == GameMode::VeryHard ? 5 : 10;
        // The serial follows from how many entries the mode has, not from its last value. Each
        // mode recurs every 15 levels and the three are 5 apart, so they do not collide within one
        // schedule built from the same base.
        const long long serial = baseLevel + offset + 15 * n;
        // Checked while the value is still a long long, before it is narrowed to int.
        if (serial > NoLimit) break;
        list.push_back(static_cast<int>(serial));
        d = serial;
        ++entries;
    }
}

bool LevelTables::ScheduleHolds(const ModeLevelDicType& dic, GameMode mode, int serial) {
    auto it = dic.find(mode);
    return it != dic.end() &&
           std::find(it->second.begin(), it->second.end(), serial) != it->second.end();
}

// ---------------------------------------------------------------- built-in rules

RuleDic LevelTables::DefaultLabelRuleDic() {
    // The keys are inclusive upper serials: up to 99 the first list applies, from 100 to 300 the
    // second, and above that the NoLimit list. Neighbouring string literals join into one rule,
    // and only a comma ends it, so a lost comma would fuse two rules.
    return {
        {99,
         {
             "9::7::2^6^1^4|1^3^1^4&&1^4^3^4|1^1^4^4|1^1^4^4|2^2^1^4|1^3^2^2|1^3^2^2::0::0::0::5::"
             "0",
             "9::7::1^2^1^4&&1^4^1^4|1^3^1^4&&1^5^1^4|1^6^2^4&&1^5^3^4|1^7^2^4&&1^4^1^4|1^1^1^1|1^"
             "1^2^2|1^1^3^3|1^1^4^4&&1^2^3^4::0::0::0::5::0",
         }},
        {300,
         {
             "10::8::1^2^2^3&&1^3^3^3|1^3^2^2&&1^4^3^3|1^5^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^1^1^1|1^"
             "6^2^4|1^8^4^4|1^8^4^4::0::0::0::5::0",
             "11::9::1^1^2^2&&1^2^3^3|1^3^2^2&&1^4^3^3|1^5^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^9^1^1|1^"
             "9^4^4|1^9^4^4|1^9^4^4::0::0::0::6::0",
         }},
        {NoLimit,
         {
             "11::9::1^1^2^2&&1^2^3^3|1^3^2^2&&1^4^3^3|1^5^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^9^1^1|1^"
             "9^4^4|1^9^4^4|1^9^4^4::0::0::0::6::0",
             "12::10::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^3^3&&1^2^4^4|1^3^1^1&&1^4^4^4|1^3^1^1&&1^5^4^4|"
             "1^5^1^1&&1^4^4^4|1^6^2^2|1^6^2^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::0::0::0::"
             "7::0",
             "12::10::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^1^3&&1^2^4^4|1^3^1^1&&1^5^3^4|1^3^1^1&&1^5^4^4|"
             "1^5^1^1&&1^4^4^4|1^6^2^2|1^6^2^2&&1^7^1^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::"
             "0::0::0::7::0",
         }},
    };
}

RuleDic LevelTables::DefaultCapacityRuleDic() {
    // Uses the same serial limits as the label rules, but each group has its own number of rules,
    // so a drawn index is valid only for the list it was drawn for.
    return {
        {99,
         {
             "9::7::1^2^1^4&&1^4^1^4|1^3^1^4&&1^5^1^4|1^6^1^4&&1^7^1^4|1^7^1^4&&1^4^1^4|1^1^1^1|1^"
             "1^2^2|1^1^3^3|1^1^4^4::0::0::2::0::0",
             "9::7::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^1^3&&1^2^4^4|1^3^1^1&&1^5^3^4|1^3^1^1&&1^5^4^4|1^"
             "5^1^1&&1^4^4^4|1^6^2^2|1^6^2^2&&1^7^1^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::0:"
             ":0::2::0::0",
         }},
        {300,
         {
             "10::8::1^1^1^1&&1^2^3^3|1^1^2^2&&1^2^4^4|1^3^1^1&&1^5^3^3|1^3^2^2&&1^4^4^4|1^5^1^1&&"
             "1^6^3^3|1^5^2^2&&1^6^4^4|1^8^4^4::0::0::2::0::0",
             "11::9::1^1^2^2&&1^6^3^3|1^3^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^9^1^1|1^9^4^4|1^9^4^4&&1^"
             "1^1^1|1^9^4^4::0::0::2::0::0",
             "11::9::1^2^1^4&&1^4^1^4|1^3^1^4&&1^5^1^4|1^6^1^4&&1^8^1^4|1^7^1^4&&1^9^1^4|1^1^1^1|1^"
             "1^2^2|1^1^3^3|1^1^4^4::0::0::2::0::0",
         }},
        {NoLimit,
         {
             "11::9::1^1^2^2&&1^6^3^3|1^3^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^9^1^1|1^9^4^4|1^9^4^4&&1^"
             "1^1^1|1^9^4^4::0::0::2::0::0",
             "11::9::1^2^1^4&&1^4^1^4|1^3^1^4&&1^5^1^4|1^6^1^4&&1^8^1^4|1^7^1^4&&1^9^1^4|1^1^1^1|1^"
             "1^2^2|1^1^3^3|1^1^4^4::0::0::2::0::0",
             "12::10::1^1^3^3&&1^2^2^2|1^2^4^4|1^1^3^3&&1^2^4^4|1^3^1^1&&1^4^4^4|1^4^1^1&&1^5^4^4|"
             "1^5^1^1&&1^4^4^4|1^6^2^2|1^6^2^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::0::0::2::"
             "0::0",
             "13::11::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^1^3&&1^2^4^4|1^3^1^1&&1^5^3^4|1^3^1^1&&1^5^4^4|"
             "1^5^1^1&&1^4^4^4|1^6^2^2|1^6^2^2&&1^7^1^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::"
             "0::0::2::0::0",
         }},
    };
}

std::vector<std::string> LevelTables::DefaultDailyLevelRuleList() {
    // A plain list without serial limits. Many rules are split in the middle of a field, so the
    // pieces of a rule must stay together and in order.
    return {
        "13::11::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^3^3&&1^2^4^4|1^3^1^1&&1^4^4^4|1^3^1^1&&1^5^4^4|1^5^1^"
        "1&&1^4^4^4|1^6^2^2&&1^5^3^3|1^6^2^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::0::0::0::9:"
        ":0",
        "13::11::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^3^3&&1^2^4^4|1^3^1^1&&1^4^4^4|1^3^1^1&&1^5^4^4|1^5^2^"
        "2&&1^3^3^3|1^3^2^2&&1^5^3^3|1^6^2^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2|1^2^4^4::0::"
        "0::0::10::0",
        "11::9::1^1^2^2&&1^6^3^3|1^3^2^2&&1^6^3^3|1^7^2^2&&1^8^3^3|1^9^1^1&&1^7^3^3|1^9^4^4|1^9^4^"
        "4&&1^1^1^1|1^9^4^4::0::0::2::0::0",
        "12::10::1^1^3^3&&1^2^2^2|1^2^4^4|1^1^3^3&&1^2^4^4|1^3^1^1&&1^4^4^4|1^4^1^1&&1^3^4^4|1^5^1^"
        "1&&1^4^4^4|1^6^2^2&&1^5^3^3|1^6^2^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2::0::0::2::0:"
        ":0",
        "13::11::1^1^3^3&&1^2^4^4|1^1^3^3&&1^4^2^2|1^1^3^3|1^1^3^3|1^2^1^2|1^2^1^1|1^2^1^2&&1^4^4^"
        "4::0::0::2::0::0",
        "14::12::1^4^3^3&&1^5^2^2|1^2^4^4|1^1^1^3&&1^2^4^4|1^3^1^1&&1^5^3^4|1^3^1^1&&1^5^4^4|1^5^1^"
        "1&&1^4^4^4|1^6^2^2|1^6^2^2&&1^7^1^2|1^6^2^2|1^1^3^3&&1^2^2^2&&1^4^4^4|1^6^2^2&&1^4^3^3&&1^"
        "7^4^4::0::0::2::0::0",
    };
}

const std::vector<std::string>* LevelTables::RulesForSerial(const RuleDic& dic, int serial) {
    // Finds the first limit not below the serial: with the built-in keys, 99 gives the first
    // group, 100 the second and 301 the NoLimit group. A serial above the highest key gives null.
    // The pointer refers into dic, so dic must outlive it and must not be a temporary.
    auto it = dic.lower_bound(serial);  // map keys are sorted ascending
    return it == dic.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- draws

int LevelTables::DrawIndexAvoiding(int size, int avoid, engine::Random& random) {
    if (size <= 0) return -1;
    // With a single choice there is nothing to switch to, so 0 is returned even when it equals
    // avoid. Callers must check for the -1 of an empty range before indexing.
    if (size == 1) return 0;
    constexpr int kMaxDraws = 32;
    int index = random.Range(0, size);
    for (int i = 1; i < kMaxDraws && index == avoid; ++i) index = random.Range(0, size);
    // Reached with the avoided index only if all 32 draws hit it. The next index, wrapping at the
    // end, always differs because size is at least 2: size 4 and avoid 3 give 0.
    if (index == avoid) index = (index + 1) % size;
    return index;
}

}  // namespace puzzle
