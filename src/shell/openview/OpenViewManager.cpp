/*
 * Opens and closes the game's screens by name, seeing to it that a screen's asset bundle is loaded
 * before its view is opened. An open looks up the screen's class, then either opens at once, if
 * ViewDic marks the bundle as loaded, or queues itself in InFlight until the load completes. A
 * plain close takes the view off the UI manager first and then releases the bundle, its mark and
 * the opens still waiting for it. Most screens use this path as it is; the others add steps whose
 * order matters, such as setting shared state before the view is built.
 */
#include "shell/openview/OpenViewManager.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "framework/store/UserFileData.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/AnimeManager.h"
#include "shell/LoadPercentageLayer.h"
#include "shell/openview/ScreenRegistry.h"
#include "shell/screens/MessageLayer.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::GameUIManager;

namespace {

using Screen = OpenViewManager::Screen;

// The two names are keys of different maps: the view name finds the class in Types(), the bundle
// name finds the entries in ViewDic() and InFlight(). In this table the bundle is the view name in
// lower case.
constexpr Screen kGameLayer{"GameLayer", "gamelayer"};
constexpr Screen kPauseLayer{"PauseLayer", "pauselayer"};
constexpr Screen kConfirmationLayer{"ConfirmationLayer", "confirmationlayer"};
constexpr Screen kMessageLayer{"MessageLayer", "messagelayer"};
constexpr Screen kTutorialLayer{"TutorialLayer", "tutoriallayer"};
constexpr Screen kGuideMaskLayer{"GuideMaskLayer", "guidemasklayer"};
constexpr Screen kAnrBoardLayer{"AnrBoardLayer", "anrboardlayer"};
constexpr Screen kHomeGuideBarLayer{"HomeGuideBarLayer", "homeguidebarlayer"};
constexpr Screen kMapSnakeLayer{"MapSnakeLayer", "mapsnakelayer"};
constexpr Screen kInfiniteModeHomeLayer{"InfiniteModeHomeLayer", "infinitemodehomelayer"};
constexpr Screen kArenaHomeLayer{"ArenaHomeLayer", "arenahomelayer"};
constexpr Screen kLoadPercentageLayer{"LoadPercentageLayer", "loadpercentagelayer"};
constexpr Screen kLoadingLayer{"LoadingLayer", "loadinglayer"};
constexpr Screen kGameLoadingLayer{"GameLoadingLayer", "gameloadinglayer"};
constexpr Screen kEmergenHelpLayer{"EmergenHelpLayer", "emergenhelplayer"};
constexpr Screen kBroadcastLayer{"BroadcastLayer", "broadcastlayer"};
constexpr Screen kTestToolLayer{"TestToolLayer", "testtoollayer"};
constexpr Screen kGeneralErrorLayer{"GeneralErrorLayer", "generalerrorlayer"};
constexpr Screen kGeneralRewardBoxLayer{"GeneralRewardBoxLayer", "generalrewardboxlayer"};
constexpr Screen kSetReleaseLayer{"SetReleaseLayer", "setreleaselayer"};
constexpr Screen kSetLanguageLayer{"SetLanguageLayer", "setlanguagelayer"};
constexpr Screen kNoticeLayer{"NoticeLayer", "noticelayer"};
constexpr Screen kReviewLayer{"ReviewLayer", "reviewlayer"};
constexpr Screen kGDPRLayer{"GDPRLayer", "gdprlayer"};
constexpr Screen kATTLayer{"ATTLayer", "attlayer"};
constexpr Screen kFollowFBLayer{"FollowFBLayer", "followfblayer"};
constexpr Screen kRedeemResultLayer{"RedeemResultLayer", "redeemresultlayer"};
constexpr Screen kSyncRecommendLoginLayer{"SyncRecommendLoginLayer", "syncrecommendloginlayer"};
constexpr Screen kSyncLoadingLayer{"SyncLoadingLayer", "syncloadinglayer"};
constexpr Screen kSyncErrorLayer{"SyncErrorLayer", "syncerrorlayer"};
constexpr Screen kSyncSelectLayer{"SyncSelectLayer", "syncselectlayer"};
constexpr Screen kArenaGuideLayer{"ArenaGuideLayer", "arenaguidelayer"};
constexpr Screen kArenaRankLayer{"ArenaRankLayer", "arenaranklayer"};
constexpr Screen kArenaSetNameLayer{"ArenaSetNameLayer", "arenasetnamelayer"};
constexpr Screen kGameRankTipsLayer{"GameRankTipsLayer", "gameranktipslayer"};
constexpr Screen kGameChangeNameLayer{"GameChangeNameLayer", "gamechangenamelayer"};
constexpr Screen kCloudSyncLayer{"CloudSyncLayer", "cloudsynclayer"};
constexpr Screen kSyncDataConfirmLayer{"SyncDataConfirmLayer", "syncdataconfirmlayer"};
constexpr Screen kSyncLogoutLayer{"SyncLogoutLayer", "synclogoutlayer"};
constexpr Screen kSyncRewardLoginLayer{"SyncRewardLoginLayer", "syncrewardloginlayer"};
constexpr Screen kSyncToolsLayer{"SyncToolsLayer", "synctoolslayer"};
constexpr Screen kSyncCloseGameLayer{"SyncCloseGameLayer", "syncclosegamelayer"};

// The bundle name stands in both places, as in the load and dispose calls below, so this key
// matches the one a finished load reports.
std::string KeyOf(const std::string& bundle) {
    return AssetManager::BundleKey(bundle, bundle);
}

// Opens waiting for a bundle whose load is under way, by bundle name.
std::map<std::string, std::vector<std::function<void()>>>& InFlight() {
    static std::map<std::string, std::vector<std::function<void()>>> inFlight;
    return inFlight;
}

// View name to screen class. The transparent comparison lets a string_view be looked up without
// building a string.
std::map<std::string, std::type_index, std::less<>>& Types() {
    static std::map<std::string, std::type_index, std::less<>> types;
    return types;
}

GameUIManager* Stack() {
    return GameUIManager::GetInstance();
}

// Uses find and not operator[], so asking does not add an entry that CloseGameLayer would then
// count as a loaded bundle.
bool Marked(const char* bundle) {
    auto& dic = OpenViewManager::ViewDic();
    auto it = dic.find(std::string_view(bundle));
    return it != dic.end() && it->second >= 1;
}

void Mark(const char* bundle) {
    OpenViewManager::ViewDic()[bundle] = 1;
}

// Bundle, mark and waiting opens go together. If the mark stayed, the next PlainOpen would skip
// the load and open a view whose bundle is gone.
void Unload(const char* bundle) {
    AssetManager::GetInstance()->DisposeAssetBundle(bundle, bundle, true);
    OpenViewManager::ViewDic().erase(std::string(bundle));
    InFlight().erase(bundle);  // opens that waited for it are dropped with the screen
}

// Compares the exact class of the object, so a subclass of the named screen does not match. A null
// view or an unregistered name gives false.
bool Is(const OpenViewManager::View& view, const char* viewName) {
    auto type = OpenViewManager::ScreenType(viewName);
    return view && type && std::type_index(typeid(*view)) == *type;
}

void Banner() {
    MySdkTool::GetInstance()->MyShowBanner();
}

}  // namespace

