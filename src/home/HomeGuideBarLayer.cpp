/*
 * Finds and fits the home screen's layout, then wires the loaded screen to the rest of the game.
 * Bind turns a table of names into checked handles and sizes the three pages. LoadSuccess then
 * registers the message listeners, runs Init to set up pages, tabs, entries and calendar, and
 * attaches the click handlers. Much of the control flow is indirect: messages and button callbacks
 * only move nowType or the back-home state, and the pop-up chains go on from there. The hide,
 * close and redisplay hooks keep the shared IS_ON_HOMELAYER flag and the banner in step with the
 * screen.
 */
#include "home/HomeGuideBarLayer.h"

#include <algorithm>
#include <utility>

#include "arena/DataController.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "economy/CoinManager.h"
#include "economy/GameHomeShopLayer.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutGroup.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/PageViewCtrl.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeEntryButtons.h"
#include "home/HomeNeighbours.h"
#include "home/HomeSetCtrl.h"
#include "levels/LevelManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/GotoExtraRewardBt.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
using BackHome = FSMManager::BackHomeState;

namespace {

using Member = HomeGuideBarLayerCtrl::Element HomeGuideBarLayerCtrl::*;

// Field and layout name (several elements are named after their click action).
struct Binding {
    // Node name searched for under the layout's root. It may differ from the field's name:
    // "LastMonthBt" fills LastMonthBt_DC and "GotoExtraRewardBt" fills GotoExtraReward.
    const char* name;
    Member member;
};

// Single source for both Bind and ElementNames, so an element added here is looked up and also
// reported as required by the layout. A new Element field without a row stays an empty handle and
// gets no log line.
const std::vector<Binding>& Bindings() {
    using C = HomeGuideBarLayerCtrl;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Binding> table = {
        {"TopArea", &C::TopArea},
        {"SeclectBtns", &C::SeclectBtns},
        {"SelectPages", &C::SelectPages},
        {"CalenderRoot", &C::CalenderRoot},
        {"HomeRoot", &C::HomeRoot},
        {"GameShopObj", &C::GameShopObj},
        {"SetObj", &C::SetObj},
        {"GameShopRect", &C::GameShopRect},
        {"TopShopMask", &C::TopShopMask},
        {"CoinBar", &C::CoinBar},
        {"BGArea", &C::BGArea},
        {"LogoObject", &C::LogoObject},
        {"LockObj", &C::LockObj},
        {"StartGameBt", &C::StartGameBt},
        {"GotoSetBt", &C::GotoSetBt},
        {"GotoRankBt", &C::GotoRankBt},
        {"HelpBt", &C::HelpBt},
        {"LoginBt", &C::LoginBt},
        {"GotoFestivalGen2Bt", &C::GotoFestivalGen2Bt},
        {"GotoCyclicalFestivalBt", &C::GotoCyclicalFestival},
        {"GotoSpinBt", &C::GotoSpinBt},
        {"GotoShopBt", &C::GotoShopBt},
        {"GotoInfinitModeHomeBt", &C::GotoInfinitModeHomeBt},
        {"GotoExtraRewardBt", &C::GotoExtraReward},
        {"ShowroomBt", &C::ShowroomBt},
        {"GotoArenaHomeBt", &C::GotoArenaHomeBt},
        {"GameShopBt", &C::GameShopBt},
        {"HomeBt", &C::HomeBt},
        {"DailyChallengesBt", &C::DailyChallengesBt},
        {"LastMonthBt", &C::LastMonthBt_DC},
        {"NextMonthBt", &C::NextMonthBt_DC},
        {"StartDaliyChallengesBt", &C::StartDaliyChallengesBt_DC},
        {"TitleDate", &C::TitleDate_DC},
        {"PrgSlider_DC", &C::PrgSlider_DC},
        {"PrgCount_DC", &C::PrgCount_DC},
        {"DetailWeekData", &C::DetailWeekData_DC},
        {"BaseDatePrefab", &C::BaseDatePrefab_DC},
        {"VideoImage_DC", &C::VideoImage_DC},
        {"VideoLoadingImage_DC", &C::VideoLoadingImage_DC},
        {"LockObj_DC", &C::LockObj_DC},
        {"CyclicalRewardCheckBoard", &C::CyclicalRewardCheckBoard},
        {"CyclicalRewardBoard_Confirm_Bt", &C::CyclicalRewardBoard_Confirm_Bt},
        {"FestivalRewardBoard_Confirm_Bt_Gen2", &C::FestivalRewardBoard_Confirm_Bt_Gen2},
    };
    return table;
}

// Takes a null parent and an index past the end, giving null for both. Lookups can therefore be
// nested, as with the view and its content in Bind, without a check at each level.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}

// Changes the width part of sizeDelta and leaves the height alone; a null object is ignored.
void SetWidth(engine::SceneObject* o, float w) {
    if (o) o->Transform().sizeDelta.x = w;
}

}  // namespace

