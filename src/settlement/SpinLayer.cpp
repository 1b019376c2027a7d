/*
 * Runs the spin wheel screen: it builds the free and premium rings, takes a start click through an
 * optional reward video to a draw, turns the ring to the drawn slot and plays out the prize.
 * CurRollState and CurSpinType are the shared state: clicks, messages and the per-frame update
 * read them to decide what may happen, and a step that ends must put CurRollState back to
 * SpinStop. Steps are chained by callbacks from tweens, wheel animations and messages, wrapped so
 * that a screen already gone ignores them. Amounts, chances and draws come from SpinDataManager;
 * this code shows them and tells it when a prize is due.
 */
#include "settlement/SpinLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::UIHelper::LayerPriority;
namespace tween = engine::tween;
using engine::SceneObject;

namespace {

using Roll = SpinLayer::RollState;
using Type = SpinLayer::SpinType;
using Btn = SpinLayer::StartBtnState;
using Led = SpinLayer::LedState;

SpinDataManager* Data() {
    return SpinDataManager::GetInstance();
}

// Stays silent when no AudioManager exists, so the callers need no check of their own.
void Clip(ClipType clip) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}

// Accepts null, as do the lookups below, so a layout that lacks an element loses that element's
// effect and the step around it still runs.
void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Gives null for a null parent or an index past the last child, which lets calls be nested, as in
// ChildAt(ChildAt(leds, i), 1), without a test in between.
SceneObject* ChildAt(SceneObject* o, size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}

engine::ui::Image* ImageOf(SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

engine::ui::Text* TextOf(SceneObject* o) {
    return o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void SetClickable(SceneObject* o, bool on) {
    if (auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr) b->interactable = on;
}

// Pads each part to two digits, so 1 hour, 5 minutes and 9 seconds reads "01:05:09".
std::string Clock(engine::TimeSpan left) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(),
                  left.Seconds());
    return text;
}

// Maps a prize name from the spin table to its flying item. Only these three prizes fly; another
// name is logged and gives K::Null, which FlyPrize takes as "no flight, go on at once".
AnimeManager::AnimeItemType FlyKind(const std::string& name) {
    using K = AnimeManager::AnimeItemType;
    if (name == "coins") return K::coins;
    if (name == "undo") return K::undo;
    if (name == "faucet") return K::faucet;
    engine::Log::Error("SpinLayer: no fly for the prize " + name);
    return K::Null;
}

const char* RollName(Roll r) {
    // The entries are picked by the enum's number, so this list has to follow the order of
    // RollState. A value outside 0 to 5 gives "?" instead of reading past the list.
    static constexpr const char* names[] = {"None",         "SpinRunning",     "SpinStop",
                                            "SpinExchange", "SpinFreeLoading", "SpinExit"};
    const int i = static_cast<int>(r);
    return i >= 0 && i <= 5 ? names[i] : "?";
}

}  // namespace

// ---------------------------------------------------------------- controller and relay

void SpinLayerCtrl::Bind() {
    // A second call must do nothing: the TopArea shift below is relative, and another pass would
    // move the bar down by a further 100.
    if (bound_) return;
    bound_ = true;
    auto find = [this](const char* name) {
        // A missing element is only a warning and leaves an empty handle, so code that uses these
        // fields has to test what Get() returns.
        SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
        if (!o) engine::Log::Warning(std::string("SpinLayer: no element ") + name);
        return Obj(o);
    };
// The field's own name is turned into the text searched for, so renaming a field here also changes
// which layout node it finds.
#define SPIN_FIND(name) name = find(#name)
    SPIN_FIND(FreeBaseItem);
    SPIN_FIND(PayBaseItem);
    SPIN_FIND(PeobBaseItem);
    SPIN_FIND(FreeSpinList);
    SPIN_FIND(PaySpinList);
    SPIN_FIND(ProbBoardList);
    SPIN_FIND(ProbabilityInfo);
    SPIN_FIND(RunoutChanceSpin_Bg);
    SPIN_FIND(RunoutChanceSpin);
    SPIN_FIND(FreeChanceLedList);
    SPIN_FIND(UpgradeBaseEffect);
    SPIN_FIND(SpinUpgradeEffect);
    SPIN_FIND(ButtonEffect);
    SPIN_FIND(CloseBt);
    SPIN_FIND(StartBtFree);
    SPIN_FIND(StartBtPay);
    SPIN_FIND(InfoBt);
    SPIN_FIND(CloseInfoBt);
    SPIN_FIND(SpinChanceText);
    SPIN_FIND(BgArea);
    SPIN_FIND(TopArea);
    SPIN_FIND(CoinArea);
    SPIN_FIND(CenterArea);
    SPIN_FIND(SpinAnima);
    SPIN_FIND(TestInputerIndex);
    SPIN_FIND(TestSpinButton);
    SPIN_FIND(TestOnedayButton);
#undef SPIN_FIND
    if (SceneObject* top = TopArea.Get()) {
        // On a full-screen device the top bar is moved 100 units down from its layout position
        // before it is scaled.
        if (GameDef::GetInstance()->DeviceScreen == GameDef::ScreenType::FullScreen)
            top->Transform().anchoredPosition.y -= 100;
        top->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    }
}

// Ties the two type names to their classes, so that a layout naming "SpinCtrl" gets the component
// added to its object. This has to run before such a layout is built.
void SpinLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SpinLayerCtrl>("SpinLayerCtrl");
    engine::ui::RegisterLayoutComponent(
        "SpinCtrl",
        [](SceneObject& o, const engine::ui::LayoutFields&) { o.AddComponent<SpinCtrl>(); });
}

// Turns a named event inside the skeleton's animation into the UpgradeAnimeEvent message, which
// SpinLayer answers in MyExchangeAnimeEvent by swapping the rings. The art thus decides the moment
// of the swap.
void SpinCtrl::Start() {
    auto* skeleton = Owner()->GetComponent<engine::anim::SkeletonAnimation>();
    // An existing subscription ends the call, so a repeated Start does not make one animation
    // event broadcast twice.
    if (!skeleton || subscription_) return;
    // The listener holds a handle and not the bare pointer, because the skeleton may still raise
    // events after this component is gone.
    engine::Handle<SpinCtrl> self(this);
    subscription_ =
        skeleton->onEvent.AddListener([self](const std::string&, const std::string& event) {
            if (SpinCtrl* s = self.Get(); s && event == s->ExchangeEventName)
                Messenger::Broadcast(UpgradeAnimeEvent);
        });
}

// ---------------------------------------------------------------- view: set-up

SpinLayer::SpinLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("SpinLayer", std::move(param)) {}

// Wraps a callback for work that ends later, such as a tween, an animation or a queued call. It
// runs only while the view still exists and still has its ViewRoot; otherwise it is dropped
// without a word. An empty action is accepted too. Since it relies on weak_from_this, the view
// must already be owned by a shared_ptr, so it can't be used from the constructor.
SpinLayer::Done SpinLayer::Guard(Done action) {
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> self = weak_from_this();
    return [self, action = std::move(action)] {
        auto view = self.lock();
        if (view && view->ViewRoot.Get() && action) action();
    };
}

// Final ring angle that brings the slot to the top. Slot 3 of 8 is placed 135 degrees past the
// top, and 360 - 45 * 3 - 2880 = -2655 is eight whole turns plus 225, the same heading as -135,
// which turns it back up. The 2880 is a whole number of turns and only adds spinning.
float SpinLayer::TargetAngle(int slotCount, int target) {
    return 360.0f - (360.0f / static_cast<float>(slotCount)) * static_cast<float>(target) - 2880.0f;
}

// Finds a slot by the name CreatSpin gave it, such as "pay2" or "free5", so both places must build
// names alike. Any type other than PaySpin looks in the free ring. A negative slot or a missing
// ring gives null.
SceneObject* SpinLayer::Slot(SpinType type, int slot) const {
    if (!Ctrl || slot < 0) return nullptr;
    SceneObject* ring = type == Type::PaySpin ? Ctrl->PaySpinList.Get() : Ctrl->FreeSpinList.Get();
    const std::string name = (type == Type::PaySpin ? "pay" : "free") + std::to_string(slot);
    return ring ? ring->FindChild(name) : nullptr;
}

void SpinLayer::LoadSuccess() {
    Ctrl = CtrlAs<SpinLayerCtrl>();
    if (!Ctrl) return;
    // The handles must be filled before Init and the two binding calls below, which all read them.
    Ctrl->Bind();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // These messages drive the screen after set-up: the video results lead to a roll or back to a
    // standing wheel, and "effectEnd" with UpgradeAnimeEvent carries the change between the two
    // faces.
    Ctrl->AddListener(GameDef::MSG_TABLE_VEDIOSPIN, MsgCallback<>([this] { OnVideoWatched(); }));
    Ctrl->AddListener(GameDef::MSG_NOT_FINISH_RV,
                      MsgCallback<VIDEO_INDEX>([this](VIDEO_INDEX) { OnVideoNotFinished(); }));
    Ctrl->AddListener("effectEnd", MsgCallback<>([this] { ExchangeEnd(); }));
    Ctrl->AddListener(SpinCtrl::UpgradeAnimeEvent,
                      MsgCallback<>([this] { MyExchangeAnimeEvent(); }));
    Ctrl->AddListener(GameDef::MSG_SPINLAYER_CHECK, MsgCallback<>([this] { CheckVideo_Spin(); }));
    Ctrl->AddListener("MSG_CLOSE_GDPR_LAYER", MsgCallback<>([this] { CheckVideo_Spin(); }));
    Init();
    BindClicks();
    BindTestControls();
}

