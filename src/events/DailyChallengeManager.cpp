#include "events/DailyChallengeManager.h"

#include "engine/DateTime.h"

void DailyChallengeManager::ReflashMonthData() {
    const engine::DateTime now = engine::DateTime::Now();
    if (YearIndex == 0 || MonthIndex == 0) {
        YearIndex = now.Year();
        MonthIndex = now.Month();
    }
    EndOfMonth = engine::DateTime::DaysInMonth(YearIndex, MonthIndex);
    StartOfMonth = engine::DateTime(YearIndex, MonthIndex, 1).DayOfWeek();
    const bool current = YearIndex == now.Year() && MonthIndex == now.Month();
    SelectIndex = current ? now.Day() : 0;
}

void DailyChallengeManager::SwitchNextMonth(const std::function<void()>& done) {
    if (++MonthIndex > 12) {
        MonthIndex = 1;
        ++YearIndex;
    }
    ReflashMonthData();
    if (done) done();
}

void DailyChallengeManager::SwitchLastMonth(const std::function<void()>& done) {
    if (--MonthIndex < 1) {
        MonthIndex = 12;
        --YearIndex;
    }
    ReflashMonthData();
    if (done) done();
}

float DailyChallengeManager::GetRewardProgress(int cleared) const {
    const float c = static_cast<float>(cleared < 0 ? ClearDaySum : cleared);
    const float end = static_cast<float>(EndOfMonth);
    if (c <= 0 || c > end) return 0;
    if (c < 3) return c / 3 * 0.28f;
    if (c < 10) return 0.28f + (c - 3) / 7 * 0.29f;
    if (c < end) return 0.57f + (c - 10) / (end - 10) * 0.43f;
    return 1.0f;
}

int DailyChallengeManager::IsNeedWatchVideo(int day) const {
    const int d = day < 0 ? SelectIndex : day;
    if (d == 0) return 3;
    const engine::DateTime now = engine::DateTime::Now();
    if (YearIndex == now.Year() && MonthIndex == now.Month() && d == now.Day()) return 2;
    return 1;
}
