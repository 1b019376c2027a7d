/*
 * Runs the screen as a polled state machine: one variable names the step that is due, and the
 * fixed step takes it, clears it and starts the work. The next state is written by the step
 * itself, by an animation's completion callback or by a message listener, so in between the
 * variable is None and the screen waits. Loading has a set order: the controller looks up the
 * layout's elements first, because the listeners, the set-up and the click bindings read its
 * handles. Button presses, apart from the daily-level panel's two, meet in one dispatcher that
 * checks the same variable, a flag lowered during the coin-shop slide and a short press lock.
 */
#include "settlement/SettlementBetaLayer.h"
#include "sdk/facade/MySdkTool.h"

#include <cmath>
#include <cstdio>

#include "arena/LocalRankManager.h"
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
#include "events/CyclicalFestivalManager.h"
#include "events/GameFestivalDataManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/GotoExtraRewardBt.h"
#include "settlement/SettlementNeighbours.h"
#include "settlement/SpinDataManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

using State = SettlementBetaLayer::AnimeState;

void Clip(ClipType clip) {
    // Without a live audio manager the sound is dropped rather than an instance being requested
    // for it.
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}

// Takes a handle that may be empty, so callers can switch an element the layout lacks without
// testing for it first.
void SetActive(const engine::Handle<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* s = o.Get()) s->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- controller

void SettlementBetaLayerCtrl::Bind() {
    // The offset further down is relative, so the set-up must run once: a second pass would lower
    // the top area by 200 in all instead of 100.
    if (bound_) return;
    bound_ = true;
    // A missing element is logged and not fatal. Its field then holds a handle made from null,
    // which is why the code below tests Get() before it touches an element.
    auto find = [this](const char* name) {
        engine::SceneObject* o = SceneObjectHelper::FindTheChildNode(Owner(), name);
        if (!o) engine::Log::Warning(std::string("SettlementBetaLayer: no element ") + name);
        return Obj(o);
    };
// The macro turns the field's own name into the name searched for, so field and layout node must
// be spelled alike. Renaming one without the other leaves the handle empty, with only the warning
// to show for it.
#define SETTLEMENT_FIND(name) name = find(#name)
    SETTLEMENT_FIND(CongratulationObj);
    SETTLEMENT_FIND(GotoSetBt);
    SETTLEMENT_FIND(GotoRankBt);
    SETTLEMENT_FIND(GotoTurntableBt);
    SETTLEMENT_FIND(GotoShopBt);
    SETTLEMENT_FIND(ShowroomBt);
    SETTLEMENT_FIND(NormalLevelBtRoot);
    SETTLEMENT_FIND(VeryHardLevelBtRoot);
    SETTLEMENT_FIND(SuperHardLevelBtRoot);
    SETTLEMENT_FIND(GotoRankBt_G);
    SETTLEMENT_FIND(GotoShortRank);
    SETTLEMENT_FIND(CoinsRoot);
    SETTLEMENT_FIND(CoinBoardBtn);
    SETTLEMENT_FIND(TopArea);
    SETTLEMENT_FIND(BGArea);
    SETTLEMENT_FIND(CenterArea);
    SETTLEMENT_FIND(IconArea);
    SETTLEMENT_FIND(ButtomArea);
    SETTLEMENT_FIND(LockObj);
    SETTLEMENT_FIND(GotoArenaHomeBt);
    SETTLEMENT_FIND(GotoFestivalBt);
    SETTLEMENT_FIND(GotoFestivalGen2Bt);
    SETTLEMENT_FIND(GotoCyclicalFestival);
    SETTLEMENT_FIND(GotoExtraReward);
    SETTLEMENT_FIND(GotoInfinitModeHomeBt);
    SETTLEMENT_FIND(ProgressObj_vice);
    SETTLEMENT_FIND(PrgSlider_vice);
    SETTLEMENT_FIND(PrgText_vice);
    SETTLEMENT_FIND(PrgRewardImg_vice);
    SETTLEMENT_FIND(ProgressObj_main);
    SETTLEMENT_FIND(PrgSlider_main);
    SETTLEMENT_FIND(PrgText_main);
    SETTLEMENT_FIND(PrgRewardImg_main);
    SETTLEMENT_FIND(Box_3);
    SETTLEMENT_FIND(Box_3_BG);
    SETTLEMENT_FIND(Box_3_Halo);
    SETTLEMENT_FIND(Box_3_Target);
    SETTLEMENT_FIND(Box_3_Front);
    SETTLEMENT_FIND(Box_3_Back);
    SETTLEMENT_FIND(Box_3_RewardBg);
    SETTLEMENT_FIND(Box_3_Icon);
    SETTLEMENT_FIND(Box_3_Text);
    SETTLEMENT_FIND(Box_3_CollectBt);
    SETTLEMENT_FIND(Box_3_CollectBt_Text);
    SETTLEMENT_FIND(RandomModelRank);
    SETTLEMENT_FIND(RandomModelRankBt);
    SETTLEMENT_FIND(ClearCoins);
    SETTLEMENT_FIND(ClearCoinsTxt);
    SETTLEMENT_FIND(UpAnchor);
    SETTLEMENT_FIND(LeftAnchor);
    SETTLEMENT_FIND(RightAnchor);
    SETTLEMENT_FIND(DailyLeveObj);
    SETTLEMENT_FIND(DailyLevelPanel);
    SETTLEMENT_FIND(GotoDailyLevelBt);
    SETTLEMENT_FIND(CloseDailyLevelBt);
#undef SETTLEMENT_FIND

    if (GameDef::GetInstance()->DeviceScreen == GameDef::ScreenType::FullScreen) {
        for (engine::SceneObject* o : {TopArea.Get(), CongratulationObj.Get()})
            if (o) o->Transform().anchoredPosition.y -= 100;
    }
    const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    for (engine::SceneObject* o :
         {TopArea.Get(), ButtomArea.Get(), CenterArea.Get(), IconArea.Get()})
        if (o) o->Transform().localScale = fit;
    // These slots are shared by the whole program, so the screen bound last replaces whatever they
    // held.
    AnimeManager::CoinBar = CoinsRoot;
    AnimeManager::ShowroomBt = ShowroomBt;
    // The component is added only when the button does not carry one yet, so it never ends up with
    // two from here.
    if (engine::SceneObject* extra = GotoExtraReward.Get())
        if (!extra->GetComponent<GotoExtraRewardBt>()) extra->AddComponent<GotoExtraRewardBt>();
    // The older festival's button: only while its own store still holds one.
    SetActive(GotoFestivalBt, GameFestivalDataManager::Instance()->ShowsEntrance());
    // Hidden as a starting point; init() later hands this button to FestivalAttachEntrance, so
    // Bind() has to come first.
    SetActive(GotoFestivalGen2Bt, false);
    // The showroom comes with the festivals' new activity, not in this build.
    SetActive(ShowroomBt, false);
}

