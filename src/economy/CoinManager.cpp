#include "economy/CoinManager.h"

#include "framework/store/UserFileData.h"

void CoinManager::RefreshCoinMemory() {
    CoinCount = GameFrameWork::UserFileData::Instance()->GetIntForKey("PLAY_COIN_NOW_COUNT", 0);
}

void CoinManager::SaveCoinMemory() {
    GameFrameWork::UserFileData::Instance()->SetIntForKey("PLAY_COIN_NOW_COUNT", CoinCount, true);
}
