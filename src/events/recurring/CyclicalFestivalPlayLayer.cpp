/*
 * Runs the board from the moment its layout is loaded until the player leaves for a level or
 * closes it. LoadSuccess binds the layout, subscribes to the messages with which the path reports
 * its animation steps, and then lets Init decide whether the board starts locked. The view and the
 * path share no direct results: they meet in the festival record, in ClearLevelIndex and in those
 * messages. Play and Close both set leaving before they act, and both take the coin bar that Init
 * registered back out of CoinManager.
 */
#include "events/recurring/CyclicalFestivalPlayLayer.h"

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "events/recurring/InitOnStart_Cyclical.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::SceneObjectHelper;

namespace {

// Accepts null, so callers can pass a lookup's result straight in, and leaves an object alone that
// is already in the wanted state.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
// The edges of a rectangle that stretches with its parent, as distances in from
// the parent's top and bottom edges (a negative one reaches past the parent).
void SetTopBottom(engine::SceneObject* o, float top, float bottom) {
    if (!o) return;
    auto& t = o->Transform();
    // Works only for anchors already stretched from the parent's bottom to its top; they are not
    // set here. The size comes first because the position is derived from it. Top 20, bottom 100
    // and pivot 0.5 give a sizeDelta of -120 and an anchored y of 100 - 60 = 40.
    t.sizeDelta.y = -top - bottom;
    t.anchoredPosition.y = bottom + t.sizeDelta.y * t.pivot.y;
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}
CyclicalUIDataManager* Ui() {
    return CyclicalUIDataManager::GetInstance();
}

}  // namespace

void CyclicalFestivalPlayLayerCtrl::Bind() {
    // A second pass would add another source and another recycling list to the same object.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    TopArea = SceneObjectHelper::FindTheChildNode(root, "TopArea");
    BannerArea = SceneObjectHelper::FindTheChildNode(root, "BannerArea");
    UpAnchor = SceneObjectHelper::FindTheChildNode(root, "UpAnchor");
    LockImg = SceneObjectHelper::FindTheChildNode(root, "LockImg");
    BGArea = SceneObjectHelper::FindTheChildNode(root, "BGArea");
    CustomScrollRect = SceneObjectHelper::FindTheChildNode(root, "CustomScrollRect");
    item = SceneObjectHelper::FindTheChildNode(root, "item");
    Benchmark = SceneObjectHelper::FindTheChildNode(root, "Benchmark");
    TimeObj = SceneObjectHelper::FindTheChildNode(root, "TimeObj");
    CoinBarObj = SceneObjectHelper::FindTheChildNode(root, "CoinBarObj");
    CloseBt = SceneObjectHelper::FindTheChildNode(root, "CloseBt");
    PlayBtn = SceneObjectHelper::FindTheChildNode(root, "PlayBtn");
    TestInputerLevel = SceneObjectHelper::FindTheChildNode(root, "TestInputerLevel");
    TestClearBtn = SceneObjectHelper::FindTheChildNode(root, "TestClearBtn");
    // Searched under TimeObj instead of the root, so a node of the same name elsewhere in the
    // layout is not picked up.
    if (auto* o = SceneObjectHelper::FindTheChildNode(TimeObj.Get(), "TimeText"))
        TimeText = o->GetComponent<engine::ui::Text>();
    if (auto* o = SceneObjectHelper::FindTheChildNode(PlayBtn.Get(), "PlayText"))
        PlayText = o->GetComponent<engine::ui::Text>();
    SetArt();
    const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    for (engine::SceneObject* o : {PlayBtn.Get(), TimeObj.Get(), CoinBarObj.Get()})
        if (o) o->Transform().localScale = fit;
    if (auto* t = item.Get()) Show(t, false);
    // Runs before the source and the list are added, so the template already has its final size
    // when cells are asked for.
    Fit();
    if (engine::SceneObject* list = CustomScrollRect.Get()) {
        // The source first: the list hands its cells to it from its first frame.
        auto* source = list->AddComponent<InitOnStart_Cyclical>();
        source->item = item;
        source->Benchmark = Benchmark;
        auto* recycle = list->AddComponent<engine::ui::RecycleList>();
        recycle->source = engine::Handle<engine::ui::RecycleListSource>(source);
        List = source;
    }
}

