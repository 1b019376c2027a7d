#include "shell/openview/ScreenRegistry.h"

#include "cloudsave/SyncLayers.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalLayer.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "home/EmergenHelpLayer.h"
#include "home/HomeGuideBarLayer.h"
#include "home/MapSnakeLayer.h"
#include "play/FreeGoldCoins.h"
#include "play/GameLayer.h"
#include "play/GuideToDaily.h"
#include "play/TutorialLayer.h"
#include "play/VideoAwards.h"
#include "play/VideoBubble.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationImageCtrl.h"
#include "settings/screens/NoticeLayer.h"
#include "settings/screens/PauseLayer.h"
#include "settings/screens/ReviewLayer.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SetNameCtrl.h"
#include "settings/screens/SetReleaseLayer.h"
#include "settlement/GameSleltcedGiftLayer.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SpinLayer.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/LoadingLayer.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"
#include "shell/screens/InfiniteModeHomeLayer.h"
#include "shell/screens/MessageLayer.h"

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
    SpinLayerCtrl::RegisterLayoutType();
    GameSleltcedGiftLayerCtrl::RegisterLayoutType();
    HomeGuideBarLayerCtrl::RegisterLayoutType();
    MapSnakeLayerCtrl::RegisterLayoutType();
    FestivalGen2LayerCtrl::RegisterLayoutType();
    FestivalTestToolLayerCtrl::RegisterLayoutType();
    GameFestivalLayerCtrl::RegisterLayoutType();
    SyncLayerCtrl::RegisterLayoutType();
    VideoAwards::RegisterLayoutType();
    VideoBubble::RegisterLayoutType();
    FreeGoldCoins::RegisterLayoutType();
    GuideToDaily::RegisterLayoutType();
    TutorialLayerCtrl::RegisterLayoutType();
    PauseLayerCtrl::RegisterLayoutType();
    SetReleaseLayerCtrl::RegisterLayoutType();
    SetLanguageLayerCtrl::RegisterLayoutType();
    ReviewLayerCtrl::RegisterLayoutType();
    NoticeLayerCtrl::RegisterLayoutType();
    SetNameCtrl::RegisterLayoutType();
    InfiniteModeHomeLayerCtrl::RegisterLayoutType();
    MessageLayerCtrl::RegisterLayoutType();
    // One line per built screen class, in the order of the screen tables.
    OpenViewManager::RegisterScreen<LoadPercentageLayer>("LoadPercentageLayer");
    OpenViewManager::RegisterScreen<LoadingLayer>("LoadingLayer");
    OpenViewManager::RegisterScreen<GameLayer>("GameLayer");
    OpenViewManager::RegisterScreen<MessageLayer>("MessageLayer");
    OpenViewManager::RegisterScreen<BroadcastLayer>("BroadcastLayer");
    OpenViewManager::RegisterScreen<EmergenHelpLayer>("EmergenHelpLayer");
    OpenViewManager::RegisterScreen<GeneralRewardBoxLayer>("GeneralRewardBoxLayer");
    OpenViewManager::RegisterScreen<SpinLayer>("SpinLayer");
    OpenViewManager::RegisterScreen<SettlementBetaLayer>("SettlementBetaLayer");
    OpenViewManager::RegisterScreen<GameSleltcedGiftLayer>("GameSleltcedGiftLayer");
    OpenViewManager::RegisterScreen<HomeGuideBarLayer>("HomeGuideBarLayer");
    OpenViewManager::RegisterScreen<MapSnakeLayer>("MapSnakeLayer");
    OpenViewManager::RegisterScreen<InfiniteModeHomeLayer>("InfiniteModeHomeLayer");
    OpenViewManager::RegisterScreen<FestivalGen2Layer>("FestivalGen2Layer");
    OpenViewManager::RegisterScreen<FestivalTestToolLayer>("FestivalTestToolLayer");
    OpenViewManager::RegisterScreen<GameFestivalLayer>("GameFestivalLayer");
    OpenViewManager::RegisterScreen<CloudSyncLayer>("CloudSyncLayer");
    OpenViewManager::RegisterScreen<SyncRecommendLoginLayer>("SyncRecommendLoginLayer");
    OpenViewManager::RegisterScreen<SyncLoadingLayer>("SyncLoadingLayer");
    OpenViewManager::RegisterScreen<SyncErrorLayer>("SyncErrorLayer");
    OpenViewManager::RegisterScreen<SyncSelectLayer>("SyncSelectLayer");
    OpenViewManager::RegisterScreen<SyncDataConfirmLayer>("SyncDataConfirmLayer");
    OpenViewManager::RegisterScreen<SyncLogoutLayer>("SyncLogoutLayer");
    OpenViewManager::RegisterScreen<PauseLayer>("PauseLayer");
    OpenViewManager::RegisterScreen<SetReleaseLayer>("SetReleaseLayer");
    OpenViewManager::RegisterScreen<SetLanguageLayer>("SetLanguageLayer");
    OpenViewManager::RegisterScreen<ReviewLayer>("ReviewLayer");
    OpenViewManager::RegisterScreen<NoticeLayer>("NoticeLayer");
    OpenViewManager::RegisterScreen<TutorialLayer>("TutorialLayer");
}
