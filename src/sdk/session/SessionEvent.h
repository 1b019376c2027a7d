#pragma once
// The activity counters of the threshold events and one row of their
// downloaded table. The key names are written into the stored resend queue,
// so names and values never change.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SessionKey : int {
    ID = 0,
    Event_Str = 1,
    Inter = 2,
    Video = 3,
    Play_Game = 4,
    Success_Game = 5,
    Session_Num = 6,
    Session_Length = 7,
    Hour_Limit = 8,
    Repeat = 9,
    Login_Day = 10,
    Success_Ads = 11,
    Facebook = 12,
};

// The key's name; the empty text for a value outside the enumeration.
std::string_view SessionKeyName(SessionKey key);
std::optional<SessionKey> SessionKeyFromName(std::string_view name);

// The eight counter keys in the order of the counters and of the table's conditions.
inline constexpr std::array<SessionKey, 8> SessionCounterKeys = {
    SessionKey::Inter,        SessionKey::Video,       SessionKey::Play_Game,
    SessionKey::Success_Game, SessionKey::Session_Num, SessionKey::Session_Length,
    SessionKey::Login_Day,    SessionKey::Success_Ads};

// The eight counters, 0 to start.
class SessionData {
  public:
    SessionData() = default;
    // "0^1^12^12^5^47^3^2": a missing or unparsable part reads as 0.
    explicit SessionData(std::string_view text);

    std::string GetStringData() const;
    // The counter of `sessionKey`; 0 for a key that names no counter.
    int GetIntValue(SessionKey sessionKey) const;
    // Adds 1 to the counter of `sessionKey` (a counter key).
    void Raise(SessionKey sessionKey);

  private:
    std::array<int, 8> values_{};
};

// One row of "SessionDownload"; thresholds of 0 are no condition.
struct SessionEvent {
    int ID = 0;
    std::string Event_Str;
    std::array<int, 8> thresholds{};  // in SessionCounterKeys order
    int Hour_Limit = 0;
    int Repeat = 0;
    int Facebook = 0;

    // The threshold of a counter key; 0 for any other key.
    int GetIntValue(SessionKey sessionKey) const;
    // The counter keys with a threshold above 0, in SessionCounterKeys order.
    std::vector<SessionKey> GetLimitSessionKeys() const;
};
