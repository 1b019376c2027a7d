#include "shell/openview/ScreenRegistry.h"

#include "cloudsave/SyncLayers.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalLayer.h"
#include "events/daily/ConfirmationLayer.h"
#include "events/daily/DailyChallengeLayer.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "events/recurring/CyclicalFestivalPlayLayer.h"
#include "home/EmergenHelpLayer.h"
#include "home/HomeGuideBarLayer.h"
#include "home/MapSnakeLayer.h"
#include "play/GameLayer.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationImageCtrl.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/LoadingLayer.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"

void ScreenRegistry::RegisterBuiltScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    // Component types the game's layouts carry.
    LocalizationCtrl::RegisterLayoutType();
    LocalizationImageCtrl::RegisterLayoutType();
    LoadPercentageLayerCtrl::RegisterLayoutType();
    BroadcastLayerCtrl::RegisterLayoutType();
    LoadingLayerCtrl::RegisterLayoutType();
    EmergenHelpLayerCtrl::RegisterLayoutType();
    GeneralRewardBoxLayerCtrl::RegisterLayoutType();
    SettlementBetaLayerCtrl::RegisterLayoutType();
    HomeGuideBarLayerCtrl::RegisterLayoutType();
    MapSnakeLayerCtrl::RegisterLayoutType();
    FestivalGen2LayerCtrl::RegisterLayoutType();
    FestivalTestToolLayerCtrl::RegisterLayoutType();
    GameFestivalLayerCtrl::RegisterLayoutType();
    SyncLayerCtrl::RegisterLayoutType();
    // One line per built screen class, in the order of the screen tables.
    OpenViewManager::RegisterScreen<LoadPercentageLayer>("LoadPercentageLayer");
    OpenViewManager::RegisterScreen<LoadingLayer>("LoadingLayer");
    OpenViewManager::RegisterScreen<GameLayer>("GameLayer");
    OpenViewManager::RegisterScreen<BroadcastLayer>("BroadcastLayer");
    OpenViewManager::RegisterScreen<EmergenHelpLayer>("EmergenHelpLayer");
    OpenViewManager::RegisterScreen<GeneralRewardBoxLayer>("GeneralRewardBoxLayer");
    OpenViewManager::RegisterScreen<SettlementBetaLayer>("SettlementBetaLayer");
    OpenViewManager::RegisterScreen<HomeGuideBarLayer>("HomeGuideBarLayer");
    OpenViewManager::RegisterScreen<MapSnakeLayer>("MapSnakeLayer");
    OpenViewManager::RegisterScreen<FestivalGen2Layer>("FestivalGen2Layer");
    OpenViewManager::RegisterScreen<FestivalTestToolLayer>("FestivalTestToolLayer");
    OpenViewManager::RegisterScreen<GameFestivalLayer>("GameFestivalLayer");
    DailyChallengeLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<DailyChallengeLayer>("DailyChallengeLayer");
    ConfirmationLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<ConfirmationLayer>("ConfirmationLayer");
    CyclicalFestivalPopUpCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<CyclicalFestivalErrorLayer>("CyclicalFestivalErrorLayer");
    OpenViewManager::RegisterScreen<CyclicalFestivalNoticeLayer>("CyclicalFestivalNoticeLayer");
    CyclicalFestivalPlayLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<CyclicalFestivalPlayLayer>("CyclicalFestivalPlayLayer");
    OpenViewManager::RegisterScreen<CloudSyncLayer>("CloudSyncLayer");
    OpenViewManager::RegisterScreen<SyncRecommendLoginLayer>("SyncRecommendLoginLayer");
    OpenViewManager::RegisterScreen<SyncLoadingLayer>("SyncLoadingLayer");
    OpenViewManager::RegisterScreen<SyncErrorLayer>("SyncErrorLayer");
    OpenViewManager::RegisterScreen<SyncSelectLayer>("SyncSelectLayer");
    OpenViewManager::RegisterScreen<SyncDataConfirmLayer>("SyncDataConfirmLayer");
    OpenViewManager::RegisterScreen<SyncLogoutLayer>("SyncLogoutLayer");
}