void SettlementBetaLayerCtrl::RegisterLayoutType() {
    // The key is a plain string, so renaming the class does not change the name it is registered
    // under.
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SettlementBetaLayerCtrl>(
        "SettlementBetaLayerCtrl");
}

// ---------------------------------------------------------------- view: frame

const char* SettlementBetaLayer::StateName(AnimeState state) {
    // Indexed by the enum's numeric value, so the order here must match AnimeState exactly:
    // ButtonFade is 16 and its name stands at index 16.
    static constexpr const char* names[] = {"None",
                                            "In",
                                            "LevelCoins",
                                            "MainPrgShow",
                                            "VicePrgShow",
                                            "MainRewardCollect",
                                            "ViceRewardCollect",
                                            "ExtraReward",
                                            "CollectSpin",
                                            "RankGuide",
                                            "RandomModelRank",
                                            "NewbiesGiftPack",
                                            "RankShow",
                                            "Festival",
                                            "FestivalGen2",
                                            "CyclicalFestival",
                                            "ButtonFade",
                                            "BlackFridayPackage",
                                            "GotoDailyLevel",
                                            "FollowFb",
                                            "Done"};
    const int i = static_cast<int>(state);
    // 20 is the index of Done, the last name. A state added to the enum needs both a name in the
    // table and a higher bound here, or it is logged as "?".
    return i >= 0 && i <= 20 ? names[i] : "?";
}

SettlementBetaLayer::SettlementBetaLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("SettlementBetaLayer", std::move(param)) {
    // Replaces the default of 60 from the class before Housekeeping() first passes the value on.
    RankTime = GameDef::ArenaRefreshTime;
}

std::weak_ptr<SettlementBetaLayer> SettlementBetaLayer::Weak() {
    // shared_from_this() works only once a shared_ptr owns the view, so neither this nor anything
    // that uses it, such as Guard() and UnLockBtn(), may be called from the constructor.
    return std::static_pointer_cast<SettlementBetaLayer>(shared_from_this());
}

SettlementBetaLayer::Done SettlementBetaLayer::Guard(Done action) {
    // Only a weak pointer is stored, so a pending tween or load does not keep a closed screen
    // alive. While the action runs, the locked pointer holds the view, which keeps the raw `this`
    // captured by the action valid. If the view or its root is gone, the action is dropped
    // silently and no state is set.
    std::weak_ptr<SettlementBetaLayer> self = Weak();
    return [self, action = std::move(action)] {
        auto view = self.lock();
        if (view && view->ViewRoot.Get() && action) action();
    };
}

void SettlementBetaLayer::LoadSuccess() {
    // If the controller is not of the expected type, nothing is set up: the pointer stays null,
    // the state stays None, and the fixed step returns before it uses any element.
    _LayerCtrl = CtrlAs<SettlementBetaLayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    Listen();
    init();
    BindClicks();
}

