#pragma once
// The generator rule text: bottles::colours::groups::sink::rise::capacity::
// label::oil::fog1::fog2. Groups are joined by "|", conditions inside a group
// by "&&", and a condition is units^colour^firstSlot^lastSlot (slots from 1).

#include <map>
#include <string_view>
#include <vector>

#include "puzzle/GameMode.h"

namespace puzzle {

// One condition: [units, colour, first slot - 1, last slot - 1].
using RuleCondition = std::vector<int>;
using RuleGroup = std::vector<RuleCondition>;

class GeneratorRule {
  public:
    std::vector<int> CapacityList;
    std::vector<int> ColorList;
    std::vector<RuleGroup> Rule;
    std::map<GameMode, int> GameModeDic;

    GeneratorRule() = default;
    // An unreadable text gives the empty rule.
    explicit GeneratorRule(std::string_view text);
    GeneratorRule(std::vector<int> capacityList, std::vector<int> colorList,
                  std::vector<RuleGroup> rule, std::map<GameMode, int> gameModeDic)
        : CapacityList(std::move(capacityList)),
          ColorList(std::move(colorList)),
          Rule(std::move(rule)),
          GameModeDic(std::move(gameModeDic)) {}
};

// A node of a condition tree. Parent and Children are non-owning links.
class Rule {
  public:
    Rule() = default;
    Rule(std::vector<RuleCondition> conditionList, Rule* parent, std::vector<Rule*> children = {})
        : Parent(parent), ConditionList(std::move(conditionList)), Children(std::move(children)) {}

    Rule* Parent = nullptr;
    std::vector<RuleCondition> ConditionList;
    std::vector<Rule*> Children;

    const std::vector<RuleCondition>& GetConditionList() const { return ConditionList; }
    std::vector<Rule*>& GetChildren() { return Children; }
    void SetParent(Rule* parent) { Parent = parent; }
    Rule* GetParent() const { return Parent; }
    void SetConditonList(std::vector<RuleCondition> list) { ConditionList = std::move(list); }
    void AddChild(Rule* child);
    void RemoveChild(Rule* child);
    // Console dump of every condition of colour 6.
    void Show() const;
};

}  // namespace puzzle
