/*
 * Maps the activity keys to names and array positions, and converts the eight counters to and from
 * a '^'-separated text. SessionData and SessionEvent both find a key through CounterIndex, so a
 * counter and its threshold share one position. That order is also the layout of the text, so
 * reordering SessionCounterKeys would assign stored numbers to other counters.
 */
#include "sdk/session/SessionEvent.h"

#include <charconv>

namespace {

// Indexed by the enumeration's value, so the order has to match SessionKey.
constexpr std::array<std::string_view, 13> kNames = {
    "ID",           "Event_Str",   "Inter",          "Video",      "Play_Game",
    "Success_Game", "Session_Num", "Session_Length", "Hour_Limit", "Repeat",
    "Login_Day",    "Success_Ads", "Facebook"};

// Index of a counter key in the counters, or -1.
int CounterIndex(SessionKey key) {
    // Position and enumeration value differ: Login_Day is 10 but sits at position 6.
    for (size_t i = 0; i < SessionCounterKeys.size(); ++i)
        if (SessionCounterKeys[i] == key) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string_view SessionKeyName(SessionKey key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view();
}

std::optional<SessionKey> SessionKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SessionKey>(i);
    return std::nullopt;
}

SessionData::SessionData(std::string_view text) {
    size_t index = 0;
    size_t start = 0;
    while (start <= text.size() && index < values_.size()) {
        size_t end = text.find('^', start);
        if (end == std::string_view::npos) end = text.size();
        // An empty part takes no position, so "4^^9" fills the first two counters with 4 and 9.
        if (end > start) {
            std::string_view part = text.substr(start, end - start);
            // from_chars accepts no leading plus sign.
            if (!part.empty() && part.front() == '+') part.remove_prefix(1);
            int value = 0;
            const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The part must be a number to its end: "12a" and an overflowing number both give 0,
            // yet still take their position.
            values_[index] = ec == std::errc() && ptr == part.data() + part.size() ? value : 0;
            ++index;
        }
        start = end + 1;
    }
}

// Zeros are written too, so no part is empty and the constructor reads back the same counters.
std::string SessionData::GetStringData() const {
    std::string text;
    for (size_t i = 0; i < values_.size(); ++i) {
        if (i) text += '^';
        text += std::to_string(values_[i]);
    }
    return text;
}

int SessionData::GetIntValue(SessionKey sessionKey) const {
    const int i = CounterIndex(sessionKey);
    return i < 0 ? 0 : values_[i];
}

void SessionData::Raise(SessionKey sessionKey) {
    const int i = CounterIndex(sessionKey);
    if (i >= 0) ++values_[i];
}

int SessionEvent::GetIntValue(SessionKey sessionKey) const {
    const int i = CounterIndex(sessionKey);
    return i < 0 ? 0 : thresholds[i];
}

std::vector<SessionKey> SessionEvent::GetLimitSessionKeys() const {
    std::vector<SessionKey> keys;
    for (size_t i = 0; i < SessionCounterKeys.size(); ++i)
        if (thresholds[i] > 0) keys.push_back(SessionCounterKeys[i]);
    return keys;
}
