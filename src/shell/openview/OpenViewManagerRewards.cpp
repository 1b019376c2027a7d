// The opener's operations for the shops, the spin wheel, the settlement and its
// gift, the extra reward and the festivals' screens.

#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

#include "events/recurring/CyclicalUIDataManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::GameUIManager;

namespace {

using Screen = OpenViewManager::Screen;

// The first string of each pair must match, letter for letter, the name given to RegisterScreen in
// ScreenRegistry.cpp. A mismatch still compiles, but ScreenType then finds no class and the screen
// never shows. The second string serves as both folder and bundle name, which is why the dispose
// calls below pass it twice.
constexpr Screen kShopLayer{"ShopLayer", "shoplayer"};
constexpr Screen kGameShopLayer{"GameShopLayer", "gameshoplayer"};
constexpr Screen kSpinLayer{"SpinLayer", "spinlayer"};
constexpr Screen kSettlementBetaLayer{"SettlementBetaLayer", "settlementbetalayer"};
constexpr Screen kGameSleltcedGiftLayer{"GameSleltcedGiftLayer", "gamesleltcedgiftlayer"};
constexpr Screen kCoinToItemLayer{"CoinToItemLayer", "cointoitemlayer"};
constexpr Screen kExtraRewardLayer{"ExtraRewardLayer", "extrarewardlayer"};
constexpr Screen kDailyChallengeLayer{"DailyChallengeLayer", "dailychallengelayer"};
constexpr Screen kShowroomLayer{"ShowroomLayer", "showroomlayer"};
constexpr Screen kFestivalGen2Layer{"FestivalGen2Layer", "festivalgen2layer"};
constexpr Screen kCyclicalFestivalErrorLayer{"CyclicalFestivalErrorLayer",
                                             "cyclicalfestivalerrorlayer"};
constexpr Screen kCyclicalFestivalNoticeLayer{"CyclicalFestivalNoticeLayer",
                                              "cyclicalfestivalnoticelayer"};
constexpr Screen kCyclicalFestivalPrepareLayer{"CyclicalFestivalPrepareLayer",
                                               "cyclicalfestivalpreparelayer"};
constexpr Screen kCyclicalFestivalPlayLayer{"CyclicalFestivalPlayLayer",
                                            "cyclicalfestivalplaylayer"};

// Uses find rather than operator[], so asking about a bundle never adds an entry to the record.
// The map's transparent comparator takes the string_view without building a string. An absent
// bundle gives false, an entry of 1 gives true.
bool Marked(const char* bundle) {
    auto& dic = OpenViewManager::ViewDic();
    auto it = dic.find(std::string_view(bundle));
    return it != dic.end() && it->second >= 1;
}

void Banner() {
    MySdkTool::GetInstance()->MyShowBanner();
}

// Text for the log lines only. The switch has no default, so compilers that check enum switches
// can point out a newly added enumerator; until it gets a case it is logged as "None".
const char* CFLayerName(CFLayerType type) {
    switch (type) {
        case CFLayerType::HomePlayLayer:
            return "HomePlayLayer";
        case CFLayerType::SettLayer:
            return "SettLayer";
        case CFLayerType::SettPlayLayer:
            return "SettPlayLayer";
        case CFLayerType::None:
            break;
    }
    return "None";
}

// Leaves the bundle and its ViewDic entry alone; a caller that wants them gone does that itself
// afterwards. Does nothing for a screen whose class is not registered.
void CloseViewOnly(const Screen& screen) {
    if (auto type = OpenViewManager::ScreenType(screen.view))
        GameUIManager::GetInstance()->CloseView(*type);
}

// The game shop's open: the view, then the coin bar's lock released (the coin
// manager keeps no lock yet).
void OpenGameShop(bool announce) {
    OpenViewManager::SetCanDoProcess(false);
    // The callback may run after this function has returned, so it holds its own copy of announce.
    // The view is null when the screen is not built, and then the message is not sent for a shop
    // that never appeared.
    OpenViewManager::AlwaysLoadOpen(kGameShopLayer, nullptr,
                                    [announce](const OpenViewManager::View& view) {
                                        if (view && announce)
                                            Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
                                    });
}

}  // namespace

void OpenViewManager::OpenShopLayer() {
    SetCanDoProcess(false);
    // The hook runs in the load's handler, so the bundle key is logged when a load completes, not
    // on an open that finds the bundle already there.
    PlainOpen(kShopLayer, nullptr, {}, {.loaded = [] {
                  engine::Log::Info(AssetManager::BundleKey(kShopLayer.bundle, kShopLayer.bundle));
              }});
}
void OpenViewManager::CloseShopLayer() {
    SetCanDoProcess(true);
    PlainClose(kShopLayer);
}