void SettlementBetaLayer::SetStateUnlessDone(AnimeState state) {
    // The event screens can also be opened from the buttons after the chain has ended. Closing one
    // sends the same message as during the chain, and without this test closing the festival at
    // Done would restart the chain at FestivalGen2.
    if (CurAnimeState != State::Done) CurAnimeState = state;
}

void SettlementBetaLayer::Listen() {
    // A step that opens another screen leaves the state at None, so the chain stands still until
    // one of the close messages below writes the next state. Losing such a listener would leave
    // the screen waiting with its buttons dead.
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    c->AddListener("RefeshiBtRemindImg", MsgCallback<>([this] { RefreshShopRemind(); }));
    c->AddListener("UpdataSpinChance", MsgCallback<>([this] { RefreshTurntableChance(); }));
    c->AddListener("MSG_CLOSE_MAIN_PRGREWARD_LAYER",
                   MsgCallback<>([this] { OnMainRewardClosed(); }));
    c->AddListener("MSG_CLOSE_VICE_PRGREWARD_LAYER",
                   MsgCallback<>([this] { OnViceRewardClosed(); }));
    c->AddListener("MSG_CLOSE_TURNTABLE",
                   MsgCallback<>([this] { SetStateUnlessDone(State::ButtonFade); }));
    c->AddListener(
        "MSG_UNLOCK_SPIN", MsgCallback<>([this] {
            // The refresh comes before the test, so the wheel button is brought up to date in any
            // state, even when the wheel is not opened.
            RefreshTurntableChance();
            if (CurAnimeState != State::Done) return;
            // The wheel opens by itself only over a resting screen: the chain must be at Done and
            // none of these layers may be open, so it does not cover something the player is
            // using. The log text says that the wheel was unlocked in the early hours.
            for (const char* open : {"CyclicalFestivalPlayLayer", "CyclicalFestivalErrorLayer",
                                     "CyclicalFestivalNoticeLayer", "CyclicalFestivalPrepareLayer",
                                     "ShopLayer", "FestivalGen2Layer", "SpinLayer"})
                if (OpenViewManager::IsExist(open)) return;
            engine::Log::Info("凌晨解锁转盘");
            GotoTurntabel();
        }));
    c->AddListener("MSG_COLLECT_NEWBIES_GIFT",
                   MsgCallback<>([this] { SetState(State::ButtonFade); }));
    c->AddListener("MSG_SWITCH_BG", MsgCallback<>([this] { RefreshBackground(); }));
    c->AddListener("MSG_OPEN_GAME_LAYER_BY_RANK", MsgCallback<>([this] { GotoNextLevel(); }));
    // Type 0 can only bring the parts back; when the shop slide has not taken place, the call does
    // nothing.
    c->AddListener("MSG_CLOSE_SHOPGAMELAYER", MsgCallback<>([this] { OpenShopAnime(0); }));
    c->AddListener("jinqu", MsgCallback<>([] {
                       settlement::SettlementNeighbours::Get().FestivalAddScore2();
                   }));
    c->AddListener("RemoveCoinBarTest", MsgCallback<>([this] {
                       CoinManager::GetInstance()->RemoveCoinBar(_LayerCtrl->CoinsRoot.Get());
                   }));
    c->AddListener(GameDef::MSG_SET_COINBAR_CANVES, MsgCallback<>([this] {
                       CoinManager::LiftCoinBar(_LayerCtrl->CoinsRoot.Get(), true);
                   }));
    c->AddListener(GameDef::MSG_RESET_COINBAR_CANVES, MsgCallback<>([this] {
                       CoinManager::LiftCoinBar(_LayerCtrl->CoinsRoot.Get(), false);
                   }));
    c->AddListener("MSG_BLACK_FRIDAY_CLOSE",
                   MsgCallback<>([this] { SetStateUnlessDone(State::Festival); }));
    c->AddListener("MSG_CLOSE_FESTICVAL",
                   MsgCallback<>([this] { SetStateUnlessDone(State::FestivalGen2); }));
    c->AddListener("MSG_CLOSE_FESTICVAL_GEN2",
                   MsgCallback<>([this] { SetStateUnlessDone(State::CyclicalFestival); }));
    c->AddListener("MSG_CLOSE_CYCLICAL_FESTICVAL",
                   MsgCallback<>([this] { SetStateUnlessDone(State::RankShow); }));
    c->AddListener("MSG_CLOSE_FOLLOW_FB_LAYER",
                   MsgCallback<>([this] { SetStateUnlessDone(State::ButtonFade); }));
    c->AddListener("MSG_EXTRAREWARD_FINISHED",
                   MsgCallback<>([this] { SetStateUnlessDone(State::CollectSpin); }));
}