// ---------------------------------------------------------------- record and registry

std::map<std::string, int, std::less<>>& OpenViewManager::ViewDic() {
    static std::map<std::string, int, std::less<>> dic;
    return dic;
}

// Forgets marks and waiting opens but closes no view and disposes no bundle; the registered
// classes stay. A load still running finds no entry when it ends and opens nothing, unless its
// bundle has been asked for again.
void OpenViewManager::Reset() {
    ViewDic().clear();
    InFlight().clear();
}

// A second registration under the same name replaces the first.
void OpenViewManager::RegisterScreen(std::string viewName, std::type_index type) {
    Types().insert_or_assign(std::move(viewName), type);
}

void OpenViewManager::UnregisterScreen(std::string_view viewName) {
    auto it = Types().find(viewName);
    if (it != Types().end()) Types().erase(it);
}

// The built screens are registered on each lookup, so no caller has to do it beforehand. An empty
// result means that the name has no class, which the open functions treat as a screen not built
// yet.
std::optional<std::type_index> OpenViewManager::ScreenType(std::string_view viewName) {
    ScreenRegistry::RegisterBuiltScreens();
    auto it = Types().find(viewName);
    if (it == Types().end()) return std::nullopt;
    return it->second;
}

// Null has two meanings here: the name has no class, or the UI manager holds no such view. IsExist
// treats both as absent.
OpenViewManager::View OpenViewManager::GetView(std::string_view viewName) {
    auto type = ScreenType(viewName);
    return type ? Stack()->GetUIView(*type) : nullptr;
}

bool OpenViewManager::IsExist(std::string_view viewName) {
    return GetView(viewName) != nullptr;
}

// A name without a class is passed over silently, here and in HideViewAndCache, with no log line
// as the open functions write.
void OpenViewManager::ReDisplay(std::string_view viewName) {
    if (auto type = ScreenType(viewName)) Stack()->ReDisplay(*type);
}

void OpenViewManager::HideViewAndCache(std::string_view viewName) {
    if (auto type = ScreenType(viewName)) Stack()->HideViewAndCache(*type);
}

// ---------------------------------------------------------------- building blocks

