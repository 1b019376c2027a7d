/*
 * Connects the screen classes to the code that opens them by name. A single call points the
 * framework's waiting-screen hooks at the opener, registers the component types that layouts
 * carry, and ties each view name to its class in OpenViewManager. Later opens use that name to
 * find the class, so the call has to come before the first open by name; until then ScreenType
 * finds nothing for these screens. The screens' headers are all included here because the
 * registration templates need the real types, which lets the opener's own sources work with names
 * alone.
 */
#include "shell/openview/ScreenRegistry.h"

#include "arena/localrank/GameChangeNameLayer.h"
#include "arena/localrank/LocalRankScreens.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "arena/screens/ArenaGuideLayer.h"
#include "arena/screens/ArenaHomeLayer.h"
#include "arena/screens/ArenaRankLayer.h"
#include "arena/screens/ArenaSetNameLayer.h"
#include "cloudsave/SyncLayers.h"
#include "cloudsave/SyncToolsLayer.h"
#include "economy/GameFlyPackLayer.h"
#include "economy/GameHomeShopLayer.h"
#include "economy/GameShopLayer.h"
#include "economy/NewPlayerPackLayer.h"
#include "economy/ShopLayer.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalLayer.h"
#include "events/daily/ConfirmationLayer.h"
#include "events/daily/DailyChallengeLayer.h"
#include "events/daily/ShowroomLayer.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "events/recurring/CyclicalFestivalPlayLayer.h"
#include "framework/Tool.h"
#include "home/AnrBoardLayer.h"
#include "home/CoinToItemLayer.h"
#include "home/EmergenHelpLayer.h"
#include "home/ExtraRewardLayer.h"
#include "home/FollowFBLayer.h"
#include "home/GeneralErrorLayer.h"
#include "home/HomeGuideBarLayer.h"
#include "home/MapSnakeLayer.h"
#include "home/PopupCtrl.h"
#include "play/FreeGoldCoins.h"
#include "play/GameLayer.h"
#include "play/GuideToDaily.h"
#include "play/TutorialLayer.h"
#include "play/VideoAwards.h"
#include "play/VideoBubble.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/consent/ATTLayer.h"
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
#include "shell/screens/GDPRLayer.h"
#include "shell/screens/GameLoadingLayer.h"
#include "shell/screens/GameRankTipsLayer.h"
#include "shell/screens/InfiniteModeHomeLayer.h"
#include "shell/screens/MessageLayer.h"
#include "shell/screens/OpenRewardLayerCtrl.h"
#include "shell/screens/RedeemResultLayer.h"
#include "shell/screens/TestToolLayer.h"

