#pragma once
// The generator rules the level manager ships with: label and short-bottle
// special levels by upper serial limit (2147483647: no limit), and the daily
// challenge rules. Remote tables may replace the first two.

#include <map>
#include <string>
#include <vector>

namespace puzzle {

struct BuiltInRules {
    static const std::map<int, std::vector<std::string>>& LabelRuleDic();
    static const std::map<int, std::vector<std::string>>& CapacityRuleDic();
    static const std::vector<std::string>& DailyLevelRuleList();
};

}  // namespace puzzle