void OpenViewManager::SetCanDoProcess(bool on) {
    // One flag shared by all screens, not a count: the last call wins. With two screens open that
    // both cleared it, closing either one sets it again.
    MyLeaderboard::DataController::GetInstance()->IsCanDoProcess = on;
}

// Runs `then` once the bundle is loaded, with one load for any number of requests made meanwhile.
// Two opens of "pauselayer" during its load: the first creates the entry and starts the load, the
// second is appended, and both run in that order when the load ends.
void OpenViewManager::RequestBundle(const std::string& bundle, std::function<void()> then) {
    auto& inFlight = InFlight();
    if (auto it = inFlight.find(bundle); it != inFlight.end()) {
        auto loader = AssetManager::GetInstance()->AllLoadBundle.Find(KeyOf(bundle));
        if (loader && !loader->HasFailed()) {
            it->second.push_back(std::move(then));  // answered when that load completes
            return;
        }
        // The callbacks still queued for that load go with the entry; the new request starts a
        // list of its own.
        inFlight.erase(it);  // that load failed or was released: ask again
    }
    // Queued before the load is asked for: a load that completes inside the call must already find
    // its entry.
    inFlight[bundle].push_back(std::move(then));
    const std::string key = KeyOf(bundle);
    AssetManager::GetInstance()->LoadAssetBundle(
        bundle, bundle,
        [bundle, key](const std::string& k) {
            if (k != key) return;  // a dependency of the bundle
            // The list is taken out of the map before it runs. A waiting open may close the screen
            // or request the same bundle again, and either would otherwise change the list while
            // it is being walked.
            auto node = InFlight().extract(bundle);
            // Unload or Reset has removed the entry since the request, so nobody waits for this
            // bundle any more.
            if (node.empty()) return;
            for (auto& waiting : node.mapped()) waiting();
        },
        [bundle](const std::string&) {
            // The opens that waited are dropped; whoever waits for the screen hears of it.
            if (InFlight().erase(bundle) == 0) return;
            engine::Log::Error("OpenViewManager: the bundle " + bundle +
                               " did not load; its screen is not opened");
            // Carries the bundle name, not the view name. The entry is already erased at this
            // point, so a listener that opens the screen again starts a new load, and a repeated
            // failure report stops at the erase above.
            Messenger::Broadcast<std::string>(MSG_OPEN_VIEW_FAILED, bundle);
        });
}

namespace {
// The screens this run has already said are missing; kept by the runtime, so
// every run says each one once.
struct NotThereYet final : engine::FrameSystem {
    explicit NotThereYet(engine::Runtime&) {}
    void Tick(engine::FramePhase) override {}
    std::set<std::string, std::less<>> said;
};

// An expected gap, not a fault: one informational line per screen and run.
void SayNotThereYet(std::string_view viewName) {
    engine::Runtime* rt = engine::Runtime::Current();
    // emplace reports false for a name already in the set, which ends the call. Without a running
    // Runtime there is no set to ask, and the line is logged each time.
    if (rt && !rt->Service<NotThereYet>().said.emplace(viewName).second) return;
    engine::Log::Info("OpenViewManager: " + std::string(viewName) + " is not there yet");
}
}  // namespace

// The last step of an open: it neither checks nor loads the bundle, so the caller must have seen
// to that. Returns null, after the log line, for a name without a class.
OpenViewManager::View OpenViewManager::OpenViewByName(std::string_view viewName, Param param) {
    auto type = ScreenType(viewName);
    if (!type) {
        SayNotThereYet(viewName);
        return nullptr;
    }
    return Stack()->OpenView(*type, std::move(param));
}

namespace {
// A screen whose class is not built yet: said once a run, and its bundle is
// not asked for (it may not be shipped yet either).
bool NotBuilt(const char* viewName) {
    // True means that the caller must stop before requesting the bundle; the log line has then
    // been dealt with.
    if (OpenViewManager::ScreenType(viewName)) return false;
    SayNotThereYet(viewName);
    return true;
}
}  // namespace

// The usual way in. With a marked bundle all of it happens within this call; otherwise it happens
// when the load ends, in the order loaded hook, mark, beforeView hook, view, `after`. `after` gets
// null for a screen that is not built, and is not called at all when the bundle fails to load or
// the open is dropped, so callers must not count on it for cleaning up.
void OpenViewManager::PlainOpen(const Screen& screen, Param param, AfterOpen after,
                                OpenHooks hooks) {
    if (NotBuilt(screen.view)) {
        if (after) after(nullptr);
        return;
    }
    // Holds copies of everything it uses, because it may run long after PlainOpen has returned.
    auto open = [screen, param, after, before = hooks.beforeView] {
        if (before) before();
        View view = OpenViewByName(screen.view, param);
        if (after) after(view);
    };
    // The `loaded` hook is skipped on this path, since no load takes place; beforeView still runs.
    if (Marked(screen.bundle)) {
        open();
        return;
    }
    RequestBundle(screen.bundle, [screen, open, loaded = std::move(hooks.loaded)] {
        if (loaded) loaded();
        // Marked before the view opens. If the screen closes itself while opening, Unload removes
        // the mark; marking afterwards would bring it back for a bundle that has been released.
        Mark(screen.bundle);
        open();
    });
}

