/*
 * Reads the flags that tell which special level is running, and clears them on the way home.
 * LeaveLevelForHome puts away the running mode in a branch of its own, opening the loading screen
 * there; the branches then meet to retire the level and broadcast the two closing messages.
 */
#include "play/PlayModes.h"

#include "arena/ArenaManager.h"
#include "cloudsave/CloudSyncManager.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "levels/LevelManager.h"
#include "shell/openview/OpenViewManager.h"

namespace play {

bool DailyOpen() {
    return DailyChallengeManager::HasInstance() &&
           DailyChallengeManager::Instance()->IsOpenDaliyLevel;
}

bool ArenaOpen() {
    return ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel;
}

bool CyclicalOpen() {
    return CyclicalFestivalManager::HasInstance() &&
           CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel;
}

void LeaveLevelForHome() {
    using GameFrameWork::GameDef;
    // Cleared outside the choice below, so a daily level with no festival or arena flag set goes
    // on to the last branch.
    if (DailyChallengeManager::HasInstance())
        DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
    LevelManager* levels = LevelManager::GetInstance();
    CyclicalFestivalManager* cyclical = CyclicalFestivalManager::GetInstance();
    ArenaManager* arena = ArenaManager::GetInstance();
    // One branch runs: the festival is tested before the arena, and the infinite mode matters only
    // when neither flag is set.
    if (cyclical->IsOpenCyclicalLevel) {
        if (OpenViewManager::IsExist("SettlementBetaLayer"))
            OpenViewManager::CloseSettlementBetaLayer();
        cyclical->IsOpenCyclicalLevel = false;
        cyclical->StorageCurCF();
        CyclicalUIDataManager::GetInstance()->ClearData();
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    } else if (arena->IsOpenArenaLevel) {
        arena->IsOpenArenaLevel = false;
        // Without a player there is no arena state to mark or store, but the flag is still cleared
        // and home still loads.
        if (arena->Player) {
            arena->Player->InArenaLayer = false;
            arena->SetPlayerInfoToStorage();
        }
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
        OpenViewManager::CloseArenaHomeLayer();
    } else {
        // Read once, before the loading screen opens and before the flag is reset, because the
        // whole clean-up below depends on it.
        const bool infinite = levels->IsOpenInfiniteLevel();
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
        if (infinite) {
            levels->SetIsOpenInfiniteLevel(false);
            levels->SetIsInfiniteLevelContinue(false);
            levels->NewBestScore = false;
            levels->IsInfiniteLevelFailed = false;
            levels->InfiniteLevelStep = 0;
            MyCloudSync::CloudSyncManager::UploadData();
        }
    }
    // Runs for every kind of level, after its branch has put the mode's own state away.
    levels->RetireCurLevel();
    GameFrameWork::Messenger::Broadcast<int>(GameDef::MSG_GAMELAYER_VIDEOAWARDS, -1);
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_BUBBLE_VIDEO_STOP);
}

}  // namespace play