void CyclicalFestivalPlayLayerCtrl::Fit() {
    auto height = [](const engine::Handle<engine::SceneObject>& o) {
        return o ? engine::ui::RectSize(*o).y : 0.0f;
    };
    engine::SceneObject* list = CustomScrollRect.Get();
    if (engine::SceneObject* cell = item.Get(); cell && list) {
        // The cells keep their proportions on screens of any width.
        const float width = engine::ui::RectSize(*list).x;
        // A list 1080 wide gets cells 200 high; one 720 wide gets 720 / 1080 * 200 = 133.3.
        const float cellHeight = width / 1080 * 200;
        engine::ui::SetRectSize(*cell, {width, cellHeight});
        using GameFrameWork::Extensions;
        engine::Log::Info("cell item width:" + Extensions::FormatNumber(width) +
                          " height:" + Extensions::FormatNumber(cellHeight));
    }
    // Half the play button is counted, but the whole time strip. A banner of 150, a button of 120
    // and a strip of 60 give 150 + 60 + 60 + 15 = 285.
    const float banner = GameFrameWork::GameDef::GetInstance()->GetBannerHeight(
                             VELUNOR::Tools::Wrapper::VNSDK::getBannerHeightPx()) +
                         height(PlayBtn) / 2 + height(TimeObj) + 15;
    // The banner strip hangs from the board's top edge.
    if (engine::SceneObject* strip = BannerArea.Get())
        strip->Transform().anchoredPosition.y = -banner;
    // The path runs on under the top bar and the play button.
    engine::SceneObject* viewport =
        list ? SceneObjectHelper::FindTheChildNode(list, "Viewport") : nullptr;
    // The negative top inset lifts the viewport past the list by the height of the top bar. With
    // the 285 from above, a straight path ends 90 below the list's bottom edge (285 - 375 = -90),
    // and the other kind ends 230 above it.
    const bool straight = Ui()->PathState == CFItemPathType::Straight;
    SetTopBottom(viewport, -height(TopArea), banner - (straight ? 375.0f : 55.0f));
}

// Dresses the cell template along with the board, so Bind calls it before the list exists. Without
// an atlas the layout keeps the sprites it came with.
void CyclicalFestivalPlayLayerCtrl::SetArt() {
    if (!CyclicalFestivalManager::GetInstance()->CurSpriteAtlas) return;
    auto sprite = [](engine::SceneObject* o, const char* name) {
        if (auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr) image->sprite = name;
    };
    engine::SceneObject* cell = item.Get();
    // The picture goes by child order: 0 to 3 take the first, 5 and 6 the third, and 4 and
    // everything from 7 on the second. Reordering the children in the layout therefore changes the
    // art.
    if (engine::SceneObject* bend = SceneObjectHelper::FindTheChildNode(cell, "PathBend"))
        for (std::size_t i = 0; i < bend->ChildCount(); ++i)
            sprite(bend->Child(i), i <= 3 ? "tuxing1" : (i == 5 || i == 6) ? "tuxing3" : "tuxing2");
    if (engine::SceneObject* straight = SceneObjectHelper::FindTheChildNode(cell, "PathStraight")) {
        if (straight->ChildCount() > 0) sprite(straight->Child(0), "xian");
        if (straight->ChildCount() > 1) sprite(straight->Child(1), "xian1");
    }
    sprite(SceneObjectHelper::FindTheChildNode(cell, "CurImg"), "dangqian");
    sprite(SceneObjectHelper::FindTheChildNode(cell, "LockImg"), "weiwancheng");
    sprite(SceneObjectHelper::FindTheChildNode(cell, "ClearImg"), "yiwancheng");
    sprite(BGArea.Get(), "beijin");
    sprite(BannerArea.Get(), "beijin");
    sprite(TimeObj.Get(), "shijiandiban");
}

void CyclicalFestivalPlayLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<CyclicalFestivalPlayLayerCtrl>(
        "CyclicalFestivalPlayLayerCtrl");
}

CyclicalFestivalPlayLayer::CyclicalFestivalPlayLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("CyclicalFestivalPlayLayer", std::move(param)) {}

void CyclicalFestivalPlayLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<CyclicalFestivalPlayLayerCtrl>();
    // Play and Close use LayerCtrl without testing it. Clicks reach them only after this check,
    // because the buttons are wired further down.
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    auto* c = LayerCtrl;
    // The callbacks hold the view weakly and lock it on each call, so they neither keep a closed
    // view alive nor touch one that is gone.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<CyclicalFestivalPlayLayer>(weak.lock()); };
    auto unlock = [self] {
        if (auto me = self()) me->Lock(false);
    };
    auto list = [c]() -> InitOnStart_Cyclical* { return c->List.Get(); };
    c->AddListener("MSG_CYCLICAL_CLEARLEVEL_ANIME", GameFrameWork::MsgCallback<>([list, unlock] {
                       // Init locks the board for an index of 1 or more, so an index left standing
                       // would lock the next board with no animation to release it.
                       Ui()->ClearLevelIndex = 0;
                       if (auto* l = list()) l->ClearAnim_Step_2();
                       unlock();
                   }));
    c->AddListener("MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2",
                   GameFrameWork::MsgCallback<>([self, list] {
                       auto me = self();
                       if (!me) return;
                       // Done before the branches, so the bar drops back to its normal order
                       // whether or not the path moves on.
                       me->CoinBarSorting(false);
                       // A finished path has no next level to move to, so the lock ends here.
                       // Otherwise it stays until the step 5 message.
                       if (Cf()->FestivalFinished()) {
                           me->Lock(false);
                           return;
                       }
                       if (me->isCollectReward) return;
                       // Not cleared again in this view, so a repeated message cannot start the
                       // move twice.
                       me->isCollectReward = true;
                       // The path may be destroyed during the half second's delay, so the call
                       // keeps a handle and looks again when it fires.
                       engine::Handle<InitOnStart_Cyclical> path(list());
                       engine::tween::DelayedCall(0.5f, [path] {
                           if (auto* l = path.Get()) l->RewardAnime_Move_Step_3();
                       }).SetTarget(path.Get());
                   }));
    c->AddListener("MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5",
                   GameFrameWork::MsgCallback<>([list, unlock] {
                       if (auto* l = list()) l->RewardAnime_Move_Step_5();
                       Ui()->ClearLevelIndex = 0;
                       unlock();
                   }));
    c->AddListener("MSG_CYCLICAL_ALL_LEVEL_CLEAR", GameFrameWork::MsgCallback<>(unlock));
    c->AddListener("MSG_CLOSE_CYCLICAL_GAMESHOPLAYER", GameFrameWork::MsgCallback<>([self] {
                       if (auto me = self()) me->OpenShopAnime(false);
                   }));
    // The listeners are in place before Init can lock the board, since their messages are what
    // release it.
    Init();
    // Close sets this back to false; leaving through Play keeps it true.
    Cf()->IsOpenCyclicalLevel = true;
    // The coin bar's add button opens the shop the board's own way.
    c->CoinBarAddBtn = SceneObjectHelper::FindTheChildNode(c->CoinBarObj.Get(), "Button_AddCoin");
    // Comes after Init has handed the bar to CoinManager, so whatever handlers the button has by
    // then are dropped as well and one press does not act twice.
    if (engine::SceneObject* add = c->CoinBarAddBtn.Get())
        if (auto* button = add->GetComponent<engine::ui::Button>())
            button->onClick.RemoveAllListeners();
    // All four share OnClick, which tells them apart by object name. Renaming one of these nodes
    // in the layout cuts it off from its action.
    for (engine::SceneObject* b :
         {c->PlayBtn.Get(), c->CloseBt.Get(), c->CoinBarAddBtn.Get(), c->TestClearBtn.Get()})
        if (b)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b,
                [self](engine::SceneObject* e) {
                    if (auto me = self()) me->OnClick(e);
                },
                1);
    // Starting from the current level, the clear button changes nothing until a valid level has
    // been entered.
    TestClearLevel = Cf()->CurCFLevel();
    // The developer's shortcut to a level, never a player's.
    const bool developer = play::DeveloperSettingOn();
    Show(c->TestInputerLevel.Get(), developer);
    Show(c->TestClearBtn.Get(), developer);
    if (developer)
        if (auto* field = c->TestInputerLevel->GetComponent<engine::ui::InputField>())
            field->onEndEdit.AddListener([self](const std::string& text) {
                if (auto me = self()) me->SetTestClearLevel(text);
            });
}