// ---------------------------------------------------------------- controller

const std::vector<std::string>& HomeGuideBarLayerCtrl::ElementNames() {
    // Copied from the binding table once, on first use, so the two lists cannot drift apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Binding& b : Bindings()) n.emplace_back(b.name);
        return n;
    }();
    return names;
}

void HomeGuideBarLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<HomeGuideBarLayerCtrl>(
        "HomeGuideBarLayerCtrl");
}

// The order inside matters: handles come first, then the port's size, then the content and page
// positions measured from it, and only then the page control's Init.
void HomeGuideBarLayerCtrl::Bind() {
    if (bound_) return;
    // Set before any work because the full-screen shift further down is relative: a second pass
    // would move the top strip by another 100.
    bound_ = true;
    engine::SceneObject* root = Owner();
    for (const Binding& b : Bindings()) {
        // A name that is not found leaves an empty handle and the loop goes on. Later code must
        // therefore test Get() before using an element.
        this->*b.member = SceneObjectHelper::FindTheChildNode(root, b.name);
        if (!(this->*b.member))
            engine::Log::Error(std::string("HomeGuideBarLayerCtrl: no ") + b.name);
    }
    GameDef* def = GameDef::GetInstance();
    // On a full-screen device the top strip sits 100 units lower than the layout places it.
    if (def->DeviceScreen == GameDef::ScreenType::FullScreen)
        if (engine::SceneObject* top = TopArea.Get()) top->Transform().anchoredPosition.y -= 100;

    // The scale that fits the design to this screen. Its x part also decides below whether the
    // port and the tabs are resized: from 1 upwards they are, below 1 they keep the layout's own
    // widths.
    const engine::Vector3 s = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    engine::SceneObject* pages = SelectPages.Get();
    engine::SceneObject* view = ChildAt(pages, 0);
    engine::SceneObject* content = ChildAt(view, 0);
    // Falls back to the design resolution while the real size has not been set, so the page widths
    // never come out as zero for that reason.
    const engine::Vector2 screen =
        def->realSize.x > 0 ? def->realSize
                            : engine::Vector2{GameDef::ResolutionWidth, GameDef::ResolutionHeight};
    if (content && view) {
        // A screen at least as wide as the design fills the port and the outer pages with
        // the logical screen; the content always spans three ports at the screen's height.
        if (s.x >= 1)
            for (engine::SceneObject* part : {view, ChildAt(content, 0), ChildAt(content, 2)})
                if (part) engine::ui::SetRectSize(*part, screen);
        // Read after the resize above, so it is the port's final width. With a logical screen of
        // 1200 by 1920 and a scale of at least 1, w is 1200, the content becomes 3600 by 1920 and
        // the pages stand at x = 0, 1200 and 2400.
        const float w = engine::ui::RectSize(*view).x;
        engine::ui::SetRectSize(*content, {3 * w, screen.y});
        for (size_t i = 0; i < content->ChildCount(); ++i)
            content->Child(i)->Transform().anchoredPosition.x = w * static_cast<float>(i);
    }
    if (pages) {
        // Initialised only after the content and the pages have their final sizes and positions,
        // so anything it measures is already fitted.
        _pageSelect = pages->GetComponent<GameFrameWork::PageViewCtrl>();
        if (_pageSelect) _pageSelect->Init();
    }
    // These two roots are scaled as a whole instead of being resized part by part.
    for (const Element* e : {&CyclicalRewardCheckBoard, &CalenderRoot})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = s;
    // Three tabs share the screen's width: 1200 gives cells of 400. Init later reads this cell
    // width for the moving highlight, so Bind has to run first.
    if (s.x >= 1)
        if (engine::SceneObject* bar = SeclectBtns.Get())
            if (auto* grid = bar->GetComponent<engine::ui::GridLayout>())
                grid->cellSize.x = screen.x / 3;
    // Horizontal drags inside the shop page move the pages.
    if (engine::SceneObject* shop = GameShopRect.Get())
        if (auto* inner = shop->GetComponent<GameFrameWork::CustomScrollRect>())
            if (pages)
                if (auto* outer = pages->GetComponent<GameFrameWork::CustomScrollRect>())
                    inner->handleInit(outer);
    // AnimeManager holds this handle outside the view. OnReDisplay sets it again, since another
    // screen may have replaced it in the meantime.
    AnimeManager::CoinBar = CoinBar;
    if (engine::SceneObject* bar = CoinBar.Get())
        if (auto* canvas = bar->GetComponent<engine::ui::Canvas>()) canvas->overrideSorting = false;
    // The focus festival's entry, once its downloaded art is at hand.
    GameFestivalManager* festivals = GameFestivalManager::GetInstance();
    // All three conditions must hold: the festival data is ready, its resources are downloaded and
    // a loader exists. Otherwise the entry keeps the look it has in the layout.
    if (festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish() &&
        festivals->FestivalABLoader)
        if (engine::SceneObject* gen2 = GotoFestivalGen2Bt.Get())
            festivals->RefreshEntranceView(festivals->FocusFestivalID(), gen2);
    AnimeManager::ShowroomBt = ShowroomBt;
    if (engine::SceneObject* showroom = ShowroomBt.Get())
        showroom->SetActive(festivals->isNewActvity);
}