// Runs its body once per process. The flag is a plain bool, which fits the opener's main-thread
// rule. Since it is never cleared, a name dropped with UnregisterScreen does not come back by
// calling this again; it has to be registered directly.
void ScreenRegistry::RegisterBuiltScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    // The framework's waiting-screen helpers open this screen.
    GameFrameWork::Tool::OpenLoadingScreen = [] { OpenViewManager::OpenGameLoadingLayer(); };
    // Keep this hook paired with the one above: both must lead to the same screen, or a waiting
    // screen opened by the framework would not be the one it closes. The lambdas capture nothing,
    // so they hold no object that could go away.
    GameFrameWork::Tool::CloseLoadingScreen = [] { OpenViewManager::CloseGameLoadingLayer(); };
    // Component types the game's layouts carry.
    LocalizationCtrl::RegisterLayoutType();
    LocalizationImageCtrl::RegisterLayoutType();
    LoadPercentageLayerCtrl::RegisterLayoutType();
    BroadcastLayerCtrl::RegisterLayoutType();
    LoadingLayerCtrl::RegisterLayoutType();
    // A component type only: no screen class named OpenRewardLayer is registered below, so that
    // name cannot be opened through the opener.
    OpenRewardLayerCtrl::RegisterLayoutType();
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
    // The cloud-save screens do not have one component line each. SyncLayerCtrl and
    // SyncToolsLayerCtrl are the two registered here, against ten screen classes further down.
    SyncLayerCtrl::RegisterLayoutType();
    SyncToolsLayerCtrl::RegisterLayoutType();
    // This and the next three are parts that sit in layouts rather than screens, so they have no
    // RegisterScreen line.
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
    RedeemResultLayerCtrl::RegisterLayoutType();
    GameLoadingLayerCtrl::RegisterLayoutType();
    GameRankTipsLayerCtrl::RegisterLayoutType();
    GDPRLayerCtrl::RegisterLayoutType();
    ATTLayerCtrl::RegisterLayoutType();
    TestToolLayerCtrl::RegisterLayoutType();
    ArenaHomeLayerCtrl::RegisterLayoutType();
    GotoArenaHomeBt::RegisterLayoutType();
    ArenaGuideLayerCtrl::RegisterLayoutType();
    ArenaSetNameLayerCtrl::RegisterLayoutType();
    ArenaRankLayerCtrl::RegisterLayoutType();
    GameShopLayerCtrl::RegisterLayoutType();
    // Despite its name this is registered as a layout component and not as a screen, so
    // ScreenType("GameHomeShopLayer") finds nothing after this call.
    GameHomeShopLayer::RegisterLayoutType();
    // Which types this covers is decided inside PopupCtrl, not by a line here.
    PopupCtrl::RegisterLayoutTypes();
    ShopLayerCtrl::RegisterLayoutType();
    GameFlyPackLayerCtrl::RegisterLayoutType();
    ShopItemCtrl::RegisterLayoutType();
    PageViewShopCtrl::RegisterLayoutType();
    // One line per built screen class, in the order of the screen tables.
    OpenViewManager::RegisterScreen<LoadPercentageLayer>("LoadPercentageLayer");
    // The template does two things: it makes the class known to GameUIManager and stores its type
    // under the name. The name is a plain string the compiler cannot check against the class, so a
    // typing error shows up only when the screen fails to open.
    OpenViewManager::RegisterScreen<LoadingLayer>("LoadingLayer");
    OpenViewManager::RegisterScreen<GameLayer>("GameLayer");
    OpenViewManager::RegisterScreen<MessageLayer>("MessageLayer");
    OpenViewManager::RegisterScreen<GameLoadingLayer>("GameLoadingLayer");
    OpenViewManager::RegisterScreen<BroadcastLayer>("BroadcastLayer");
    OpenViewManager::RegisterScreen<EmergenHelpLayer>("EmergenHelpLayer");
    OpenViewManager::RegisterScreen<TestToolLayer>("TestToolLayer");
    OpenViewManager::RegisterScreen<GeneralRewardBoxLayer>("GeneralRewardBoxLayer");
    // An example of the lookup: OpenSpinLayer passes the view name "SpinLayer", ScreenType returns
    // the type stored by this line, and the screen stack is asked for that class.
    OpenViewManager::RegisterScreen<SpinLayer>("SpinLayer");
    OpenViewManager::RegisterScreen<GDPRLayer>("GDPRLayer");
    OpenViewManager::RegisterScreen<ATTLayer>("ATTLayer");
    OpenViewManager::RegisterScreen<RedeemResultLayer>("RedeemResultLayer");
    OpenViewManager::RegisterScreen<GameRankTipsLayer>("GameRankTipsLayer");
    // The settlement's open compares the view's run-time class with the type stored here.
    // Registering a base class instead would make that test fail and leave the leaderboard without
    // its settlement view.
    OpenViewManager::RegisterScreen<SettlementBetaLayer>("SettlementBetaLayer");
    // The unusual spelling is part of the key and is repeated in the opener's screen table; change
    // both together or neither.
    OpenViewManager::RegisterScreen<GameSleltcedGiftLayer>("GameSleltcedGiftLayer");
    // The festival board looks for this name as a literal string. If it were changed only here,
    // IsExist would report home as closed: the board would take its origin from elsewhere, and a
    // close back to home would go through the loading screen.
    OpenViewManager::RegisterScreen<HomeGuideBarLayer>("HomeGuideBarLayer");
    OpenViewManager::RegisterScreen<MapSnakeLayer>("MapSnakeLayer");
    OpenViewManager::RegisterScreen<InfiniteModeHomeLayer>("InfiniteModeHomeLayer");
    OpenViewManager::RegisterScreen<FestivalGen2Layer>("FestivalGen2Layer");
    // This screen and GameFestivalLayer have no open method of their own in OpenViewManager.
    // Opening them by view name through the generic OpenLayer depends on these entries.
    OpenViewManager::RegisterScreen<FestivalTestToolLayer>("FestivalTestToolLayer");
    OpenViewManager::RegisterScreen<GameFestivalLayer>("GameFestivalLayer");
    // From here to the play board, component lines stand next to the screens they precede instead
    // of in the block above. No screen is opened within this function, so the mixed order makes no
    // difference to later opens.
    DailyChallengeLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<DailyChallengeLayer>("DailyChallengeLayer");
    ConfirmationLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<ConfirmationLayer>("ConfirmationLayer");
    ShowroomLayerCtrl::RegisterLayoutType();
    // OpenShowroomLayer checks for this entry alone; the daily challenge's bundle is needed for
    // the showroom, but its class entry is not consulted.
    OpenViewManager::RegisterScreen<ShowroomLayer>("ShowroomLayer");
    // One component line comes before both the error and the notice screen, while the prepare and
    // play screens each have their own.
    CyclicalFestivalPopUpCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<CyclicalFestivalErrorLayer>("CyclicalFestivalErrorLayer");
    OpenViewManager::RegisterScreen<CyclicalFestivalNoticeLayer>("CyclicalFestivalNoticeLayer");
    CyclicalFestivalPrepareLayerCtrl::RegisterLayoutType();
    OpenViewManager::RegisterScreen<CyclicalFestivalPrepareLayer>("CyclicalFestivalPrepareLayer");
    CyclicalFestivalPlayLayerCtrl::RegisterLayoutType();
    // Without this entry the play board's open stops early, before the view model is reset or the
    // origin chosen.
    OpenViewManager::RegisterScreen<CyclicalFestivalPlayLayer>("CyclicalFestivalPlayLayer");
    OpenViewManager::RegisterScreen<CloudSyncLayer>("CloudSyncLayer");
    OpenViewManager::RegisterScreen<SyncRecommendLoginLayer>("SyncRecommendLoginLayer");
    OpenViewManager::RegisterScreen<SyncLoadingLayer>("SyncLoadingLayer");
    OpenViewManager::RegisterScreen<SyncErrorLayer>("SyncErrorLayer");
    OpenViewManager::RegisterScreen<SyncSelectLayer>("SyncSelectLayer");
    OpenViewManager::RegisterScreen<SyncDataConfirmLayer>("SyncDataConfirmLayer");
    OpenViewManager::RegisterScreen<SyncLogoutLayer>("SyncLogoutLayer");
    OpenViewManager::RegisterScreen<SyncRewardLoginLayer>("SyncRewardLoginLayer");
    OpenViewManager::RegisterScreen<SyncToolsLayer>("SyncToolsLayer");
    OpenViewManager::RegisterScreen<SyncCloseGameLayer>("SyncCloseGameLayer");
    OpenViewManager::RegisterScreen<PauseLayer>("PauseLayer");
    OpenViewManager::RegisterScreen<SetReleaseLayer>("SetReleaseLayer");
    OpenViewManager::RegisterScreen<SetLanguageLayer>("SetLanguageLayer");
    OpenViewManager::RegisterScreen<ReviewLayer>("ReviewLayer");
    OpenViewManager::RegisterScreen<NoticeLayer>("NoticeLayer");
    OpenViewManager::RegisterScreen<TutorialLayer>("TutorialLayer");
    OpenViewManager::RegisterScreen<ArenaHomeLayer>("ArenaHomeLayer");
    OpenViewManager::RegisterScreen<ArenaGuideLayer>("ArenaGuideLayer");
    OpenViewManager::RegisterScreen<ArenaSetNameLayer>("ArenaSetNameLayer");
    OpenViewManager::RegisterScreen<ArenaRankLayer>("ArenaRankLayer");
    OpenViewManager::RegisterScreen<GameShopLayer>("GameShopLayer");
    // From this line through NewPlayerPackLayer, the screens have no matching component line in
    // this function. A component line is therefore not a condition for registering a screen class.
    OpenViewManager::RegisterScreen<CoinToItemLayer>("CoinToItemLayer");
    OpenViewManager::RegisterScreen<AnrBoardLayer>("AnrBoardLayer");
    OpenViewManager::RegisterScreen<FollowFBLayer>("FollowFBLayer");
    OpenViewManager::RegisterScreen<GeneralErrorLayer>("GeneralErrorLayer");
    OpenViewManager::RegisterScreen<ExtraRewardLayer>("ExtraRewardLayer");
    OpenViewManager::RegisterScreen<GuideMaskLayer>("GuideMaskLayer");
    OpenViewManager::RegisterScreen<NewPlayerPackLayer>("NewPlayerPackLayer");
    OpenViewManager::RegisterScreen<ShopLayer>("ShopLayer");
    OpenViewManager::RegisterScreen<GameFlyPackLayer>("GameFlyPackLayer");
    LocalRankStartLayerCtrl::RegisterLayoutType();
    LocalRankLayerCtrl::RegisterLayoutType();
    LocalRankOverLayerCtrl::RegisterLayoutType();
    // The only one of these five local-rank and name components without a screen class below; it
    // is registered for layouts alone.
    LocalRankEntrance::RegisterLayoutType();
    GameChangeNameLayerCtrl::RegisterLayoutType();
    // The three local-rank screens have no named open in OpenViewManager either, so an open by
    // view name relies on the exact strings used here.
    OpenViewManager::RegisterScreen<LocalRankStartLayer>("LocalRankStartLayer");
    OpenViewManager::RegisterScreen<LocalRankLayer>("LocalRankLayer");
    OpenViewManager::RegisterScreen<LocalRankOverLayer>("LocalRankOverLayer");
    OpenViewManager::RegisterScreen<GameChangeNameLayer>("GameChangeNameLayer");
}