void CyclicalFestivalPlayLayer::Init() {
    auto* c = LayerCtrl;
    MySdkTool::GetInstance()->MyTGAEvent("gga_event_login", {"location"}, {"Official"}, true,
                                         false);
    engine::Log::Info("==event== gga_event_login Official");
    if (auto& cf = Cf()->CurCF) {
        if (!cf->InProgressShowed) {
            cf->InProgressShowed = true;
            Cf()->StorageCurCF();
        }
        // Opening the board counts as having seen the preheat too, even for a player who first
        // comes in the running week.
        cf->PreheatShowed = true;
        Cf()->StorageCurCF();
    }
    if (engine::SceneObject* bar = c->CoinBarObj.Get())
        CoinManager::GetInstance()->SetCoinBar(bar, true);
    // The last chest may still be waiting, so the reward branch below can apply to a finished path
    // as well. The lock then ends with the second reward step, otherwise with
    // "MSG_CYCLICAL_ALL_LEVEL_CLEAR".
    if (Cf()->FestivalFinished()) {
        Lock(true);
        GreyPlay();
    }
    // The level is the text's data: a finished path's "b35" keeps its word.
    if (auto* t = c->PlayText.Get())
        LocalizationCtrl::ShowArgument(t->Owner(), std::to_string(Cf()->CurCFLevel()));
    // Tested before the plain clear, because a waiting chest needs the raised coin bar in addition
    // to the lock.
    if (Cf()->GetRewardsBackups()) {
        // The chest's cell opens the reward box; its coins fly to this bar.
        CoinBarSorting(true);
        Lock(true);
    } else if (Ui()->ClearLevelIndex >= 1) {
        Lock(true);
    }
}

void CyclicalFestivalPlayLayer::CoinBarSorting(bool own) {
    engine::SceneObject* bar = LayerCtrl ? LayerCtrl->CoinBarObj.Get() : nullptr;
    if (!bar) return;
    auto* canvas = bar->GetComponent<engine::ui::Canvas>();
    if (own) {
        AnimeManager::CoinBar = bar;
        // The canvas is added once and kept. Lowering the bar only switches its own sorting off,
        // so the next raise finds it again.
        if (!canvas) canvas = bar->AddComponent<engine::ui::Canvas>();
        canvas->overrideSorting = true;
        AnimeManager::GetInstance()->SetCanvesLayer(
            canvas, GameFrameWork::UIHelper::LayerPriority::PriorityCommonMessageBoxTips_50, 0);
    } else if (canvas) {
        canvas->overrideSorting = false;
    }
}

// Locks are not counted: a single unlock releases the board, however many callers have locked it.
void CyclicalFestivalPlayLayer::Lock(bool on) {
    Show(LayerCtrl ? LayerCtrl->LockImg.Get() : nullptr, on);
}

