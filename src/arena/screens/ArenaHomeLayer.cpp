// The arena home: controller, load, steady fixed step, clicks, entrances,
// level text, background and animations. The machines are in
// ArenaHomeLayerChecks.cpp.

#include "arena/screens/ArenaHomeLayer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeEntryButtons.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

// The entrance animation's moves.
constexpr float kEnterDuration = 0.55f;

// Pairs the name of a layout node with the controller field that receives it, through a pointer to
// member, so Bind can fill the fields in one loop.
struct Binding {
    const char* name;
    ArenaHomeLayerCtrl::Element ArenaHomeLayerCtrl::*member;
};

// Some node names differ from their fields: "SetBt" fills GotoSetBt and "Button_AddCoin" fills
// CoinBarBt. OnClick compares the node names, so renaming a clickable node in the layout means
// changing both this table and OnClick. The table is built once, on first use.
const std::vector<Binding>& Bindings() {
    using C = ArenaHomeLayerCtrl;
    static const std::vector<Binding> table = {
        {"BGArea", &C::BGArea},
        {"TopArea", &C::TopArea},
        {"CenterArea", &C::CenterArea},
        {"ButtomArea", &C::ButtomArea},
        {"IconArea", &C::IconArea},
        {"LockObj", &C::LockObj},
        {"UpAnchor", &C::UpAnchor},
        {"LeftAnchor", &C::LeftAnchor},
        {"RightAnchor", &C::RightAnchor},
        {"CoinBar", &C::CoinBar},
        {"Button_AddCoin", &C::CoinBarBt},
        {"SetBt", &C::GotoSetBt},
        {"HelpBt", &C::HelpBt},
        {"GotoArenaRankBt", &C::GotoArenaRankBt},
        {"GotoFestivalGen2Bt", &C::GotoFestivalGen2Bt},
        {"GotoCyclicalFestivalBt", &C::GotoCyclicalFestival},
        {"GotoSpinBt", &C::GotoSpinBt},
        {"GotoShopBt", &C::GotoShopBt},
        {"BackMainHomeBt", &C::BackMainHomeBt},
        {"StartGameBt", &C::StartGameBt},
        {"StartLevelText", &C::StartLevelText},
        {"SpinRewardCheckBoard", &C::SpinRewardCheckBoard},
        {"SpinRewardBoard_Confirm_Bt", &C::SpinRewardBoard_Confirm_Bt},
        {"FestivalRewardCheckBoard_Gen2", &C::FestivalRewardCheckBoard_Gen2},
        {"FestivalRewardBoard_Confirm_Bt_Gen2", &C::FestivalRewardBoard_Confirm_Bt_Gen2},
        {"CyclicalRewardCheckBoard", &C::CyclicalRewardCheckBoard},
        {"CyclicalRewardBoard_Confirm_Bt", &C::CyclicalRewardBoard_Confirm_Bt},
    };
    return table;
}

// Null for a missing parent or an index past the last child, so calls can be nested without checks
// in between.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

engine::ui::CanvasGroup* GroupOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

// A layout group positions its children itself, so it has to be off while their x is moved by hand
// or by a tween, and on again once they rest. A null column or one without a group is ignored.
void SetLayout(engine::SceneObject* column, bool on) {
    if (auto* layout = column ? column->GetComponent<engine::ui::LayoutGroup>() : nullptr)
        layout->SetEnabled(on);
}

// The active children of a column, in order.
std::vector<engine::SceneObject*> ActiveItems(engine::SceneObject* column) {
    std::vector<engine::SceneObject*> items;
    // A missing column gives an empty list, so the animation loops over it do nothing.
    if (!column) return items;
    for (size_t i = 0; i < column->ChildCount(); ++i)
        if (column->Child(i)->ActiveSelf()) items.push_back(column->Child(i));
    return items;
}

// The anchors are empty nodes in use only as target positions; the fallback serves when the layout
// lacks one.
float AnchorY(const ArenaHomeLayerCtrl::Element& e, float fallback) {
    engine::SceneObject* o = e.Get();
    return o ? o->Transform().anchoredPosition.y : fallback;
}

float AnchorX(const ArenaHomeLayerCtrl::Element& e, float fallback) {
    engine::SceneObject* o = e.Get();
    return o ? o->Transform().anchoredPosition.x : fallback;
}

bool DailyChallengeOpen() {
    return DailyChallengeManager::GetInstance()->IsOpenDaliyLevel;
}