// ---------------------------------------------------------------- view

HomeGuideBarLayer::HomeGuideBarLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("HomeGuideBarLayer", std::move(p)) {
    RankTime = GameDef::ArenaRefreshTime;
}

// Callbacks that may run after the screen is gone capture this instead of the bare pointer. It
// needs the view to be owned by a shared_ptr already, so it cannot be used in the constructor.
std::weak_ptr<HomeGuideBarLayer> HomeGuideBarLayer::Weak() {
    return std::static_pointer_cast<HomeGuideBarLayer>(shared_from_this());
}

// Does nothing for an empty handle or when the object's own flag already has the wanted value, so
// repeated refreshes don't switch objects needlessly.
void HomeGuideBarLayer::SetActive(const engine::Handle<engine::SceneObject>& e, bool on) {
    if (engine::SceneObject* o = e.Get())
        if (o->ActiveSelf() != on) o->SetActive(on);
}

// The banner shows on the home screen only in pop-window mode. The hide and close hooks show it
// again for whatever screen follows.
void HomeGuideBarLayer::BannerRule() {
    if (DailyChallengeManager::IsPopWindowMode)
        MySdkTool::GetInstance()->MyShowBanner();
    else
        MySdkTool::GetInstance()->MyHideBanner();
}

// Without the controller nothing is registered and _LayerCtrl stays null, which is why the
// lifecycle hooks test it. With it, the elements must be bound before any other step, since all of
// them work through the handles.
void HomeGuideBarLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<HomeGuideBarLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("HomeGuideBarLayer: the layout has no HomeGuideBarLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // A home screen never inherits a pause left by one closed mid-chain.
    FSMManager::BackHomePauseFlag = false;
    // Comes before Init, which broadcasts a language switch: this screen's own listener has to be
    // in place to refresh the calendar's texts.
    RegisterListeners();
    CoinManager::GetInstance()->SetCoinBar(HomeCoinBar(), false);
    GameDef::IS_ON_HOMELAYER = true;
    BannerRule();
    Init();
    BindButtons();
}

