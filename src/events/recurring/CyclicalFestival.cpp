/*
 * Turns one festival week into a single line of text and back, and logs it. DataToString writes
 * fifteen fields in a fixed order and FromString reads them by position, so the two must change
 * together. Status is left out of the text: a week that has just been parsed stands at None until
 * other code sets it.
 */
#include "events/recurring/CyclicalFestival.h"

#include "engine/DateTime.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"

using GameFrameWork::Extensions;

// The return after the switch answers for a number cast to CFStatus that matches no case.
const char* CFStatusName(CFStatus status) {
    switch (status) {
        case CFStatus::None:
            return "None";
        case CFStatus::Before:
            return "Before";
        case CFStatus::Preheat:
            return "Preheat";
        case CFStatus::InProgress:
            return "InProgress";
        case CFStatus::After:
            return "After";
    }
    return "None";
}

CyclicalFestival::CyclicalFestival(const CFTimeConfig& config)
    : ID(config.ID),
      Name(config.Name),
      PreheatTime(config.PreheatTime),
      StartTime(config.StartTime),
      EndTime(config.EndTime),
      MinDurationTime(config.MinDuration) {}

namespace {

// Yields one piece more than there are separators, empty ones included: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece. Positions therefore stay fixed when a field is
// blank. `sep` must not be empty, or `from` would never advance.
std::vector<std::string> SplitKeepEmpty(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

int Int(const std::string& piece) {
    int v = 0;
    return Extensions::IntTryParse(piece, v) ? v : 0;
}
std::int64_t Long(const std::string& piece) {
    std::int64_t v = 0;
    return Extensions::LongTryParse(piece, v) ? v : 0;
}
// FromString compares against "1", so these two spellings are part of the stored format.
const char* Bool(bool b) {
    return b ? "1" : "0";
}

}  // namespace

CyclicalFestival CyclicalFestival::FromString(const std::string& text) {
    CyclicalFestival cf;
    const std::vector<std::string> p = SplitKeepEmpty(text, "&&&&");
    // At least 1, since the split returns a piece even for an empty text; that text gives ID 0 and
    // leaves the other fields at their defaults.
    const std::size_t n = p.size();
    // Fields in the stored order; a shorter text stops at its last piece.
    if (n > 0) cf.ID = Int(p[0]);
    if (n > 1) cf.Name = p[1];
    if (n > 2) cf.PreheatShowed = p[2] == "1";
    if (n > 3) cf.InProgressShowed = p[3] == "1";
    if (n > 4) cf.PreheatTime = Long(p[4]);
    if (n > 5) cf.StartTime = Long(p[5]);
    if (n > 6) cf.EndTime = Long(p[6]);
    if (n > 7) cf.MinDurationTime = Long(p[7]);
    if (n > 8) cf.CurLevel = Int(p[8]);
    if (n > 9) cf.CreateByRule = p[9] == "1";
    if (n > 10) cf.RuleList = SplitKeepEmpty(p[10], ",");
    if (n > 11) cf.SpriteAtlasIndex = Int(p[11]);
    if (n > 12) cf.NotificationShowed = p[12] == "1";
    if (n > 13) cf.NotificationID = Int(p[13]);
    if (n > 14) cf.ShouldSkip = p[14] == "1";
    return cf;
}

// A new field belongs at the end, with the next index in FromString. Inserted in the middle, it
// would shift the later pieces of texts already stored, while at the end an older text just leaves
// it at its default.
std::string CyclicalFestival::DataToString() const {
    std::string rules;
    for (std::size_t i = 0; i < RuleList.size(); ++i) {
        if (i) rules += ",";
        rules += RuleList[i];
    }
    const std::string s = "&&&&";
    return std::to_string(ID) + s + Name + s + Bool(PreheatShowed) + s + Bool(InProgressShowed) +
           s + std::to_string(PreheatTime) + s + std::to_string(StartTime) + s +
           std::to_string(EndTime) + s + std::to_string(MinDurationTime) + s +
           std::to_string(CurLevel) + s + Bool(CreateByRule) + s + rules + s +
           std::to_string(SpriteAtlasIndex) + s + Bool(NotificationShowed) + s +
           std::to_string(NotificationID) + s + Bool(ShouldSkip);
}

void CyclicalFestival::Show() const {
    using GameFrameWork::Tool;
    auto local = [](std::int64_t t) {
        return Tool::ConvertSecondsToDateTime(t).ToString("yyyy-MM-dd HH:mm:ss");
    };
    GameFrameWork::Mydebug::Log("CyclicalFestival 预热开始时间：" + local(PreheatTime) +
                                ",开始时间：" + local(StartTime) + ",结束时间：" + local(EndTime) +
                                ",当前处于" + CFStatusName(Status) + "阶段.");
}
