#include "events/DailyChallengeManager.h"

#include "engine/DateTime.h"
#include "framework/store/UserFileData.h"

void DailyChallengeManager::StorageDailyChallengesData() {
    auto* store = GameFrameWork::UserFileData::Instance();
    const engine::DateTime today = engine::DateTime::Now();
    for (int year = 2021; year <= today.Year(); ++year) {
        const int lastMonth = year == today.Year() ? today.Month() : 12;
        for (int month = 1; month <= lastMonth; ++month) {
            const std::string key = std::to_string(year * 100 + month);
            store->SetStringForKey(key, store->GetStringForKey(key, ""), true);
            store->SetIntForKey(key + "reward", store->GetIntForKey(key + "reward", 0), true);
            store->SetStringForKey(key + "video", store->GetStringForKey(key + "video", ""), true);
        }
    }
}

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