// Neither reads nor sets the mark: each open goes through RequestBundle, even if the bundle was
// loaded a moment ago.
void OpenViewManager::AlwaysLoadOpen(const Screen& screen, Param param, AfterOpen after) {
    if (NotBuilt(screen.view)) {
        if (after) after(nullptr);
        return;
    }
    RequestBundle(screen.bundle, [screen, param, after] {
        View view = OpenViewByName(screen.view, param);
        if (after) after(view);
    });
}

// The view goes first, while the assets it was built from are still loaded. Unload runs even if no
// view is open, so closing a screen during its load also cancels the waiting open.
void OpenViewManager::PlainClose(const Screen& screen) {
    if (auto type = ScreenType(screen.view)) Stack()->CloseView(*type);
    Unload(screen.bundle);
}

// ---------------------------------------------------------------- play and pop-ups

void OpenViewManager::OpenGameLayer() {
    // The flag and the current layer are set before the request, so they already hold while the
    // bundle is loading.
    SetCanDoProcess(false);
    GameDef::GetInstance()->PLAYERINFO_CUR_LAYER = GameDef::E_PLAYERINFO_LAYER::Playing;
    PlainOpen(kGameLayer);
}

void OpenViewManager::CloseGameLayer() {
    SetCanDoProcess(true);
    // Goes by the bundle's entry, not by the view. Without one nothing is unloaded, and an open
    // still waiting for the bundle stays queued, unlike with a bare PlainClose.
    if (ViewDic().count(std::string_view(kGameLayer.bundle))) PlainClose(kGameLayer);
}

void OpenViewManager::OpenPauseLayer() {
    SetCanDoProcess(false);
    PlainOpen(kPauseLayer);
}

void OpenViewManager::ClosePauseLayer() {
    SetCanDoProcess(true);
    PlainClose(kPauseLayer);
}

void OpenViewManager::OpenConfirmationLayer() {
    PlainOpen(kConfirmationLayer);
}
void OpenViewManager::CloseConfirmationLayer() {
    PlainClose(kConfirmationLayer);
}
void OpenViewManager::OpenMessageLayer(Param param) {
    PlainOpen(kMessageLayer, std::move(param));
}
void OpenViewManager::CloseMessageLayer() {
    PlainClose(kMessageLayer);
}

void OpenViewManager::OpenTutorialLayer(bool isBigein) {
    PlainOpen(kTutorialLayer, nullptr, [isBigein](const View& view) {
        auto* leaderboard = MyLeaderboard::UIManager::GetInstance();
        // The leaderboard's UI manager keeps the view for later use. An open that gave no view, or
        // one of another class, clears the old reference instead of leaving it in place.
        leaderboard->tutorialLayer = Is(view, kTutorialLayer.view) ? view : nullptr;
        // The tutorial's first step (Step0) has nothing to do, whatever `isBigein` says.
        (void)isBigein;
    });
}

void OpenViewManager::CloseTutorialLayer() {
    if (auto type = ScreenType(kTutorialLayer.view)) Stack()->CloseView(*type);
    // The kept reference is let go between the close and the unload, so that it does not hold the
    // view beyond its bundle.
    MyLeaderboard::UIManager::GetInstance()->tutorialLayer.reset();
    Unload(kTutorialLayer.bundle);
}

void OpenViewManager::OpenGuideMaskLayer() {
    SetCanDoProcess(false);
    PlainOpen(kGuideMaskLayer);
}

void OpenViewManager::CloseGuideMaskLayer() {
    SetCanDoProcess(true);
    PlainClose(kGuideMaskLayer);
}

void OpenViewManager::OpenAnrBoardLayer() {
    PlainOpen(kAnrBoardLayer);
}
void OpenViewManager::CloseAnrBoardLayer() {
    PlainClose(kAnrBoardLayer);
}

// ---------------------------------------------------------------- home and loading

void OpenViewManager::OpenHomeLayer(bool isFirstOpen) {
    // Home does not go through RequestBundle: it opens within this call, and the mark only tells
    // the first open from a repeated one. A repeated open leaves the leaderboard's reference as it
    // is and sends no loading message, whatever isFirstOpen says.
    if (Marked(kHomeGuideBarLayer.bundle)) {
        OpenViewByName(kHomeGuideBarLayer.view, nullptr);
        return;
    }
    Mark(kHomeGuideBarLayer.bundle);
    View view = OpenViewByName(kHomeGuideBarLayer.view, nullptr);
    MyLeaderboard::UIManager::GetInstance()->homeGuideBarLayer =
        Is(view, kHomeGuideBarLayer.view) ? view : nullptr;
    // Sent last, so that listeners find home already opened and its reference stored.
    if (isFirstOpen) Messenger::Broadcast(GameDef::MSG_LOADING_PRECENTAGE_END);
}

