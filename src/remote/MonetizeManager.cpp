#include "remote/MonetizeManager.h"

#include "economy/CoinManager.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"

void MonetizeManager::SetMonetize(bool flag) {
    IsRemoveMonetiza = flag;
    MyLog("SetMonetize", flag ? "true" : "false");
    if (!flag) return;
    DailyChallengeUnlockLevel = 6;
    auto* store = GameFrameWork::UserFileData::Instance();
    if (CoinManager::Instance()->CoinCount > 0) CoinToItemNotic = true;
    if (store->GetBoolForKey("MonetizeNewPlayer", false)) {
        PropManager::Instance()->SetCount(puzzle::PropType::Undo, 5, false);
        PropManager::Instance()->SetCount(puzzle::PropType::Faucet, 2, false);
        store->SetBoolForKey("MonetizeNewPlayer", false, true);
    }
}

void MonetizeManager::SetDailyGuide(bool flag) {
    DailyGuide = flag;
    MyLog("SetDailyGuide", flag ? "true" : "false");
    if (flag) DailyChallengeUnlockLevel = 5;
}