void SpinLayer::Init() {
    CurSpinType = Type::FreeSpin;
    SceneObject* animaRoot = Ctrl->SpinAnima.Get();
    SceneObject* graphic = ChildAt(animaRoot, 1);
    SpinAnima = graphic ? graphic->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    if (SpinAnima) {
        // The wheel's listener keeps a weak reference, so an animation that completes after the
        // view has gone finds nothing to call. While the view lives, each completed animation goes
        // to OnWheelComplete, which looks up the step waiting for that name.
        std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> self = weak_from_this();
        wheelSubscription_ = SpinAnima->onComplete.AddListener([self](const std::string& name) {
            if (auto view = std::static_pointer_cast<SpinLayer>(self.lock()))
                view->OnWheelComplete(name);
        });
    }
    AnimeManager* anime = AnimeManager::GetInstance();
    auto canvas = [](SceneObject* o) {
        return o ? o->GetComponent<engine::ui::Canvas>() : nullptr;
    };
    anime->SetCanvesLayer(canvas(animaRoot), LayerPriority::Spin_Circle_7, 0);
    anime->SetCanvesLayer(canvas(Ctrl->PaySpinList.Get()), LayerPriority::Spin_bottom_1, 0);
    anime->SetCanvesLayer(canvas(Ctrl->FreeSpinList.Get()), LayerPriority::Spin_bottom_1, 0);
    anime->SetCanvesLayer(canvas(Ctrl->RunoutChanceSpin.Get()), LayerPriority::Spin_bottom_1, 1);
    anime->SetCanvesLayer(canvas(Ctrl->RunoutChanceSpin_Bg.Get()), LayerPriority::Spin_bottom_1, 0);

    FreeLedList = engine::Handle<SceneObject>(ChildAt(animaRoot, 2));
    // The lamp counts are read from the layout, so SetLed's patterns adapt to however many lamps
    // the art holds. A missing list counts as 0 lamps.
    FreeLedCount = FreeLedList ? static_cast<int>(FreeLedList->ChildCount()) : 0;
    FreeStartLed = 0;
    PayLedList = engine::Handle<SceneObject>(ChildAt(animaRoot, 3));
    PayLedCount = PayLedList ? static_cast<int>(PayLedList->ChildCount()) : 0;
    PayStartLed = 0;

    CreatSpin(Type::FreeSpin);
    CreatSpin(Type::PaySpin);
    CreatProbBoard();

    CoinManager::GetInstance()->SetCoinBar(ChildAt(Ctrl->CoinArea.Get(), 0), false);
    SetActive(Ctrl->RunoutChanceSpin.Get(), false);
    SetActive(Ctrl->RunoutChanceSpin_Bg.Get(), false);

    // The three flags are set by the two CreatSpin calls and by CreatProbBoard. If one of them
    // gave up for lack of an element or data, the entrance is not played.
    if (CreatFlag[0] && CreatFlag[1] && CreatFlag[2]) {
        if (SceneObject* center = Ctrl->CenterArea.Get())
            center->Transform().localScale = FullScale;
        if (SceneObject* board = ChildAt(Ctrl->ProbabilityInfo.Get(), 0))
            board->Transform().localScale = FullScale;
        SetActive(Ctrl->PaySpinList.Get(), false);
        // The templates are hidden only now, after their copies have been made from them.
        for (auto* t : {&Ctrl->FreeBaseItem, &Ctrl->PayBaseItem, &Ctrl->PeobBaseItem})
            SetActive(t->Get(), false);
        // OnClick ignores clicks while this is false, so the player can't start or close during
        // the entrance. It turns true in the callback below.
        IsAnimeDone = false;
        const auto curve = Ctrl->SpinInAnimationCurve.AsEase();
        anime->SpinInAnime_Bg(Ctrl->BgArea.Get());
        SceneObject* center = Ctrl->CenterArea.Get();
        auto under = [center](const char* name) {
            return GameFrameWork::SceneObjectHelper::FindTheChildNode(center, name);
        };
        anime->SpinInAnime_2(under("FreeStart"), curve, 0, nullptr);
        anime->SpinInAnime_2(under("FreeSpinList"), curve, 0.1f, nullptr);
        anime->SpinInAnime_2(under("SpinAnima"), curve, 0.1f, nullptr);
        // Ends the entrance. CheckSpinChance either leaves the wheel standing and ready or starts
        // the run-out cover. EventFlag is raised after it, so the button update inside
        // CheckSpinChance still sees the earlier value.
        Done entered = Guard([this] {
            CheckSpinChance();
            IsAnimeDone = true;
            EventFlag = true;
        });
        // The top bar's tween has the longest delay, 0.2 against 0 and 0.1, so it carries the end
        // callback. Without a top bar the callback runs at once; otherwise IsAnimeDone would stay
        // false and no click would be taken.
        if (Ctrl->TopArea.Get())
            anime->SpinInAnime_2(Ctrl->TopArea.Get(), curve, 0.2f, entered);
        else
            entered();
    }
    isCanPlayVideo = MySdkTool::GetInstance()->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Spin);
    UpdateRewardDetail();
    SetStartBtnState(Data()->SpinsLeft() < 1 ? Btn::FreeNoChance : Btn::FreeDefault);
    SetChanceTipLed();
}

// Copies the template once for each slot and sets the copies on a circle. Slot 0 stands at 90
// degrees, the top, and the next slots follow at 45 degrees apart on the free ring (8 slots) or 60
// on the premium ring (6). TargetAngle counts on this same layout.
void SpinLayer::CreatSpin(SpinType type) {
    const bool pay = type == Type::PaySpin;
    SceneObject* ring = pay ? Ctrl->PaySpinList.Get() : Ctrl->FreeSpinList.Get();
    SceneObject* base = pay ? Ctrl->PayBaseItem.Get() : Ctrl->FreeBaseItem.Get();
    if (!ring || !base) return;
    const int n = pay ? SpinDataManager::PayItemNum : SpinDataManager::FreeItemNum;
    // Whole-number division, exact for 8 and 6 slots. A slot count that doesn't divide 360 would
    // leave a gap in the ring and disagree with TargetAngle, which divides as float.
    const int step = 360 / n;
    const float radius = static_cast<float>(Length[pay ? 1 : 0]);
    for (int i = 0; i < n; ++i) {
        const std::string name = (pay ? "pay" : "free") + std::to_string(i);
        SceneObject* item = engine::ui::Instantiate(*base, ring, &name);
        item->SetActive(true);
        item->Transform().localScale = {1, 1, 1};
        const float rad = static_cast<float>(90 + step * i) * 3.14159265f / 180.0f;
        // On the free ring slot 2 is at 90 + 90 = 180 degrees, so it stands at (-radius, 0), the
        // left side.
        item->Transform().anchoredPosition = {radius * std::cos(rad), radius * std::sin(rad)};
        // The same turn written within a half circle either way (225 as -135).
        const int turn = step * i;
        item->Transform().localRotation = static_cast<float>(turn > 180 ? turn - 360 : turn);
        if (auto* bg = ImageOf(ChildAt(item, Bg)))
            bg->sprite = (pay ? "pay_color_" : "free_color_") + std::to_string(i);
        SetActive(ChildAt(item, Select), false);
    }
    // The premium ring starts hidden; ExchangeSpin shows it once the upgrade spin is won.
    if (pay) ring->SetActive(false);
    CreatFlag[pay ? 1 : 0] = true;
}

