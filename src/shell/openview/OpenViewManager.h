#pragma once
// Opens and closes every screen together with its asset bundle (the view
// class's name in lower case). An open makes sure the bundle is loaded, then
// asks the screen stack for the view; a close asks the stack to close it and,
// for most screens, unloads the bundle. The opener keeps the record of the
// bundles it loaded (ViewDic) and does the small side effects of particular
// screens: the leaderboard's pop-up switch, banner decisions, hand-over values
// and bus messages.
//
// Screens are found by their view class's name: a screen's class registers
// itself in ScreenRegistry.cpp. Opening a screen whose class is not built yet
// logs that it is not there and shows nothing.
//
// A second open while the screen's bundle is still loading waits for that
// load; every waiting open is answered when it completes.
//
// Static; main thread only.
//
// Sections: record and registry, screens of play, home, loading and general
// pop-ups, generic opens, building blocks.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/ui/GameUIManager.h"
#include "shell/FadeLoadType.h"

enum class ErrorCode : int;

// Steps a few screens add to the opener's plain open.
struct OpenViewHooks {
    std::function<void()> loaded{};      // in the load's handler, before the entry is marked
    std::function<void()> beforeView{};  // right before the view is asked for, on both paths
};

class OpenViewManager {
  public:
    using Param = std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase>;
    using View = std::shared_ptr<GameFrameWork::UIHelper::UIViewBase>;

    // A screen: its view class's name and its bundle (used as folder and bundle name).
    struct Screen {
        const char* view;
        const char* bundle;
    };

    // ---------------------------------------------------------------- record and registry

    // Bundle name to 1 while the opener has it loaded; absent otherwise.
    static std::map<std::string, int, std::less<>>& ViewDic();
    // Forgets the record and the loads in flight (a new run of the engine).
    static void Reset();

    // Makes a screen class known by its view name.
    template <class T>
    static void RegisterScreen(std::string viewName) {
        GameFrameWork::UIHelper::GameUIManager::RegisterViewType<T>();
        RegisterScreen(std::move(viewName), typeid(T));
    }
    static void RegisterScreen(std::string viewName, std::type_index type);
    // Forgets the class registered under the name.
    static void UnregisterScreen(std::string_view viewName);
    // The class registered under the name; none while it is not built.
    static std::optional<std::type_index> ScreenType(std::string_view viewName);

    // The screen stack by view name; a screen that is not built is never open.
    static View GetView(std::string_view viewName);
    static bool IsExist(std::string_view viewName);
    static void ReDisplay(std::string_view viewName);
    static void HideViewAndCache(std::string_view viewName);

    // ---------------------------------------------------------------- play and pop-ups

    static void OpenGameLayer();
    // Allows the leaderboard's pop-ups again; closes only when the opener loaded it.
    static void CloseGameLayer();
    static void OpenPauseLayer();
    static void ClosePauseLayer();
    static void OpenConfirmationLayer();
    static void CloseConfirmationLayer();
    static void OpenMessageLayer(Param param);
    static void CloseMessageLayer();
    static void OpenTutorialLayer(bool isBigein);
    static void CloseTutorialLayer();
    static void OpenGuideMaskLayer();
    static void CloseGuideMaskLayer();
    static void OpenAnrBoardLayer();
    static void CloseAnrBoardLayer();

    // ---------------------------------------------------------------- home and loading