// Expects a bound controller and dereferences it unchecked. It first settles which pages and
// entries are visible, then collects the tab and calendar parts, and at the end refreshes the
// contents and picks the chain to start.
void HomeGuideBarLayer::Init() {
    HomeGuideBarLayerCtrl& c = *_LayerCtrl;
    // This flag decides what page 0 is. When set, the settings page takes the place of the shop,
    // the coin bar and the separate settings button disappear, and the first tab changes its text
    // and icon.
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    SetActive(c.SetObj, removed);
    SetActive(c.GameShopObj, !removed);
    if (removed)
        if (engine::SceneObject* page = c.SetObj.Get()) {
            // Reuses a component already on the page and adds one only if it is absent, so the
            // page never ends up with two of them.
            auto* set = page->GetComponent<HomeSetCtrl>();
            (set ? set : page->AddComponent<HomeSetCtrl>())->Init();
        }
    SetActive(c.CoinBar, !removed);
    SetActive(c.GotoSetBt, !removed);
    engine::SceneObject* bar = c.SeclectBtns.Get();
    if (auto* label = SceneObjectHelper::FindTheChildNode(bar, "GameShopText"))
        if (auto* text = label->GetComponent<LocalizationCtrl>())
            text->SetKey(removed ? "b245" : "b139");
    if (auto* icon = SceneObjectHelper::FindTheChildNode(
            SceneObjectHelper::FindTheChildNode(bar, "GameShopIcon"), "Icon"))
        if (auto* image = icon->GetComponent<engine::ui::Image>()) {
            // Either icon comes from the screen's own atlas. If the sprite cannot be loaded, the
            // plain name is assigned instead.
            const char* name = removed ? "sy_set" : "sy_shop";
            auto art =
                GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
                    "homeguidebarlayer", "homeguidebarlayer", "homeguidebarlayer", name, true);
            image->sprite = art ? art->Name() : name;
        }
    // In this mode there is no tab bar and no sideways scrolling. The settings button is switched
    // on here even if the removal flag hid it a few lines above, so this block must stay after
    // that one.
    if (DailyChallengeManager::IsPopWindowMode) {
        SetActive(c.SeclectBtns, false);
        SetActive(c.GotoSetBt, true);
        if (engine::SceneObject* pages = c.SelectPages.Get())
            if (auto* scroll = pages->GetComponent<GameFrameWork::CustomScrollRect>())
                scroll->horizontal = false;
    }
    SetActive(c.LoginBt, false);
    if (engine::SceneObject* coins = HomeCoinBar())
        coins->SetActive(CoinManager::GetInstance()->Switch);
    // The entry buttons get their components at run time. The check before each add keeps a layout
    // that already carries the component from getting a second copy.
    if (engine::SceneObject* spin = c.GotoSpinBt.Get())
        if (!spin->GetComponent<GotoSpinBt>()) spin->AddComponent<GotoSpinBt>();
    if (engine::SceneObject* shop = c.GotoShopBt.Get())
        if (!shop->GetComponent<GotoShopBt>()) shop->AddComponent<GotoShopBt>();
    if (engine::SceneObject* endless = c.GotoInfinitModeHomeBt.Get())
        if (!endless->GetComponent<GotoInfinitModeHomeBt>())
            endless->AddComponent<GotoInfinitModeHomeBt>();
    if (engine::SceneObject* extra = c.GotoExtraReward.Get())
        if (!extra->GetComponent<GotoExtraRewardBt>()) extra->AddComponent<GotoExtraRewardBt>();
    if (engine::SceneObject* arena = c.GotoArenaHomeBt.Get())
        if (!arena->GetComponent<::GotoArenaHomeBt>()) arena->AddComponent<::GotoArenaHomeBt>();
    LevelManager* lm = LevelManager::GetInstance();
    // Coming home resets the current level to the highest one reached, so a replayed earlier level
    // does not remain selected.
    lm->CurLevelSerial = lm->MaxLevelSerial;
    nowType = LoadType::ColletViceReward;
    // CalenderRoot was already scaled in Bind. Both places assign the same value instead of
    // multiplying, so the scale is not applied twice.
    for (const auto* e : {&c.TopArea, &c.SeclectBtns, &c.CalenderRoot, &c.HomeRoot})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = FullScale;

    // Child 0 of the tab bar carries the moving highlight; children 1 to 3 are the tabs for pages
    // 0 to 2. Reordering them in the layout breaks the lookups below.
    engine::SceneObject* item0 = ChildAt(bar, 0);
    MoveBgImg = SceneObjectHelper::FindTheChildNode(item0, "MoveImage");
    if (auto* grid = bar ? bar->GetComponent<engine::ui::GridLayout>() : nullptr) {
        // The highlight is one cell wide and its holder spans all three tabs: with cells of 400
        // that makes 400 and 1200.
        SetWidth(MoveBgImg.Get(), grid->cellSize.x);
        SetWidth(ChildAt(item0, 0), 3 * grid->cellSize.x);
    }
    auto find = [](engine::SceneObject* parent, const char* name) {
        return engine::Handle<engine::SceneObject>(
            SceneObjectHelper::FindTheChildNode(parent, name));
    };
    GameShopIcon = find(ChildAt(bar, 1), "GameShopIcon");
    GameShopText = find(ChildAt(bar, 1), "GameShopText");
    HomeIcon = find(ChildAt(bar, 2), "HomeIcon");
    HomeText = find(ChildAt(bar, 2), "HomeText");
    PicketLeft = find(ChildAt(bar, 2), "PicketLeft");
    PicketRight = find(ChildAt(bar, 2), "PicketRight");
    DaliyChallengesIcon = find(ChildAt(bar, 3), "DaliyChallengesIcon");
    DailyChallengesText = find(ChildAt(bar, 3), "DailyChallengesText");

    Messenger::Broadcast(GameDef::MSG_SWITCH_LANGUAGE);
    RefreshSelectBtn(NowSelectBt, 0);
    engine::SceneObject* slider = c.PrgSlider_DC.Get();
    // The nodes are named Item1 to Item4. All four have a tree animation, but the first has no
    // text, bubble or click, so the arrays for those are shifted by one: Item2 (i = 1) fills slot
    // 0 and Item4 fills slot 2.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* item =
            SceneObjectHelper::FindTheChildNode(slider, ("Item" + std::to_string(i + 1)).c_str());
        if (item)
            TreeAnime_DC[i] = item->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
        // Also skips an item the layout lacks; its handles then stay empty and the remaining items
        // are still set up.
        if (i == 0 || !item) continue;
        Item_Text_DC[i - 1] = ChildAt(item, 1);
        Item_Bubble[i - 1] = ChildAt(item, 2);
        std::weak_ptr<HomeGuideBarLayer> weak = Weak();
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            ChildAt(item, 3),
            [weak](engine::SceneObject* o) {
                if (auto self = weak.lock()) self->OnClickTree(o);
            },
            1);
    }
    InitDailyChallenges();
    RefreshLevel();
    RefreshBackground();
    CheckCyclicalFestival();
    // isHomeAniDone is already true when the start-up chain finished on an earlier home screen.
    // This one then begins the back-home chain; on the first home screen the state stays None.
    if (GameDef::isHomeAniDone && !isBackHomeAniDone) nowBackHomeType = BackHome::BackHomeDone;
    if (GameDef::isHomeAniDone) home::HomeNeighbours::Get().LocalRankOverCheck(true);
    GrantTestGroupCoins();
}