// One of the recurring festival's board, error, notice or announcement screens.
bool CyclicalScreenOpen() {
    for (const char* view : {"CyclicalFestivalPlayLayer", "CyclicalFestivalErrorLayer",
                             "CyclicalFestivalNoticeLayer", "CyclicalFestivalPrepareLayer"})
        if (OpenViewManager::IsExist(view)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- controller

void ArenaHomeLayerCtrl::Bind() {
    // Binding twice would do harm: the top area is moved relative to where it stands, so a second
    // run on a full screen device would lower it by 200 instead of 100.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    // An element that is not found is logged and its handle stays empty, while the rest are still
    // bound. That is why later code tests each handle before use.
    for (const Binding& b : Bindings()) {
        this->*b.member = SceneObjectHelper::FindTheChildNode(root, b.name);
        if (!(this->*b.member)) engine::Log::Error(std::string("ArenaHomeLayerCtrl: no ") + b.name);
    }
    if (GameDef::GetInstance()->DeviceScreen == GameDef::ScreenType::FullScreen)
        if (engine::SceneObject* top = TopArea.Get()) top->Transform().anchoredPosition.y -= 100;
    const engine::Vector3 s = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    for (const Element* e : {&TopArea, &ButtomArea, &CenterArea, &IconArea})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = s;
    AnimeManager::CoinBar = CoinBar;
    // The coin bar starts in the normal sorting of its parent. MSG_SET_COINBAR_CANVES lifts it
    // above other layers for a while and MSG_RESET_COINBAR_CANVES returns it to this state.
    if (engine::SceneObject* bar = CoinBar.Get())
        if (auto* canvas = bar->GetComponent<engine::ui::Canvas>()) canvas->overrideSorting = false;
    // The layout may already have put the component on the node. Then only Init is called, since a
    // second component would add a second click listener; a newly added one runs Init from its own
    // OnCreate. The leading `::` is needed because the controller's field of the same name hides
    // the class.
    if (engine::SceneObject* rank = GotoArenaRankBt.Get()) {
        if (auto* icon = rank->GetComponent<::GotoArenaRankBt>())
            icon->Init();
        else
            rank->AddComponent<::GotoArenaRankBt>();
    }
    // Both festival entrances start hidden. This has to come before the refresh at the end of the
    // method, as hiding afterwards would override whatever that refresh did to the button.
    for (const Element* e : {&GotoFestivalGen2Bt, &GotoCyclicalFestival})
        if (engine::SceneObject* o = e->Get()) o->SetActive(false);
    if (engine::SceneObject* spin = GotoSpinBt.Get()) {
        if (auto* entry = spin->GetComponent<::GotoSpinBt>())
            entry->Init();
        else
            spin->AddComponent<::GotoSpinBt>();
    }
    if (engine::SceneObject* shop = GotoShopBt.Get()) {
        if (auto* entry = shop->GetComponent<::GotoShopBt>())
            entry->RefreshRemind();
        else
            shop->AddComponent<::GotoShopBt>();
    }
    GameFestivalManager* festivals = GameFestivalManager::GetInstance();
    // The entrance is refreshed only once the festivals are ready and their resources are
    // downloaded; until then the button stays hidden as set above.
    if (festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish())
        if (engine::SceneObject* gen2 = GotoFestivalGen2Bt.Get())
            festivals->RefreshEntranceView(festivals->FocusFestivalID(), gen2);
}

void ArenaHomeLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ArenaHomeLayerCtrl>("ArenaHomeLayerCtrl");
}

// ---------------------------------------------------------------- view

ArenaHomeLayer::ArenaHomeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("ArenaHomeLayer", std::move(p)) {}

// Works only while a shared_ptr owns the view, so it must not be called from the constructor,
// where shared_from_this throws.
std::weak_ptr<ArenaHomeLayer> ArenaHomeLayer::Weak() {
    return std::static_pointer_cast<ArenaHomeLayer>(shared_from_this());
}

// SteadyState calls this on every fixed step, so SetActive is reached only when the state really
// changes.
void ArenaHomeLayer::SetActive(const engine::Handle<engine::SceneObject>& e, bool on) {
    if (engine::SceneObject* o = e.Get())
        if (o->ActiveSelf() != on) o->SetActive(on);
}

// The order matters: Bind fills the handles that Init reads, and Init wires the buttons before
// AutoEnterAnime starts. Without a controller _LayerCtrl stays null, and LogicFixedUpdate then
// does nothing.
void ArenaHomeLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ArenaHomeLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("ArenaHomeLayer: the layout has no ArenaHomeLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    RegisterListeners();
    Init();
    AutoEnterAnime();
}

void ArenaHomeLayer::RegisterListeners() {
    ArenaHomeLayerCtrl* c = _LayerCtrl;
    // Wraps an action without arguments as a message callback and registers it on the controller.
    auto on = [c](const char* message, std::function<void()> action) {
        c->AddListener(message, MsgCallback<>(std::move(action)));
    };
    on("MSG_CLOSE_SHOPGAMELAYER", [this] { OpenShopAnime(false); });
    // Only a score event that was waited for counts. The flag is cleared before ScoreLanded, so a
    // second event, even one raised from inside that call, is ignored.
    on(FestivalEntrance::kScoreEvent, [this] {
        if (!waitingFestivalScore_) return;
        waitingFestivalScore_ = false;
        FestivalEntrance::ScoreLanded();
    });
    on(GameDef::MSG_ARENA_CLEAR_LEVEL, [this] { AutoEnterAnime(); });
    on(GameDef::MSG_SWITCH_BG, [this] { RefreshBackground(); });
    on(GameDef::MSG_ANR_CHECKANRBOARD, [this] { CheckAnrBoard([this] { AdvanceLoad(); }); });
    // The owed reward is granted (or, of an unknown kind, dropped); either way the load
    // machine goes on rather than wait behind the lock.
    on(GameDef::MSG_CLOSE_REWARDLAYER, [this] {
        CollectReward();
        AdvanceLoad();
    });
    on(GameDef::MSG_CLOSE_REVIEW_LAYER, [this] {
        engine::Log::Info("评分面板关闭");
        AdvanceLoad();
    });
    // The coin bar is handed back to CoinManager before the machine advances, so the next step
    // already works with this screen's bar.
    on(GameDef::MSG_CLOSE_TURNTABLE, [this] {
        engine::Log::Info("转盘关闭");
        CoinManager::GetInstance()->SetCoinBar(_LayerCtrl->CoinBar.Get(), true);
        AdvanceLoad();
    });
    on(GameDef::MSG_CLOSE_MAIN_PRGREWARD_LAYER, [this] { AdvanceLoad(); });
    on("MSG_UNLOCK_SPIN", [this] {
        SetActive(_LayerCtrl->GotoSpinBt, true);
        if (engine::SceneObject* spin = _LayerCtrl->GotoSpinBt.Get())
            if (auto* entry = spin->GetComponent<GotoSpinBt>()) entry->RefreshTurntableChance();
        // The button is shown in any case, but the spin screen opens by itself only after the load
        // machine has finished and with neither the daily challenge nor a recurring festival
        // screen open, so it does not cover them.
        if (GameDef::isHomeAniDone && !DailyChallengeOpen() && !CyclicalScreenOpen()) {
            engine::Log::Info("凌晨解锁转盘");
            OpenViewManager::OpenSpinLayer();
        }
    });
    // These steps share one reaction. The last message comes from the rank icon when its add-score
    // animation ends with time left.
    for (const char* advance :
         {"MSG_CLOSE_FESTICVAL_GEN2", "MSG_COLLET_FESTICVAL_REWARD", "MSG_DEEPLINK_FINISHED",
          "MSG_CLOSE_CYCLICAL_FESTICVAL", GameDef::MSG_ARENA_RANK_FSM_END})
        on(advance, [this] { AdvanceActive(); });
    on("MSG_SET_COINBAR_CANVES", [this] {
        engine::SceneObject* bar = _LayerCtrl->CoinBar.Get();
        if (auto* canvas = bar ? bar->GetComponent<engine::ui::Canvas>() : nullptr) {
            canvas->overrideSorting = true;
            AnimeManager::GetInstance()->SetCanvesLayer(
                canvas, GameFrameWork::UIHelper::LayerPriority::PriorityCommonMessageBoxTips_50, 2);
        }
    });
    on("MSG_RESET_COINBAR_CANVES", [this] {
        engine::SceneObject* bar = _LayerCtrl->CoinBar.Get();
        if (auto* canvas = bar ? bar->GetComponent<engine::ui::Canvas>() : nullptr)
            canvas->overrideSorting = false;
    });
    on(GameDef::MSG_ARENA_CLICK_RANKICON_TIMEOUT, [this] { ClickBackMainHome(); });
    on("MSG_CLOSE_FOLLOW_FB_LAYER", [this] {
        // Both tests are needed: the message moves the clear machine only while that machine is
        // running and stands in FollowFb, so closing the layer at another moment can't skip a
        // state.
        if (!GameDef::isClearAniDone && FSMManager::CheckState(ClearState::FollowFb))
            FSMManager::GoToNextState(ClearState::FollowFb);
    });
}

void ArenaHomeLayer::Init() {
    ArenaManager* arena = ArenaManager::GetInstance();
    // Storage is written only if the flag really changes, for example when the arena was entered
    // by a road that did not set it.
    if (arena->Player && !arena->Player->InArenaLayer) {
        arena->Player->InArenaLayer = true;
        arena->SetPlayerInfoToStorage();
    }
    ArenaHomeLayerCtrl* c = _LayerCtrl;
    AnimeManager::CoinBar = c->CoinBar;
    // These two are found by position, not by name: the first child of ButtomArea's second child,
    // and StartGameBt's fourth child. Reordering the children in the layout changes what is
    // picked; a missing child gives null.
    StartBt_PE = ChildAt(ChildAt(c->ButtomArea.Get(), 1), 0);
    StartBt_LE = ChildAt(c->StartGameBt.Get(), 3);
    RefreshLevel();
    RefreshBackground();
    CheckCyclicalFestival();
    CoinManager::GetInstance()->SetCoinBar(c->CoinBar.Get(), true);
    SetActive(c->CoinBar, true);
    // Listeners already on the add-coin button are dropped before it is registered below, so a
    // press runs OnClick and not an older action as well.
    if (engine::SceneObject* add = c->CoinBarBt.Get())
        if (auto* button = add->GetComponent<engine::ui::Button>())
            button->onClick.RemoveAllListeners();
    SetActive(c->LockObj, true);

    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    // One handler serves all nine buttons below, and OnClick tells them apart by node name. It
    // holds the view weakly, so a press after the view is gone does nothing. The rank icon is not
    // in the list because its own component listens to its clicks.
    auto click = [weak](engine::SceneObject* clicked) {
        if (auto self = weak.lock()) self->OnClick(clicked);
    };
    for (const ArenaHomeLayerCtrl::Element* e :
         {&c->GotoSetBt, &c->HelpBt, &c->BackMainHomeBt, &c->StartGameBt, &c->GotoFestivalGen2Bt,
          &c->CoinBarBt, &c->GotoCyclicalFestival, &c->GotoShopBt, &c->GotoSpinBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(e->Get(), click, 1, true);
    engine::Log::Info("EventTriggerListener Finish");
    // Builds a click handler from a pointer to a method, with the same weak hold on the view, for
    // the three boards whose buttons don't go through OnClick.
    auto confirm = [weak](void (ArenaHomeLayer::*action)()) {
        return [weak, action](engine::SceneObject*) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c->SpinRewardBoard_Confirm_Bt.Get(), confirm(&ArenaHomeLayer::AdvanceActive), 1, true);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c->FestivalRewardBoard_Confirm_Bt_Gen2.Get(), confirm(&ArenaHomeLayer::AdvanceActive), 1,
        true);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c->CyclicalRewardBoard_Confirm_Bt.Get(), confirm(&ArenaHomeLayer::ConfirmCyclicalRewards),
        1, true);
    engine::Log::Info("EventTriggerListener.RigisterButtonEvent");
}

// Runs just one stage per fixed step, in the order load, clear, back. Each return keeps the later
// stages waiting until the earlier flag is set, so the machines never run in the same step.
// SteadyState is reached only when all three flags are true; clearing an earlier flag again sends
// control back to that machine.
void ArenaHomeLayer::LogicFixedUpdate() {
    if (!_LayerCtrl) return;
    if (!GameDef::isHomeAniDone) {
        RunLoadMachine();
        return;
    }
    if (!GameDef::isClearAniDone) {
        RunClearMachine();
        return;
    }
    if (!isBackHomeAniDone) {
        RunBackMachine();
        return;
    }
    SteadyState(engine::Time::FixedDeltaTime());
}

void ArenaHomeLayer::SteadyState(float dt) {
    ArenaManager* arena = ArenaManager::GetInstance();
    // The same choice as FollowArenaBoards makes for the entrance button: a waiting reward shows
    // the icon always, a current board only when its entrance switch is on.
    if (arena->RewardLeaderboard) {
        SetActive(_LayerCtrl->GotoArenaRankBt, true);
    } else if (arena->CurLeaderboard) {
        SetActive(_LayerCtrl->GotoArenaRankBt, arena->CanShowLBEntrance);
        // Stored once, on the first step that shows the entrance, and not on each step after it.
        if (arena->Player && !arena->Player->EntranceShowed && arena->CanShowLBEntrance) {
            arena->Player->EntranceShowed = true;
            arena->SetPlayerInfoToStorage();
        }
    } else {
        // No board: ask again on a growing schedule (5, 10, 20, 35, 55 ... s).
        RefreshArenaTime -= dt;
        // The wait grows by five seconds with each request: when the count goes from 2 to 3, the
        // next request comes 15 seconds later. The timer does not run while a board exists, and
        // the count is not reset here, so the schedule continues where it stopped.
        if (RefreshArenaTime <= 0) {
            ++RefreshArenaCount;
            RefreshArenaTime = 5.0f * static_cast<float>(RefreshArenaCount);
            arena->TryGetActiveTimeAndRank();
        }
        SetActive(_LayerCtrl->GotoArenaRankBt, false);
    }
    // Puts the flag back if something cleared it while this screen is still the one running, so
    // the stored record keeps matching what the player sees.
    if (arena->Player && !arena->Player->InArenaLayer) {
        arena->Player->InArenaLayer = true;
        arena->SetPlayerInfoToStorage();
    }
}

// ---------------------------------------------------------------- clicks

void ArenaHomeLayer::OnClick(engine::SceneObject* clicked) {
    // Buttons are told apart by the name of the clicked node, which must match the names in
    // Bindings. A null sender is ignored without a sound.
    if (!clicked) return;
    const std::string& name = clicked->Name();
    // The help button opens the support page, which has its own sound.
    if (name != "HelpBt") AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (name == "Button_AddCoin") {
        OpenShopAnime(true);
    } else if (name == "GotoFestivalGen2Bt") {
        OpenViewManager::OpenFestivalGen2Layer();
    } else if (name == "GotoSpinBt") {
        OpenViewManager::OpenSpinLayer();
    } else if (name == "SetBt") {
        OpenViewManager::OpenSetReleaseLayer();
    } else if (name == "HelpBt") {
        MySdkTool::GetInstance()->OpenHelpshift();
    } else if (name == "StartGameBt") {
        ClickStarGame();
    } else if (name == "BackMainHomeBt") {
        ClickBackMainHome();
    } else if (name == "GotoCyclicalFestivalBt") {
        GotoCyclicalFestival();
    } else if (name == "GotoShopBt") {
        OpenViewManager::OpenShopLayer();
    } else {
        // A button registered in Init but not handled above ends here: the click sound has already
        // played, and the log gives its name.
        engine::Log::Error("arena home layer 点击错误，错误obj为： " + name);
    }
}

void ArenaHomeLayer::ClickStarGame() {
    ArenaManager* arena = ArenaManager::GetInstance();
    // Set and stored before the game layer is opened or reset, so the level that follows already
    // counts as an arena level.
    arena->IsOpenArenaLevel = true;
    arena->SetPlayerInfoToStorage();
    if (OpenViewManager::IsExist("SettlementBetaLayer"))
        OpenViewManager::CloseSettlementBetaLayer();
    // An existing game layer is reset by the message and shown again without a loading screen;
    // only when there is none does the full load run.
    if (OpenViewManager::IsExist("GameLayer")) {
        Messenger::Broadcast(GameDef::MSG_GAMELAYER_INITGAMELAYER);
        OpenViewManager::OpenGameLayer();
    } else {
        OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    }
    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    // The arena home is hidden and cached rather than closed, and only 0.3 later, so it stays
    // behind the game until that has come up. If the view is gone by then, nothing is hidden.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            if (weak.lock()) OpenViewManager::HideViewAndCache("ArenaHomeLayer");
        },
        0.3f);
}

