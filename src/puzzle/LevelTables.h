#pragma once
// The level road's tables, without the manager around them: the normal level
// table and its remote replacements, the special-level rules and fixed special
// levels, the hard and daily-challenge level tables, the built-in generator
// rules and the special-level schedule with its stored text.
//
// Tables come from bundles or downloads, so every reader skips a row it cannot
// use (and logs why) instead of failing the table: a serial that does not read,
// and a level that the play screen's reader cannot build into a sound level
// (whatever the table held for that serial before stays).
//
// Sections: records, table readers, schedule, built-in rules, draws.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/GameMode.h"

namespace engine {
class Random;
}
namespace GameFrameWork {
class CSVTable;
}

namespace puzzle {

// One table level: its seed, point and slots part.
struct TestLevelConfig {
    std::string Seed;
    int Point = 0;
    std::string Data;

    TestLevelConfig() = default;
    TestLevelConfig(std::string seed, int point, std::string data)
        : Seed(std::move(seed)), Point(point), Data(std::move(data)) {}
    // The level string: data "::" seed "_" point.
    std::string ToLevelString() const;
};

using RuleDic = std::map<int, std::vector<std::string>>;
using ModeLevelDicType = std::map<GameMode, std::vector<int>>;

class LevelTables {
  public:
    static constexpr int NoLimit = 2147483647;

    // ---------------------------------------------------------------- table readers

    // Merges a level table ("level", "data") into `dic`; counts replaced and added rows.
    static void MergeLevelTable(const GameFrameWork::CSVTable& table,
                                std::map<int, std::string>& dic, int& replaced, int& added);
    // Empties both rule maps and fills them from "Type" (3 capacity, 4 label),
    // "UpperLimit" (negative: no limit) and "Rule".
    static void ReadSpecialLevelRules(const GameFrameWork::CSVTable& table, RuleDic& labelRuleDic,
                                      RuleDic& capacityRuleDic);
    // Empties `dic` and fills it from "level" and "data" (last row wins).
    static void ReadSpecialLevelConfig(const GameFrameWork::CSVTable& table,
                                       std::map<int, std::string>& dic);

    // The four hard tables in their order, with the upper serial bound of each.
    struct HardTable {
        int upperBound;
        const char* name;
    };
    static const std::vector<HardTable>& HardTables();
    // Fills serials from `baseSerial` in steps of 3 across the hard tables that
    // `getTable` answers (null: the table is skipped); a row with an empty
    // "Time" still takes its serial.
    static std::map<int, TestLevelConfig> ReadHardLevelTables(
        int baseSerial,
        const std::function<std::shared_ptr<GameFrameWork::CSVTable>(const std::string&)>&
            getTable);
    // Row n (by position) is the level of day n+1 of 2024, stored under
    // "DailyLevel" + yyyyMMdd + "level".
    static std::map<std::string, TestLevelConfig> ReadDailyChallengeTable(
        const GameFrameWork::CSVTable& table);

    // ---------------------------------------------------------------- schedule

    // "4&&35^6&&40^3&&45": entries interleaved by position, Label, VeryHard, Capacity.
    static std::string ModeLevelDicToString(const ModeLevelDicType& dic);
    // Appends the serials of the text to `dic` (each once); bad entries are skipped.
    static void ReadModeLevelString(std::string_view text, ModeLevelDicType& dic);
    // Extends the schedule past `maxLevelSerial` in the cycle Label, VeryHard, Capacity.
    static void CalculateNextModeLevel(ModeLevelDicType& dic, int baseLevel, int maxLevelSerial);
    static bool ScheduleHolds(const ModeLevelDicType& dic, GameMode mode, int serial);

    // ---------------------------------------------------------------- built-in rules

    static RuleDic DefaultLabelRuleDic();
    static RuleDic DefaultCapacityRuleDic();
    static std::vector<std::string> DefaultDailyLevelRuleList();
    // The list of the first limit at or above `serial`; null when none qualifies.
    static const std::vector<std::string>* RulesForSerial(const RuleDic& dic, int serial);

    // ---------------------------------------------------------------- draws

    // An index in [0, size) other than `avoid`: a single entry is taken as it
    // is, and the redraw is bounded (after it, the next index is taken).
    // -1 for an empty list.
    static int DrawIndexAvoiding(int size, int avoid, engine::Random& random);
};

}  // namespace puzzle
