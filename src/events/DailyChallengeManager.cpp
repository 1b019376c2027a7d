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