void SpinLayer::CreatProbBoard() {
    SceneObject* list = Ctrl->ProbBoardList.Get();
    SceneObject* base = Ctrl->PeobBaseItem.Get();
    SpinDataManager* d = Data();
    // Uses the smaller of the ring size and the loaded counts, so a short table gives a shorter
    // board and no read past its end.
    const int n = std::min<int>(SpinDataManager::PayItemNum, static_cast<int>(d->PayCount.size()));
    if (!list || !base || n <= 0 || d->PayName.size() < static_cast<size_t>(n)) {
        engine::Log::Warning("SpinLayer: no premium slots for the odds board");
        return;
    }
    AnimeManager::GetInstance()->SetCanvesLayer(
        Ctrl->ProbabilityInfo ? Ctrl->ProbabilityInfo->GetComponent<engine::ui::Canvas>() : nullptr,
        LayerPriority::Spin_Prob_9, 0);
    // Rows are sorted through a list of slot numbers, which leaves PayName, PayCount and PayProb
    // in slot order, as the draw needs them.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    auto count = [d, &order](int at) {
        return std::atoi(d->PayCount[static_cast<size_t>(order[static_cast<size_t>(at)])].c_str());
    };
    // Exchange sort, largest count first. Counts of 5, 20 and 10 start as slots 0, 1, 2; after the
    // first pass the order is 1, 0, 2 and after the second 1, 2, 0. The count helper reads the
    // order as it stands, so each swap shows in the next comparison.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
            if (count(i) < count(j))
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    for (int row = 0; row < n; ++row) {
        const size_t slot = static_cast<size_t>(order[static_cast<size_t>(row)]);
        const std::string& name = d->PayName[slot];
        SceneObject* item = engine::ui::Instantiate(*base, list, &name);
        item->SetActive(true);
        item->Transform().localScale = {1, 1, 1};
        item->Transform().anchoredPosition = {0, 0};
        if (auto* t = TextOf(item->FindChild("Amount"))) t->text = d->PayCount[slot];
        if (auto* t = TextOf(item->FindChild("Chance"))) {
            char chance[32];
            // Probabilities are stored as fractions: 0.125 is shown as "12.5%". A slot without a
            // stored probability shows "0%".
            const float p = slot < d->PayProb.size() ? d->PayProb[slot] * 100.0f : 0.0f;
            std::snprintf(chance, sizeof chance, "%g%%", static_cast<double>(p));
            t->text = chance;
        }
        if (auto* icon = ImageOf(ChildAt(item, 0))) icon->sprite = name + "_big";
        // Every second row gets a transparent background, which gives the board its stripes.
        if (row % 2 == 1)
            if (auto* bg = ImageOf(item)) bg->color.a = 0;
    }
    SetActive(Ctrl->ProbabilityInfo.Get(), false);
    SetActive(Ctrl->InfoBt.Get(), false);
    CreatFlag[2] = true;
}

void SpinLayer::BindClicks() {
    for (auto* o :
         {&Ctrl->CloseBt, &Ctrl->StartBtFree, &Ctrl->StartBtPay, &Ctrl->InfoBt, &Ctrl->CloseInfoBt})
        if (SceneObject* s = o->Get())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                s, [this](SceneObject* e) { OnClick(e); }, 1, true);
}

// The click sound comes before the entrance check, so a click during the entrance is heard but has
// no effect.
void SpinLayer::OnClick(SceneObject* element) {
    Clip(ClipType::Button_1);
    if (!IsAnimeDone) return;
    const std::string& name = element ? element->Name() : std::string();
    if (name == "CloseBt") {
        // Close may only turn the premium face back to the free one; see there.
        Close();
    } else if (name == "StartBtFree" || name == "StartBtPay") {
        // Both start buttons lead to the same call, since StarSpin decides by CurSpinType which
        // wheel to roll.
        StarSpin();
    } else if (name == "InfoBt" || name == "CloseInfoBt") {
        OpenInfoBoard();
    } else {
        engine::Log::Error("SpinLayer: unknown click " + name);
    }
}

// ---------------------------------------------------------------- view: frame and displays

void SpinLayer::LogicUpdate() {
    UIViewBase::LogicUpdate();
    if (!Ctrl) return;
    // Runs first, so the day refresh is taken in the same frame in which the wheel is found
    // standing.
    CheckSpinReflash();
    // Logs a change of state once, by comparing with the state last logged.
    if (CurRollState != LastRollState) {
        engine::Log::Info(std::string("SpinLayer roll state ") + RollName(CurRollState));
        LastRollState = CurRollState;
    }
    SpinDataManager* d = Data();
    // With no spin left, the cover's countdown is rewritten each frame from ReflashTime, which is
    // kept up to date outside this class.
    if (d->SpinsLeft() < 1)
        if (auto* t = TextOf(Ctrl->RunoutChanceSpin.Get())) t->text = Clock(d->ReflashTime);
    const float dt = engine::Time::DeltaTime();
    LedTimeSpin -= dt;
    // SetLed shows one step of the pattern and sets the wait until the next. Led::None sets no
    // wait, so once the timer has run out it is repeated each frame, and a new CurLedState then
    // shows on the next frame.
    if (LedTimeSpin <= 0) SetLed(CurLedState);
    VedioLoadingTime -= dt;
    // The call re-arms this timer itself, so it comes about every 1.5 seconds and does nothing
    // more unless a video is awaited.
    if (VedioLoadingTime <= 0) CheckVideoState_type2();
}

void SpinLayer::UpdateRewardDetail() {
    for (int i = 0; i < SpinDataManager::FreeItemNum; ++i) UpdateRewardDetail(Type::FreeSpin, i);
    for (int i = 0; i < SpinDataManager::PayItemNum; ++i) UpdateRewardDetail(Type::PaySpin, i);
}