void SettlementBetaLayer::init() {
    InitLocaScale();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    if (engine::SceneObject* set = _LayerCtrl->GotoSetBt.Get())
        tmpScale = set->Transform().localScale;
    // The bar shows the balance, follows every grant and hides while monetisation is removed.
    CoinManager::GetInstance()->SetCoinBar(_LayerCtrl->CoinsRoot.Get(), true);
    GameDef::IsCanShowFollowFbLayer = true;
    RefreshNextLevelBt();
    RefreshBackground();
    RefreshShopRemind();
    RefreshTurntableChance();
    // "Rank" has no screen behind it here (the leaderboard's own entry takes
    // the group's place while that event runs): it does not show.
    SetActive(_LayerCtrl->GotoRankBt, false);
    // Both bars are prepared here, ahead of the steps that animate them, so they already hold
    // their content when the entry plays.
    SetProgressBar(State::MainPrgShow);
    SetProgressBar(State::VicePrgShow);
    SetRankBtnActive();
    CheckCyclicalFestival();
    settlement::SettlementNeighbours::Get().FestivalAttachEntrance(
        _LayerCtrl->GotoFestivalGen2Bt.Get());
    auto skeletonUnder =
        [](const engine::Handle<engine::SceneObject>& o) -> engine::anim::SkeletonAnimation* {
        engine::SceneObject* s = o.Get();
        return s ? s->GetComponentInChildren<engine::anim::SkeletonAnimation>(true) : nullptr;
    };
    // These are plain pointers, null when the button or its skeleton is missing; Housekeeping()
    // tests them before each use.
    AnimeTable = skeletonUnder(_LayerCtrl->GotoTurntableBt);
    AnimeShop = skeletonUnder(_LayerCtrl->GotoShopBt);
    // This arms the chain: the next fixed step takes In. The flag below makes the first idle
    // animation play on that same step instead of after a ten-second wait.
    CurAnimeState = State::In;
    isCanPlayIdleAnime = true;
}

void SettlementBetaLayer::BindClicks() {
    // The bound elements share OnClick(), which tells them apart by node name. A new button
    // therefore needs an entry here and a branch there, or its press ends in the dispatcher's
    // warning.
    auto bind = [this](const engine::Handle<engine::SceneObject>& o) {
        if (engine::SceneObject* s = o.Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                s, [this](engine::SceneObject* e) { OnClick(e); }, 1, true,
                // The buttons grow in from zero: their rest size is the full one.
                engine::Vector3::One());
    };
    SettlementBetaLayerCtrl* c = _LayerCtrl;
    for (auto* o : {&c->GotoSetBt, &c->GotoRankBt, &c->GotoTurntableBt, &c->GotoShopBt,
                    &c->GotoFestivalBt, &c->GotoFestivalGen2Bt, &c->GotoCyclicalFestival,
                    &c->GotoExtraReward, &c->GotoInfinitModeHomeBt, &c->ShowroomBt})
        bind(*o);
    // The pressable part of a level button is the root's second child, so a root with fewer than
    // two children is left unbound.
    for (auto* root : {&c->NormalLevelBtRoot, &c->VeryHardLevelBtRoot, &c->SuperHardLevelBtRoot})
        if (engine::SceneObject* r = root->Get(); r && r->ChildCount() > 1)
            bind(engine::Handle<engine::SceneObject>(r->Child(1)));
    if (engine::SceneObject* coin = c->CoinBoardBtn.Get()) {
        // The button's own listeners are cleared first, so that a press on the coin board is
        // answered by the dispatcher alone.
        if (auto* button = coin->GetComponent<engine::ui::Button>())
            button->onClick.RemoveAllListeners();
        bind(c->CoinBoardBtn);
    }
    // The daily-level panel's two buttons bypass OnClick(). Its panel belongs to a step of the
    // chain, and the dispatcher would reject a press there because the state is not Done yet.
    if (engine::SceneObject* home = c->GotoDailyLevelBt.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            home, [this](engine::SceneObject*) { GoHome(); }, 1, true);
    if (engine::SceneObject* close = c->CloseDailyLevelBt.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            close, [this](engine::SceneObject*) { CloseDailyLevel(); }, 1, true);
}

void SettlementBetaLayer::OnHide() {
    UIViewBase::OnHide();
    // The screen can be hidden after a load that found no controller, so the pointer is tested
    // here as well.
    if (!_LayerCtrl) return;
    if (engine::SceneObject* root = _LayerCtrl->NormalLevelBtRoot.Get();
        root && root->ChildCount() > 1) {
        root->Child(0)->SetActive(false);
        engine::SceneObject* button = root->Child(1);
        // Index 4 exists only from five children up, hence the test.
        if (button->ChildCount() > 4) button->Child(4)->SetActive(false);
    }
}