// Reached from the back button and from the rank icon's timeout message. The arena flags are
// cleared before the screens change, because SteadyState would otherwise be the only other writer
// and it sets InArenaLayer to true. Closing this layer comes last, and nothing of the view is
// touched after it.
void ArenaHomeLayer::ClickBackMainHome() {
    ArenaManager* arena = ArenaManager::GetInstance();
    arena->IsOpenArenaLevel = false;
    if (arena->Player) {
        arena->Player->InArenaLayer = false;
        arena->SetPlayerInfoToStorage();
    }
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    if (OpenViewManager::IsExist("GameLayer")) OpenViewManager::CloseGameLayer();
    OpenViewManager::CloseArenaHomeLayer();
}

// The box type and the emptied position and scale are shared values, so they are set before the
// reward box layer opens. Only after that does the check board go and the waiting step advance.
void ArenaHomeLayer::ConfirmCyclicalRewards() {
    GameDef::SmallRewardBoxPos_Cyclical = {};
    GameDef::SmallRewardBoxScale_Cyclical = {};
    GameDef::MyRewardBoxType = ReawrdBoxType::Cyclical;
    OpenViewManager::OpenGeneralRewardBoxLayer();
    SetActive(_LayerCtrl->CyclicalRewardCheckBoard, false);
    AdvanceActive();
}