void OpenViewManager::CloseHomeLayer() {
    if (auto type = ScreenType(kHomeGuideBarLayer.view)) Stack()->CloseView(*type);
    engine::Log::Info("注销home guide bar Layer");
    auto* leaderboard = MyLeaderboard::UIManager::GetInstance();
    leaderboard->homeGuideBarLayer.reset();
    Unload(kHomeGuideBarLayer.bundle);
    leaderboard->isCreateTranceTitle = false;
    // The opposite of the other closers that touch this flag, which set it to true: once home is
    // gone, processing stays off until another screen's close turns it on.
    SetCanDoProcess(false);
}

void OpenViewManager::OpenMapSanekLayer() {
    SetCanDoProcess(false);
    // The banner is asked for in the callback, so it comes after the view and not while the bundle
    // is still loading. It is also asked for when the screen is not built, as `after` then runs
    // with null.
    PlainOpen(kMapSnakeLayer, nullptr, [](const View&) { Banner(); });
}

void OpenViewManager::CloseMapSnakeLayer() {
    SetCanDoProcess(true);
    PlainClose(kMapSnakeLayer);
    Banner();
}

void OpenViewManager::OpenInfinitModeHomeLayer() {
    PlainOpen(kInfiniteModeHomeLayer);
}
void OpenViewManager::CloseInfinitModeHomeLayer() {
    PlainClose(kInfiniteModeHomeLayer);
}

// With IsHaveAsset the caller vouches for the bundle, so it is marked without a load and the view
// opens in this call. Otherwise the usual path decides whether a load is needed.
void OpenViewManager::OpenArenaHomeLayer(bool IsHaveAsset) {
    if (!IsHaveAsset) {
        PlainOpen(kArenaHomeLayer);
        return;
    }
    if (!Marked(kArenaHomeLayer.bundle)) Mark(kArenaHomeLayer.bundle);
    OpenViewByName(kArenaHomeLayer.view, nullptr);
}

void OpenViewManager::CloseArenaHomeLayer() {
    const auto& player = ArenaManager::GetInstance()->Player;
    // Sent before the close, and only if there is a player who is not in the arena layer.
    if (player && !player->InArenaLayer) Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
    PlainClose(kArenaHomeLayer);
}

void OpenViewManager::OpenLoadPercentageLayer(FadeLoadType _nowLoadType) {
    // A loading screen that has handed over only fades out: asked for again (a
    // tap on the screen it has just opened), it gives way to a fresh one for the
    // new purpose. Its bundle stays, so the new one opens in this frame.
    const View open = GetView(kLoadPercentageLayer.view);
    // The cast gives null for a missing view as well, so one test covers both cases. A loading
    // screen that has not handed over yet is left open.
    const auto* loading = dynamic_cast<const LoadPercentageLayer*>(open.get());
    const auto type = ScreenType(kLoadPercentageLayer.view);
    if (loading && loading->HandedOver && type) {
        engine::Log::Info("the loading screen that has handed over gives way to a new load");
        Stack()->CloseView(*type);
    }
    // Set before PlainOpen, which may build the view within the call; set later, the new screen
    // could still see the previous load's type.
    AnimeManager::NowLoadType = _nowLoadType;
    PlainOpen(kLoadPercentageLayer);
}

void OpenViewManager::CloseLoadPercentageLayer() {
    // The loading screen goes first; what had to wait for it is released afterwards. The emergency
    // help screen is closed only if it is open, and the save notice comes last so that it opens on
    // what is left.
    PlainClose(kLoadPercentageLayer);
    DeeplinkManager::GetInstance()->FestivalIsCanShow = true;
    RedeemManager::GetInstance()->IsCanShow = true;
    MySdkTool* sdk = MySdkTool::GetInstance();
    sdk->gameLoadFinish();
    sdk->CanShowATT = true;
    sdk->CanShowGDPR = true;
    GameFrameWork::TimerManager::GetInstance()->HandlesDestroy(
        GameFrameWork::TimerType::GameStartLoadRes);
    if (IsExist(kEmergenHelpLayer.view)) CloseEmergenHelpLayer();
    TellSaveNotice();
}

