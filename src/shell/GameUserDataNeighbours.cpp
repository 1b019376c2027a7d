#include "shell/GameUserDataNeighbours.h"

#include "economy/CoinManager.h"
#include "events/GameFestivalManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "sdk/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"

void GameUserDataNeighbours::StoreManagers() {
    // The order the store relies on: saved settings, prop counts, level, coins.
    if (PlayerSavedSetManager::HasInstance()) PlayerSavedSetManager::Instance()->SaveSetToString();
    if (PropManager::HasInstance()) PropManager::Instance()->StoragePropCount();
    if (LevelManager::HasInstance()) LevelManager::Instance()->StorageLevel();
    if (CoinManager::HasInstance()) CoinManager::Instance()->SaveCoinMemory();
}

int GameUserDataNeighbours::MaxLevelSerial() {
    if (LevelManager::HasInstance()) return LevelManager::Instance()->MaxLevelSerial;
    return GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial", 1);
}

engine::DateTime GameUserDataNeighbours::NetUtcNow() {
    return MySdkTool::Instance()->GetRealNetUTCDateTime();
}

int GameUserDataNeighbours::AppVersion() {
    return MySdkTool::Instance()->GetVersion();
}

void GameUserDataNeighbours::ReloadAfterRestore() {
    if (GameFestivalManager::HasInstance()) GameFestivalManager::Instance()->Init_Sync();
}
