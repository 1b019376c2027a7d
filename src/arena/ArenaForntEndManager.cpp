/*
 * Turns a count of seconds left into countdown text, with a placeholder for negative input.
 */
#include "arena/ArenaForntEndManager.h"

namespace {

std::string TwoDigits(std::int64_t n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string ArenaForntEndManager::GetLeftTime(std::int64_t lefttime) {
    if (lefttime < 0) return "--:--:--";
    const std::int64_t days = lefttime / 86400;
    const std::int64_t hours = (lefttime - days * 86400) / 3600;
    // 90000 gives "1D1H", unpadded and without minutes; 86399 falls through to "23:59:59".
    if (days >= 1) return std::to_string(days) + "D" + std::to_string(hours) + "H";
    const std::int64_t minutes = (lefttime % 3600) / 60;
    const std::int64_t seconds = lefttime % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