void OpenViewManager::TellSaveNotice() {
    using Notice = GameFrameWork::UserFileData::StartNotice;
    // Without a user file there is no notice to take, and asking must not be what creates one.
    if (!GameFrameWork::UserFileData::HasInstance()) return;
    const char* key = nullptr;
    switch (GameFrameWork::UserFileData::Instance()->TakeStartNotice()) {
        case Notice::CannotWrite:
            key = "save_cannot_write";
            break;
        case Notice::CannotOpen:
            key = "save_cannot_open";
            break;
        case Notice::RestoredFromCopy:
            key = "save_restored";
            break;
        case Notice::RestoredWhole:
            key = "save_restored_whole";
            break;
        case Notice::Lost:
            key = "save_lost";
            break;
        case Notice::LostLatest:
            key = "save_lost_latest";
            break;
        case Notice::MayHaveLostLatest:
            key = "save_may_have_lost_latest";
            break;
        // Leaves before a param is built, so an ordinary start opens no message box. The cases
        // above leave with a key set.
        case Notice::None:
            return;
    }
    auto param = std::make_shared<MessageLayerParam>();
    param->languageKey = key;
    // It opens as home's start-up pop-ups do (a festival card, its lesson
    // finger): it is read first, over all of them.
    param->layer = GameFrameWork::UIHelper::LayerPriority::PrioritySys_999;
    OpenMessageLayer(std::move(param));
}

void OpenViewManager::OpenLoadingLayer() {
    PlainOpen(kLoadingLayer);
}
void OpenViewManager::CloseLoadingLayer() {
    PlainClose(kLoadingLayer);
}

void OpenViewManager::OpenGameLoadingLayer() {
    if (NotBuilt(kGameLoadingLayer.view)) return;
    // Needs the mark and a live view. CloseGameLoadingLayer leaves the mark behind, so the mark
    // alone does not show that the view is still there; with the view gone, the open goes through
    // RequestBundle again.
    if (Marked(kGameLoadingLayer.bundle) && IsExist(kGameLoadingLayer.view)) {
        OpenViewByName(kGameLoadingLayer.view, nullptr);
        return;
    }
    RequestBundle(kGameLoadingLayer.bundle, [] {
        Mark(kGameLoadingLayer.bundle);
        OpenViewByName(kGameLoadingLayer.view, nullptr);
    });
}

void OpenViewManager::CloseGameLoadingLayer() {
    // No Unload here: the bundle and its mark outlive the view, and an open still waiting for the
    // bundle is not cancelled.
    if (auto type = ScreenType(kGameLoadingLayer.view)) Stack()->CloseView(*type);
    engine::tween::Kill("Loading");  // the busy indicator's pending time-out
}

void OpenViewManager::OpenEmergenHelpLayer() {
    PlainOpen(kEmergenHelpLayer);
}
void OpenViewManager::CloseEmergenHelpLayer() {
    PlainClose(kEmergenHelpLayer);
}
void OpenViewManager::OpenBroadcastLayer() {
    AlwaysLoadOpen(kBroadcastLayer);
}
void OpenViewManager::OpenTestToolLayer() {
    // Developers' actions change the player's data at once: never for players.
    if (!play::DeveloperSettingOn()) {
        engine::Log::Warning("the developer test panel needs the developer setting");
        return;
    }
    PlainOpen(kTestToolLayer);
}
void OpenViewManager::CloseTestToolLayer() {
    PlainClose(kTestToolLayer);
}

// ---------------------------------------------------------------- general pop-ups

void OpenViewManager::OpenGeneralErrorLayer(ErrorCode errorCode) {
    // Does by hand what PlainOpen does, because the error code has to be set right before each
    // view opens. With codes A and B raised during one load, the callbacks run as set A, open, set
    // B, open.
    if (NotBuilt(kGeneralErrorLayer.view)) return;
    if (Marked(kGeneralErrorLayer.bundle)) {
        GameDef::MyError = errorCode;
        OpenViewByName(kGeneralErrorLayer.view, nullptr);
        return;
    }
    RequestBundle(kGeneralErrorLayer.bundle, [errorCode] {
        // Each open shows its own code, also when an earlier one marked the bundle.
        GameDef::MyError = errorCode;
        Mark(kGeneralErrorLayer.bundle);
        OpenViewByName(kGeneralErrorLayer.view, nullptr);
    });
}

void OpenViewManager::CloseGeneralErrorLayer() {
    // Cleared before the view closes, and also when no error screen is open.
    GameDef::MyError = ErrorCode::NoError;
    PlainClose(kGeneralErrorLayer);
}

// The message is sent from beforeView and not from `loaded`, which is skipped once the bundle is
// marked; this way the bars rise on each open.
void OpenViewManager::OpenGeneralRewardBoxLayer() {
    // The coin bars rise first, so the box's grants fly to bars above it.
    PlainOpen(kGeneralRewardBoxLayer, nullptr, {},
              {.beforeView = [] { Messenger::Broadcast(GameDef::MSG_SET_COINBAR_CANVES); }});
}