void SettlementBetaLayer::UnLockBtn(float time) {
    // The task outlives this call and may come due after the screen has closed; through the weak
    // pointer it then finds no view and does nothing.
    std::weak_ptr<SettlementBetaLayer> self = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [self] {
            // In spite of the name, true means that presses are accepted. OnClick() sets it to
            // false and this puts it back.
            if (auto view = self.lock()) view->BtnLock = true;
        },
        time);
}

// ---------------------------------------------------------------- view: fixed step

void SettlementBetaLayer::LogicFixedUpdate() {
    UIViewBase::LogicFixedUpdate();
    if (!_LayerCtrl) return;
    Countdown();
    // Clears the state before the step's work starts, so a step that lasts many fixed steps is
    // started once. The parameter is a copy, so the log still names the step after CurAnimeState
    // has become None.
    auto take = [this](State s) {
        if (CurAnimeState != s) return false;
        CurAnimeState = State::None;
        engine::Log::Info(std::string("SettlementBetaLayer step ") + StateName(s));
        return true;
    };
    // These are separate tests, not an else-if chain, so their order matters. A step that sets its
    // successor at once can have it taken in the same fixed step if that test stands further down;
    // a successor tested further up waits for the next one.
    if (take(State::In)) InAnime(Guard([this] { SetState(State::LevelCoins); }));
    if (take(State::LevelCoins)) GetLevelCoins(Guard([this] { SetState(State::VicePrgShow); }));
    // The card bar plays before the stage-gift bar, though MainPrgShow has the lower enum value;
    // the chain follows the states that are set, not their numbers.
    if (take(State::VicePrgShow)) ViceProgressBarAnime();
    if (take(State::MainPrgShow)) MainProgressBarAnime();
    if (take(State::ViceRewardCollect)) GetViceReward();
    if (take(State::MainRewardCollect)) GetMainReward();
    if (take(State::ExtraReward)) GetExtraReward();
    if (take(State::CollectSpin)) CollectSpinAnime();
    // This state and the next only pass the chain on. RandomModelRank sets NewbiesGiftPack, which
    // the next line takes and turns into BlackFridayPackage, which is taken below, so all three go
    // by in one fixed step.
    if (take(State::RandomModelRank)) SetState(State::NewbiesGiftPack);
    if (take(State::NewbiesGiftPack)) SetState(State::BlackFridayPackage);
    if (take(State::BlackFridayPackage))
        settlement::SettlementNeighbours::Get().BlackFridayOverCheck();
    if (CurAnimeState == State::Festival || CurAnimeState == State::FestivalGen2) {
        // Both festival states share one step function, and the state is already None when it is
        // called.
        take(CurAnimeState);
        // With no festival ready, both festival states are skipped. Because of the early return,
        // CyclicalFestival is taken on the next fixed step and Housekeeping() misses this one.
        if (!settlement::SettlementNeighbours::Get().FestivalReady()) {
            SetState(State::CyclicalFestival);
            return;  // this fixed step ends here
        }
        FestivalStep();
    }
    if (take(State::CyclicalFestival)) CheckIsOpenCyclical();
    if (take(State::RankShow)) RankAnime();
    // If the daily-level check finishes at once, the line below takes FollowFb in the same fixed
    // step; otherwise the chain waits for the guarded callback.
    if (take(State::GotoDailyLevel)) CheckDailyLevel(Guard([this] { SetState(State::FollowFb); }));
    if (take(State::FollowFb)) CheckShowFbLayer();
    if (take(State::ButtonFade)) ButtonFadeAnime();
    Housekeeping(engine::Time::FixedDeltaTime());
}

void SettlementBetaLayer::Countdown() {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    engine::SceneObject* table = _LayerCtrl->GotoTurntableBt.Get();
    // Child 1 is the badge and child 2 the countdown, so fewer than three children means there is
    // nothing to write to.
    if (!table || table->ChildCount() < 3) return;
    // The clock is written only while the wheel is unlocked and out of spins. In any other case
    // the whole button is refreshed on each fixed step, so a spin that arrives brings the badge
    // back without a message.
    if (spin->SpinsLeft() < 1 && spin->PalyerSpinLockState == 1) {
        const engine::TimeSpan left = spin->ReflashTime;
        char text[32];
        // Two digits with leading zeros: 2 hours, 5 minutes and 9 seconds become "02:05:09".
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(),
                      left.Seconds());
        if (auto* t = table->Child(2)->GetComponentInChildren<engine::ui::Text>(true))
            t->text = text;
    } else {
        RefreshTurntableChance();
    }
}