// Redraws one slot from the current table: icon, label and a one-second tween to full white. A
// slot beyond the loaded names or counts keeps what it shows.
void SpinLayer::UpdateRewardDetail(SpinType type, int slot) {
    if (type != Type::FreeSpin && type != Type::PaySpin) {
        engine::Log::Error("SpinLayer: no slots for wheel type " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    SceneObject* item = Slot(type, slot);
    if (!item) return;
    SpinDataManager* d = Data();
    const size_t s = static_cast<size_t>(slot);
    const bool pay = type == Type::PaySpin;
    if ((pay ? d->PayName.size() : d->FreeName.size()) <= s ||
        (pay ? d->PayCount.size() : d->FreeCount.size()) <= s)
        return;
    const std::string& name = pay ? d->PayName[s] : d->FreeName[s];
    const std::string& count = pay ? d->PayCount[s] : d->FreeCount[s];
    SceneObject* iconObj = ChildAt(item, Icon);
    auto* icon = ImageOf(iconObj);
    // A free slot at level 20, the last step of its ladder, shows the upgrade spin's icon whatever
    // its name says.
    const bool top =
        !pay && s < d->FreeLevel.size() && d->FreeLevel[s] == SpinDataManager::LevelCount;
    if (icon) icon->sprite = top ? "upgradeSpin_big" : name + "_big";
    std::string text;
    // The two upgrade prizes have no amount, so on the free face their label is empty. Others read
    // "50" when CoinManager's Switch is on and "x50" when it is off.
    if (pay || (name != "upgradeReward" && name != "upgradeSpin"))
        text = (CoinManager::GetInstance()->Switch ? "" : "x") + count;
    if (auto* t = TextOf(ChildAt(item, Label))) t->text = text;
    if (iconObj && !iconObj->ActiveSelf()) iconObj->SetActive(true);
    if (icon) tween::ColorTo(icon, engine::Color{1, 1, 1, 1}, 1);
}

// Six lamps stand for the chances and go out from the first one. With 2 spins left, lamps 0 to 3
// are dark and 4 and 5 lit. With more than 6 spins, won ones included, none is dark and only the
// number in the text tells.
void SpinLayer::SetChanceTipLed() {
    const int chances = Data()->SpinsLeft();
    LocalizationCtrl::ShowArgument(Ctrl->SpinChanceText.Get(), std::to_string(chances));
    SceneObject* leds = Ctrl->FreeChanceLedList.Get();
    // All lamps are lit first, so a count that has risen since the last call is shown correctly
    // too.
    for (int i = 0; i < 6; ++i) SetActive(ChildAt(ChildAt(leds, static_cast<size_t>(i)), 1), true);
    for (int i = 0; i < 6 - chances && i < 6; ++i)
        SetActive(ChildAt(ChildAt(leds, static_cast<size_t>(i)), 1), false);
}

// Sets the whole look of the start button for one state, so callers never adjust its parts. Free
// states also handle the spinner, while pay states decide whether the button can be clicked.
// CurStartBtnState is stored only for a known state.
void SpinLayer::SetStartBtnState(StartBtnState state) {
    SceneObject* free = Ctrl->StartBtFree.Get();
    SceneObject* pay = Ctrl->StartBtPay.Get();
    SceneObject* spinner = ChildAt(free, 1);
    // The spinner's tween repeats without end, so it is killed before each use. The loading state
    // is set again at every video retry, and without the kill those rotations would pile up on one
    // another.
    auto stopSpinner = [spinner](bool show) {
        if (!spinner) return;
        tween::Kill(spinner);
        spinner->Transform().localRotation = 0;
        spinner->SetActive(show);
    };
    auto freeLook = [&](const char* sprite, bool label, const char* key) {
        if (auto* i = ImageOf(free)) i->sprite = sprite;
        SetActive(ChildAt(free, 0), label);
        if (label) LocalizationCtrl::ShowKey(ChildAt(free, 0), key);
        SetActive(Ctrl->SpinChanceText.Get(), true);
    };
    auto payLook = [&](const char* sprite, bool clickable) {
        if (auto* i = ImageOf(pay)) i->sprite = sprite;
        SetClickable(pay, clickable);
        SetActive(ChildAt(pay, 0), true);
        LocalizationCtrl::ShowKey(ChildAt(pay, 0), "b67");
        SetActive(ChildAt(pay, 1), false);
    };
    // True when the next spin costs a video. It decides whether child 2 of the free button is
    // shown.
    const bool video = !Data()->NextSpinFree();
    switch (state) {
        case Btn::FreeDefault:
            freeLook("free_btn", true, "b67");
            stopSpinner(false);
            SetActive(ChildAt(free, 2), video);
            // CheckVideoShow is called only while EventFlag is on, which keeps it out of a face
            // exchange and the state after a failed wait.
            if (video && EventFlag) MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Spin);
            break;
        case Btn::FreeSpining:
            freeLook("free_btn_runout", true, "b67");
            stopSpinner(false);
            SetActive(ChildAt(free, 2), false);
            break;
        case Btn::FreeLoading:
            freeLook("free_btn", false, "");
            stopSpinner(true);
            if (spinner)
                tween::Rotate(spinner, -360, 1)
                    .SetRelative()
                    .SetEase(tween::Ease::Linear)
                    .SetLoops(-1, tween::LoopType::Incremental);
            SetActive(ChildAt(free, 2), false);
            break;
        case Btn::FreeNoChance:
            freeLook("free_btn_runout", true, "b89");
            stopSpinner(false);
            SetActive(ChildAt(free, 2), false);
            break;
        case Btn::PayDefault:
            payLook("pay_btn", true);
            break;
        case Btn::PaySpining:
            payLook("pay_btn_spining", false);
            break;
        default:
            engine::Log::Error("SpinLayer: unknown start button state " +
                               std::to_string(static_cast<int>(state)));
            return;
    }
    CurStartBtnState = state;
}

// ---------------------------------------------------------------- view: lamps

void SpinLayer::LampsOff(bool free, bool pay) {
    // Leaves CurLedState and the timer alone, so a pattern still running lights the lamps again at
    // its next step.
    for (auto [list, on] : {std::pair{FreeLedList.Get(), free}, std::pair{PayLedList.Get(), pay}})
        if (list && on)
            for (size_t i = 0; i < list->ChildCount(); ++i) list->Child(i)->SetActive(false);
}

// Shows one step of a lamp pattern, sets the time until the next and, where the pattern changes,
// stores the following state. LogicUpdate calls it when the time is up. The lamp position lives in
// FreeStartLed and PayStartLed, so it carries over from call to call.
void SpinLayer::SetLed(LedState state) {
    // Ignores an index outside the list, which also covers a ring without lamps.
    auto lamp = [](SceneObject* list, int i, bool on) {
        if (list && i >= 0 && static_cast<size_t>(i) < list->ChildCount())
            list->Child(static_cast<size_t>(i))->SetActive(on);
    };
    auto all = [](SceneObject* list, bool on) {
        if (list)
            for (size_t i = 0; i < list->ChildCount(); ++i) list->Child(i)->SetActive(on);
    };
    SceneObject* free = FreeLedList.Get();
    SceneObject* pay = PayLedList.Get();
    // A running await: one lamp, then pairs of opposite lamps.
    auto await1 = [&](SceneObject* list, int& index, int count, float time, Led next) {
        // With 12 lamps at 0.3 seconds each, one lamp runs round in 3.6 seconds. Then the index
        // returns to 0 and the pair pattern takes over.
        all(list, false);
        lamp(list, index, true);
        LedTimeSpin = time;
        if (++index >= count) {
            index = 0;
            CurLedState = next;
        }
    };
    auto await2 = [&](SceneObject* list, int& index, int count, Led next) {
        all(list, false);
        lamp(list, index, true);
        lamp(list, index + count / 2, true);
        LedTimeSpin = 0.075f;
        // With 12 lamps the pairs are 0 and 6, 1 and 7, up to 5 and 11: (12 - 1) / 2 = 5 is the
        // last index, so six steps cover the ring before the single lamp returns.
        if (index < (count - 1) / 2) {
            ++index;
        } else {
            index = 0;
            CurLedState = next;
        }
    };
    switch (state) {
        case Led::None:
            all(free, false);
            all(pay, false);
            // Both positions go back to 0, so the next pattern starts at the first lamp.
            FreeStartLed = PayStartLed = 0;
            break;
        case Led::FreeAwait_1:
            await1(free, FreeStartLed, FreeLedCount, 0.3f, Led::FreeAwait_2);
            break;
        case Led::FreeAwait_2:
            await2(free, FreeStartLed, FreeLedCount, Led::FreeAwait_1);
            break;
        case Led::FreeRolling_1:
            all(free, false);
            // The two rolling states hand over to each other, so all lamps blink, 0.2 seconds dark
            // and 0.2 lit, until another state is set.
            LedTimeSpin = 0.2f;
            CurLedState = Led::FreeRolling_2;
            break;
        case Led::FreeRolling_2:
            all(free, true);
            LedTimeSpin = 0.2f;
            CurLedState = Led::FreeRolling_1;
            break;
        case Led::PayAwait_1:
            await1(pay, PayStartLed, PayLedCount, 0.15f, Led::PayAwait_2);
            break;
        case Led::PayAwait_2:
            await2(pay, PayStartLed, PayLedCount, Led::PayAwait_1);
            break;
        case Led::PayRolling_1:
            all(pay, false);
            LedTimeSpin = 0.2f;
            CurLedState = Led::PayRolling_2;
            break;
        case Led::PayRolling_2:
            all(pay, true);
            LedTimeSpin = 0.2f;
            CurLedState = Led::PayRolling_1;
            break;
        case Led::ChanceRunOut:
            all(free, false);
            lamp(free, FreeStartLed, true);
            LedTimeSpin = 1.5f;
            // One lamp moves on every 1.5 seconds and wraps at the end. The state doesn't change
            // by itself; it lasts until a refresh or another step sets a new one.
            if (++FreeStartLed >= FreeLedCount) FreeStartLed = 0;
            break;
    }
}

// ---------------------------------------------------------------- view: chances and refresh

void SpinLayer::CheckSpinChance() {
    SpinDataManager* d = Data();
    if (d->SpinsLeft() > 0) {
        CurLedState = Led::FreeAwait_1;
        CurRollState = Roll::SpinStop;
        SetStartBtnState(Btn::FreeDefault);
        return;
    }
    d->Spinchance = 0;
    // CurRollState is not touched on this path. After a last free spin it is still SpinRunning, so
    // StarSpin and Close turn clicks away until RunOutCover has finished and sets SpinStop.
    SetStartBtnState(Btn::FreeNoChance);
    CurLedState = Led::None;
    Clip(ClipType::RunOutChanceSpin);
    RunOutCover();
}

// Two animations in turn. When the first ends, the rings are swapped for the cover; when the
// second ends, the lamps, roll state and wheel type change. Only then does a start click count as
// one on the run-out wheel.
void SpinLayer::RunOutCover() {
    // Stops whatever the wheel is playing, so the cover starts from a clear track.
    if (SpinAnima) SpinAnima->ClearTracks();
    PlayWheel("zhedang1", [this] {
        SetActive(Ctrl->FreeSpinList.Get(), false);
        SetActive(Ctrl->PaySpinList.Get(), false);
        SetActive(Ctrl->RunoutChanceSpin.Get(), true);
        SetActive(Ctrl->RunoutChanceSpin_Bg.Get(), true);
        ShowPrizesOnCover();
        PlayWheel("zhedang2", [this] {
            const engine::DateTime now = engine::DateTime::Now();
            // Time until the next midnight: at 21:30:00 it reads "02:30:00". LogicUpdate then
            // writes the same text from ReflashTime.
            if (auto* t = TextOf(Ctrl->RunoutChanceSpin.Get()))
                t->text = Clock(now.Date().AddDays(1) - now);
            CurLedState = Led::ChanceRunOut;
            CurRollState = Roll::SpinStop;
            CurSpinType = Type::RunOutChanceSpin;
        });
    });
}

// The cover's face alone is a blank wheel: it shows what the free wheel holds
// through a still, dimmed copy of the free ring, under the countdown's plate.
void SpinLayer::ShowPrizesOnCover() {
    SceneObject* cover = Ctrl->RunoutChanceSpin_Bg.Get();
    SceneObject* ring = Ctrl->FreeSpinList.Get();
    if (!cover || !ring) return;
    // An earlier copy is removed first, since a screen left open over several days can run out
    // more than once and the copies would lie on top of each other.
    if (SceneObject* old = cover->FindChild(CoverPrizesName)) engine::Destroy(old);
    const std::string name = CoverPrizesName;
    SceneObject* prizes = engine::ui::Instantiate(*ring, cover, &name);
    // RunOutCover hides the free ring just before this call, so the copy is switched on
    // explicitly.
    prizes->SetActive(true);
    // Drawn in the cover's own order, under the cover's plate of the countdown.
    prizes->SetSiblingIndex(0);
    // The copied canvas would bring the ring's own sorting along; without it the copy is drawn
    // among the cover's children, where the sibling index counts.
    if (auto* canvas = prizes->GetComponent<engine::ui::Canvas>()) engine::Destroy(canvas);
    engine::RectTransform& t = prizes->Transform();
    // With both anchors on one point the size delta is the size itself, so the ring's measured
    // size can be assigned directly.
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = engine::ui::RectSize(*ring);
    auto* dim = prizes->AddComponent<engine::ui::CanvasGroup>();
    dim->alpha = 0.45f;
    // Lets clicks pass through the copy, which is only a picture.
    dim->blocksRaycasts = false;
    for (size_t i = 0; i < prizes->ChildCount(); ++i) {
        SceneObject* slot = prizes->Child(i);
        SetActive(ChildAt(slot, Select), false);
        SetActive(ChildAt(slot, Halo), false);
        // A copy taken while the icon still fades in keeps its colour: the whole icon.
        if (auto* icon = ImageOf(ChildAt(slot, Icon))) icon->color = {1, 1, 1, 1};
    }
}

// Takes over a new day while the screen is open. IsPlayerReflashReward at 1 means a refresh is
// waiting; it is left waiting while the wheel turns or the premium face is up, and is tried again
// each frame.
void SpinLayer::CheckSpinReflash() {
    SpinDataManager* d = Data();
    // The run-out cover takes the refresh too: the new day's chances lie behind it.
    if (CurRollState != Roll::SpinStop || d->IsPlayerReflashReward != 1 ||
        (CurSpinType != Type::FreeSpin && CurSpinType != Type::RunOutChanceSpin))
        return;
    // Both marks are set before any animation starts: the roll state blocks a spin in the
    // meantime, and the 2 keeps the next frame from starting the refresh again.
    CurRollState = Roll::SpinExchange;
    d->IsPlayerReflashReward = 2;
    d->FirstInit();
    // The new prizes are drawn when the first animation ends, and the standing wheel returns only
    // after the second.
    PlayWheel("zhedang3", [this] {
        SetActive(Ctrl->PaySpinList.Get(), false);
        SetActive(Ctrl->RunoutChanceSpin.Get(), false);
        SetActive(Ctrl->RunoutChanceSpin_Bg.Get(), false);
        SetActive(Ctrl->FreeSpinList.Get(), true);
        UpdateRewardDetail();
        for (int i = 0; i < SpinDataManager::FreeItemNum; ++i)
            SetActive(ChildAt(Slot(Type::FreeSpin, i), Select), false);
        PlayWheel("zhedang4", [this] {
            SetStartBtnState(Btn::FreeDefault);
            CurLedState = Led::FreeAwait_1;
            CurSpinType = Type::FreeSpin;
            CurRollState = Roll::SpinStop;
            // The standing wheel first: with no spin left the run-out cover's animation
            // then takes the wheel over, and must not be cut by it.
            PlayWheel("putong", nullptr);
            CheckSpinChance();
            SetChanceTipLed();
            Messenger::Broadcast("UpdataSpinChance");
        });
    });
}

// ---------------------------------------------------------------- view: start and video wait

void SpinLayer::StarSpin() {
    SpinDataManager* d = Data();
    if (CurRollState != Roll::SpinStop) {
        engine::Log::Info(std::string("SpinLayer: start while ") + RollName(CurRollState));
        // A click during the video wait starts the retry timer over, so the next check comes 1.5
        // seconds after the click.
        if (CurSpinType == Type::FreeSpin) VedioLoadingTime = 1.5f;
        return;
    }
    switch (CurSpinType) {
        case Type::RunOutChanceSpin:
            if (d->SpinsLeft() <= 0) Close();
            return;
        case Type::PaySpin:
            CurLedState = Led::None;
            // Called directly as well, so that the lamps go dark now and not when the current
            // step's time is up.
            SetLed(Led::None);
            StarRollingTable();
            CurRollState = Roll::SpinRunning;
            return;
        case Type::FreeSpin:
            break;
        default:
            engine::Log::Error("SpinLayer: start on an unknown wheel type");
            return;
    }
    if (d->SpinsLeft() < 1) {
        Close();
        VedioLoadingTime = 1.5f;
        return;
    }
    if (d->NextSpinFree()) {
        VedioLoadingTime = 1.5f;
        // Set before the roll starts, because a draw that finds no slot returns the wheel to
        // SpinStop through CheckSpinChance.
        CurRollState = Roll::SpinRunning;
        d->SetPlayerWitghts(SpinDataManager::SpinState::FreeSpin);
        StarRollingTable();
        return;
    }
    MySdkTool* sdk = MySdkTool::GetInstance();
    // The number of waiting passes. With one pass each 1.5 seconds, an undisturbed wait ends after
    // about 15 seconds.
    ReplaceTimes = 10;
    if (sdk->SendVideoTap(VIDEO_INDEX::Spin))
        sdk->MyTGAEvent("gga_video_tap", {"location"}, {"spin"});
    sdk->Test_trigger_Placement_RewardVideo(VIDEO_INDEX::Spin);
    sdk->MyTGAEvent("gga_spin_should", {"order"}, {std::to_string(eventNum)});
    // Opens the gate in CheckVideoState_type2. Until a click sets it, the timer's calls there
    // return at once, so no video starts unasked.
    isCanCheckVedio = true;
    VedioLoadingTime = 1.5f;
    isCanPlayVideo = sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Spin);
    // The first check is made right away; a video that is already available starts without a
    // loading state.
    CheckVideoState_type2();
}

