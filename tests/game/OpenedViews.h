#pragma once
// The views the desktop's --open option shows over the first level (the screens
// of docs/screens taken so), for the tests that look at every one of them.

namespace gametest {

// clang-format off
inline constexpr const char* kOpenedViews[] = {
    "ATTLayer", "AnrBoardLayer", "CloudSyncLayer", "CoinToItemLayer", "ConfirmationLayer",
    "DailyChallengeLayer", "FollowFBLayer", "GDPRLayer", "GameChangeNameLayer",
    "GameFestivalLayer", "GameFlyPackLayer", "GameLoadingLayer", "GameRankTipsLayer",
    "GameShopLayer", "GameSleltcedGiftLayer", "HomeGuideBarLayer", "InfiniteModeHomeLayer",
    "LocalRankLayer", "LocalRankOverLayer", "LocalRankStartLayer", "MapSnakeLayer",
    "MessageLayer", "NewPlayerPackLayer", "NoticeLayer", "PauseLayer", "ReviewLayer",
    "SetLanguageLayer", "SetReleaseLayer", "ShopLayer", "ShowroomLayer", "SpinLayer",
    "SyncCloseGameLayer", "SyncDataConfirmLayer", "SyncErrorLayer", "SyncLoadingLayer",
    "SyncLogoutLayer", "SyncRecommendLoginLayer", "SyncRewardLoginLayer", "SyncSelectLayer",
    "SyncToolsLayer", "GeneralErrorLayer", "RedeemResultLayer", "TestToolLayer",
    "FestivalTestToolLayer", "GeneralRewardBoxLayer",
};
// clang-format on

}  // namespace gametest