void OpenViewManager::OpenGameShopLayer() {
    OpenGameShop(true);
}
void OpenViewManager::OpenGameShopLayer_Later() {
    OpenGameShop(false);
}
// The view goes first, because it shows assets from the bundle that is disposed next. Erasing the
// record last keeps ViewDic in step, so later checks see the bundle as not loaded.
void OpenViewManager::CloseGameShopLayer() {
    SetCanDoProcess(true);
    CloseViewOnly(kGameShopLayer);
    AssetManager::GetInstance()->DisposeAssetBundle(kGameShopLayer.bundle, kGameShopLayer.bundle,
                                                    true);
    ViewDic().erase(std::string(kGameShopLayer.bundle));
}

void OpenViewManager::OpenSpinLayer() {
    SetCanDoProcess(false);
    // Must be read before PlainOpen, which can mark the bundle itself. On a first open this is
    // false and no message goes out; on a second open the entry is 1, so the message and another
    // banner request follow.
    const bool loaded = Marked(kSpinLayer.bundle);
    PlainOpen(kSpinLayer, nullptr, [](const View&) { Banner(); });
    // The class check keeps the message from announcing a wheel that cannot be shown.
    if (loaded && ScreenType(kSpinLayer.view)) {
        Messenger::Broadcast(GameDef::MGS_OPEN_NORMAL_SPIN);
        Banner();
    }
}
void OpenViewManager::CloseSpinLayer() {
    SetCanDoProcess(true);
    PlainClose(kSpinLayer);
    CoinManager::GetInstance()->RefreshCoinBar();
    Banner();
}

void OpenViewManager::OpenSettlementBetaLayer() {
    if (IsExist(kSettlementBetaLayer.view)) return;
    PlainOpen(kSettlementBetaLayer, nullptr, [](const View& view) {
        auto type = ScreenType(kSettlementBetaLayer.view);
        // Compares the view's run-time class exactly, so a subclass of the registered class would
        // not pass either. The null tests come first because typeid dereferences the view. On
        // failure nullptr is stored, which also clears a view left from an earlier settlement.
        const bool is = view && type && std::type_index(typeid(*view)) == *type;
        MyLeaderboard::UIManager::GetInstance()->settlementBetaLayer = is ? view : nullptr;
    });
}
void OpenViewManager::CloseSettlementBetaLayer() {
    PlainClose(kSettlementBetaLayer);
    // Drops the leaderboard's reference as well, so it does not go on pointing at the closed
    // settlement.
    MyLeaderboard::UIManager::GetInstance()->settlementBetaLayer.reset();
    CoinManager::GetInstance()->RefreshCoinBar();
}

void OpenViewManager::OpenGameSleltcedGiftLayer() {
    PlainOpen(kGameSleltcedGiftLayer);
}
// Keeps the bundle and its record, unlike the closes that go through PlainClose.
void OpenViewManager::CloseGameSleltcedGiftLayer() {
    CloseViewOnly(kGameSleltcedGiftLayer);
    engine::tween::Kill("Loading");  // the busy indicator's pending time-out
}

void OpenViewManager::OpenCoinToItemLayer() {
    PlainOpen(kCoinToItemLayer);
}
void OpenViewManager::CloseCoinToItemLayer() {
    PlainClose(kCoinToItemLayer);
}
void OpenViewManager::OpenExtraRewardLayer() {
    PlainOpen(kExtraRewardLayer);
}
void OpenViewManager::CloseExtraRewardLayer() {
    PlainClose(kExtraRewardLayer);
}
void OpenViewManager::OpenDailyChallengeLayer() {
    PlainOpen(kDailyChallengeLayer);
}
void OpenViewManager::CloseDailyChallengeLayer() {
    PlainClose(kDailyChallengeLayer);
}

void OpenViewManager::OpenShowroomLayer() {
    // Checked before anything is requested; otherwise two bundles could be loaded for a screen
    // that cannot appear.
    if (!ScreenType(kShowroomLayer.view)) {
        engine::Log::Warning("OpenViewManager: ShowroomLayer is not there yet");
        return;
    }
    auto openShowroom = [] {
        // Marks the showroom's bundle only, never the daily challenge's, even when that one was
        // loaded for the showroom. CloseShowroomLayer relies on this difference.
        RequestBundle(kShowroomLayer.bundle, [] {
            ViewDic()[kShowroomLayer.bundle] = 1;
            OpenViewByName(kShowroomLayer.view, nullptr);
        });
    };
    if (Marked(kShowroomLayer.bundle)) {
        OpenViewByName(kShowroomLayer.view, nullptr);
    } else if (!Marked(kDailyChallengeLayer.bundle)) {
        // The loads are chained: the showroom's bundle is asked for only once the daily
        // challenge's is usable. If the first load fails, the second is never requested.
        RequestBundle(kDailyChallengeLayer.bundle, openShowroom);
    } else {
        openShowroom();
    }
}
void OpenViewManager::CloseShowroomLayer() {
    CloseViewOnly(kShowroomLayer);
    auto* assets = AssetManager::GetInstance();
    assets->DisposeAssetBundle(kShowroomLayer.bundle, kShowroomLayer.bundle, true);
    // Unmarked means the bundle was brought in for the showroom alone, so it is unloaded here. If
    // the daily challenge was opened through the opener, its entry is 1 and the bundle stays for
    // that screen.
    if (!Marked(kDailyChallengeLayer.bundle))
        assets->DisposeAssetBundle(kDailyChallengeLayer.bundle, kDailyChallengeLayer.bundle, true);
    ViewDic().erase(std::string(kShowroomLayer.bundle));
}