// ---------------------------------------------------------------- level and background

void ArenaHomeLayer::RefreshLevel() {
    const ArenaManager& arena = *ArenaManager::GetInstance();
    if (!arena.Player || !_LayerCtrl) return;
    // Once the load and back stages are both done the text is left alone; later changes have to go
    // through ShowStartLevel.
    if (GameDef::isHomeAniDone && isBackHomeAniDone) return;
    // With LevelSerial at 12 the load machine shows 12, the clear machine 11, and the back machine
    // 12 again.
    int level = arena.Player->LevelSerial;
    // The level just won shows until the button animation of the clear machine.
    if (GameDef::isHomeAniDone && !GameDef::isClearAniDone) level -= 1;
    ShowStartLevel(level);
}

void ArenaHomeLayer::ShowStartLevel(int level) {
    engine::SceneObject* text = _LayerCtrl ? _LayerCtrl->StartLevelText.Get() : nullptr;
    if (auto* ctrl = text ? text->GetComponent<LocalizationCtrl>() : nullptr) {
        // Init also before the text's first frame, which is when it binds its text.
        ctrl->UserData = {std::to_string(level)};
        ctrl->Init();
    }
}

void ArenaHomeLayer::RefreshBackground() {
    if (!_LayerCtrl) return;
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    auto it = std::find(states.begin(), states.end(), "3");
    // The sprite's name is the index of the first state equal to "3": {"1", "1", "3"} gives "2".
    // With no match the name is "0", the same as when the first entry matches.
    const std::string name =
        it == states.end() ? "0" : std::to_string(std::distance(states.begin(), it));
    engine::SceneObject* bg = _LayerCtrl->BGArea.Get();
    auto* image = bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
    // Captures `name` by reference, so it may only be called inside this method and never stored.
    // BGImageName is set even when no sprite was found; the image's sprite is then empty, which
    // makes the next refresh of a name other than "0" try again.
    auto load = [this, image, &name] {
        auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
        auto art =
            assets->LoadSpriteFromSpriteAtlas("background", "background", "background", name, true);
        if (image) image->sprite = art ? art->Name() : std::string();
        BGImageName = name;
    };
    // Background "0" also shows BGArea's first child and is loaded on every refresh. The others
    // hide that child and load only if the name changed or the image has no sprite.
    if (name == "0") {
        if (engine::SceneObject* layer = ChildAt(bg, 0)) layer->SetActive(true);
        load();
    } else if (name != BGImageName || (image && image->sprite.empty())) {
        if (engine::SceneObject* layer = ChildAt(bg, 0)) layer->SetActive(false);
        load();
    } else {
        BGImageName = name;
    }
}