// Found by position, as the fourth child of the top strip. It is looked up separately from the
// CoinBar element, whose canvas sorting is changed for reward boxes.
engine::SceneObject* HomeGuideBarLayer::HomeCoinBar() const {
    return _LayerCtrl ? ChildAt(_LayerCtrl->TopArea.Get(), 3) : nullptr;
}

void HomeGuideBarLayer::GrantTestGroupCoins() {
    auto* store = GameFrameWork::UserFileData::Instance();
    // The stored flag is tested first, so later home screens return here without paying again.
    if (store->GetBoolForKey("IsCollectLevelCoins", false)) return;
    const int group = MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup;
    // Group 53 gets 5 coins, group 54 gets 10 and any other number gives 0.
    const int coins = group == 53 ? 5 : group == 54 ? 10 : 0;
    // Other groups leave the flag unset: a later move into 53 or 54 still pays once.
    if (coins == 0) return;
    CoinManager::GetInstance()->ChangeCoin(coins, static_cast<int>(CoinLocation::NULL_));
    store->SetBoolForKey("IsCollectLevelCoins", true);
}

// Most listeners do little more than name the state a chain resumes from once a pop-up has closed.
// The lambdas hold a bare this, so none of them may fire after the view is gone.
void HomeGuideBarLayer::RegisterListeners() {
    HomeGuideBarLayerCtrl* c = _LayerCtrl;
    auto on = [this, c](const char* message, std::function<void()> action) {
        c->AddListener(message, MsgCallback<>(std::move(action)));
    };
    on(GameDef::MSG_SWITCH_BG, [this] { RefreshBackground(); });
    // Like the handlers that follow, this only records the next start-up state; the work of that
    // state is done later by the chain, not inside the message.
    on(GameDef::MSG_LOADING_PRECENTAGE_END, [this] { nowType = LoadType::LoadDone; });
    on(GameDef::MSG_CLOSE_REVIEW_LAYER, [this] { nowType = LoadType::RandomModelRank; });
    on(GameDef::MSG_CLOSE_TURNTABLE, [this] {
        // The spin screen took the coin bars over; the home bar comes back.
        CoinManager* coins = CoinManager::GetInstance();
        engine::SceneObject* bar = HomeCoinBar();
        coins->SetCoinBar(bar, false);
        if (bar) bar->SetActive(coins->Switch);
        nowType = LoadType::ReviewGame;
    });
    on(GameDef::MSG_CLOSE_MAIN_PRGREWARD_LAYER, [this] { nowType = LoadType::ColletViceReward; });
    on(GameDef::MSG_COLLECT_NEWBIES_GIFT, [this] { nowType = LoadType::ShowRank; });
    on("MSG_UNLOCK_SPIN", [this] {
        SetActive(_LayerCtrl->GotoSpinBt, true);
        if (engine::SceneObject* spin = _LayerCtrl->GotoSpinBt.Get())
            if (auto* entry = spin->GetComponent<GotoSpinBt>()) entry->RefreshTurntableChance();
        // The spin screen opens by itself only over an idle home page: start-up finished, no daily
        // level open, page 1 selected and none of the four festival screens present. In other
        // cases the entry is merely shown and its chance count refreshed.
        bool festivalOpen = false;
        for (const char* view : {"CyclicalFestivalPlayLayer", "CyclicalFestivalErrorLayer",
                                 "CyclicalFestivalNoticeLayer", "CyclicalFestivalPrepareLayer"})
            festivalOpen = festivalOpen || OpenViewManager::IsExist(view);
        if (GameDef::isHomeAniDone && !DailyChallengeManager::GetInstance()->IsOpenDaliyLevel &&
            NowSelectBt == 1 && !festivalOpen)
            OpenViewManager::OpenSpinLayer();
    });
    on("RefeshiBtRemindImg", [this] {
        if (engine::SceneObject* shop = _LayerCtrl->GotoShopBt.Get())
            if (auto* entry = shop->GetComponent<GotoShopBt>()) entry->RefreshRemind();
    });
    c->AddListener(GameDef::MSG_REFRESH_SELECT_BTN,
                   MsgCallback<int>([this](int s) { OnPageChanged(s); }));
    on(GameDef::MSG_HOME_FREE_COIN_CHECK, [this] { CheckVideo_FreeCoin(); });
    on(GameDef::MSG_HOME_DAILY_CHECK, [this] { CheckVideo_Daily(); });
    on(GameDef::MSG_CLOSE_GDPR_LAYER, [this] {
        CheckVideo_FreeCoin();
        CheckVideo_Daily();
    });
    // Page 1 is the home page, between the shop or settings page (0) and the calendar (2).
    on(GameDef::MSG_BACK_TO_HOME, [this] {
        RefreshCalendar();
        GotoPage(1);
    });
    on("MSG_DC_REFLASH_DDTE", [this] { RefreshCalendar(); });
    // A daily level after its video: the same start as a free day, once.
    c->AddListener("MSG_DC_START_LEVEL", MsgCallback<std::string>([this](const std::string&) {
                       // A repeated message finds IsLeaving set and is dropped, so the level is
                       // not started and saved twice. OnReDisplay clears the flag when the cached
                       // screen comes back.
                       if (IsLeaving) return;
                       IsLeaving = true;
                       DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
                       dc->isLoadOneRound_mon = 1;
                       dc->SaveGuideData('a');
                       dc->SaveWatchVideoData(-1);
                       // Raised before the loading screen opens, so the flag already stands when
                       // the game starts to load.
                       dc->IsOpenDaliyLevel = true;
                       OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
                       RefreshCalendar();
                       // With a game screen already present, this one stays up for another 0.3
                       // seconds before it is hidden; otherwise it is hidden at once. The delayed
                       // task hides by name, so the weak pointer only tells whether this view
                       // still exists.
                       if (OpenViewManager::IsExist("GameLayer")) {
                           std::weak_ptr<HomeGuideBarLayer> weak = Weak();
                           GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
                               [weak] {
                                   if (weak.lock())
                                       OpenViewManager::HideViewAndCache("HomeGuideBarLayer");
                               },
                               0.3f);
                       } else {
                           OpenViewManager::HideViewAndCache("HomeGuideBarLayer");
                       }
                   }));
    on(GameDef::MSG_SWITCH_LANGUAGE, [this] { RefreshCalendar(); });
    on(GameDef::MSG_DC_LEVEL_COMPELE, [this] {
        DC_BtnLock = false;
        DaliyChallengesComplete();
    });
    on(GameDef::MSG_CYCLICAL_NOW_INIT, [this] { CheckCyclicalFestival(); });
    // A reward box or a reward animation draws over the pages; the coin bar
    // sorts above it and the pages hold still meanwhile.
    on(GameDef::MSG_SET_COINBAR_CANVES, [this] {
        SetPageScroll(false);
        CoinManager::LiftCoinBar(_LayerCtrl->CoinBar.Get(), true);
    });
    on(GameDef::MSG_RESET_COINBAR_CANVES, [this] {
        SetPageScroll(true);
        CoinManager::LiftCoinBar(_LayerCtrl->CoinBar.Get(), false);
    });
    c->AddListener(OpenViewManager::MSG_OPEN_VIEW_FAILED,
                   MsgCallback<std::string>([this](const std::string& b) { OnOpenFailed(b); }));
    // Switches the page roots back on as the finger starts to drag, so the neighbouring page is
    // there to be seen while it slides in.
    on("MSG_HOME_BEGIN_DRAG", [this] { ReDisplayHomeElement(); });
    on("MSG_OPEN_GAME_LAYER_BY_RANK", [this] { OpenGameLayer(); });
    on(GameDef::MSG_COIN_TO_ITEM_END, [this] { ChainMove(LoadType::AnrBoardCheck); });
    on("MSG_ANR_CHECKANRBOARD",
       [this] { CheckAnrBoard([this] { nowType = LoadType::AnrBoardCheck; }); });
    // Acts only while the back-home chain is running: start-up is done and this screen's own chain
    // is not.
    on(GameDef::MSG_SHORT_RANK, [this] {
        if (GameDef::isHomeAniDone && !isBackHomeAniDone) NextBackHome();
    });
    on(GameDef::MSG_CLOSE_FESTICVAL, [this] { ChainMove(LoadType::Festival); });
    on(GameDef::MSG_CLOSE_FESTICVAL_GEN2, [this] { ChainMove(LoadType::CyclicalFestival); });
    // Counts only during start-up; once that chain is done, the message changes nothing here.
    on("MSG_COLLET_FESTICVAL_REWARD", [this] {
        if (!GameDef::isHomeAniDone) nowType = LoadType::FestivalRewardError;
    });
    on(GameDef::MSG_DEEPLINK_FINISHED, [this] {
        if (!GameDef::isHomeAniDone) nowType = LoadType::AnrBoardCheck;
    });
    on(GameDef::MSG_CLOSE_CYCLICAL_FESTICVAL, [this] { ChainMove(LoadType::ShowRank); });
    // The save data may have been replaced as a whole, so every part that shows saved values is
    // read again: level, calendar, shop page and settings page.
    on(GameDef::MSG_SYNC_REFRESH_DATA, [this] {
        GameDef::IS_ON_HOMELAYER = true;
        BannerRule();
        RefreshLevel();
        RefreshCalendar();
        RefreshGameShop();
        RefreshHomeSet();
        SetActive(_LayerCtrl->LoginBt, false);
    });
    on("MSG_CLOSE_FOLLOW_FB_LAYER", [this] { RefreshHomeSet(); });
    // The shop page's video offer: a video broken off ends its wait; a paid one is offered again.
    c->AddListener("MSG_NOT_FINISH_RV", MsgCallback<VIDEO_INDEX>([this](VIDEO_INDEX) {
                       if (GameHomeShopLayer* page = ShopPage()) page->LoadOver();
                       // Page 0 offers a shop video only while it is the shop; with the removal
                       // flag set it is the settings page and nothing is checked. Page 2 checks
                       // the calendar's video instead.
                       if (NowSelectBt == 0 && !MonetizeManager::GetInstance()->IsRemoveMonetiza)
                           MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
                       else if (NowSelectBt == 2)
                           MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::Daily);
                   }));
    on("MSG_REFRESH_VIDEO_EVENT", [this] {
        if (NowSelectBt == 0 && !MonetizeManager::GetInstance()->IsRemoveMonetiza)
            MySdkTool::GetInstance()->CheckVideoShow(VIDEO_INDEX::ShopCoin);
    });
}

