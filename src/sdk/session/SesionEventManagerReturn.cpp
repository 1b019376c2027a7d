// Return records ("kind#dayTicks#0|1") and their batch event
// "gga_session_return_game", whose ordinals count the returns of each day.

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/Log.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/session/SesionEventManager.h"
#include "sdk/session/SessionStringToJson.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

const char* KindName(SesionEventManager::GgaSessionReturnGameKind kind) {
    using Kind = SesionEventManager::GgaSessionReturnGameKind;
    switch (kind) {
        case Kind::resume:
            return "resume";
        case Kind::restart:
            return "restart";
        case Kind::ads:
            return "ads";
    }
    // A value outside the three kinds falls through the switch and counts as a resume.
    return "resume";
}

// The day field: the text between the first and the second '#', or nothing.
std::optional<std::string> DayField(const std::string& record) {
    const size_t first = record.find(SesionEventManager::SEC_SPLIT_SYMBOL);
    if (first == std::string::npos) return std::nullopt;
    const size_t second = record.find(SesionEventManager::SEC_SPLIT_SYMBOL, first + 1);
    if (second == std::string::npos) return std::nullopt;
    // The length leaves out both separators: in "ads#5#0" they stand at 3 and 5, so one character,
    // "5", is taken.
    return record.substr(first + 1, second - first - 1);
}

// The day as a number, or nothing unless the whole field is a decimal number from 0 to MaxTicks.
// from_chars stops at the first character it can't read, so the pointer check is what rejects
// "12x"; an empty or overflowing field fails through the error code.
std::optional<std::int64_t> DayTicks(const std::string& record) {
    const std::optional<std::string> day = DayField(record);
    if (!day) return std::nullopt;
    std::int64_t ticks = 0;
    const auto [ptr, ec] = std::from_chars(day->data(), day->data() + day->size(), ticks);
    if (ec != std::errc() || ptr != day->data() + day->size() || ticks < 0 ||
        ticks > engine::DateTime::MaxTicks)
        return std::nullopt;
    return ticks;
}

// Without a '#' the search gives npos, and substr then returns the whole record.
std::string Kind(const std::string& record) {
    return record.substr(0, record.find(SesionEventManager::SEC_SPLIT_SYMBOL));
}

}  // namespace

// Splits the stored text at '^' and sorts the records by their last character:
// "ads#5#1^resume#5#0" puts the first into element 0 and the second into element 1. Both elements
// exist even for an empty store, so callers index them without a check. A part with another ending
// goes into neither list and is lost at the next write.
SesionEventManager::SrgLists SesionEventManager::GetSessionReturnGameInfoList() {
    SrgLists lists(2);
    const std::string text = Store()->GetStringForKey(GGA_SESSION_RETURN_GAME, "");
    if (text.empty()) return lists;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(FIR_SPLIT_SYMBOL, start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty() && part.back() == '1') lists[0].push_back(part);
        if (!part.empty() && part.back() == '0') lists[1].push_back(part);
        // For the last part end is the text's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return lists;
}

// Replaces the whole stored text, used records first. Callers therefore read both lists, change
// them and pass both back; a list left out is erased. Two empty lists store the empty text, which
// reads back as two empty lists.
void SesionEventManager::SetSessionReturnGameInfoList(
    const std::vector<std::string>& alreadyUseList, const std::vector<std::string>& waitUseList) {
    std::string text;
    for (const auto& r : alreadyUseList) text += r + FIR_SPLIT_SYMBOL;
    for (const auto& r : waitUseList) text += r + FIR_SPLIT_SYMBOL;
    if (!text.empty()) text.pop_back();
    Store()->SetStringForKey(GGA_SESSION_RETURN_GAME, text, true);
}

int SesionEventManager::GetUnusedSrgInfoCount() {
    return static_cast<int>(GetSessionReturnGameInfoList()[1].size());
}