void SettlementBetaLayer::Housekeeping(float dt) {
    // The flag and the timer work as a pair: playing resets the timer to 10, and reaching zero
    // raises the flag for the next step. With a fixed step of 0.02 s that is about 500 steps
    // between two idle animations.
    if (isCanPlayIdleAnime) {
        isCanPlayIdleAnime = false;
        AnimeTime = 10;
        if (AnimeShop) AnimeShop->SetAnimation("shuazi_daiji", false);
        if (AnimeTable) AnimeTable->SetAnimation("zs", false);
        LocalRankManager::GetInstance()->EntranceIdle();
    }
    // This flag starts false with its timer at 3, so the first try comes about three seconds after
    // the screen starts, unlike the idle animation above.
    if (isCanPlayFestivalIconAnime) {
        isCanPlayFestivalIconAnime = false;
        FestivalIconTime = 3;
        PlayFestivalIconAnime();
    }
    AnimeTime -= dt;
    FestivalIconTime -= dt;
    if (AnimeTime <= 0) isCanPlayIdleAnime = true;
    if (FestivalIconTime <= 0) isCanPlayFestivalIconAnime = true;
    // A phase change of the recurring festival shows or hides its entrance.
    if (auto* cf = CyclicalFestivalManager::GetInstance(); cf->CurCF && cf->TimeLeft == 0)
        CheckCyclicalFestival();
    FollowArenaBoards(_LayerCtrl->GotoArenaHomeBt, RankTime, dt);
    LevelManager* lm = LevelManager::GetInstance();
    // The switch must be on and the unlock level reached: with an unlock serial of 30, a highest
    // level of 30 shows the button and 29 does not. It is polled, so a change takes effect while
    // the screen is open.
    const bool infinite =
        lm->InfiniteLevelSwitch && lm->MaxLevelSerial >= lm->InfiniteLevelUnlockSerial;
    // SetActive is called only when the visibility really changes, not on each fixed step.
    if (engine::SceneObject* b = _LayerCtrl->GotoInfinitModeHomeBt.Get();
        b && b->ActiveSelf() != infinite)
        b->SetActive(infinite);
}

// A festival reward waits: the older festival's button hops to say so.
void SettlementBetaLayer::PlayFestivalIconAnime() {
    engine::SceneObject* button = _LayerCtrl->GotoFestivalBt.Get();
    if (!AnimeTable || !button || !button->ActiveSelf()) return;
    auto* festivals = GameFestivalManager::GetInstance();
    GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID());
    // With no focused festival or no reward due the button stays still, and the next try comes
    // with the following timer round.
    if (!unit || !unit->isCanGetReward()) return;
    if (auto* anime = button->GetComponentInChildren<engine::anim::SkeletonAnimation>(true))
        anime->SetAnimation("jiafen", false);
}

// ---------------------------------------------------------------- view: buttons

void SettlementBetaLayer::OnClick(engine::SceneObject* element) {
    engine::Log::Info(std::string("nowAnime ") + StateName(CurAnimeState));
    // The sound comes before the tests, so a rejected press is still heard.
    Clip(ClipType::Button_1);
    // Three separate conditions: no coin-shop slide is running, the chain has reached Done, and
    // the screen is not already being left.
    if (!IsAnimeDone || CurAnimeState != State::Done || Leaving) return;
    PlayerSavedSetManager::SetPlayerData(
        PlayerDataType::NeedAnimeLevel,
        std::to_string(LevelManager::GetInstance()->MaxLevelSerial));
    // False means locked here; the log text says that the buttons are locked.
    if (!BtnLock) {
        engine::Log::Warning("按钮锁定中");
        return;
    }
    // Locked before the dispatch, so a second tap within the next 0.2 s cannot open another screen
    // on top of the first.
    BtnLock = false;
    Clip(ClipType::Button_1);
    // The const reference keeps the temporary string alive to the end of the function. A null
    // element matches no branch and ends in the warning.
    const std::string& name = element ? element->Name() : std::string();
    if (name == "NormalLevelBtn" || name == "VeryHardLevelBtn" || name == "SuperHardLevelBtn") {
        GotoNextLevel();
    } else if (name == "Button_AddCoin" || name == "CoinBoardBtn") {
        // The coin bar leads to the coin shop, for which this screen's parts slide away;
        // GotoShopBt below opens a different layer without moving anything.
        OpenShopAnime(1);
    } else if (name == "GotoShopBt") {
        OpenViewManager::OpenShopLayer();
    } else if (name == "SetBt" || name == "GotoSetBt") {
        OpenViewManager::OpenSetReleaseLayer();
    } else if (name == "ShowroomBt") {
        OpenViewManager::OpenShowroomLayer();
    } else if (name == "TurntableBt" || name == "GotoTurntableBt") {
        GotoTurntabel();
    } else if (name == "RankBt" || name == "GotoRankBt") {
        engine::Log::Info("goto rank");
    } else if (name == "GotoFestivalBt") {
        OpenViewManager::OpenLayer(std::string_view("GameFestivalLayer"), "gamefestivallayer");
    } else if (name == "GotoFestivalGen2Bt") {
        OpenViewManager::OpenFestivalGen2Layer();
    } else if (name == "GotoCyclicalFestivalBt" || name == "GotoCyclicalFestival") {
        engine::Log::Info("open GotoCyclicalFestivalBt");
        GotoCyclicalFestival();
    } else if (name == "GotoExtraRewardBt" || name == "GotoExtraReward") {
        OpenViewManager::OpenExtraRewardLayer();
    } else if (name == "GotoInfinitModeHomeBt") {
        // Set before the layer opens, so the value is in place when that layer starts.
        LevelManager::GetInstance()->InfiniteHomeLayerBackTo = 3;
        OpenViewManager::OpenInfinitModeHomeLayer();
    } else {
        engine::Log::Warning("next level layer 点击错误：" + name);
    }
    // Reached from all the branches, the unknown name included, so no accepted press leaves the
    // buttons locked. A branch that returned early would.
    UnLockBtn(0.2f);
}