// One handler, OnClick, serves nearly all buttons and receives the tapped object to tell them
// apart. The callbacks hold a weak pointer, so a tap that arrives after the view is destroyed does
// nothing.
void HomeGuideBarLayer::BindButtons() {
    HomeGuideBarLayerCtrl& c = *_LayerCtrl;
    std::weak_ptr<HomeGuideBarLayer> weak = Weak();
    auto click = [weak](engine::SceneObject* o) {
        if (auto self = weak.lock()) self->OnClick(o);
    };
    for (const auto* e :
         {&c.GotoSetBt, &c.GotoRankBt, &c.StartGameBt, &c.GotoFestivalGen2Bt,
          &c.GotoCyclicalFestival, &c.GotoSpinBt, &c.GotoShopBt, &c.GotoInfinitModeHomeBt,
          &c.GameShopBt, &c.HomeBt, &c.DailyChallengesBt, &c.LastMonthBt_DC, &c.NextMonthBt_DC,
          &c.StartDaliyChallengesBt_DC, &c.LoginBt, &c.GotoExtraReward, &c.ShowroomBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(e->Get(), click, 1);
    // The support chat plays no click sound.
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(c.HelpBt.Get(), click, 1, false);
    // Confirming this reward board runs no action of its own; it moves the start-up chain to the
    // FestivalGen2 state.
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c.FestivalRewardBoard_Confirm_Bt_Gen2.Get(),
        [weak](engine::SceneObject*) {
            if (auto self = weak.lock()) self->nowType = LoadType::FestivalGen2;
        },
        1);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c.CyclicalRewardBoard_Confirm_Bt.Get(),
        [weak](engine::SceneObject*) {
            if (auto self = weak.lock()) self->ConfirmCyclicalRewards();
        },
        1);
}