// One step of the video wait: show the video if it is available, else wait another round, else
// give up with a message. Availability is asked for at the end of a waiting round and used in the
// next one, so a video that becomes ready is shown 1.5 seconds later.
void SpinLayer::CheckVideoState_type2() {
    VedioLoadingTime = 1.5f;
    if (!isCanCheckVedio) return;
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (isCanPlayVideo) {
        // Closed before the video is shown, so the timer can't ask for a second one.
        isCanCheckVedio = false;
        ReplaceTimes = 0;
        sdk->MyTGAEvent("gga_spin_fill", {"order"}, {std::to_string(eventNum)});
        EventFlag = true;
        sdk->MyShowRewardVideo(VIDEO_INDEX::Spin);
    } else if (ReplaceTimes > 0) {
        SetStartBtnState(Btn::FreeLoading);
        CurRollState = Roll::SpinFreeLoading;
        --ReplaceTimes;
        isCanPlayVideo = sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::Spin);
        // Leaves before the last line, which would otherwise end the loading state just set.
        return;
    } else {
        // Lowered before the button is set to FreeDefault, so that CheckVideoShow is not called
        // there in addition to the explicit call below.
        EventFlag = false;
        isCanCheckVedio = false;
        SetStartBtnState(Btn::FreeDefault);
        sdk->CheckVideoShow(VIDEO_INDEX::Spin);
        Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                          LocalizationManager::Instance()->GetText("b26"));
    }
    // If the show call has already led to OnVideoWatched, the wheel is rolling and its state must
    // stay. Otherwise the wheel stands until the video reports its result.
    if (CurRollState != Roll::SpinRunning) CurRollState = Roll::SpinStop;
}

void SpinLayer::OnVideoWatched() {
    // Only a video this screen asked for rolls the wheel, and never a turning one.
    if (CurSpinType != Type::FreeSpin || CurRollState == Roll::SpinRunning ||
        CurRollState == Roll::SpinExit)
        return;
    MySdkTool::GetInstance()->MyTGAEvent("gga_spin", {"order"}, {std::to_string(eventNum)});
    // Set before the roll, so that a second report of a watched video is refused by the check
    // above.
    CurRollState = Roll::SpinRunning;
    // Raised after the event is sent, so that the "should", "fill" and "spin" events of one video
    // carry the same order number.
    ++eventNum;
    Data()->SetPlayerWitghts(SpinDataManager::SpinState::VideoSpin);
    CurLedState = Led::None;
    StarRollingTable();
}

// Returns to a standing free wheel without a roll. Clearing the retry count and the gate also ends
// a wait that may still be going on.
void SpinLayer::OnVideoNotFinished() {
    CurLedState = Led::FreeAwait_1;
    ReplaceTimes = 0;
    isCanCheckVedio = false;
    SetStartBtnState(Btn::FreeDefault);
    // Makes LogicUpdate see a change, so the return to SpinStop is logged even if the wheel was
    // already in that state.
    LastRollState = Roll::SpinRunning;
    CurRollState = Roll::SpinStop;
}

void SpinLayer::CheckVideo_Spin() {
    SpinDataManager* d = Data();
    // The same conditions under which a start click would ask for a video: a standing free wheel
    // with a spin left that isn't free of charge.
    if (CurSpinType == Type::FreeSpin && CurRollState == Roll::SpinStop && d->SpinsLeft() >= 1 &&
        !d->NextSpinFree())
        MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Spin);
}

// ---------------------------------------------------------------- view: draw and roll

int SpinLayer::GetRewardID() {
    if (CurSpinType == Type::PaySpin) return Data()->GetRewardID(true, LastFreeId);
    if (CurSpinType == Type::FreeSpin) return Data()->GetRewardID(false, LastFreeId);
    engine::Log::Error("SpinLayer: a draw on an unknown wheel type");
    return -1;
}

