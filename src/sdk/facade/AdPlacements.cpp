/*
 * Turns ad placement values into text and sorts interstitials into end and restart kinds. Names
 * come from tables indexed by the enum value, so a table must keep its enum's order; the
 * lower-case text is derived from the name.
 */
#include "sdk/facade/AdPlacements.h"

#include <cctype>
#include <iterator>

namespace {
constexpr const char* kInterstitialNames[] = {"Null",       "Reset",    "End",        "Fail",
                                              "DailyReset", "DailyEnd", "EventReset", "EventEnd",
                                              "ModeEnd",    "ModeReset"};
constexpr const char* kVideoNames[] = {"Null",     "Skip", "Add",    "Hint",   "Undo",
                                       "Shuffle",  "Spin", "End",    "Faucet", "ShopCoin",
                                       "PickGift", "Time", "Bubble", "Daily"};

template <class E, std::size_t N>
std::string NameOf(E index, const char* const (&names)[N]) {
    const auto i = static_cast<std::size_t>(index);
    // One bound check is enough because the index is unsigned: interstitial 12 is past the ten
    // names and gives "12".
    return i < N ? names[i] : std::to_string(i);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool InMask(INTERSTITIAL_INDEX index, unsigned mask) {
    const auto i = static_cast<unsigned>(index);
    // The range test runs first, since shifting by the mask's width or more is undefined.
    return i <= 9 && ((mask >> i) & 1u) != 0;
}
}  // namespace

std::string PlacementName(INTERSTITIAL_INDEX index) {
    return NameOf(index, kInterstitialNames);
}
std::string PlacementName(VIDEO_INDEX index) {
    return NameOf(index, kVideoNames);
}
std::string PlacementText(INTERSTITIAL_INDEX index) {
    return Lower(PlacementName(index));
}
std::string PlacementText(VIDEO_INDEX index) {
    return Lower(PlacementName(index));
}
bool IsEndPlacement(INTERSTITIAL_INDEX index) {
    // 0x1A4 has bits 2, 5, 7 and 8 set, the values of the four end placements.
    return InMask(index, 0x1A4);
}
bool IsRestartPlacement(INTERSTITIAL_INDEX index) {
    // 0x252 has bits 1, 4, 6 and 9 set; a renumbered enum needs new masks.
    return InMask(index, 0x252);
}