// Restores the same choice of page 0 as Init, reading the removal flag afresh so that a change
// since then is respected.
void HomeGuideBarLayer::ReDisplayHomeElement() {
    if (!_LayerCtrl) return;
    SetActive(_LayerCtrl->CalenderRoot, true);
    SetActive(_LayerCtrl->HomeRoot, true);
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    SetActive(_LayerCtrl->SetObj, removed);
    SetActive(_LayerCtrl->GameShopObj, !removed);
}

// The screen is kept for reuse, so only shared state is given back: the home flag is cleared and
// the banner shown, whatever BannerRule chose for this screen.
void HomeGuideBarLayer::OnHideAndCache() {
    UIViewBase::OnHideAndCache();
    if (_LayerCtrl) SetActive(_LayerCtrl->PrgCount_DC, false);
    GameDef::IS_ON_HOMELAYER = false;
    MySdkTool::GetInstance()->MyShowBanner();
}

void HomeGuideBarLayer::OnHide() {
    UIViewBase::OnHide();
    if (_LayerCtrl) SetActive(_LayerCtrl->PrgCount_DC, false);
    GameDef::IS_ON_HOMELAYER = false;
    MySdkTool::GetInstance()->MyShowBanner();
}

// Takes back what hiding changed. Without clearing IsLeaving, a cached screen that returns after a
// level would go on refusing taps.
void HomeGuideBarLayer::OnReDisplay() {
    UIViewBase::OnReDisplay();
    GameDef::IS_ON_HOMELAYER = true;
    IsLeaving = false;
    BannerRule();
    if (_LayerCtrl) AnimeManager::CoinBar = _LayerCtrl->CoinBar;
    // Skipped until the start-up chain is done, the same condition Init uses for this check.
    if (GameDef::isHomeAniDone) home::HomeNeighbours::Get().LocalRankOverCheck(true);
}

// Touches the layout's element before the base class closes the view, and refreshes the coin bar
// only afterwards.
void HomeGuideBarLayer::OnClose() {
    if (_LayerCtrl) SetActive(_LayerCtrl->PrgCount_DC, false);
    UIViewBase::OnClose();
    CoinManager::GetInstance()->RefreshCoinBar();
    GameDef::IS_ON_HOMELAYER = false;
    MySdkTool::GetInstance()->MyShowBanner();
}