void OpenViewManager::CloseGeneralRewardBoxLayer() {
    // The bars settle while the box's bundle, and what was drawn from it, is still there.
    if (auto type = ScreenType(kGeneralRewardBoxLayer.view)) Stack()->CloseView(*type);
    Messenger::Broadcast(GameDef::MSG_RESET_COINBAR_CANVES);
    Unload(kGeneralRewardBoxLayer.bundle);
}

void OpenViewManager::OpenSetReleaseLayer() {
    SetCanDoProcess(false);
    PlainOpen(kSetReleaseLayer, nullptr, [](const View&) { Banner(); });
}

void OpenViewManager::CloseSetReleaseLayer() {
    SetCanDoProcess(true);
    PlainClose(kSetReleaseLayer);
    Banner();
}

void OpenViewManager::OpenSetLanaguageLayer() {
    PlainOpen(kSetLanguageLayer);
}
void OpenViewManager::CLoseSetLanaguageLayer() {
    PlainClose(kSetLanguageLayer);
}
void OpenViewManager::OpenNoticeLayer() {
    PlainOpen(kNoticeLayer);
}
void OpenViewManager::CloseNoticeLayer() {
    PlainClose(kNoticeLayer);
}
void OpenViewManager::OpenReviewLayer() {
    PlainOpen(kReviewLayer);
}

void OpenViewManager::CloseReviewLayer() {
    PlainClose(kReviewLayer);
    // Sent after the close and the unload, so listeners can open something else without the review
    // screen in the way.
    Messenger::Broadcast(GameDef::MSG_CLOSE_REVIEW_LAYER);
}

void OpenViewManager::OpenGDPRLayer() {
    SetCanDoProcess(false);
    // This open leaves no mark. PlainClose copes with that, as erasing a missing key does nothing.
    AlwaysLoadOpen(kGDPRLayer);
}

void OpenViewManager::CloseGDPRLayer() {
    SetCanDoProcess(true);
    PlainClose(kGDPRLayer);
}

void OpenViewManager::OpenATTLayer() {
    SetCanDoProcess(false);
    PlainOpen(kATTLayer);
}

void OpenViewManager::CloseATTLayer() {
    SetCanDoProcess(true);
    PlainClose(kATTLayer);
}

void OpenViewManager::OpenFollowFBLayer() {
    PlainOpen(kFollowFBLayer);
}
void OpenViewManager::CloseFollowFBLayer() {
    PlainClose(kFollowFBLayer);
}

void OpenViewManager::OpenRedeemResultLayer(Param param) {
    // Each result gets a newly built screen, so a marked bundle is released first instead of
    // reused. Results that arrive while the bundle is still loading are not marked yet: they join
    // the queue and open in order of arrival, each with its own param.
    if (NotBuilt(kRedeemResultLayer.view)) return;
    if (Marked(kRedeemResultLayer.bundle)) {
        if (IsExist(kRedeemResultLayer.view)) {
            CloseRedeemResultLayer();  // removes the entry, so the open below loads afresh
        } else {
            // The result screen went another way (the back key) and left its entry:
            // unload it so the new result gets a fresh screen and the open cannot loop.
            Unload(kRedeemResultLayer.bundle);
        }
    }
    RequestBundle(kRedeemResultLayer.bundle, [param] {
        Mark(kRedeemResultLayer.bundle);
        OpenViewByName(kRedeemResultLayer.view, param);
    });
}

void OpenViewManager::CloseRedeemResultLayer() {
    // Does nothing without a view, so a mark may remain after the screen has gone another way; the
    // next OpenRedeemResultLayer clears it.
    if (IsExist(kRedeemResultLayer.view)) PlainClose(kRedeemResultLayer);
}

// ---------------------------------------------------------------- arena, rank, name

void OpenViewManager::OpenArenaGuideLayer() {
    PlainOpen(kArenaGuideLayer);
}
void OpenViewManager::CloseArenaGuideLayer() {
    PlainClose(kArenaGuideLayer);
}
void OpenViewManager::OpenArenaRankLayer() {
    PlainOpen(kArenaRankLayer, nullptr, [](const View&) { Banner(); });
}
void OpenViewManager::CloseArenaRankLayer() {
    // Only the view is closed. The bundle stays loaded and marked, so the next open of the rank
    // screen needs no load and happens within the call.
    if (auto type = ScreenType(kArenaRankLayer.view)) Stack()->CloseView(*type);
    Banner();
}
void OpenViewManager::OpenArenaSetNameLayer() {
    PlainOpen(kArenaSetNameLayer);
}
void OpenViewManager::CloseArenaSetNameLayer() {
    PlainClose(kArenaSetNameLayer);
}
void OpenViewManager::OpenGameRankTipsLayer() {
    PlainOpen(kGameRankTipsLayer);
}
void OpenViewManager::CloseGameRankTipsLayer() {
    PlainClose(kGameRankTipsLayer);
}
void OpenViewManager::OpenGameChangeNameLayer() {
    PlainOpen(kGameChangeNameLayer);
}
void OpenViewManager::CloseGameChangeNameLayer() {
    PlainClose(kGameChangeNameLayer);
}