// Adds one waiting record for the current todayDay, so that day has to be up to date before the
// call. The record only waits here; SendGgaSessionReturnGameEvent reports it.
void SesionEventManager::SetSesionReturnGameCount(GgaSessionReturnGameKind kind) {
    SrgLists lists = GetSessionReturnGameInfoList();
    // The kind is made a std::string first, since adding a char to a const char* would move the
    // pointer instead of appending.
    lists[1].push_back(std::string(KindName(kind)) + SEC_SPLIT_SYMBOL +
                       std::to_string(todayDay.Ticks()) + SEC_SPLIT_SYMBOL + "0");
    SetSessionReturnGameInfoList(lists[0], lists[1]);
}

// Keeps the used records whose day also occurs among the waiting ones, comparing the day fields as
// text. With waiting days 5 and 6, a used record of day 5 stays and one of day 4 goes; with
// nothing waiting the result is empty. The store is not touched.
std::vector<std::string> SesionEventManager::RemoveNotTodayAlreadyUseSRG(
    const std::vector<std::string>& alreadyUseSrgList,
    const std::vector<std::string>& waitUsedSrgList) {
    std::vector<std::string> waitingDays;
    for (const auto& r : waitUsedSrgList) {
        if (auto day = DayField(r))
            waitingDays.push_back(*day);
        else
            engine::Log::Error(
                "SessionEventManager Error In GetSessionReturnGameInfoList foreach 1 no day in " +
                r);
    }
    std::vector<std::string> kept;
    for (const auto& r : alreadyUseSrgList) {
        const auto day = DayField(r);
        if (!day) {
            engine::Log::Error(
                "SessionEventManager Error In GetSessionReturnGameInfoList foreach 2 no day in " +
                r);
            continue;
        }
        if (std::find(waitingDays.begin(), waitingDays.end(), *day) != waitingDays.end())
            kept.push_back(r);
    }
    return kept;
}