// ---------------------------------------------------------------- animations

void ArenaHomeLayer::EnterAnime(const Next& end) {
    // First puts everything into its starting pose, then a sequence waits one second and moves it
    // back into place. `end` runs once the top area has arrived, and not at all if the view is
    // gone by then.
    ArenaHomeLayerCtrl* c = _LayerCtrl;
    engine::SceneObject* icons = c->IconArea.Get();
    engine::SceneObject* left = icons ? icons->FindChild("LeftItem") : nullptr;
    engine::SceneObject* right = icons ? icons->FindChild("RightItem") : nullptr;
    AudioManager::GetInstance()->PlayClip(ClipType::ArenaEnter);
    IsShopAnimeDone = false;
    engine::SceneObject* top = c->TopArea.Get();
    // Read before the top area is moved to its anchor further down, because this is the height it
    // must come back to.
    const float topY = top ? top->Transform().anchoredPosition.y : 0;
    // Brings the layouts up to date, so the item positions read next are the final ones and not
    // those from before an icon was shown or hidden.
    engine::ui::RebuildLayouts();
    // Moves the active items sideways by `by` and returns the x of the last one before the move;
    // an item at 0 pushed by -300 starts at -300 and comes back to 0. One value serves the whole
    // column, which assumes that its items share the same x. An empty column returns 0.
    auto pushAside = [](engine::SceneObject* column, float by) {
        SetLayout(column, false);
        float endX = 0;
        for (engine::SceneObject* item : ActiveItems(column)) {
            endX = item->Transform().anchoredPosition.x;
            item->Transform().anchoredPosition.x += by;
        }
        return endX;
    };
    const float leftEnd = pushAside(left, -300);
    const float rightEnd = pushAside(right, 300);
    if (auto* g = GroupOf(c->ButtomArea.Get())) g->alpha = 0;
    if (top) top->Transform().anchoredPosition.y = AnchorY(c->UpAnchor, topY);
    if (engine::SceneObject* centre = c->CenterArea.Get())
        if (auto* s = centre->GetComponentInChildren<engine::anim::SkeletonAnimation>(true))
            s->SetAnimation("qizi_in", false);

    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    tween::Tween seq = tween::Sequence();
    seq.SetTarget(c->Owner());
    seq.AppendInterval(1.0f);
    seq.AppendCallback([weak, left, right, leftEnd, rightEnd, topY, end] {
        auto self = weak.lock();
        if (!self || !self->_LayerCtrl) return;
        // Starts the items 0.1 seconds apart and returns the delay of the last: three items start
        // at 0, 0.1 and 0.2, and 0.2 is returned. Subtracting the final step undoes the one added
        // after the last item, and an empty column gives 0.
        auto slideIn = [](engine::SceneObject* column, float x) {
            float delay = 0;
            for (engine::SceneObject* item : ActiveItems(column)) {
                tween::AnchorPosX(item, x, kEnterDuration)
                    .SetEase(tween::Ease::OutBack)
                    .SetDelay(delay)
                    .SetTarget(item);
                delay += 0.1f;
            }
            return delay > 0 ? delay - 0.1f : 0.0f;
        };
        slideIn(left, leftEnd);
        // Only the right column's delay times the top area. With three icons there, the last icon
        // and the top area both start at 0.2 and arrive at 0.75 seconds.
        const float lastDelay = slideIn(right, rightEnd);
        // The fade takes 2 seconds, so with a few icons `end` runs while the bottom area is still
        // fading in.
        if (auto* g = GroupOf(self->_LayerCtrl->ButtomArea.Get())) tween::Fade(g, 1, 2.0f);
        auto done = [weak, left, right, end] {
            auto me = weak.lock();
            if (!me) return;
            me->IsShopAnimeDone = true;
            // The layouts take over the item positions again only now; any earlier and they would
            // have fought the slide.
            SetLayout(left, true);
            SetLayout(right, true);
            me->ShopAnieType = 0;
            if (end) end();
        };
        // Without a top area there is no tween to wait for, so `done` is called directly and `end`
        // still runs.
        if (engine::SceneObject* t = self->_LayerCtrl->TopArea.Get())
            tween::AnchorPosY(t, topY, kEnterDuration)
                .SetEase(tween::Ease::OutBack)
                .SetDelay(lastDelay)
                .SetTarget(t)
                .OnComplete(done);
        else
            done();
    });
}