void OpenViewManager::OpenFestivalGen2Layer() {
    PlainOpen(kFestivalGen2Layer);
}
void OpenViewManager::CloseFestivalGen2Layer() {
    PlainClose(kFestivalGen2Layer);
}
void OpenViewManager::OpenCyclicalFestivalErrorLayer() {
    AlwaysLoadOpen(kCyclicalFestivalErrorLayer);
}
// Closes the view but keeps the bundle and its record, as do the closes of the notice, prepare and
// play screens below.
void OpenViewManager::CloseCyclicalFestivalErrorLayer() {
    CloseViewOnly(kCyclicalFestivalErrorLayer);
}
void OpenViewManager::OpenCyclicalFestivalNoticeLayer() {
    AlwaysLoadOpen(kCyclicalFestivalNoticeLayer);
}
void OpenViewManager::CloseCyclicalFestivalNoticeLayer() {
    CloseViewOnly(kCyclicalFestivalNoticeLayer);
}
void OpenViewManager::OpenCyclicalFestivalPrepareLayer() {
    AlwaysLoadOpen(kCyclicalFestivalPrepareLayer);
}
void OpenViewManager::CloseCyclicalFestivalPrepareLayer() {
    CloseViewOnly(kCyclicalFestivalPrepareLayer);
}
// The board returns to the screen it was opened from; after a festival level
// neither is open any more, and the origin waits on the stack.
void OpenViewManager::OpenCyclicalFestivalPlayLayer() {
    // Returns before init is reached, so the view model is not reset for a board that cannot open.
    if (!ScreenType(kCyclicalFestivalPlayLayer.view)) {
        AlwaysLoadOpen(kCyclicalFestivalPlayLayer);  // says so once and asks for nothing
        return;
    }
    RequestBundle(kCyclicalFestivalPlayLayer.bundle, [] {
        auto* ui = CyclicalUIDataManager::GetInstance();
        // Has to come before the origin is chosen, so that nothing it sets can overwrite the state
        // written below.
        ui->init();
        // Home wins when both screens are open. With neither open, the last origin pushed by a
        // close is used: a close from home pushes HomePlayLayer, and the next open takes it back
        // off the end of the stack. With an empty stack the error is logged and the board still
        // opens.
        if (IsExist("HomeGuideBarLayer")) {
            ui->CFLayerState = CFLayerType::HomePlayLayer;
        } else if (IsExist("SettlementBetaLayer")) {
            ui->CFLayerState = CFLayerType::SettPlayLayer;
        } else if (ui->CFLayerStack.empty()) {
            engine::Log::Error("周期活动界面确认错误");
        } else {
            ui->CFLayerState = ui->CFLayerStack.back();
            ui->CFLayerStack.pop_back();
            engine::Log::Info(std::string("周期活动界面出栈 ") + CFLayerName(ui->CFLayerState));
        }
        OpenViewByName(kCyclicalFestivalPlayLayer.view, nullptr);
        Banner();
    });
}
void OpenViewManager::CloseCyclicalFestivalPlayLayer() {
    auto* ui = CyclicalUIDataManager::GetInstance();
    auto push = [ui](CFLayerType origin) {
        ui->CFLayerStack.push_back(origin);
        engine::Log::Info(std::string("周期活动界面入栈 ") + CFLayerName(origin));
    };
    // The state set by the open decides where to go back to. The origin is pushed so that a later
    // open can recover it when neither screen exists.
    switch (ui->CFLayerState) {
        case CFLayerType::SettPlayLayer:
            ReDisplay("SettlementBetaLayer");
            push(CFLayerType::SettPlayLayer);
            break;
        case CFLayerType::HomePlayLayer:
            // Home may have been closed in the meantime; then it is reached through the loading
            // screen, and IS_ON_HOMELAYER is not set here.
            if (IsExist("HomeGuideBarLayer")) {
                ReDisplay("HomeGuideBarLayer");
                GameDef::IS_ON_HOMELAYER = true;
            } else {
                OpenLoadPercentageLayer(FadeLoadType::LoadHome);
            }
            push(CFLayerType::HomePlayLayer);
            break;
        // None and SettLayer end here: nothing is shown again and nothing is pushed, but the board
        // still closes below.
        default:
            engine::Log::Error("周期活动界面确认错误");
            break;
    }
    // Cleared only after the switch has read it, so a second close without an open in between
    // takes the default branch and pushes no origin twice.
    ui->CFLayerState = CFLayerType::None;
    CloseViewOnly(kCyclicalFestivalPlayLayer);
    Banner();
}