void CyclicalFestivalPlayLayer::GreyPlay() {
    engine::SceneObject* play = LayerCtrl->PlayBtn.Get();
    if (!play) return;
    if (auto* image = play->GetComponent<engine::ui::Image>()) image->sprite = "ty_paly_gray";
    if (auto* t = LayerCtrl->PlayText.Get()) {
        // LogicFixedUpdate calls this on every tick once the week is over, so an existing
        // component is reused instead of adding one each time. Only the look changes here; Play
        // refuses through its own checks.
        auto* key = t->Owner()->GetComponent<LocalizationCtrl>();
        (key ? key : t->Owner()->AddComponent<LocalizationCtrl>())->SetKey("b35");
    }
}

void CyclicalFestivalPlayLayer::LogicFixedUpdate() {
    if (!LayerCtrl || !Cf()->CurCF) return;
    const CFStatus status = Cf()->CurCF->Status;
    auto* time = LayerCtrl->TimeText.Get();
    // Before the week starts the text is left as it is; once it is over the clock is held at zero
    // instead of following TimeLeft.
    if (status != CFStatus::Before && status != CFStatus::After) {
        if (time) time->text = CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft);
    } else if (status == CFStatus::After) {
        if (time) time->text = "00:00:00";
        GreyPlay();
    }
}

void CyclicalFestivalPlayLayer::OnClick(engine::SceneObject* element) {
    // Play may close the board only 0.2 seconds later, and the clicks of that time are dropped
    // here.
    if (!element || leaving) return;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string& name = element->Name();
    if (name == "PlayBtn") {
        Play();
    } else if (name == "Button_AddCoin") {
        OpenShopAnime(true);
    } else if (name == "CloseBt") {
        Close();
    } else if (name == "TestClearBtn" && play::DeveloperSettingOn() && Cf()->CurCF) {
        // The board is closed instead of refreshed, so the new level shows when it is next opened.
        Cf()->CurCF->CurLevel = TestClearLevel;
        Cf()->StorageCurCF();
        Close();
    } else {
        engine::Log::Info("CyclicalFestivalPrepareLayer 点击错误");
    }
}

void CyclicalFestivalPlayLayer::SetTestClearLevel(const std::string& text) {
    int level = 0;
    // With 10 levels the field takes 2 to 9. Entering 1, 10 or something that is not a number
    // keeps the previous value.
    if (GameFrameWork::Extensions::IntTryParse(text, level) && level >= 2 &&
        level < Cf()->GetLevelCount())
        TestClearLevel = level;
}

void CyclicalFestivalPlayLayer::Play() {
    if (Cf()->FestivalFinished()) {
        engine::Log::Info("最后一关");
        return;
    }
    // -1 stands for an unknown network time. The error screen opens and the board stays usable
    // beneath it.
    if (Cf()->TimeLeft == -1) {
        OpenViewManager::OpenCyclicalFestivalErrorLayer();
        return;
    }
    if (!Cf()->CurCF || Cf()->CurCF->Status == CFStatus::After) return;
    // Set only after the last refusal: nothing sets it back, so a board that stayed open with it
    // would ignore every click.
    leaving = true;
    Cf()->IsOpenCyclicalLevel = true;
    Cf()->StorageCurCF();
    // Over the level-end screen the play screen is still there beneath it: the
    // festival level is set up in place.
    if (OpenViewManager::IsExist("SettlementBetaLayer")) {
        OpenViewManager::HideViewAndCache("SettlementBetaLayer");
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        if (engine::SceneObject* bar = LayerCtrl->CoinBarObj.Get())
            CoinManager::GetInstance()->RemoveCoinBar(bar);
        // The state is pushed before it is reset, so the stack keeps the screen the player came
        // from.
        Ui()->CFLayerStack.push_back(Ui()->CFLayerState);
        Ui()->CFLayerState = CFLayerType::None;
        OpenViewManager::CloseCyclicalFestivalPlayLayer();
        return;
    }
    GameFrameWork::GameDef::isHomeAniDone = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHomeCyclical);
    if (engine::SceneObject* bar = LayerCtrl->CoinBarObj.Get())
        CoinManager::GetInstance()->RemoveCoinBar(bar);
    // The loading screen gets 0.2 seconds to come up before the screens beneath it are closed. The
    // callback captures nothing and works through shared managers, so it does not depend on this
    // view still existing.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            if (OpenViewManager::IsExist("HomeGuideBarLayer")) OpenViewManager::CloseHomeLayer();
            Ui()->CFLayerStack.push_back(Ui()->CFLayerState);
            Ui()->CFLayerState = CFLayerType::None;
            OpenViewManager::CloseCyclicalFestivalPlayLayer();
        },
        0.2f);
}

