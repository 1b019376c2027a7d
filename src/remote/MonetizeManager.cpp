/*
 * Stores each switch and passes its effects on at once. Both methods write the same UnlockLevel,
 * so the later call decides: SetMonetize(true) followed by SetDailyGuide(true) leaves 5, the
 * reverse order 6.
 */
#include "remote/MonetizeManager.h"

#include "economy/CoinManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"

void MonetizeManager::SetMonetize(bool flag) {
    IsRemoveMonetiza = flag;
    MyLog("==cc== SetMonetize " + std::string(flag ? "True" : "False"));
    // Clearing the switch undoes nothing: the unlock level and a due notice stay.
    if (!flag) return;
    DailyChallengeManager::Instance()->UnlockLevel = 6;
    auto* coins = CoinManager::Instance();
    if (coins->CoinCount() > 0) {
        MyLog("SetMonetize CoinCount " + std::to_string(coins->CoinCount()));
        CoinToItemNotic = true;
    }
    auto* store = GameFrameWork::UserFileData::Instance();
    if (store->GetBoolForKey("MonetizeNewPlayer", false)) {
        PropManager::Instance()->SetCount(puzzle::PropType::Undo, 5, true);
        PropManager::Instance()->SetCount(puzzle::PropType::Faucet, 2, true);
        // Cleared after the grant, so a later call does not set the counts again.
        store->SetBoolForKey("MonetizeNewPlayer", false, true);
    }
}

void MonetizeManager::SetDailyGuide(bool flag) {
    MyLog("==cc== SetDailyGuide " + std::string(flag ? "True" : "False"));
    IsShowDailyIcon = flag;
    if (flag) DailyChallengeManager::Instance()->UnlockLevel = 5;
}