// Reports all waiting records in one event, grouped by day, then stores only today's records,
// marked as used. These let the next batch continue today's ordinals. An empty batch is not held
// back here: it goes out with a count of 0, so a caller that doesn't want that checks
// GetUnusedSrgInfoCount first.
void SesionEventManager::SendGgaSessionReturnGameEvent() {
    const SrgLists lists = GetSessionReturnGameInfoList();
    const int waiting = static_cast<int>(lists[1].size());
    std::vector<std::string> keep;
    struct Day {
        std::int64_t ticks;
        std::vector<std::string> kinds;
        // Returns of this day that an earlier batch already sent; the new ordinals start after
        // them.
        int earlier = 0;
    };
    std::vector<Day> days;  // in order of first appearance
    const auto findDay = [&](std::int64_t ticks) {
        return std::find_if(days.begin(), days.end(),
                            [&](const Day& d) { return d.ticks == ticks; });
    };
    const auto bad = [](const std::string& r) {
        engine::Log::Error(
            "SessionEventManager Error In SendGgaSessionReturnGameEvent bad record " + r);
    };
    // The waiting records go first because they decide which days exist; the pass over the used
    // records only adds to days found here.
    for (const auto& r : lists[1]) {
        const auto ticks = DayTicks(r);
        if (!ticks) {
            bad(r);
            continue;
        }
        // Only today can still gain returns, so only its records are kept, with the last character
        // turned from 0 to 1: "ads#5#0" becomes "ads#5#1".
        if (*ticks == todayDay.Ticks()) keep.push_back(r.substr(0, r.size() - 1) + "1");
        auto it = findDay(*ticks);
        if (it == days.end()) {
            days.push_back({*ticks, {}, 0});
            // push_back may move the vector's elements, so the iterator is taken anew.
            it = std::prev(days.end());
        }
        it->kinds.push_back(Kind(r));
    }
    // Oldest day first; within a day the kinds stay in stored order, which is what their ordinals
    // follow.
    std::stable_sort(days.begin(), days.end(),
                     [](const Day& a, const Day& b) { return a.ticks < b.ticks; });
    for (const auto& r : lists[0]) {
        const auto ticks = DayTicks(r);
        if (!ticks) {
            bad(r);
            continue;
        }
        if (*ticks == todayDay.Ticks()) keep.push_back(r);
        auto it = findDay(*ticks);
        // Used records of a day with nothing waiting have no ordinal to shift and are passed over.
        if (it != days.end()) ++it->earlier;
    }
    std::vector<Json::JsonValue> kinds, ordinals;
    std::string kindsText, ordinalsText;
    for (const Day& d : days) {
        for (size_t i = 0; i < d.kinds.size(); ++i) {
            // With two returns already sent that day, the next two waiting ones get 0 + 2 + 1 = 3
            // and 1 + 2 + 1 = 4.
            const int ordinal = d.earlier + static_cast<int>(i) + 1;
            kinds.emplace_back(d.kinds[i]);
            ordinals.emplace_back(ordinal);
            kindsText += (kindsText.empty() ? "" : "_") + d.kinds[i];
            ordinalsText += (ordinalsText.empty() ? "" : "_") + std::to_string(ordinal);
        }
    }
    const std::vector<std::string> keys = {"return_game_times", "kind_1", "day_times_array"};
    Json::JsonValue::List kindList, ordinalList;
    for (const auto& v : kinds) kindList.push_back(std::make_shared<Json::JsonProperty>(v));
    for (const auto& v : ordinals) ordinalList.push_back(std::make_shared<Json::JsonProperty>(v));
    TGAEventGroup(
        "gga_session_return_game", keys,
        {waiting, Json::JsonValue(std::move(kindList)), Json::JsonValue(std::move(ordinalList))});
    // The flat form carries the lists as joined text, such as "resume_ads" and "3_4", where TGA
    // gets arrays.
    OnlyAmazonFirebase("gga_session_return_game", keys, {waiting, kindsText, ordinalsText});
    // Written after both sends; until then the store still lists these records as waiting.
    SetSessionReturnGameInfoList(keep, {});
}

// Builds the object by hand from one brace-less piece per key, joined by commas. Keys and values
// pair by position, and the surplus of the longer list is ignored.
void SesionEventManager::TGAEventGroup(const std::string& eventStr,
                                       const std::vector<std::string>& keyProperty,
                                       const std::vector<Json::JsonValue>& arrayList) {
    std::string text = "{";
    for (size_t i = 0; i < keyProperty.size() && i < arrayList.size(); ++i) {
        if (i) text += ",";
        text += SessionStringToJson::ToJson(keyProperty[i], arrayList[i], false);
    }
    text += "}";
    // An object's text passed as the last value goes out as the object.
    if (text.find("\"{") != std::string::npos && text.find("\"}") != std::string::npos) {
        std::string cleaned;
        for (size_t i = 0; i < text.size(); ++i) {
            // Drops a quote that stands right before a brace: {"p":"{}"} becomes {"p":{}}. The
            // closing quote matches only because the outer brace follows it, hence the last value.
            if (text[i] == '"' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}'))
                continue;
            cleaned += text[i];
        }
        text = std::move(cleaned);
    }
    VNSDK::TGAEvent(eventStr, text);
    DebugEventLog(eventStr, text);
}

void SesionEventManager::OnlyAmazonFirebase(const std::string& eventStr,
                                            const std::vector<std::string>& keyProperty,
                                            const std::vector<Json::JsonValue>& valueProperty) {
    const std::string text = SessionStringToJson::ToJson(keyProperty, valueProperty, true);
    VNSDK::AmazonKDSEvent(eventStr, text);
    DebugEventLog(eventStr, text);
    // The search matches "gga_" anywhere in the name, not just at its start.
    if (eventStr.find("gga_") == std::string::npos) VNSDK::firebaseEvent(eventStr, text);
}