    // The loading screen has loaded "homeguidebarlayer"; a first open after a
    // loading screen broadcasts "MSG_LOADING_PRECENTAGE_END".
    static void OpenHomeLayer(bool isFirstOpen);
    static void CloseHomeLayer();
    static void OpenMapSanekLayer();
    static void CloseMapSnakeLayer();
    static void OpenInfinitModeHomeLayer();
    static void CloseInfinitModeHomeLayer();
    // With `IsHaveAsset` the caller has loaded "arenahomelayer".
    static void OpenArenaHomeLayer(bool IsHaveAsset);
    static void CloseArenaHomeLayer();
    static void OpenLoadPercentageLayer(FadeLoadType _nowLoadType);
    // Also releases what waited for loading to end (deep links, redeem results,
    // consent), drops the start-up watchdog and tells the save's start notice.
    static void CloseLoadPercentageLayer();
    // What the store found at start that the player must know (a save that
    // cannot be written or opened, or one restored from a copy), on the
    // message screen over every other screen; once per run.
    static void TellSaveNotice();
    static void OpenLoadingLayer();
    static void CloseLoadingLayer();
    static void OpenGameLoadingLayer();
    static void CloseGameLoadingLayer();
    static void OpenEmergenHelpLayer();
    static void CloseEmergenHelpLayer();
    static void OpenBroadcastLayer();
    // Nothing (logged) without the developer setting.
    static void OpenTestToolLayer();
    static void CloseTestToolLayer();

    // ---------------------------------------------------------------- general pop-ups

    static void OpenGeneralErrorLayer(ErrorCode errorCode);
    static void CloseGeneralErrorLayer();
    // The reward box for the source in GameDef::MyRewardBoxType (and the start
    // values that source writes); "MSG_SET_COINBAR_CANVES" once it is open. The
    // close broadcasts "MSG_RESET_COINBAR_CANVES" and unloads its bundle.
    static void OpenGeneralRewardBoxLayer();
    static void CloseGeneralRewardBoxLayer();
    static void OpenSetReleaseLayer();
    static void CloseSetReleaseLayer();
    static void OpenSetLanaguageLayer();
    static void CLoseSetLanaguageLayer();
    static void OpenNoticeLayer();
    static void CloseNoticeLayer();
    static void OpenReviewLayer();
    static void CloseReviewLayer();
    static void OpenGDPRLayer();
    static void CloseGDPRLayer();
    static void OpenATTLayer();
    static void CloseATTLayer();
    static void OpenFollowFBLayer();
    static void CloseFollowFBLayer();
    // A result already shown is replaced by a fresh screen with the new parameter.
    static void OpenRedeemResultLayer(Param param);
    static void CloseRedeemResultLayer();

    // ---------------------------------------------------------------- economy, settlement,
    // festivals (OpenViewManagerRewards.cpp)

    static void OpenShopLayer();
    static void CloseShopLayer();
    // Both open the game shop; only the first broadcasts "MSG_OPEN_SHOPGAMELAYER".
    static void OpenGameShopLayer();
    static void OpenGameShopLayer_Later();
    static void CloseGameShopLayer();
    // A second open while the wheel's bundle is loaded broadcasts "MGS_OPEN_NORMAL_SPIN".
    static void OpenSpinLayer();
    static void CloseSpinLayer();
    // Nothing while a settlement is open.
    static void OpenSettlementBetaLayer();
    static void CloseSettlementBetaLayer();
    static void OpenGameSleltcedGiftLayer();
    static void CloseGameSleltcedGiftLayer();
    static void OpenCoinToItemLayer();
    static void CloseCoinToItemLayer();
    static void OpenExtraRewardLayer();
    static void CloseExtraRewardLayer();
    static void OpenDailyChallengeLayer();
    static void CloseDailyChallengeLayer();
    // The showroom needs the daily-challenge bundle too; its close unloads that
    // one only when the opener did not have it loaded.
    static void OpenShowroomLayer();
    static void CloseShowroomLayer();
    static void OpenFestivalGen2Layer();
    static void CloseFestivalGen2Layer();
    static void OpenCyclicalFestivalErrorLayer();
    static void CloseCyclicalFestivalErrorLayer();
    static void OpenCyclicalFestivalNoticeLayer();
    static void CloseCyclicalFestivalNoticeLayer();
    static void OpenCyclicalFestivalPrepareLayer();
    static void CloseCyclicalFestivalPrepareLayer();
    // Resets the path view model first; the close remembers the board's origin.
    static void OpenCyclicalFestivalPlayLayer();
    static void CloseCyclicalFestivalPlayLayer();

