#pragma once
// The festival configuration text and the text forms of every stored festival
// value. Pure conversions: nothing here touches the store.
//
//   {"FestivalJsonUnitList":[{"ID":"spring","MaxVersion":9, ... ,"LanguageTexts":[...]}]}
//
// Lists of integers are decimal parts joined by "^"; reward rows are such lists
// joined by "|"; an empty text is an empty list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

// One festival record as written in the configuration text.
struct FestivalJsonUnit {
    std::string ID;
    int MaxVersion = 0;
    int MinVersion = 0;
    int MaxVersion_IOS = 0;
    int MinVersion_IOS = 0;
    std::string StandbyTime;
    std::string StartTime;
    std::string EndTime;
    std::string CloseTime;
    std::string AbandonRewardTime;
    std::vector<int> ScoreMultiplier;
    std::vector<int> Targets;
    std::vector<std::string> BackUpRewards;
    std::vector<std::string> Rewards;
    std::vector<std::string> LanguageTexts;
};

struct FestivalJsonUnitData {
    std::vector<FestivalJsonUnit> FestivalJsonUnitList;
};

// A record with every part converted; only a record that converts whole is taken in.
struct FestivalRecordValues {
    std::vector<std::vector<int>> rewards;
    std::vector<std::vector<std::string>> languages;
    std::vector<int> targets;
    std::vector<int> multipliers;
    std::vector<int> backUp;
    engine::DateTime standby, begin, end, close, abandon;
};

namespace FestivalFormat {

// The records of a configuration text. A text that is no such object gives
// none; a record that lacks a key or has a key of the wrong type is logged and
// left out, the others are kept in order.
std::optional<FestivalJsonUnitData> ParseConfig(std::string_view text);
// Converts a whole record, or none with the reason in `error` (a reward part
// that is no decimal integer, no backup row, a time that does not read).
std::optional<FestivalRecordValues> ConvertRecord(const FestivalJsonUnit& record,
                                                  std::string& error);

std::string JoinInts(const std::vector<int>& list);
// Strict: none when a part is no decimal integer; "" is the empty list.
std::optional<std::vector<int>> SplitIntsStrict(std::string_view text);
// The store's own lists: a part that does not read is logged and left out.
std::vector<int> SplitInts(std::string_view text);
std::string JoinRows(const std::vector<std::vector<int>>& rows);
// Lenient: a part that is no decimal integer reads as 0.
std::vector<std::vector<int>> SplitRows(std::string_view text);
std::string JoinTexts(const std::vector<std::string>& list);
std::vector<std::string> SplitTexts(std::string_view text);

}  // namespace FestivalFormat
