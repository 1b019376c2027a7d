/*
 * Turns a rule text into starting lists for a level and maintains the links of a separate tree of
 * Rule nodes. The GeneratorRule constructor reads the counts first, then the condition groups,
 * then the per-mode numbers. The tree functions share no state with it.
 */
#include "puzzle/GeneratorRule.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "framework/Extensions.h"

namespace puzzle {

using GameFrameWork::Extensions;

GeneratorRule::GeneratorRule(std::string_view text) {
    const auto parts = Extensions::StringSplitRemoveEmptyEntries(text, {"::"});
    int bottles = 0;
    int colours = 0;
    if (parts.size() < 3 || !Extensions::IntTryParse(parts[0], bottles) ||
        !Extensions::IntTryParse(parts[1], colours)) {
        // Nothing has been filled yet, so the object stays the empty rule.
        return;
    }
    // Negative counts read as none; absurd sizes are bad input, not a level.
    bottles = std::clamp(bottles, 0, 256);
    colours = std::clamp(colours, 0, 256);
    CapacityList.assign(static_cast<std::size_t>(bottles), 4);
    // Four units per colour: two colours give 1,1,1,1,2,2,2,2.
    for (int c = 1; c <= colours; ++c) ColorList.insert(ColorList.end(), 4, c);
    for (const auto& groupText : Extensions::StringSplitRemoveEmptyEntries(parts[2], {"|"})) {
        RuleGroup group;
        for (const auto& conditionText :
             Extensions::StringSplitRemoveEmptyEntries(groupText, {"&&"})) {
            const auto pieces = Extensions::StringSplitRemoveEmptyEntries(conditionText, {"^"});
            // A malformed condition is dropped alone; the rest of its group still counts.
            if (pieces.size() != 4) continue;
            int v[4];
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i)
                ok = Extensions::IntTryParse(pieces[static_cast<std::size_t>(i)], v[i]);
            if (!ok) continue;
            // Slots become zero-based: "2^6^1^3" is stored as {2, 6, 0, 2}.
            group.push_back({v[0], v[1], v[2] - 1, v[3] - 1});
        }
        if (!group.empty()) Rule.push_back(std::move(group));
    }
    static constexpr GameMode kModes[] = {GameMode::Sink,  GameMode::Rise, GameMode::Capacity,
                                          GameMode::Label, GameMode::Oil,  GameMode::Label1,
                                          GameMode::Label2};
    // kModes must keep the order of the text's fields, since field i + 3 belongs to entry i.
    // Trailing fields may be missing.
    for (std::size_t i = 0; i < 7 && i + 3 < parts.size(); ++i) {
        int value = 0;
        // Zero and negative values are not stored, so an absent key means none.
        if (Extensions::IntTryParse(parts[i + 3], value) && value > 0)
            GameModeDic[kModes[i]] = value;
    }
}

void Rule::AddChild(Rule* child) {
    // Null and repeated children are ignored. The child's Parent is not changed and needs
    // SetParent.
    if (child != nullptr && std::find(Children.begin(), Children.end(), child) == Children.end()) {
        Children.push_back(child);
    }
}

void Rule::RemoveChild(Rule* child) {
    // Only the link goes; the child is not deleted and keeps its Parent.
    Children.erase(std::remove(Children.begin(), Children.end(), child), Children.end());
}

void Rule::Show() const {
    for (const auto& condition : ConditionList) {
        // The size test must come first because condition[1] is read next.
        if (condition.size() < 2 || condition[1] != 6) continue;
        std::string text;
        for (std::size_t i = 0; i < condition.size(); ++i) {
            if (i > 0) text += '^';
            text += std::to_string(condition[i]);
        }
        engine::Log::Info(text);
    }
}

}  // namespace puzzle
