#include "shell/openview/ScreenRegistry.h"

#include "cloudsave/SyncLayers.h"
#include "economy/GameFlyPackLayer.h"
#include "economy/GameHomeShopLayer.h"
#include "economy/GameShopLayer.h"
#include "economy/NewPlayerPackLayer.h"
#include "economy/ShopLayer.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalLayer.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "home/AnrBoardLayer.h"
#include "home/CoinToItemLayer.h"
#include "home/EmergenHelpLayer.h"
#include "home/ExtraRewardLayer.h"
#include "home/FollowFBLayer.h"
#include "home/GeneralErrorLayer.h"
#include "home/HomeGuideBarLayer.h"
#include "home/MapSnakeLayer.h"
#include "home/PopupCtrl.h"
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
    GameShopLayerCtrl::RegisterLayoutType();
    GameHomeShopLayer::RegisterLayoutType();
    PopupCtrl::RegisterLayoutTypes();
    ShopLayerCtrl::RegisterLayoutType();
    GameFlyPackLayerCtrl::RegisterLayoutType();
    ShopItemCtrl::RegisterLayoutType();
    PageViewShopCtrl::RegisterLayoutType();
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
    OpenViewManager::RegisterScreen<CloudSyncLayer>("CloudSyncLayer");
    OpenViewManager::RegisterScreen<SyncRecommendLoginLayer>("SyncRecommendLoginLayer");
    OpenViewManager::RegisterScreen<SyncLoadingLayer>("SyncLoadingLayer");
    OpenViewManager::RegisterScreen<SyncErrorLayer>("SyncErrorLayer");
    OpenViewManager::RegisterScreen<SyncSelectLayer>("SyncSelectLayer");
    OpenViewManager::RegisterScreen<SyncDataConfirmLayer>("SyncDataConfirmLayer");
    OpenViewManager::RegisterScreen<SyncLogoutLayer>("SyncLogoutLayer");
    OpenViewManager::RegisterScreen<GameShopLayer>("GameShopLayer");
    OpenViewManager::RegisterScreen<CoinToItemLayer>("CoinToItemLayer");
    OpenViewManager::RegisterScreen<AnrBoardLayer>("AnrBoardLayer");
    OpenViewManager::RegisterScreen<FollowFBLayer>("FollowFBLayer");
    OpenViewManager::RegisterScreen<GeneralErrorLayer>("GeneralErrorLayer");
    OpenViewManager::RegisterScreen<ExtraRewardLayer>("ExtraRewardLayer");
    OpenViewManager::RegisterScreen<GuideMaskLayer>("GuideMaskLayer");
    OpenViewManager::RegisterScreen<NewPlayerPackLayer>("NewPlayerPackLayer");
    OpenViewManager::RegisterScreen<ShopLayer>("ShopLayer");
    OpenViewManager::RegisterScreen<GameFlyPackLayer>("GameFlyPackLayer");
}
