#include "shell/openview/ScreenRegistry.h"

#include "play/FreeGoldCoins.h"
#include "play/GameLayer.h"
#include "play/GuideToDaily.h"
#include "play/TutorialLayer.h"
#include "play/VideoAwards.h"
#include "play/VideoBubble.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationImageCtrl.h"
#include "settings/screens/NoticeLayer.h"
#include "settings/screens/PauseLayer.h"
#include "settings/screens/ReviewLayer.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SetNameCtrl.h"
#include "settings/screens/SetReleaseLayer.h"
#include "shell/LoadPercentageLayer.h"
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
    // One line per built screen class, in the order of the screen tables.
    OpenViewManager::RegisterScreen<LoadPercentageLayer>("LoadPercentageLayer");
    OpenViewManager::RegisterScreen<GameLayer>("GameLayer");
    OpenViewManager::RegisterScreen<BroadcastLayer>("BroadcastLayer");
    OpenViewManager::RegisterScreen<PauseLayer>("PauseLayer");
    OpenViewManager::RegisterScreen<SetReleaseLayer>("SetReleaseLayer");
    OpenViewManager::RegisterScreen<SetLanguageLayer>("SetLanguageLayer");
    OpenViewManager::RegisterScreen<ReviewLayer>("ReviewLayer");
    OpenViewManager::RegisterScreen<NoticeLayer>("NoticeLayer");
    OpenViewManager::RegisterScreen<TutorialLayer>("TutorialLayer");
}