// Draws first and rolls afterwards: the turning ring only leads to a result already fixed in
// RewardID. The two finish callbacks read RewardID when the ring stops, so it must not change
// during a roll.
void SpinLayer::StarRollingTable() {
    SpinDataManager* d = Data();
    const bool pay = CurSpinType == Type::PaySpin;
    auto draw = [this] {
        // The real draw is made even when a test slot is set, so the draw's own state moves on as
        // usual. The test slot is used once and then cleared to -1.
        int id = GetRewardID();
        if (testRewardId != -1) {
            id = testRewardId;
            testRewardId = -1;
        }
        return id;
    };
    if (pay) {
        d->SetPlayerWitghts(SpinDataManager::SpinState::PaySpin);
        SetStartBtnState(Btn::PaySpining);
        RewardID = draw();
        if (RewardID >= 0 && static_cast<size_t>(RewardID) < d->PayName.size()) {
            // The premium prize is registered before the ring turns, whereas a free prize is
            // settled in FinishCallback_Free. FinishCallback_Pay then clears the record of an
            // uncollected prize.
            d->GetPaySpinReward(RewardID);
            MySdkTool::GetInstance()->MyTGAEvent("gga_spin_purchase", {"item"},
                                                 {d->PayName[static_cast<size_t>(RewardID)] +
                                                  d->PayCount[static_cast<size_t>(RewardID)]});
        }
        // Remembered until the screen closes, where it leads to a recommendation to sync to the
        // cloud.
        isNeedRecommendSync = true;
        for (int i = 0; i < SpinDataManager::PayItemNum; ++i)
            SetActive(ChildAt(Slot(Type::PaySpin, i), Select), false);
        CurLedState = Led::PayRolling_1;
    } else {
        SetStartBtnState(Btn::FreeSpining);
        RewardID = draw();
        for (int i = 0; i < SpinDataManager::FreeItemNum; ++i)
            SetActive(ChildAt(Slot(Type::FreeSpin, i), Select), false);
        CurLedState = Led::FreeRolling_1;
    }
    const int n = pay ? SpinDataManager::PayItemNum : SpinDataManager::FreeItemNum;
    // An index outside the ring has no slot to turn to and would be used by the finish callbacks
    // to index the prize lists, so the roll is not started.
    if (RewardID < 0 || RewardID >= n) {
        engine::Log::Error("SpinLayer: no slot drawn");
        if (pay) {
            SetStartBtnState(Btn::PayDefault);
            CurRollState = Roll::SpinStop;
        } else {
            CheckSpinChance();
        }
        return;
    }
    LetsRockAndRoll(
        CurSpinType, RewardID,
        pay ? Done([this] { FinishCallback_Pay(); }) : Done([this] { FinishCallback_Free(); }));
}

// Turns the ring to the slot over 10 seconds and then calls finish. If the ring is missing, finish
// runs at once and the prize is still settled.
void SpinLayer::LetsRockAndRoll(SpinType type, int target, Done finish) {
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread([] { Clip(ClipType::spinRolling); });
    const bool pay = type == Type::PaySpin;
    SceneObject* ring = pay ? Ctrl->PaySpinList.Get() : Ctrl->FreeSpinList.Get();
    Done done = Guard(std::move(finish));
    if (!ring) {
        done();
        return;
    }
    // The ring starts from its resting angle read as 0 to 360, as a turned
    // transform reports it, so every spin turns seven to eight times.
    float& angle = ring->Transform().localRotation;
    // After slot 3 of 8 the ring rests at -2655, which leaves -135 here and becomes 225 on the
    // next line. Without this the next target, also near -2655, would hardly turn the ring at all.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    const int n = pay ? SpinDataManager::PayItemNum : SpinDataManager::FreeItemNum;
    tween::Rotate(ring, TargetAngle(n, target), 10)
        .SetEase(Ctrl->MyRotationCurve.AsEase())
        .OnComplete(done);
}

// ---------------------------------------------------------------- view: prize steps

void SpinLayer::FlyPrize(SpinType type, int slot, const std::string& name, int count, Done landed) {
    const AnimeManager::AnimeItemType kind = FlyKind(name);
    SceneObject* icon = ChildAt(Slot(type, slot), Icon);
    SceneObject* target = nullptr;
    if (kind == AnimeManager::AnimeItemType::coins)
        target = GameFrameWork::SceneObjectHelper::FindTheChildNode(
            ChildAt(Ctrl->CoinArea.Get(), 0), "Image_Icon");
    Done done = Guard(std::move(landed));
    // A flight with nothing to show reports nothing: the prize step goes on at once.
    if (count < 1 || kind == AnimeManager::AnimeItemType::Null) {
        done();
        return;
    }
    AnimeManager::GetInstance()->GetItemAnim_2(count, kind, target, icon, done);
}

// Fades in the slot's selection mark and, on the free ring, plays its halo once; finish runs when
// the halo ends. The halo is kept in SelectAnima so that the caller can clear it later.
void SpinLayer::PlaySelectAnime(SpinType type, int slot, Done finish) {
    SceneObject* item = Slot(type, slot);
    if (auto* mark = ImageOf(ChildAt(item, Select))) {
        // Made transparent before it is switched on, so the mark fades in from nothing over one
        // second.
        mark->color = engine::Color{1, 1, 1, 0};
        mark->Owner()->SetActive(true);
        tween::Fade(mark, 1, 1);
    }
    SceneObject* halo = ChildAt(item, Halo);
    SelectAnima = engine::Handle<SceneObject>(halo);
    auto* skeleton = halo ? halo->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    if (skeleton) skeleton->ClearTracks();
    // Without this animation no completion would ever be reported, so finish has to be called
    // here. The premium ring goes this way every time.
    if (type == Type::PaySpin || !skeleton || !skeleton->HasAnimation("xuanzhong")) {
        if (finish) finish();
        return;
    }
    Clip(ClipType::FreeSpinSelect);
    // The listener has to remove itself, but its id is known only once AddListener has returned.
    // The shared number lets the lambda read the id filled in afterwards.
    auto id = std::make_shared<int>(0);
    engine::Handle<engine::anim::SkeletonAnimation> h(skeleton);
    Done done = Guard(std::move(finish));
    *id = skeleton->onComplete.AddListener([h, id, done](const std::string& name) {
        if (name != "xuanzhong") return;
        if (auto* s = h.Get()) s->onComplete.RemoveListener(*id);
        done();
    });
    skeleton->SetAnimation("xuanzhong", false);
}

// Settles a free spin once the ring has stopped. GetFreeSpinReward tells the kind of prize, and
// the branches below play it.
void SpinLayer::FinishCallback_Free() {
    SpinDataManager* d = Data();
    const int slot = RewardID;
    // The prize as won, before the upgrade raises the slot's cell.
    const std::string name = d->FreeName[static_cast<size_t>(slot)];
    const int count = std::atoi(d->FreeCount[static_cast<size_t>(slot)].c_str());
    const auto outcome = d->GetFreeSpinReward(slot);
    SetChanceTipLed();
    using S = SpinDataManager::SpinState;
    // Each branch has to end in CheckSpinChance or ExchangeSpin. Until then CurRollState is still
    // SpinRunning, and both StarSpin and Close turn clicks away.
    switch (outcome) {
        case S::UpgradeSpin:
            d->UpgradeData(S::UpgradeSpin, slot);
            ExchangeSpin();
            Messenger::Broadcast("UpdataSpinChance");
            return;
        case S::UpgradeReward: {
            d->UpgradeData(S::UpgradeReward, slot);
            // Copied because finish clears the field in the manager. The pair holds the two slots
            // that the upgrade raised.
            const auto ids = d->UpgraderRewadId;
            auto finish = Guard([this, slot] {
                SetActive(ChildAt(Slot(Type::FreeSpin, slot), Select), true);
                Data()->UpgraderRewadId.reset();
                Messenger::Broadcast("UpdataSpinChance");
                CheckSpinChance();
            });
            if (!ids) {
                finish();
                return;
            }
            // The flights run one after the other: the second starts in the end callback of the
            // first, and finish runs when the second has settled.
            const int s1 = ids->first, s2 = ids->second;
            UpgradeFlight(slot, s1,
                          Guard([this, slot, s2, finish] { UpgradeFlight(slot, s2, finish); }));
            return;
        }
        case S::Normal: {
            SceneObject* icon = ChildAt(Slot(Type::FreeSpin, slot), Icon);
            auto* canvas = icon ? icon->GetComponent<engine::ui::Canvas>() : nullptr;
            // The icon is put on a higher layer for its flight and celebration, and goes back to
            // its item layer in the last step.
            AnimeManager::GetInstance()->SetCanvesLayer(canvas, LayerPriority::Spin_Prob_9, 0);
            // Done before the flight, while the display is refreshed only on landing. The slot
            // therefore keeps showing the won prize until it has flown off, and then shows what
            // the slot holds next.
            d->UpgradeData(S::Normal, slot);
            FlyPrize(Type::FreeSpin, slot, name, count, [this, slot, icon] {
                UpdateRewardDetail();
                PlaySelectAnime(
                    Type::FreeSpin, slot, Guard([this, slot, icon] {
                        AnimeManager::GetInstance()->SetCanvesLayer(
                            icon ? icon->GetComponent<engine::ui::Canvas>() : nullptr,
                            LayerPriority::Spin_item_A_3, 1);
                        SetActive(ChildAt(Slot(Type::FreeSpin, slot), Select), true);
                        Messenger::Broadcast("UpdataSpinChance");
                        CheckSpinChance();
                        if (auto* halo = SelectAnima.Get())
                            if (auto* sk = halo->GetComponent<engine::anim::SkeletonAnimation>())
                                sk->ClearTracks();
                        SelectAnima = {};
                    }));
            });
            return;
        }
        case S::None:
        default:
            engine::Log::Error("SpinLayer: the free prize of slot " + std::to_string(slot) +
                               " was refused");
            // The wheel stands again instead of waiting for a prize that never comes.
            CheckSpinChance();
            return;
    }
}