// ---------------------------------------------------------------- cloud save

void OpenViewManager::OpenCloudSyncLayer() {
    // The cloud-save screens all take the plain path, with no param, hook or callback, and leave
    // the IsCanDoProcess flag as they find it.
    PlainOpen(kCloudSyncLayer);
}
void OpenViewManager::CloseCloudSyncLayer() {
    PlainClose(kCloudSyncLayer);
}
void OpenViewManager::OpenSyncRecommendLoginLayer() {
    PlainOpen(kSyncRecommendLoginLayer);
}
void OpenViewManager::CloseSyncRecommendLoginLayer() {
    PlainClose(kSyncRecommendLoginLayer);
}
void OpenViewManager::OpenSyncLoadingLayer() {
    PlainOpen(kSyncLoadingLayer);
}
void OpenViewManager::CloseSyncLoadingLayer() {
    PlainClose(kSyncLoadingLayer);
}
void OpenViewManager::OpenSyncErrorLayer() {
    PlainOpen(kSyncErrorLayer);
}
void OpenViewManager::CloseSyncErrorLayer() {
    PlainClose(kSyncErrorLayer);
}
void OpenViewManager::OpenSyncSelectLayer() {
    PlainOpen(kSyncSelectLayer);
}
void OpenViewManager::CloseSyncSelectLayer() {
    PlainClose(kSyncSelectLayer);
}
void OpenViewManager::OpenSyncDataConfirmLayer() {
    PlainOpen(kSyncDataConfirmLayer);
}
void OpenViewManager::CloseSyncDataConfirmLayer() {
    PlainClose(kSyncDataConfirmLayer);
}
void OpenViewManager::OpenSyncLogoutLayer() {
    PlainOpen(kSyncLogoutLayer);
}
void OpenViewManager::CloseSyncLogoutLayer() {
    PlainClose(kSyncLogoutLayer);
}
void OpenViewManager::OpenSyncRewardLoginLayer() {
    PlainOpen(kSyncRewardLoginLayer);
}
void OpenViewManager::CloseSyncRewardLoginLayer() {
    PlainClose(kSyncRewardLoginLayer);
}
void OpenViewManager::OpenSyncToolsLayer() {
    PlainOpen(kSyncToolsLayer);
}
void OpenViewManager::CloseSyncToolsLayer() {
    PlainClose(kSyncToolsLayer);
}
void OpenViewManager::OpenSyncCloseGameLayer() {
    PlainOpen(kSyncCloseGameLayer);
}
void OpenViewManager::CloseSyncCloseGameLayer() {
    PlainClose(kSyncCloseGameLayer);
}

// ---------------------------------------------------------------- generic

void OpenViewManager::OpenLayer(std::type_index type, const std::string& _name) {
    // For callers that have the class at hand, so no name lookup or NotBuilt test is needed.
    // `_name` is the bundle name and the key of the mark.
    SetCanDoProcess(false);
    if (Marked(_name.c_str())) {
        Stack()->OpenView(type, nullptr);
        return;
    }
    RequestBundle(_name, [type, _name] {
        ViewDic()[_name] = 1;
        Stack()->OpenView(type, nullptr);
    });
}

// Closes the view but keeps the bundle and its mark, so opening the same layer again skips the
// load. The name is not needed for that.
void OpenViewManager::CloseLayer(std::type_index type, const std::string& /*_name*/) {
    SetCanDoProcess(true);
    Stack()->CloseView(type);
}

void OpenViewManager::OpenLayer(std::string_view viewName, const std::string& _name) {
    SetCanDoProcess(false);
    if (NotBuilt(std::string(viewName).c_str())) return;
    if (Marked(_name.c_str())) {
        OpenViewByName(viewName, nullptr);
        return;
    }
    // The callback may run after the caller's text is gone, so it captures a string of its own and
    // not the string_view.
    const std::string view(viewName);
    RequestBundle(_name, [view, _name] {
        ViewDic()[_name] = 1;
        OpenViewByName(view, nullptr);
    });
}

void OpenViewManager::CloseLayer(std::string_view viewName, const std::string& /*_name*/) {
    // Set before the lookup, so the flag also comes back for a name without a class, for which
    // OpenLayer has cleared it too.
    SetCanDoProcess(true);
    if (auto type = ScreenType(viewName)) Stack()->CloseView(*type);
}
