/*
 * Translates action kinds to and from text, reads a replay from JSON, and keeps the timed log of a
 * level. OnInit empties the log and sets the clock, Tick adds to it, and Record stores the elapsed
 * time and starts it again from zero.
 */
#include "puzzle/PlayerAction.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/Extensions.h"

namespace puzzle {

std::string Act_KindName(Act_Kind kind) {
    // Indexed by the enum's value, so the order must match Act_Kind exactly.
    static constexpr const char* names[] = {
        "Add",           "Undo",        "Faucet",        "Restart",       "Faucet_Select",
        "Faucet_Cancel", "Faucet_Pour", "Bottle_Select", "Bottle_Cancel", "Bottle_Pour",
        "Video_Start",   "Video_True",  "Video_False"};
    const int n = static_cast<int>(kind);
    if (n < 0 || n >= static_cast<int>(std::size(names))) return std::to_string(n);
    return names[n];
}

std::optional<int> Act_KindParse(std::string_view text) {
    // Names are tried before numbers. The loop ends at Video_False, so a kind added after it needs
    // a new bound here as well as a name.
    for (int n = 0; n <= static_cast<int>(Act_Kind::Video_False); ++n)
        if (Act_KindName(static_cast<Act_Kind>(n)) == text) return n;
    int value = 0;
    if (GameFrameWork::Extensions::IntTryParse(text, value)) return value;
    return std::nullopt;
}

std::vector<PlayerAction> PlayerAction::ListFromJson(std::string_view json) {
    std::vector<PlayerAction> list;
    // With exceptions turned off, bad text comes back as a discarded value, which the next line
    // tests.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        engine::Log::Error("PlayerAction: the action list is no JSON array");
        return list;
    }
    for (const auto& item : root) {
        if (!item.is_object()) continue;
        PlayerAction action;
        if (auto it = item.find("Key"); it != item.end() && it->is_number_integer())
            action.Key = it->get<int>();
        // Types are checked before reading because get would throw on a mismatch.
        if (auto it = item.find("Act_Kind"); it != item.end() && it->is_string())
            action.Act_Kind = it->get<std::string>();
        if (auto it = item.find("Time"); it != item.end() && it->is_number())
            action.Time = it->get<double>();
        if (auto it = item.find("Act_Data"); it != item.end() && it->is_string())
            action.Act_Data = it->get<std::string>();
        list.push_back(std::move(action));
    }
    return list;
}

void PlayerActionLog::OnInit(bool record) {
    ActTimeSwitch = record;
    ActTime = 0;
    Acts.clear();
}

void PlayerActionLog::Tick(float dt) {
    if (ActTimeSwitch) ActTime += dt;
}

void PlayerActionLog::Record(Act_Kind kind, const std::string& data) {
    // Keys count from 1, so the third record gets key 3; after Clear they start at 1 again.
    Acts.push_back({static_cast<int>(Acts.size()) + 1, ActTime, Act_KindName(kind), data});
    ActTime = 0;
}

std::vector<ActRecord> PlayerActionLog::RecordsToSend() const {
    // Keeps the earliest records: of 620, the last 120 are left out.
    const std::size_t n = std::min(Acts.size(), MaxSentRecords);
    return {Acts.begin(), Acts.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace puzzle