void CyclicalFestivalPlayLayer::Close() {
    leaving = true;
    Cf()->IsOpenCyclicalLevel = false;
    if (engine::SceneObject* bar = LayerCtrl->CoinBarObj.Get())
        CoinManager::GetInstance()->RemoveCoinBar(bar);
    OpenViewManager::CloseCyclicalFestivalPlayLayer();
    // Told last, when the flag is cleared, the coin bar is given back and the layer has been asked
    // to close.
    Cf()->OnLayerClosed();
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_CYCLICAL_FESTICVAL");
}

void CyclicalFestivalPlayLayer::OpenShopAnime(bool opening) {
    if (!LayerCtrl) return;
    engine::Handle<engine::SceneObject> top = LayerCtrl->TopArea;
    engine::Handle<engine::SceneObject> lock = LayerCtrl->LockImg;
    if (!opening) {
        auto hide = [lock] { Show(lock.Get(), false); };
        // Returns to the height saved by the opening call, so an opening must have come first. The
        // lock is lifted only when the bar has landed, or at once if there is no bar.
        if (top)
            engine::tween::AnchorPosY(top.Get(), AnimeManager::Ani_Cyclical_TopArea_Pos.y, 0.55f)
                .SetEase(engine::tween::Ease::OutBack)
                .SetTarget(top.Get())
                .OnComplete(hide);
        else
            hide();
        return;
    }
    auto* shade = lock ? lock->GetComponent<engine::ui::Image>() : nullptr;
    // Made transparent before it is shown: it blocks the board at once while the bundle loads, and
    // darkens only in the callback below.
    if (shade) shade->color = {0, 0, 0, 0};
    Show(lock.Get(), true);
    if (top)
        AnimeManager::Ani_Cyclical_TopArea_Pos = {top->Transform().anchoredPosition.x,
                                                  top->Transform().anchoredPosition.y, 0};
    // Without an anchor the target is the bar's present height. It then stays put, but the tween
    // still completes and the shop still opens.
    const float upY = LayerCtrl->UpAnchor ? LayerCtrl->UpAnchor->Transform().anchoredPosition.y
                                          : AnimeManager::Ani_Cyclical_TopArea_Pos.y;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "gameshoplayer", "gameshoplayer", [weak, top, lock, upY](const std::string&) {
            // The bundle can arrive after the board is gone; the shop is then not opened.
            if (!weak.lock()) return;
            constexpr float kSeconds = 0.33f;
            OpenViewManager::OpenGameShopLayer_Later();
            auto arrived = [] {
                // The shop requested above is expected by the time the bar is up, and the message
                // tells it so. If it is not there, it is opened the ordinary way.
                if (OpenViewManager::IsExist("GameShopLayer")) {
                    GameFrameWork::Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
                } else {
                    engine::Log::Error("打开商店界面错误");
                    OpenViewManager::OpenGameShopLayer();
                }
            };
            if (auto* shade = lock ? lock->GetComponent<engine::ui::Image>() : nullptr)
                engine::tween::ColorTo(shade, {0, 0, 0, 0.4f}, kSeconds).SetTarget(lock.Get());
            if (top)
                engine::tween::AnchorPosY(top.Get(), upY, kSeconds)
                    .SetTarget(top.Get())
                    .OnComplete(arrived);
            else
                arrived();
        });
}