void ArenaHomeLayer::ClearAnime(const Next& end) {
    ArenaHomeLayerCtrl* c = _LayerCtrl;
    // The icons pop up in two waves: these from 0 to 0.4 seconds, the second group from 0.3 to
    // 0.7. The waves overlap by 0.1, and `end` follows at 0.7. Elements that were not found are
    // skipped in each loop.
    const std::vector<engine::SceneObject*> first = {c->GotoSetBt.Get(), c->CoinBar.Get(),
                                                     c->HelpBt.Get()};
    const std::vector<engine::SceneObject*> second = {
        c->GotoArenaRankBt.Get(), c->GotoFestivalGen2Bt.Get(), c->GotoCyclicalFestival.Get(),
        c->GotoSpinBt.Get(), c->GotoShopBt.Get()};
    for (const auto* group : {&first, &second})
        for (engine::SceneObject* o : *group)
            if (o) o->Transform().localScale = {0, 0, 0};
    // These two are shrunk as well, but no tween of this sequence grows them back, so they need
    // their own animation afterwards.
    for (engine::SceneObject* o : {c->BackMainHomeBt.Get(), c->StartGameBt.Get()})
        if (o) o->Transform().localScale = {0, 0, 0};
    tween::Tween seq = tween::Sequence();
    seq.SetTarget(c->Owner());
    for (engine::SceneObject* o : first)
        if (o) seq.Insert(0, tween::ScaleTo(o, 1.0f, 0.4f).SetEase(tween::Ease::OutBack));
    for (engine::SceneObject* o : second)
        if (o) seq.Insert(0.3f, tween::ScaleTo(o, 1.0f, 0.4f).SetEase(tween::Ease::OutBack));
    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    // The sequence may outlive the view, so `end` is called only if the view still exists.
    seq.OnComplete([weak, end] {
        if (weak.lock() && end) end();
    });
}