void SettlementBetaLayer::GotoTurntabel() {
    engine::SceneObject* table = _LayerCtrl ? _LayerCtrl->GotoTurntableBt.Get() : nullptr;
    auto* button = table ? table->GetComponent<engine::ui::Button>() : nullptr;
    // Only a button component that is switched off blocks the wheel; without such a component the
    // layer still opens. The test matters for the unlock message, which calls this without a
    // press.
    if (button && !button->IsInteractable()) return;
    OpenViewManager::OpenSpinLayer();
}

void SettlementBetaLayer::RefreshTurntableChance() {
    if (!_LayerCtrl) return;
    engine::SceneObject* table = _LayerCtrl->GotoTurntableBt.Get();
    if (!table || table->ChildCount() < 3) return;
    SpinDataManager* spin = SpinDataManager::GetInstance();
    engine::SceneObject* badge = table->Child(1);
    engine::SceneObject* countdown = table->Child(2);
    auto badgeText = [badge](int n) {
        if (auto* t = badge->GetComponentInChildren<engine::ui::Text>(true))
            t->text = std::to_string(n);
    };
    // The badge counts what the wheel gives (one count for both).
    const int left = spin->SpinsLeft();
    const bool unlocked = spin->PalyerSpinLockState == 1;
    // The button shows when the wheel is unlocked or spins are left. Unlocked with 0 spins shows
    // button and countdown; 2 spins show button and a badge reading 2, unlocked or not; locked
    // with 0 spins hides the button. Badge and countdown never show together, since one needs more
    // than 0 spins and the other fewer than 1.
    table->SetActive(unlocked || left > 0);
    badge->SetActive(left > 0);
    countdown->SetActive(unlocked && left < 1);
    if (left > 0) badgeText(left);
}

void SettlementBetaLayer::RefreshShopRemind() {
    if (!_LayerCtrl) return;
    engine::SceneObject* shop = _LayerCtrl->GotoShopBt.Get();
    if (!shop || shop->ChildCount() < 3) return;
    auto* p = PlayerSavedSetManager::GetInstance();
    bool remind = false;
    // One entry equal to "1" in either list is enough: a list of "0", "1", "2" lights the mark,
    // and two lists without a "1" put it out.
    for (const auto* list : {&p->DefaultBgSkinState, &p->DefaultTubeSkinState})
        for (const std::string& s : *list) remind = remind || s == "1";
    shop->Child(2)->SetActive(remind);
}

