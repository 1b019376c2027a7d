/*
 * Loads the bundles the next screen needs, shows progress, and hands over to that screen. Init
 * builds a queue from AnimeManager::NowLoadType and the player's level; each arrival sets a flag
 * and moves the bar. On each fixed step CheckLoadState waits for the gate LimitLoadTimeFlag and
 * the flags of the purpose, then arms a close action, which CheckShouldClose runs once the remote
 * config is loaded. The close actions open the target, wait through WhenShown until it is visible,
 * and only then remove this screen. Delayed work holds the screen weakly, so closing it cancels
 * what is pending.
 */
#include "shell/LoadPercentageLayer.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaManager.h"
#include "engine/BundleObjects.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/StartTrace.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "play/GameLayer.h"
#include "remote/RemoteGroupManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;
using GameFrameWork::AssetHelper::AssetManager;
namespace tween = engine::tween;

namespace {

constexpr const char* kHome = "homeguidebarlayer";
constexpr const char* kShop = "gameshoplayer";
constexpr const char* kGame = "gamelayer";
constexpr const char* kArenaHome = "arenahomelayer";
constexpr const char* kArenaRank = "arenaranklayer";

// The shared bundles every opening requests (folder, bundle).
constexpr std::pair<const char*, const char*> kSharedBundles[] = {
    {"audio", "clip"},      {"audio", "music"},       {"general", "general"},
    {"shaders", "shaders"}, {"material", "material"}, {"effect", "textures"},
    {"effect", "material"}, {"effect", "model"},      {"effect", "prefab"},
};

LevelManager* Levels() {
    return LevelManager::Instance();
}
AssetManager* Assets() {
    return AssetManager::GetInstance();
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// False as well when there is no player record yet.
bool ArenaPlayerInArena() {
    const auto& player = ArenaManager::GetInstance()->Player;
    return player && player->InArenaLayer;
}

// A player still on the first level starts on the board, not at home.
void OpenPlayAsFirstScreen() {
    Messenger::Broadcast(GameDef::MSG_LOADING_PRECENTAGE_END);
    OpenViewManager::OpenGameLayer();
    // From here on SwitchLoadStyle picks the plain overlay instead of the logo and percentage bar.
    GameDef::isHomeAniDone = true;
}

void HideBannerUnlessDailyPopUp() {
    if (!DailyChallengeManager::IsPopWindowMode) MySdkTool::GetInstance()->MyHideBanner();
}

}  // namespace

// ---------------------------------------------------------------- controller

void LoadPercentageLayerCtrl::Bind() {
    // A second call must not run the scaling and lookups again, so the first one is remembered.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    auto find = [root](const char* name) {
        return SceneObjectHelper::FindTheChildNode(root, name);
    };
    LogoImg = find("LogoImg");
    LodingObj = find("LodingObj");
    PercentageObj = find("PercentageObj");
    BGArea = find("BGArea");
    LoadingIconObj = find("LoadingIconObj");
    if (engine::SceneObject* bar = find("PrgSlider"))
        PrgSlider = bar->GetComponent<engine::ui::Slider>();
    if (engine::SceneObject* text = find("PercentageTxt"))
        PercentageTxt = text->GetComponent<engine::ui::Text>();
    // A missing part is logged, not fatal. The handles stay empty and their users test them before
    // use.
    for (const char* name : {"LogoImg", "LodingObj", "PercentageObj", "PrgSlider", "PercentageTxt",
                             "BGArea", "LoadingIconObj"})
        if (!find(name)) engine::Log::Error(std::string("LoadPercentageLayerCtrl: no ") + name);

    // Narrow screens keep the layout: scale by the design width, never up.
    const float width = GameDef::GetInstance()->realSize.x;
    const float s =
        std::min(width > 0 ? width : GameDef::ResolutionWidth, GameDef::ResolutionWidth) /
        GameDef::ResolutionWidth;
    for (const auto* object : {&LogoImg, &PercentageObj, &LoadingIconObj})
        if (engine::SceneObject* o = object->Get()) o->Transform().localScale = {s, s, s};
}

void LoadPercentageLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<LoadPercentageLayerCtrl>(
        "LoadPercentageLayerCtrl");
}

// ---------------------------------------------------------------- view

LoadPercentageLayer::LoadPercentageLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("LoadPercentageLayer", std::move(param),
                 GameFrameWork::UIHelper::UICtrlBaseParam{}) {}

// Callbacks keep this weak pointer instead of a shared one, so a slow bundle or timer does not
// keep a closed screen alive.
std::weak_ptr<LoadPercentageLayer> LoadPercentageLayer::Weak() {
    return std::static_pointer_cast<LoadPercentageLayer>(shared_from_this());
}

// The action is dropped if the screen is gone or has lost its view by then. While it runs, the
// locked pointer keeps the screen alive, which is why actions passed in may capture a bare this.
void LoadPercentageLayer::After(float seconds, std::function<void()> action) {
    std::weak_ptr<LoadPercentageLayer> weak = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak, action = std::move(action)] {
            auto self = weak.lock();
            if (self && self->ViewRoot) action();
        },
        seconds);
}

void LoadPercentageLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<LoadPercentageLayerCtrl>();
    // Without the controller nothing is loaded, and LogicFixedUpdate returns early on the same
    // null pointer.
    if (!_LayerCtrl) {
        engine::Log::Error("LoadPercentageLayer: the layout has no LoadPercentageLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    Init();
}

// The bar is set to zero before any request, because loaded bundles can arrive inside LoadAssets.
// SetLoadQueue must come before LoadAssets, which walks the list it builds, and it may also change
// the purpose that CheckLoadState reads later.
void LoadPercentageLayer::Init() {
    RefreshBackground();
    if (auto* bar = _LayerCtrl->PrgSlider.Get()) bar->SetValueWithoutNotify(0);
    SetLoadQueue();
    LoadAssets();
    SwitchLoadStyle();
    if (engine::SceneObject* overlay = _LayerCtrl->LodingObj.Get())
        if (auto* image = overlay->GetComponent<engine::ui::Image>())
            tween::ColorTo(image, engine::Color{0, 0, 0, 1}, 0.3f);
    if (!GameFrameWork::UserFileData::GetInstance()
             ->GetStringForKey("IntersCompleteValueStr", "")
             .empty())
        MySdkTool::GetInstance()->SendIntersComplete(false);
}

void LoadPercentageLayer::RefreshBackground() {
    engine::SceneObject* area = _LayerCtrl->BGArea.Get();
    if (!area) return;
    // The first part between "#" signs names the sprite: "3#7" gives "3". If no part is left, "0"
    // is used, the one case in which the area's first child is shown.
    const auto parts = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(
        PlayerSavedSetManager::GetInstance()->PlayerBgSkinSet, {"#"});
    const std::string sprite = parts.empty() ? "0" : parts[0];
    if (area->ChildCount() > 0) area->Child(0)->SetActive(sprite == "0");
    auto* image = area->GetComponent<engine::ui::Image>();
    auto art =
        Assets()->LoadSpriteFromSpriteAtlas("background", "background", "background", sprite, true);
    if (image && art) image->sprite = art->Name();
}

// On the first level the home screen is not requested; CloseColdHome opens the board instead.
// Marking both flags done lets the LoadHome case pass without those bundles.
void LoadPercentageLayer::LoadHomeLayerAsset() {
    if (Levels()->CurLevelSerial == 1) HomeAssetLoadDone = {true, true};
}

// This request bypasses LoadItems, so it sets the flag but adds nothing to the bar's total.
void LoadPercentageLayer::LoadGameLayerAsset() {
    const FadeLoadType purpose = AnimeManager::NowLoadType;
    if (purpose != FadeLoadType::LoadGame && purpose != FadeLoadType::LoadHomeCyclical &&
        purpose != FadeLoadType::LoadSettCyclical)
        return;
    if (OpenViewManager::IsExist("GameLayer")) {
        GameAssetLoadDone = true;
        return;
    }
    std::weak_ptr<LoadPercentageLayer> weak = Weak();
    Assets()->LoadAssetBundle(kGame, kGame, [weak](const std::string& key) {
        // Completions also arrive for dependencies; without this test one of them would report the
        // board as loaded too early.
        if (key != AssetManager::BundleKey(kGame, kGame)) return;
        if (auto self = weak.lock()) self->GameAssetLoadDone = true;
    });
}

// Fills the list that LoadAssets walks. Screens that are already available get their flag here
// instead of a request. Past the first level with nothing loaded, an ordinary cold start outside
// the arena queues 9 shared bundles, home and shop, and the four cold-start bundles: 15 entries.
void LoadPercentageLayer::SetLoadQueue() {
    LoadItems.clear();
    for (const auto& [file, bundle] : kSharedBundles) LoadItems.push_back({file, bundle, {}});

    std::weak_ptr<LoadPercentageLayer> weak = Weak();
    // Turns a selector for one flag into a load callback. The selector returns a reference, so a
    // single helper can set a plain bool or an array slot.
    auto mark = [weak](auto pick) {
        return [weak, pick](const std::string&) {
            if (auto self = weak.lock()) pick(*self) = true;
        };
    };
    auto queue = [this](const char* bundle, std::function<void(const std::string&)> callback) {
        LoadItems.push_back({bundle, bundle, std::move(callback)});
    };

    const int cur = Levels()->CurLevelSerial;
    const FadeLoadType purpose = AnimeManager::NowLoadType;
    if (cur != 1) {
        GameDef::IsCanSwitchNewHomeLayer = true;
        const std::pair<const char*, const char*> screens[] = {{"HomeGuideBarLayer", kHome},
                                                               {"GameShopLayer", kShop}};
        for (size_t i = 0; i < 2; ++i) {
            const auto& [view, bundle] = screens[i];
            // Either an existing view or a loaded bundle is enough: the close action can then show
            // the screen without waiting.
            if (OpenViewManager::IsExist(view) || Assets()->AssetBundleLoaded(bundle, bundle))
                HomeAssetLoadDone[i] = true;
            else
                queue(bundle, mark([i](LoadPercentageLayer& l) -> bool& {
                          return l.HomeAssetLoadDone[i];
                      }));
        }
    }
    const bool gamePurpose = purpose == FadeLoadType::LoadGame ||
                             purpose == FadeLoadType::LoadHomeCyclical ||
                             purpose == FadeLoadType::LoadSettCyclical;
    if (gamePurpose || Levels()->MaxLevelSerial == 1) {
        if (OpenViewManager::IsExist("GameLayer")) {
            GameAssetLoadDone = true;
        } else {
            queue(kGame, mark([](LoadPercentageLayer& l) -> bool& { return l.GameAssetLoadDone; }));
            // Its bottles come while the bar runs, so that the board shows when it opens.
            GameLayer::PreloadBottles();
        }
    }
    if (purpose == FadeLoadType::LoadArenaHome || ArenaPlayerInArena()) {
        queue(kArenaHome,
              mark([](LoadPercentageLayer& l) -> bool& { return l.ArenaHomeAssetLoadDone[0]; }));
        queue(kArenaRank,
              mark([](LoadPercentageLayer& l) -> bool& { return l.ArenaHomeAssetLoadDone[1]; }));
    }
    if (cur == 1) {
        if (purpose == FadeLoadType::LoadGame) {
            LoadGameLayerAsset();
        } else {
            // A cold start on the first level is turned into LoadHome here, so CheckLoadState
            // takes that case, not the ColdstartGame one. The home flags are then set at once, and
            // CloseColdHome leads to the board.
            AnimeManager::NowLoadType = FadeLoadType::LoadHome;
            LoadHomeLayerAsset();
        }
        return;
    }
    // Queued whatever the purpose is, so home and shop can be in the list twice. Each entry is
    // counted and answered on its own, with its own flag, so the totals still match.
    const char* coldBundles[] = {kHome, kShop, kArenaHome, kArenaRank};
    for (size_t i = 0; i < 4; ++i)
        queue(coldBundles[i],
              mark([i](LoadPercentageLayer& l) -> bool& { return l.ColdStartAssetLoadDone[i]; }));
}

void LoadPercentageLayer::LoadAssets() {
    std::weak_ptr<LoadPercentageLayer> weak = Weak();
    // Bundles that are loaded already arrive inside their request; the bar moves
    // once the whole queue has been asked for, so it never runs ahead of the queue.
    requesting_ = true;
    for (const LoadItem& item : LoadItems) {
        // Counted per entry, before the request, so an arrival inside the request cannot exceed
        // the total.
        ++AssetTotal;
        const std::string key = AssetManager::BundleKey(item.FileName, item.BundleName);
        auto callback = item.Callback;
        Assets()->LoadAssetBundle(item.FileName, item.BundleName,
                                  [weak, key, callback](const std::string& loaded) {
                                      // Dependencies answer here too. Counting them would push
                                      // AssetLoaded past AssetTotal and fill the bar early.
                                      if (loaded != key) return;
                                      auto self = weak.lock();
                                      if (!self || !self->ViewRoot) return;
                                      // The flag is set before the bar moves, so by the time the
                                      // bar is full the flags of the queued bundles are set.
                                      if (callback) callback(loaded);
                                      ++self->AssetLoaded;
                                      if (!self->requesting_) self->RefreshProgress();
                                      // Each arrival restarts the start-up watchdog, so a slow but
                                      // steady load does not bring up the help screen.
                                      self->SetEmergencyMailTimer();
                                  });
    }
    requesting_ = false;
    // Covers the arrivals that came during the loop, which did not move the bar themselves.
    RefreshProgress();
}

void LoadPercentageLayer::SetEmergencyMailTimer() {
    if (auto& timer = MySdkTool::GetInstance()->GameRunTimer) timer->Reset();
}

void LoadPercentageLayer::RefreshProgress() {
    engine::ui::Slider* bar = _LayerCtrl ? _LayerCtrl->PrgSlider.Get() : nullptr;
    if (!bar) return;
    // The previous tween aims at an older target and would fight the new one over the same slider.
    barTween_.Kill();
    const float target =
        AssetTotal > 0 ? static_cast<float>(AssetLoaded) / static_cast<float>(AssetTotal) : 0.0f;
    const float current = bar->Value();
    std::weak_ptr<LoadPercentageLayer> weak = Weak();
    // Runs at the end of each tween, but acts only on a full bar: with 6 of 15 loaded it stops at
    // 0.4 and does nothing. A full bar opens the gate that CheckLoadState waits for.
    auto reached = [weak] {
        auto self = weak.lock();
        if (!self || !self->_LayerCtrl) return;
        engine::ui::Slider* b = self->_LayerCtrl->PrgSlider.Get();
        if (b && b->Value() >= 1) {
            engine::StartTrace::Mark("loading bar full");
            self->LimitLoadTimeFlag = true;
            self->ShouldCloseThisLayer = true;
        }
    };
    // The bar never moves back: an earlier arrival can leave it above the new target.
    if (target <= current) {
        reached();
        return;
    }
    engine::Handle<engine::ui::Slider> handle(bar);
    barTween_ = tween::To([handle] { return handle ? handle->Value() : 1.0f; },
                          [handle](float v) {
                              if (handle) handle->SetValueWithoutNotify(v);
                          },
                          target, (target - current) * SecondsPerBar)
                    .SetTarget(bar)
                    .SetEase(tween::Ease::Linear)
                    .OnComplete(reached);
}

void LoadPercentageLayer::SwitchLoadStyle() {
    if (GameDef::isHomeAniDone) {
        SetActive(_LayerCtrl->PercentageObj, false);
        SetActive(_LayerCtrl->LogoImg, false);
        SetActive(_LayerCtrl->BGArea, false);
        SetActive(_LayerCtrl->LoadingIconObj, true);
        SetActive(_LayerCtrl->LodingObj, true);
        // Makes the next UpdataLoadDot draw at once instead of waiting for the first interval.
        LimitDotSwitchFlag = true;
        std::weak_ptr<LoadPercentageLayer> weak = Weak();
        // In this style the bar is hidden, so a timer opens the gate. The bar still runs and may
        // open it first; the flags of the purpose are required either way.
        After(LimitLoadTime, [weak] {
            engine::StartTrace::Mark("loading gate open");
            if (auto self = weak.lock()) self->LimitLoadTimeFlag = true;
        });
    } else {
        SetActive(_LayerCtrl->PercentageObj, true);
        SetActive(_LayerCtrl->LogoImg, true);
        SetActive(_LayerCtrl->LoadingIconObj, false);
        SetActive(_LayerCtrl->LodingObj, false);
    }
}

namespace {
// A view that exists but is inactive does not count, because uncovering it would show nothing.
bool Shown(const std::string& view) {
    const auto open = OpenViewManager::GetView(view);
    return open && open->ActiveSelf();
}
}  // namespace

void LoadPercentageLayer::WhenShown(const char* view, std::function<void()> action) {
    // Runs the action inside this call when the view is already up; otherwise LogicUpdate runs it
    // later. Callers must cope with both.
    if (Shown(view)) {
        action();
        return;
    }
    showWaits_.push_back({view, std::move(action), 0});
}

void LoadPercentageLayer::LogicUpdate() {
    if (showWaits_.empty()) return;
    // Kept alive and taken first: an action may close this screen, or wait again.
    const auto keep = shared_from_this();
    // Moved out so that an action calling WhenShown adds to a fresh list and does not invalidate
    // this loop.
    std::vector<ShowWait> waits = std::move(showWaits_);
    showWaits_.clear();
    std::vector<ShowWait> still;
    for (ShowWait& wait : waits) {
        wait.waited += engine::Time::DeltaTime();
        const bool shown = Shown(wait.view);
        // The wait has a limit so that a screen that fails to appear cannot leave the player on
        // the loading screen. Past it, the action runs as if the view had shown.
        if (!shown && wait.waited < SecondsToShowNext) {
            still.push_back(std::move(wait));
            continue;
        }
        if (!shown)
            engine::Log::Warning("LoadPercentageLayer: " + wait.view + " did not show within " +
                                 std::to_string(static_cast<int>(SecondsToShowNext)) +
                                 " s; the loading screen uncovers it anyway");
        wait.action();
    }
    // Unfinished waits are put back after any that the actions added, so neither group is lost.
    for (ShowWait& wait : still) showWaits_.push_back(std::move(wait));
}

void LoadPercentageLayer::LogicFixedUpdate() {
    if (!_LayerCtrl) return;
    // Arming comes before the close check, so an action armed in this step can run in the same
    // step.
    CheckLoadState();
    UpdataLoadDot();
    CheckShouldClose();
}

// Replaces an action that has not run yet. While the remote config is missing, purposes that keep
// the gate open arm again on each step, with the same result.
void LoadPercentageLayer::Arm(std::function<void()> action) {
    CloseAction = std::move(action);
    ShouldCloseThisLayer = true;
}

void LoadPercentageLayer::CheckLoadState() {
    if (!GameDef::isHomeAniDone) {
        engine::ui::Slider* bar = _LayerCtrl->PrgSlider.Get();
        engine::ui::Text* text = _LayerCtrl->PercentageTxt.Get();
        // Rounds up, so 0.421 shows as 43%. The small subtraction keeps a product that lands a
        // hair above 42 from showing 43, and does no harm at the ends: 0 still gives 0% and 1
        // gives 100%.
        if (bar && text)
            text->text =
                std::to_string(static_cast<int>(std::ceil(bar->Value() * 100.0f - 1e-4f))) + "%";
    }
    if (!LimitLoadTimeFlag) return;
    switch (AnimeManager::NowLoadType) {
        // The gate is not closed here but in the close method, as with FakeLoad and LoadArenaHome.
        case FadeLoadType::LoadSyncData:
            Arm([this] { CloseLoadSyncData(); });
            break;
        case FadeLoadType::LoadHome:
            if (!HomeAssetLoadDone[0] || !HomeAssetLoadDone[1]) break;
            if (GameDef::isHomeAniDone) {
                // Closed at arming time, so the action is armed once. It then waits in CloseAction
                // until CheckShouldClose may run it.
                LimitLoadTimeFlag = false;
                Arm([this] { CloseLaterHome(); });
            } else {
                Arm([this] { CloseColdHome(); });
            }
            break;
        case FadeLoadType::LoadGame:
        case FadeLoadType::LoadHomeCyclical:
        case FadeLoadType::LoadSettCyclical:
            if (!GameAssetLoadDone) break;
            LimitLoadTimeFlag = false;
            Arm([this] { CloseGame(); });
            break;
        case FadeLoadType::LoadArenaHome:
            if (ArenaHomeAssetLoadDone[0] && ArenaHomeAssetLoadDone[1])
                Arm([this] { CloseArenaHome(); });
            break;
        case FadeLoadType::FakeLoad:
            Arm([this] { CloseFakeLoad(); });
            break;
        case FadeLoadType::ColdstartGame:
            // Needs the arena bundles as well as home and shop, because CloseColdStart decides
            // only at hand-over which of the two screens opens.
            if (!std::all_of(ColdStartAssetLoadDone.begin(), ColdStartAssetLoadDone.end(),
                             [](bool done) { return done; }))
                break;
            LimitLoadTimeFlag = false;
            Arm([this] { CloseColdStart(); });
            break;
        default:
            break;  // no purpose: the screen stays
    }
}

void LoadPercentageLayer::UpdataLoadDot() {
    // Counts down the pause between two pictures of the dots. With a fixed step of 0.02 s, the 0.2
    // s set below last about ten steps.
    LimitDotSwitch -= engine::Time::FixedDeltaTime();
    if (LimitDotSwitch <= 0) LimitDotSwitchFlag = true;
    if (!GameDef::isHomeAniDone || !LimitDotSwitchFlag) return;
    LimitDotSwitch = 0.2f;
    LimitDotSwitchFlag = false;
    std::string dots = ".";
    // The reset to 0 is followed by the increment at the end, so the counter runs 1, 2, 3, 1 and
    // the text ".", "..", "...", ".".
    if (LoadDotCount == 3) {
        dots = "...";
        LoadDotCount = 0;
    } else if (LoadDotCount == 2) {
        dots = "..";
    }
    if (engine::SceneObject* icon = _LayerCtrl->LoadingIconObj.Get())
        if (auto* text = icon->GetComponentInChildren<LocalizationCtrl>(true)) {
            text->UserData = {dots};
            text->Init();
        }
    ++LoadDotCount;
}

void LoadPercentageLayer::CheckShouldClose() {
    // Until the remote config is loaded the request stays pending, so a finished load waits here
    // rather than being lost.
    if (!ShouldCloseThisLayer || !RemoteGroupManager::GetInstance()->ConfigLoaded) return;
    ShouldCloseThisLayer = false;
    // Taken, so that a later arming by the bar cannot run the same hand-over twice.
    std::function<void()> action = std::move(CloseAction);
    CloseAction = nullptr;
    // A full bar sets the close flag without an action. Nothing happens then; Arm sets the flag
    // again together with one.
    if (!action) return;
    HandedOver = true;
    engine::StartTrace::Mark("loading screen hands over");
    action();
}

// ---------------------------------------------------------------- close actions

void LoadPercentageLayer::LogClose() {
    engine::Log::Info("DateTime close " +
                      engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff"));
}

// Fades the overlay out and then calls done. The first child has its own colour tween; the
// completion hangs on the canvas group or, if there is none, on a delay of the same length, so
// done does not depend on the layout.
void LoadPercentageLayer::Fade(std::function<void()> done) {
    engine::SceneObject* overlay = _LayerCtrl->LodingObj.Get();
    constexpr float kFade = 0.33f;
    if (overlay && overlay->ChildCount() > 0)
        if (auto* figure = overlay->Child(0)->GetComponent<engine::ui::Graphic>())
            tween::ColorTo(figure, engine::Color{0, 0, 0, 0}, kFade);
    engine::ui::CanvasGroup* group =
        overlay ? overlay->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (group) {
        tween::Fade(group, 0, kFade).OnComplete(std::move(done));
    } else {
        After(kFade, std::move(done));
    }
}

// Runs the rest of the bar whatever has been loaded, then calls done: from 0.75 it takes a quarter
// of SecondsPerBar. With a full or missing bar, done runs inside this call.
void LoadPercentageLayer::FinishBar(std::function<void()> done) {
    barTween_.Kill();
    engine::ui::Slider* bar = _LayerCtrl->PrgSlider.Get();
    const float current = bar ? bar->Value() : 1.0f;
    if (!bar || current >= 1) {
        if (bar) bar->SetValueWithoutNotify(1);
        done();
        return;
    }
    engine::Handle<engine::ui::Slider> handle(bar);
    barTween_ = tween::To([handle] { return handle ? handle->Value() : 1.0f; },
                          [handle](float v) {
                              if (handle) handle->SetValueWithoutNotify(v);
                          },
                          1.0f, (1.0f - current) * SecondsPerBar)
                    .SetTarget(bar)
                    .SetEase(tween::Ease::Linear)
                    .OnComplete(std::move(done));
}

void LoadPercentageLayer::CloseLoadSyncData() {
    // Closes the gate so that the following steps do not arm the same action again during the
    // fade.
    LimitLoadTimeFlag = false;
    Fade([] { OpenViewManager::CloseLoadPercentageLayer(); });
}

// A home screen kept from before is shown again and told by message to refresh, and gets 0.2 s
// more after the fade; a new one is opened without that. The bare this is valid in WhenShown
// because the waits belong to the screen and LogicUpdate keeps it alive.
void LoadPercentageLayer::CloseLaterHome() {
    if (OpenViewManager::IsExist("HomeGuideBarLayer")) {
        OpenViewManager::ReDisplay("HomeGuideBarLayer");
        Messenger::Broadcast(GameDef::MSG_BACK_TO_HOME);
        WhenShown("HomeGuideBarLayer", [this] {
            Fade([this] { After(0.2f, [] { OpenViewManager::CloseLoadPercentageLayer(); }); });
        });
    } else {
        OpenViewManager::OpenHomeLayer(false);
        WhenShown("HomeGuideBarLayer",
                  [this] { Fade([] { OpenViewManager::CloseLoadPercentageLayer(); }); });
    }
}

void LoadPercentageLayer::CloseColdHome() {
    LimitLoadTimeFlag = false;
    LogClose();
    // Covers the path on which SetLoadQueue turned the purpose into LoadHome: the flags were set
    // without loading home, so home must not be opened here.
    const bool firstLevel = Levels()->CurLevelSerial <= 1;
    if (!firstLevel) {
        GameDef::IS_ON_HOMELAYER = true;
        HideBannerUnlessDailyPopUp();
    } else {
        GameDef::IS_ON_HOMELAYER = false;
    }
    FinishBar([this, firstLevel] {
        if (firstLevel) {
            OpenPlayAsFirstScreen();
        } else {
            OpenViewManager::OpenHomeLayer(true);
        }
        // This screen stays on top for at least 0.2 s after the open call, and then until the
        // target is visible, so the player does not see an empty scene.
        After(0.2f, [this, firstLevel] {
            WhenShown(firstLevel ? "GameLayer" : "HomeGuideBarLayer",
                      [] { OpenViewManager::CloseLoadPercentageLayer(); });
        });
    });
}

void LoadPercentageLayer::CloseGame() {
    // An existing board is reused and set up by message; a new one does its own set-up when it
    // opens.
    if (OpenViewManager::IsExist("GameLayer")) {
        OpenViewManager::ReDisplay("GameLayer");
        Messenger::Broadcast(GameDef::MSG_GAMELAYER_INITGAMELAYER);
    } else {
        OpenViewManager::OpenGameLayer();
    }
    GameDef::IS_ON_HOMELAYER = false;
    MySdkTool::GetInstance()->MyShowBanner();
    WhenShown("GameLayer", [this] { Fade([] { OpenViewManager::CloseLoadPercentageLayer(); }); });
}

void LoadPercentageLayer::CloseArenaHome() {
    LimitLoadTimeFlag = false;
    LogClose();
    GameDef::IS_ON_HOMELAYER = false;
    Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
    FinishBar([this] {
        OpenViewManager::OpenArenaHomeLayer(true);
        After(0.2f, [this] {
            WhenShown("ArenaHomeLayer", [] { OpenViewManager::CloseLoadPercentageLayer(); });
        });
    });
}

void LoadPercentageLayer::CloseFakeLoad() {
    LimitLoadTimeFlag = false;
    LogClose();
    // Opens nothing: once the bar is full and 0.2 s have passed, whatever lies underneath is
    // uncovered.
    FinishBar([this] { After(0.2f, [] { OpenViewManager::CloseLoadPercentageLayer(); }); });
}

void LoadPercentageLayer::CloseColdStart() {
    ArenaManager* arena = ArenaManager::GetInstance();
    // Goes to the arena only if the player was there and there is something to show: a reward
    // board, or a current board with Status 2. With neither, or with no player record, home opens.
    const bool toArena =
        ArenaPlayerInArena() &&
        (arena->RewardLeaderboard || (arena->CurLeaderboard && arena->CurLeaderboard->Status == 2));
    auto closeAndUnload = [](std::initializer_list<const char*> bundles) {
        // Copied into strings because the array behind an initializer_list is gone by the time the
        // returned action runs.
        std::vector<std::string> names(bundles.begin(), bundles.end());
        return [names] {
            OpenViewManager::CloseLoadPercentageLayer();
            // Both targets were loaded before the choice was made. The bundles of the screen not
            // chosen are released after this one closes.
            for (const std::string& b : names) Assets()->DisposeAssetBundle(b, b, true);
        };
    };
    if (toArena) {
        LogClose();
        GameDef::IS_ON_HOMELAYER = false;
        Messenger::Broadcast(GameDef::MSG_BROLAYER_PLAYBGM);
        FinishBar([this, closeAndUnload] {
            OpenViewManager::OpenArenaHomeLayer(true);
            After(0.2f, [this, closeAndUnload] {
                WhenShown("ArenaHomeLayer", closeAndUnload({kHome, kShop}));
            });
        });
    } else {
        GameDef::IS_ON_HOMELAYER = true;
        HideBannerUnlessDailyPopUp();
        FinishBar([this, closeAndUnload] {
            OpenViewManager::OpenHomeLayer(true);
            After(0.2f, [this, closeAndUnload] {
                // The counterpart of the arena path: home is kept and the two arena bundles are
                // dropped.
                WhenShown("HomeGuideBarLayer", closeAndUnload({kArenaHome, kArenaRank}));
            });
        });
    }
}