// ShopAnieType tells where the screen stands: 0 with the home in place, 1 with the shop open.
// Opening starts only from 0; from 1 a call brings the home back whatever IsOpenShop says; and a
// close request at 0 does nothing.
void ArenaHomeLayer::OpenShopAnime(bool IsOpenShop) {
    if (!_LayerCtrl) return;
    ArenaHomeLayerCtrl* c = _LayerCtrl;
    engine::SceneObject* icons = c->IconArea.Get();
    engine::SceneObject* left = icons ? icons->FindChild("LeftItem") : nullptr;
    engine::SceneObject* right = icons ? icons->FindChild("RightItem") : nullptr;
    auto slide = [](engine::SceneObject* column, float x, float seconds, tween::Ease ease) {
        float delay = 0;
        for (engine::SceneObject* item : ActiveItems(column)) {
            tween::AnchorPosX(item, x, seconds).SetEase(ease).SetDelay(delay).SetTarget(item);
            delay += 0.1f;
        }
    };
    std::weak_ptr<ArenaHomeLayer> weak = Weak();
    if (ShopAnieType == 0 && IsOpenShop) {
        IsShopAnimeDone = false;
        // Remembered before the top area slides away, since the way back needs its resting height.
        if (engine::SceneObject* top = c->TopArea.Get())
            AnimeManager::Ani_TopArea_Pos = {top->Transform().anchoredPosition.x,
                                             top->Transform().anchoredPosition.y, 0};
        // The shop's bundle is loaded first and the slide starts in the callback, so the home does
        // not move away before there is something to show. The view may be gone by then, hence the
        // weak check and the fresh read of the controller.
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "gameshoplayer", "gameshoplayer", [weak, left, right, slide](const std::string&) {
                constexpr float kDuration = 0.33f;
                auto self = weak.lock();
                if (!self || !self->_LayerCtrl) return;
                ArenaHomeLayerCtrl* k = self->_LayerCtrl;
                OpenViewManager::OpenGameShopLayer_Later();
                // The layouts stay off for as long as the shop is open; switched on, they would
                // pull the icons back from outside the screen. The way back turns them on again.
                SetLayout(left, false);
                SetLayout(right, false);
                if (left)
                    AnimeManager::Ani_LeftItem_Pos = {left->Transform().anchoredPosition.x, 0, 0};
                if (right)
                    AnimeManager::Ani_RightItem_Pos = {right->Transform().anchoredPosition.x, 0, 0};
                slide(left, AnchorX(k->LeftAnchor, -1000), kDuration, tween::Ease::InOutQuad);
                slide(right, AnchorX(k->RightAnchor, 1000), kDuration, tween::Ease::InOutQuad);
                // The centre vanishes at once, while the bottom area fades over the length of one
                // slide.
                if (auto* g = GroupOf(k->CenterArea.Get())) g->alpha = 0;
                if (auto* g = GroupOf(k->ButtomArea.Get())) tween::Fade(g, 0, kDuration);
                auto arrived = [weak] {
                    auto me = weak.lock();
                    if (!me) return;
                    // The shop layer was requested at the start of the slide. If it exists by now
                    // it is told to appear; if not, the error is logged and it is opened directly.
                    if (OpenViewManager::IsExist("GameShopLayer")) {
                        Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
                    } else {
                        engine::Log::Error("打开商店界面错误");
                        OpenViewManager::OpenGameShopLayer();
                    }
                    // The state becomes 1 only when the slide has finished, so a close message
                    // that arrives earlier finds 0 and is ignored.
                    me->ShopAnieType = 1;
                    me->IsShopAnimeDone = true;
                };
                // The top area takes 1.5 times as long as one icon, 0.495 seconds, and its arrival
                // ends the whole move. Without a top area the end is reported at once.
                if (engine::SceneObject* top = k->TopArea.Get())
                    tween::AnchorPosY(top, AnchorY(k->UpAnchor, 1200), kDuration * 1.5f)
                        .SetTarget(top)
                        .OnComplete(arrived);
                else
                    arrived();
            });
        return;
    }
    if (ShopAnieType != 1) return;
    constexpr float kBack = 0.55f;
    IsShopAnimeDone = false;
    // Already off after a normal opening; repeated here because the icons are about to be moved by
    // tweens again.
    SetLayout(left, false);
    SetLayout(right, false);
    slide(left, AnimeManager::Ani_LeftItem_Pos.x, kBack, tween::Ease::OutBack);
    slide(right, AnimeManager::Ani_RightItem_Pos.x, kBack, tween::Ease::OutBack);
    if (auto* g = GroupOf(c->CenterArea.Get())) g->alpha = 1;
    if (auto* g = GroupOf(c->ButtomArea.Get())) tween::Fade(g, 1, kBack);
    // Only when the top area is back do the layouts control the icons again and the state return
    // to 0, after which the shop can be opened anew.
    auto back = [weak, left, right] {
        auto me = weak.lock();
        if (!me) return;
        me->IsShopAnimeDone = true;
        SetLayout(left, true);
        SetLayout(right, true);
        me->ShopAnieType = 0;
    };
    if (engine::SceneObject* top = c->TopArea.Get())
        tween::AnchorPosY(top, AnimeManager::Ani_TopArea_Pos.y, kBack)
            .SetEase(tween::Ease::OutBack)
            .SetTarget(top)
            .OnComplete(back);
    else
        back();
}
