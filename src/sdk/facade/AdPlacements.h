#pragma once
// The ad placements. A placement's text is its name in lower case: the
// placement the SDK is given and the analytics "location".

#include <cstdint>
#include <string>

enum class INTERSTITIAL_INDEX : std::uint8_t {
    Null = 0,
    Reset = 1,
    End = 2,
    Fail = 3,
    DailyReset = 4,
    DailyEnd = 5,
    EventReset = 6,
    EventEnd = 7,
    ModeEnd = 8,
    ModeReset = 9,
};

enum class VIDEO_INDEX : std::uint8_t {
    Null = 0,
    Skip = 1,
    Add = 2,
    Hint = 3,
    Undo = 4,
    Shuffle = 5,
    Spin = 6,
    End = 7,
    Faucet = 8,
    ShopCoin = 9,
    PickGift = 10,
    Time = 11,
    Bubble = 12,
    Daily = 13,
};

// "end", "dailyend"; the number for a value outside the placements.
std::string PlacementText(INTERSTITIAL_INDEX index);
std::string PlacementText(VIDEO_INDEX index);
// The enumeration name as written ("Reset", "Add"), for logs and action records.
std::string PlacementName(INTERSTITIAL_INDEX index);
std::string PlacementName(VIDEO_INDEX index);

// End placements (End, DailyEnd, EventEnd, ModeEnd) and restart placements
// (Reset, DailyReset, EventReset, ModeReset); Null and Fail are neither.
bool IsEndPlacement(INTERSTITIAL_INDEX index);
bool IsRestartPlacement(INTERSTITIAL_INDEX index);