// Sends an effect from the upgrade slot to a raised slot. On arrival the target's halo plays; when
// the effect has settled, that slot alone is redrawn with its new prize.
void SpinLayer::UpgradeFlight(int from, int to, Done ended) {
    SceneObject* fromIcon = ChildAt(Slot(Type::FreeSpin, from), Icon);
    SceneObject* toIcon = ChildAt(Slot(Type::FreeSpin, to), Icon);
    auto arrived = Guard([this, to] {
        PlaySelectAnime(Type::FreeSpin, to, nullptr);
        // PlaySelectAnime also switches on the selection mark. It is taken off again here, since
        // the slot was raised and not won.
        SetActive(ChildAt(Slot(Type::FreeSpin, to), Select), false);
    });
    auto settled = Guard([this, to, ended] {
        UpdateRewardDetail(Type::FreeSpin, to);
        if (ended) ended();
    });
    // Without the pieces for a flight the slot is still redrawn and the chain goes on, so a
    // missing element can't leave the wheel waiting.
    if (!fromIcon || !toIcon || !Ctrl->UpgradeBaseEffect.Get()) {
        settled();
        return;
    }
    AnimeManager::GetInstance()->UpgradeAnim_type2(fromIcon, Ctrl->UpgradeBaseEffect.Get(), toIcon,
                                                   arrived, settled);
}

void SpinLayer::FinishCallback_Pay() {
    SpinDataManager* d = Data();
    // The saved note of an uncollected prize is emptied now that the prize is being shown.
    d->ClearSpinData(SpinDataManager::ClearDataType::ForgetReward);
    const int slot = RewardID;
    SceneObject* icon = ChildAt(Slot(Type::PaySpin, slot), Icon);
    AnimeManager::GetInstance()->SetCanvesLayer(
        icon ? icon->GetComponent<engine::ui::Canvas>() : nullptr, LayerPriority::Spin_Prob_9, 0);
    const std::string name = d->PayName[static_cast<size_t>(slot)];
    const bool coins = name == "coins";
    const int count = std::atoi(d->PayCount[static_cast<size_t>(slot)].c_str());
    FlyPrize(Type::PaySpin, slot, name, count, [this, slot, coins, count, icon] {
        UpdateRewardDetail();
        PlaySelectAnime(Type::PaySpin, slot, nullptr);
        // Only coins have an amount in the coin bar to bring up to date.
        if (coins) CoinManager::GetInstance()->ChangeCoinView(count, [] {});
        UpdateRewardDetail();
        PlaySelectAnime(Type::PaySpin, slot, nullptr);
        AnimeManager::GetInstance()->SetCanvesLayer(
            icon ? icon->GetComponent<engine::ui::Canvas>() : nullptr, LayerPriority::Spin_item_A_3,
            1);
        SetActive(ChildAt(Slot(Type::PaySpin, slot), Select), true);
        Messenger::Broadcast("UpdataSpinChance");
        SelectAnima = {};
        SetStartBtnState(Btn::PayDefault);
        // The premium wheel stands again here and stays on its face; it is Close that turns it
        // back to the free one.
        CurRollState = Roll::SpinStop;
    });
}

// ---------------------------------------------------------------- view: face exchange

void SpinLayer::PlayWheel(const std::string& name, Done then) {
    if (!SpinAnima || !SpinAnima->HasAnimation(name)) {
        // No art for it: the step it ends runs at once.
        if (then) then();
        return;
    }
    // Stored before the animation starts, so the step is in place whenever completion is reported.
    if (then) wheelEnds_[name] = Guard(std::move(then));
    SpinAnima->SetAnimation(name, false);
}

void SpinLayer::OnWheelComplete(const std::string& name) {
    auto it = wheelEnds_.find(name);
    if (it == wheelEnds_.end()) return;
    // Taken out and erased before it runs, because the step may call PlayWheel itself and file new
    // entries, even under the same name.
    Done then = std::move(it->second);
    wheelEnds_.erase(it);
    then();
}

// Starts the change to the other face, in the direction given by CurSpinType. That field keeps the
// old type until ExchangeEnd, and the ring swap in between relies on it, so it must not be changed
// earlier.
void SpinLayer::ExchangeSpin() {
    const bool toPremium = CurSpinType == Type::FreeSpin;
    CurLedState = Led::None;
    // Close and info are hidden and both start buttons locked, since a click halfway would meet a
    // half-changed screen. ExchangeEnd brings back those that belong to the new face.
    SetActive(Ctrl->CloseBt.Get(), false);
    SetActive(Ctrl->InfoBt.Get(), false);
    SetClickable(Ctrl->StartBtFree.Get(), false);
    SetClickable(Ctrl->StartBtPay.Get(), false);
    CurRollState = Roll::SpinExchange;
    // Lets ExchangeEnd accept the next "effectEnd" message; it ignores those that come at other
    // times.
    exchanging_ = true;
    const Type ring = toPremium ? Type::FreeSpin : Type::PaySpin;
    const int n = toPremium ? SpinDataManager::FreeItemNum : SpinDataManager::PayItemNum;
    for (int i = 0; i < n; ++i) SetActive(ChildAt(Slot(ring, i), Select), false);
    SetActive(Ctrl->ButtonEffect.Get(), true);
    if (toPremium) {
        EventFlag = false;
        Clip(ClipType::upgradeSpin);
        if (AudioManager::HasInstance())
            premiumMusic_ = AudioManager::Instance()->PlayClip(ClipType::PaySpinBgmClip, true);
        // The rings are swapped when the turning animation ends. MyExchangeAnimeEvent makes the
        // same swap at the moment marked in the art; both lead to the same result, so their order
        // doesn't matter.
        PlayWheel("zhuanhuan", [this] {
            PlayWheel("gaoji", nullptr);
            SetActive(Ctrl->PaySpinList.Get(), true);
            SetActive(Ctrl->FreeSpinList.Get(), false);
        });
    } else {
        Clip(ClipType::UnUpgradeSpin);
        PlayWheel("un_zhuanhuan", [this] {
            PlayWheel("putong", nullptr);
            SetActive(Ctrl->FreeSpinList.Get(), true);
            SetActive(Ctrl->PaySpinList.Get(), false);
        });
    }
    // The buttons change over 0.8 seconds after the start, and not at all if the screen has gone
    // by then.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        Guard([this, toPremium] { HandOver(toPremium); }), 0.8f);
}

// Changes the start buttons: the effect lies above the screen, the old button fades out and the
// new one fades in. The new button stays locked until ExchangeEnd.
void SpinLayer::HandOver(bool toPremium) {
    SceneObject* effect = ChildAt(Ctrl->SpinUpgradeEffect.Get(), toPremium ? 0 : 1);
    if (effect) {
        // The effect is placed one layer above the view's own canvas, or on layer 1 if the view
        // has none.
        const int layer = Ctrl->Owner()->GetComponent<engine::ui::Canvas>()
                              ? Ctrl->Owner()->GetComponent<engine::ui::Canvas>()->sortingLayer
                              : 0;
        for (SceneObject* o : {effect, ChildAt(effect, 0)})
            if (auto* c = o ? o->GetComponent<engine::ui::Canvas>() : nullptr)
                c->sortingLayer = layer + 1;
        SetActive(Ctrl->SpinUpgradeEffect.Get(), true);
        effect->SetActive(true);
    }
    SceneObject* from = toPremium ? Ctrl->StartBtFree.Get() : Ctrl->StartBtPay.Get();
    SceneObject* to = toPremium ? Ctrl->StartBtPay.Get() : Ctrl->StartBtFree.Get();
    // The button effect slides by half the old button's width: for a width of 200, to 100 on the
    // way to premium and to -100 on the way back.
    const float half = from ? engine::ui::RectSize(*from).x / 2 : 0;
    if (SceneObject* b = Ctrl->ButtonEffect.Get())
        tween::LocalMoveX(b, toPremium ? half : -half, 0.75f);
    auto group = [](SceneObject* button) {
        SceneObject* g = button ? button->Parent() : nullptr;
        return g ? g->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    };
    if (auto* g = group(from)) {
        engine::Handle<SceneObject> owner(g->Owner());
        tween::Fade(g, 0, 0.3f).OnComplete([owner] {
            if (SceneObject* o = owner.Get()) {
                o->SetActive(false);
                // Alpha returns to 1 once the group is hidden, so the button is visible when it is
                // next switched on.
                o->GetComponent<engine::ui::CanvasGroup>()->alpha = 1;
            }
        });
    }
    SetStartBtnState(toPremium ? Btn::PayDefault : Btn::FreeDefault);
    // Raised after the button is set, so that CheckVideoShow isn't called here. The call comes
    // from CheckSpinChance in ExchangeEnd if the next spin needs a video.
    if (!toPremium) EventFlag = true;
    if (auto* g = group(to)) {
        g->alpha = 0;
        g->Owner()->SetActive(true);
        tween::Fade(g, 1, toPremium ? 0.15f : 0.3f);
    }
    // Has to follow SetStartBtnState, which makes the premium button clickable in its default
    // state.
    SetClickable(to, false);
}

