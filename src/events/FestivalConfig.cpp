/*
 * Reads the festival configuration in two stages and converts lists of numbers and texts to and
 * from their stored form. ParseConfig checks that the JSON has the expected keys and types;
 * ConvertRecord then turns the reward rows and times of one record into values. The Join and Split
 * functions are pairs around the separators "^" and "|", without escaping. They differ in how they
 * treat a part that is no integer: SplitIntsStrict rejects the list, SplitInts drops the part and
 * SplitRows puts 0 in its place.
 */
#include "events/FestivalConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace FestivalFormat {
namespace {

// Empty parts are kept: "1^^3" gives three parts and "5^" gives two, the last one empty. An empty
// text gives none. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

// The whole part has to be one number within int range. "-3" reads; "12a", "+5", " 7" and an empty
// part do not, since std::from_chars takes neither a plus sign nor leading spaces.
std::optional<int> ReadInt(std::string_view part) {
    int value = 0;
    const char* last = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), last, value);
    if (part.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

template <class T>
void Take(const nlohmann::json& node, const char* key, T& into) {
    // Throws when the node is no object, the key is absent or the value does not convert;
    // ParseConfig catches this for each record. An int field accepts any JSON number or boolean.
    into = node.at(key).get<T>();
}

}  // namespace

std::optional<FestivalJsonUnitData> ParseConfig(std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameFestivalConfigRemoteJson does not read: ") + e.what());
        return std::nullopt;
    }
    const auto list = root.is_object() ? root.find("FestivalJsonUnitList") : root.end();
    // The object test comes first, so the iterator is not dereferenced for a root of another kind.
    // An empty array passes and gives a result with no records, which differs from nullopt.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::Log::Error("GameFestivalConfigRemoteJson has no FestivalJsonUnitList");
        return std::nullopt;
    }
    FestivalJsonUnitData data;
    for (const auto& node : *list) {
        // A fresh unit for each node, so a record that fails halfway is dropped with the fields it
        // had already read.
        FestivalJsonUnit unit;
        try {
            Take(node, "ID", unit.ID);
            Take(node, "MaxVersion", unit.MaxVersion);
            Take(node, "MinVersion", unit.MinVersion);
            Take(node, "MaxVersion_IOS", unit.MaxVersion_IOS);
            Take(node, "MinVersion_IOS", unit.MinVersion_IOS);
            Take(node, "StandbyTime", unit.StandbyTime);
            Take(node, "StartTime", unit.StartTime);
            Take(node, "EndTime", unit.EndTime);
            Take(node, "CloseTime", unit.CloseTime);
            Take(node, "AbandonRewardTime", unit.AbandonRewardTime);
            Take(node, "ScoreMultiplier", unit.ScoreMultiplier);
            Take(node, "Targets", unit.Targets);
            Take(node, "BackUpRewards", unit.BackUpRewards);
            Take(node, "Rewards", unit.Rewards);
            Take(node, "LanguageTexts", unit.LanguageTexts);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("festival record skipped: ") + e.what());
            continue;
        }
        data.FestivalJsonUnitList.push_back(std::move(unit));
    }
    return data;
}

std::optional<FestivalRecordValues> ConvertRecord(const FestivalJsonUnit& record,
                                                  std::string& error) {
    FestivalRecordValues values;
    for (const auto& row : record.Rewards) {
        // An empty row is valid and becomes an empty list; "1^^3" fails the whole record because
        // its middle part is empty.
        auto ints = SplitIntsStrict(row);
        if (!ints) {
            error = "reward row \"" + row + "\" is not decimal integers";
            return std::nullopt;
        }
        values.rewards.push_back(std::move(*ints));
    }
    for (const auto& entry : record.LanguageTexts) values.languages.push_back(SplitTexts(entry));
    values.targets = record.Targets;
    values.multipliers = record.ScoreMultiplier;
    // This test guards the front() below. Only the first backup row is converted.
    if (record.BackUpRewards.empty()) {
        error = "no backup reward row";
        return std::nullopt;
    }
    auto backUp = SplitIntsStrict(record.BackUpRewards.front());
    if (!backUp) {
        error = "backup row \"" + record.BackUpRewards.front() + "\" is not decimal integers";
        return std::nullopt;
    }
    values.backUp = std::move(*backUp);
    // Pairs each time text with its destination so that all five go through the same check. The
    // first one that does not read ends the conversion, and the values filled so far are discarded
    // with the local object.
    const std::pair<const std::string*, engine::DateTime*> times[] = {
        {&record.StandbyTime, &values.standby},
        {&record.StartTime, &values.begin},
        {&record.EndTime, &values.end},
        {&record.CloseTime, &values.close},
        {&record.AbandonRewardTime, &values.abandon}};
    for (auto [text, into] : times) {
        auto time = engine::DateTime::TryParse(*text);
        if (!time) {
            error = "time \"" + *text + "\" does not read";
            return std::nullopt;
        }
        *into = *time;
    }
    return values;
}

std::string JoinInts(const std::vector<int>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        // The separator goes before each value but the first, so {3, 5, 8} becomes "3^5^8" with no
        // "^" at the end.
        if (i) text += '^';
        text += std::to_string(list[i]);
    }
    return text;
}

std::optional<std::vector<int>> SplitIntsStrict(std::string_view text) {
    std::vector<int> list;
    for (auto part : Split(text, '^')) {
        auto value = ReadInt(part);
        if (!value) return std::nullopt;
        list.push_back(*value);
    }
    return list;
}

// Dropping a part moves the later ones forward: "1^x^3" gives {1, 3}, so a position in the result
// need not match the position in the text.
std::vector<int> SplitInts(std::string_view text) {
    std::vector<int> list;
    for (auto part : Split(text, '^')) {
        if (auto value = ReadInt(part)) {
            list.push_back(*value);
        } else {
            engine::Log::Error("festival list part \"" + std::string(part) + "\" left out");
        }
    }
    return list;
}

// {{1, 2}, {3}} becomes "1^2|3". A single empty row joins to an empty text, which SplitRows reads
// back as no rows.
std::string JoinRows(const std::vector<std::vector<int>>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i) text += '|';
        text += JoinInts(rows[i]);
    }
    return text;
}

std::vector<std::vector<int>> SplitRows(std::string_view text) {
    std::vector<std::vector<int>> rows;
    for (auto row : Split(text, '|')) {
        std::vector<int> ints;
        // The 0 keeps later values in their columns: "1^x|3" gives {{1, 0}, {3}}. An empty row
        // between two "|" stays as an empty list, so the row numbers hold too.
        for (auto part : Split(row, '^')) ints.push_back(ReadInt(part).value_or(0));
        rows.push_back(std::move(ints));
    }
    return rows;
}

// A text that itself contains "^" comes back from SplitTexts as two entries, so the entries must
// be free of it for the list to survive the round trip.
std::string JoinTexts(const std::vector<std::string>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += '^';
        text += list[i];
    }
    return text;
}

std::vector<std::string> SplitTexts(std::string_view text) {
    std::vector<std::string> list;
    // Each view is copied into a string of its own, so the result stays valid after the source
    // text is gone. Empty entries are kept.
    for (auto part : Split(text, '^')) list.emplace_back(part);
    return list;
}

}  // namespace FestivalFormat