void SettlementBetaLayer::OpenShopAnime(int type) {
    // ShopAnieType records where the parts are: 0 at rest, 1 moved away for the shop. It changes
    // only when a slide completes, and it decides the direction: type 1 at rest moves the parts
    // out, any call while they are away brings them back, and type 0 at rest does nothing.
    if (!_LayerCtrl) return;
    engine::SceneObject* icons = _LayerCtrl->IconArea.Get();
    engine::SceneObject* left = icons ? icons->FindChild("LeftItem") : nullptr;
    engine::SceneObject* right = icons ? icons->FindChild("RightItem") : nullptr;
    engine::SceneObject* top = _LayerCtrl->TopArea.Get();
    auto groups = [this](float alpha, float seconds) {
        // An area without a canvas group is passed over and keeps its look.
        for (engine::SceneObject* o : {_LayerCtrl->CenterArea.Get(), _LayerCtrl->ButtomArea.Get()})
            if (auto* g = o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr)
                tween::Fade(g, alpha, seconds).SetEase(tween::Ease::OutBack);
    };
    auto slide = [](engine::SceneObject* list, float x, float seconds, tween::Ease ease) {
        if (!list) return;
        // An active layout group would set the items' positions itself and work against the
        // tweens, so it is switched off before they start.
        if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->SetEnabled(false);
        float delay = 0;
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            engine::SceneObject* item = list->Child(i);
            // Hidden items are skipped before the delay grows, so they leave no gap: with three
            // visible items the moves start at 0, 0.1 and 0.2 s.
            if (!item->ActiveSelf()) continue;
            tween::LocalMoveX(item, x, seconds).SetEase(ease).SetDelay(delay);
            delay += 0.1f;
        }
    };
    if (type == 1 && ShopAnieType == 0) {
        // Holds off OnClick() from here until the slide or the load has ended. Each way out below
        // must set it back, or the buttons stay dead.
        IsAnimeDone = false;
        // The rest positions are stored while the parts are still in place, since the way back
        // reads them. That is why this branch requires ShopAnieType to be 0: once moved, the parts
        // would give their off-screen positions.
        if (top)
            AnimeManager::Ani_TopArea_Pos = {top->Transform().anchoredPosition.x,
                                             top->Transform().anchoredPosition.y, 0};
        if (left) AnimeManager::Ani_LeftItem_Pos = {left->Transform().anchoredPosition.x, 0, 0};
        if (right) AnimeManager::Ani_RightItem_Pos = {right->Transform().anchoredPosition.x, 0, 0};
        // The shop is opened, still unseen, once its bundle is in; the parts slide
        // away meanwhile and the shop shows when the top area has left.
        auto clear = Guard([this, left, right, top, groups, slide] {
            OpenViewManager::OpenGameShopLayer_Later();
            // The layout's anchors give the targets; the fixed numbers serve only when an anchor
            // is missing.
            const float leftX = _LayerCtrl->LeftAnchor.Get()
                                    ? _LayerCtrl->LeftAnchor.Get()->Transform().anchoredPosition.x
                                    : -1000;
            const float rightX = _LayerCtrl->RightAnchor.Get()
                                     ? _LayerCtrl->RightAnchor.Get()->Transform().anchoredPosition.x
                                     : 1000;
            slide(left, leftX, 0.33f, tween::Ease::InOutQuad);
            slide(right, rightX, 0.33f, tween::Ease::InOutQuad);
            groups(0, 0.33f);
            const float upY = _LayerCtrl->UpAnchor.Get()
                                  ? _LayerCtrl->UpAnchor.Get()->Transform().anchoredPosition.y
                                  : 1200;
            auto arrived = Guard([this] {
                // If the layer opened earlier is there, the message lets it show; otherwise an
                // error is logged and the shop is opened directly. In both cases ShopAnieType
                // becomes 1, so the shop's close message can bring the parts back.
                if (OpenViewManager::IsExist("GameShopLayer")) {
                    Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
                } else {
                    engine::Log::Error("打开商店界面错误");
                    OpenViewManager::OpenGameShopLayer();
                }
                ShopAnieType = 1;
                IsAnimeDone = true;
            });
            // The top area's move times the hand-over. Without a top area no tween would complete,
            // so the callback is run directly and the press flag is still restored.
            if (top)
                tween::LocalMoveY(top, upY, 0.495f).OnComplete(arrived);
            else
                arrived();
        });
        using GameFrameWork::AssetHelper::AssetManager;
        // Without the shop nothing moved: the screen takes presses again.
        auto failed = Guard([this] {
            engine::Log::Error("SettlementBetaLayer: the coin shop did not load");
            IsAnimeDone = true;
        });
        AssetManager::GetInstance()->LoadAssetBundle(
            "gameshoplayer", "gameshoplayer",
            [clear, key = AssetManager::BundleKey("gameshoplayer", "gameshoplayer")](
                const std::string& loaded) {
                // The slide starts only for the bundle that was asked for; a report under another
                // name is ignored.
                if (loaded == key) clear();
            },
            [failed](const std::string&) { failed(); });
        // If the load answers at once and there is no top area, ShopAnieType is already 1 here.
        // Without the return, the branch below would slide everything back in the same call.
        return;
    }
    if (ShopAnieType == 1) {
        IsAnimeDone = false;
        slide(left, AnimeManager::Ani_LeftItem_Pos.x, 0.55f, tween::Ease::OutBack);
        slide(right, AnimeManager::Ani_RightItem_Pos.x, 0.55f, tween::Ease::OutBack);
        groups(1, 0.55f);
        auto back = Guard([this, left, right] {
            IsAnimeDone = true;
            // The layout groups were switched off for the slide and go back on once the top area
            // has returned, so that they place the items again.
            for (engine::SceneObject* list : {left, right})
                if (auto* layout = list ? list->GetComponent<engine::ui::LayoutGroup>() : nullptr)
                    layout->SetEnabled(true);
            ShopAnieType = 0;
        });
        // As on the way out, a missing top area means the completion is run by hand; otherwise the
        // buttons would stay blocked and ShopAnieType would stay 1.
        if (top)
            tween::LocalMoveY(top, AnimeManager::Ani_TopArea_Pos.y, 0.55f).OnComplete(back);
        else
            back();
    }
}