// Swaps the rings at the moment marked in the animation. CurSpinType still holds the face being
// left, so FreeSpin here means that premium is coming.
void SpinLayer::MyExchangeAnimeEvent() {
    const bool toPremium = CurSpinType == Type::FreeSpin;
    SetActive(Ctrl->FreeSpinList.Get(), !toPremium);
    SetActive(Ctrl->PaySpinList.Get(), toPremium);
}

void SpinLayer::ExchangeEnd() {
    // Any effect on the bus ends with "effectEnd": only an exchange under way listens.
    if (!exchanging_) return;
    exchanging_ = false;
    auto groupOf = [](SceneObject* button) { return button ? button->Parent() : nullptr; };
    // Still the old type: FreeSpin means the premium face has just arrived. The type is changed in
    // each branch only at its end.
    if (CurSpinType == Type::FreeSpin) {
        SetActive(Ctrl->InfoBt.Get(), true);
        SetActive(Ctrl->CloseBt.Get(), true);
        SetActive(groupOf(Ctrl->StartBtPay.Get()), true);
        SetClickable(Ctrl->StartBtPay.Get(), true);
        SetActive(Ctrl->ButtonEffect.Get(), false);
        CurLedState = Led::PayAwait_1;
        CurRollState = Roll::SpinStop;
        CurSpinType = Type::PaySpin;
        return;
    }
    if (AudioManager::HasInstance()) AudioManager::Instance()->StopPlayClip(premiumMusic_);
    premiumMusic_ = {};
    SetActive(groupOf(Ctrl->StartBtFree.Get()), true);
    SetClickable(Ctrl->StartBtFree.Get(), true);
    SetActive(groupOf(Ctrl->StartBtPay.Get()), false);
    SetActive(Ctrl->ButtonEffect.Get(), false);
    for (size_t i = 0; i < 2; ++i) SetActive(ChildAt(Ctrl->SpinUpgradeEffect.Get(), i), false);
    SetActive(Ctrl->CloseBt.Get(), true);
    CurSpinType = Type::FreeSpin;
    CurRollState = Roll::SpinStop;
    // Comes last, when the free face is fully back: with no spin left it starts the run-out cover
    // over the ring that has just returned.
    CheckSpinChance();
}

// Shows or hides the odds board. The premium ring and its button are hidden while the board is
// open and return when it closes. When the wheel isn't standing, the call can only hide the board.
void SpinLayer::OpenInfoBoard() {
    SceneObject* board = Ctrl->ProbabilityInfo.Get();
    if (!board) return;
    if (CurRollState != Roll::SpinStop) {
        board->SetActive(false);
        return;
    }
    const bool open = !board->ActiveSelf();
    board->SetActive(open);
    SetActive(Ctrl->PaySpinList.Get(), !open);
    SetActive(Ctrl->StartBtPay ? Ctrl->StartBtPay->Parent() : nullptr, !open);
}

// ---------------------------------------------------------------- view: close

void SpinLayer::Close() {
    switch (CurRollState) {
        case Roll::SpinExit:
            return;
        case Roll::SpinRunning:
            engine::Log::Info("SpinLayer: close while the wheel turns is ignored");
            return;
        case Roll::SpinFreeLoading:
            CloseScreen();
            return;
        default:
            break;
    }
    if (Ctrl->PaySpinList && Ctrl->PaySpinList->ActiveSelf()) {
        ExchangeSpin();
        return;
    }
    // Marks the screen as leaving, so a second click returns at the top and a video reported late
    // no longer rolls the wheel.
    CurRollState = Roll::SpinExit;
    CloseScreen();
}

void SpinLayer::CloseScreen() {
    CoinManager::GetInstance()->RemoveCoinBar(ChildAt(Ctrl->CoinArea.Get(), 0));
    // Copied into a local because the callback runs while the view is being taken down and must
    // not read its fields. For that reason it captures no pointer to the view.
    const bool recommend = isNeedRecommendSync;
    auto closed = [recommend] {
        OpenViewManager::CloseSpinLayer();
        if (recommend) ShopManager::GetInstance()->RecommendCloudSync();
        Messenger::Broadcast("MSG_CLOSE_TURNTABLE");
    };
    // Without the centre there is nothing to animate out, so the closing steps run directly.
    if (!Ctrl->CenterArea.Get()) {
        closed();
        return;
    }
    AnimeManager::GetInstance()->SpinOutAnime(Ctrl->CenterArea.Get(), Ctrl->BgArea.Get(),
                                              Ctrl->SpinOutAnimationCurve.AsEase(), closed,
                                              Ctrl->CoinArea.Get(), Ctrl->CloseBt.Get());
}

// ---------------------------------------------------------------- view: developer controls

void SpinLayer::BindTestControls() {
    if (SceneObject* field = Ctrl->TestInputerIndex.Get())
        if (auto* input = field->GetComponent<engine::ui::InputField>())
            input->onEndEdit.AddListener([this](const std::string& text) {
                char* end = nullptr;
                const long v = std::strtol(text.c_str(), &end, 10);
                if (text.empty() || *end != '\0') {
                    testRewardId = 0;
                    return;
                }
                // The allowed range follows the current face: 0 to 7 on the free ring and 0 to 5
                // on the premium one. On the run-out cover the limit is 0, so each number is
                // refused.
                const long n = CurSpinType == Type::FreeSpin  ? SpinDataManager::FreeItemNum
                               : CurSpinType == Type::PaySpin ? SpinDataManager::PayItemNum
                                                              : 0;
                if (v < 0 || v >= n) {
                    Messenger::Broadcast<std::string>("ShowMessage", "请重新输入");
                    // -1 stands for "no test slot", so the next spin uses the real draw.
                    testRewardId = -1;
                    return;
                }
                testRewardId = static_cast<int>(v);
            });
    if (SceneObject* b = Ctrl->TestSpinButton.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b, [this](SceneObject*) { StarSpin(); }, 1, true);
    if (SceneObject* b = Ctrl->TestOnedayButton.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b, [this](SceneObject*) { OutputTest(); }, 1, true);
}

// Logs 600 free draws, six for each of 100 simulated days, without granting a prize or turning the
// ring. It works on the manager's live fields, since the draw rules read the chances and the
// upgrade mark from there.
void SpinLayer::OutputTest() {
    SpinDataManager* d = Data();
    const int keepUsed = d->IsUsedUpgradeSpin;
    const Type keepType = CurSpinType;
    // GetRewardID chooses the wheel by this field, so it is set to the free wheel for the run and
    // restored at the end.
    CurSpinType = Type::FreeSpin;
    for (int day = 0; day < 100; ++day) {
        d->Spinchance = 6;
        d->IsUsedUpgradeSpin = SpinDataManager::NOT_USED;
        for (int k = 0; k < 6; ++k) {
            const int slot = GetRewardID();
            const size_t s = static_cast<size_t>(slot);
            // A failed draw gives -1, which is tested before the index is used, and is logged as
            // "?".
            const std::string name = slot >= 0 && s < d->FreeName.size() ? d->FreeName[s] : "?";
            const std::string count = slot >= 0 && s < d->FreeCount.size() ? d->FreeCount[s] : "?";
            engine::Log::Info("spin test day " + std::to_string(day) + " draw " +
                              std::to_string(k) + " slot " + std::to_string(slot) + " " + name +
                              " " + count);
            // Marks the upgrade spin as used, as a real win would, so the later draws of that day
            // follow the rule that it isn't drawn twice.
            if (name == "upgradeSpin") d->IsUsedUpgradeSpin = SpinDataManager::USED;
            --d->Spinchance;
        }
    }
    d->Spinchance = 6;
    d->IsUsedUpgradeSpin = keepUsed;
    CurSpinType = keepType;
}