    // ---------------------------------------------------------------- arena, rank, name

    static void OpenArenaGuideLayer();
    static void CloseArenaGuideLayer();
    // Both open paths ask for the banner; the close keeps the bundle and asks again.
    static void OpenArenaRankLayer();
    static void CloseArenaRankLayer();
    static void OpenArenaSetNameLayer();
    static void CloseArenaSetNameLayer();
    static void OpenGameRankTipsLayer();
    static void CloseGameRankTipsLayer();
    // Also opened by the generic open; this close never touches the leaderboard switch.
    static void OpenGameChangeNameLayer();
    static void CloseGameChangeNameLayer();

    // ---------------------------------------------------------------- cloud save

    static void OpenCloudSyncLayer();
    static void CloseCloudSyncLayer();
    static void OpenSyncRecommendLoginLayer();
    static void CloseSyncRecommendLoginLayer();
    static void OpenSyncLoadingLayer();
    static void CloseSyncLoadingLayer();
    static void OpenSyncErrorLayer();
    static void CloseSyncErrorLayer();
    static void OpenSyncSelectLayer();
    static void CloseSyncSelectLayer();
    static void OpenSyncDataConfirmLayer();
    static void CloseSyncDataConfirmLayer();
    static void OpenSyncLogoutLayer();
    static void CloseSyncLogoutLayer();
    static void OpenSyncRewardLoginLayer();
    static void CloseSyncRewardLoginLayer();
    static void OpenSyncToolsLayer();
    static void CloseSyncToolsLayer();
    static void OpenSyncCloseGameLayer();
    static void CloseSyncCloseGameLayer();

    // ---------------------------------------------------------------- generic

    // Holds back the leaderboard's pop-ups and opens the screen from the bundle `_name`.
    template <class T>
    static void OpenLayer(const std::string& _name) {
        GameFrameWork::UIHelper::GameUIManager::RegisterViewType<T>();
        OpenLayer(std::type_index(typeid(T)), _name);
    }
    // Allows the pop-ups again and closes the view; the bundle stays loaded.
    template <class T>
    static void CloseLayer(const std::string& _name) {
        CloseLayer(std::type_index(typeid(T)), _name);
    }
    static void OpenLayer(std::type_index type, const std::string& _name);
    static void CloseLayer(std::type_index type, const std::string& _name);
    // The same by view name, for screens whose class is known by name only.
    static void OpenLayer(std::string_view viewName, const std::string& _name);
    static void CloseLayer(std::string_view viewName, const std::string& _name);

    // ---------------------------------------------------------------- building blocks

    using AfterOpen = std::function<void(const View&)>;
    // Broadcast with the bundle's name when a bundle asked for by an open fails
    // to load: the screen will not come, nor its close message.
    static constexpr const char* MSG_OPEN_VIEW_FAILED = "MSG_OPEN_VIEW_FAILED";
    // Asks the loader for the bundle; `then` runs once it is usable. A request for
    // a bundle whose load is under way joins it instead of asking again. A failed
    // load is logged and broadcast (MSG_OPEN_VIEW_FAILED); `then` never runs.
    static void RequestBundle(const std::string& bundle, std::function<void()> then);
    // The view from the screen stack; null, logged, when the screen is not built.
    static View OpenViewByName(std::string_view viewName, Param param);
    using OpenHooks = OpenViewHooks;
    static void PlainOpen(const Screen& screen, Param param = nullptr, AfterOpen after = {},
                          OpenHooks hooks = {});
    static void AlwaysLoadOpen(const Screen& screen, Param param = nullptr, AfterOpen after = {});
    // Closes the view, unloads the bundle and forgets it.
    static void PlainClose(const Screen& screen);
    // Sets the leaderboard's pop-up switch.
    static void SetCanDoProcess(bool on);
};
