/*
 * Drives the arena ranking screen through two paths, picked by whether the manager holds a reward
 * board. LoadSuccess binds the layout, registers the message listeners, then either shows the
 * reward board at once or asks the manager for data and waits for its message. Both paths point
 * the manager's UseLeaderboard at a board and then call RefreshRankData, which reads it from
 * there. A reward board leads straight into FinishAnime; a running event waits until
 * LogicFixedUpdate sees four flags set and then plays EnterAnime. A claim answer goes through
 * CollectCallBack to the reward box or directly to CloseArena.
 */
#include "arena/screens/ArenaRankLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "arena/ArenaForntEndManager.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaRankRows.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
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
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

// Gives null both for an empty handle and for an object without a CanvasGroup, so callers test one
// result.
engine::ui::CanvasGroup* GroupOf(const engine::Handle<engine::SceneObject>& o) {
    return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void SetAlpha(const engine::Handle<engine::SceneObject>& o, float alpha) {
    if (auto* g = GroupOf(o)) g->alpha = alpha;
}

void SetText(const engine::Handle<engine::SceneObject>& o, const std::string& value) {
    if (engine::SceneObject* s = o.Get())
        if (auto* t = s->GetComponent<engine::ui::Text>()) t->text = value;
}

// The rank screen shows one of the manager's two boards.
void Use(const std::shared_ptr<ArenaLeaderboard>& board) {
    // RefreshRankData takes its rows from this shared pointer, so a board has to be chosen here
    // before each refresh.
    ArenaManager::GetInstance()->UseLeaderboard = board;
}

}  // namespace

// ---------------------------------------------------------------- controller

void ArenaRankLayerCtrl::Bind() {
    // A second run would do damage: the 100 unit shift of TopArea and the scaling of the BaseItem
    // size are relative changes and would add up.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    // Layout node names on the left, fields on the right. PlayerItem and RewardChest go into the
    // fields ending in Obj, because the plain names hold the components found on those nodes
    // further down.
    const std::pair<const char*, Element*> table[] = {
        {"TopArea", &TopArea},
        {"ScrollArea", &ScrollArea},
        {"LoadRankArea", &LoadRankArea},
        {"LoadRewardArea", &LoadRewardArea},
        {"BottomArea", &BottomArea},
        {"AnchorsRec", &AnchorsRec},
        {"RankTipBt", &RankTipBt},
        {"CloseBt", &CloseBt},
        {"CollectBt", &CollectBt},
        {"ClikToTopBt", &ClikToTopBt},
        {"RankTitle", &RankTitle},
        {"TimePanel", &TimePanel},
        {"ScrollVertivalRect", &ScrollVertivalRect},
        {"BaseItem", &BaseItem},
        {"PlayerItem", &PlayerItemObj},
        {"LockObj", &LockObj},
        {"RankRoot", &RankRoot},
        {"Trophy", &Trophy},
        {"TrophyTitle", &TrophyTitle},
        {"TrophyWingLeft", &TrophyWingLeft},
        {"TrophyWingRight", &TrophyWingRight},
        {"PlayerRankTxt", &PlayerRankTxt},
        {"RewardRoot", &RewardRoot},
        {"RewardTitle", &RewardTitle},
        {"RewardChest", &RewardChestObj},
        {"RewardDefaultImg", &RewardDefaultImg},
    };
    for (const auto& [name, element] : table) {
        *element = SceneObjectHelper::FindTheChildNode(root, name);
        // A missing node is logged and its handle stays empty. Binding goes on, which is why later
        // code tests each handle before using it.
        if (!*element) engine::Log::Error(std::string("ArenaRankLayerCtrl: no ") + name);
    }
    const engine::Vector3 s = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    if (GameDef::GetInstance()->DeviceScreen == GameDef::ScreenType::FullScreen)
        if (engine::SceneObject* top = TopArea.Get()) top->Transform().anchoredPosition.y -= 100;
    for (const Element* e : {&TopArea, &BottomArea, &LoadRankArea, &LoadRewardArea})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = s;
    // Both sides are multiplied by s.x, so the row keeps its proportions even if s.x and s.y
    // differ.
    if (engine::SceneObject* row = BaseItem.Get())
        row->Transform().sizeDelta = {row->Transform().sizeDelta.x * s.x,
                                      row->Transform().sizeDelta.y * s.x};
    if (engine::SceneObject* anchors = AnchorsRec.Get())
        if (engine::SceneObject* top = TopArea.Get()) anchors->SetParent(top->Parent());
    if (engine::SceneObject* pinned = PlayerItemObj.Get())
        PlayerItem = pinned->GetComponent<ScrollItemCallback_Arena>()
                         ? pinned->GetComponent<ScrollItemCallback_Arena>()
                         : pinned->AddComponent<ScrollItemCallback_Arena>();
    if (engine::SceneObject* list = ScrollVertivalRect.Get()) {
        // The height of 175 is given just to a list created here; one that came with the layout
        // keeps its own value. EnterAnime later divides by this height.
        if (!list->GetComponent<engine::ui::RecycleList>())
            list->AddComponent<engine::ui::RecycleList>()->cellHeight = 175;
        auto* source = list->GetComponent<InitOnStart_Arena>();
        if (!source) source = list->AddComponent<InitOnStart_Arena>();
        source->item = BaseItem;
        Source = source;
    }
    if (engine::SceneObject* chest = RewardChestObj.Get())
        RewardChest = chest->GetComponent<engine::anim::SkeletonAnimation>();
    // ScrollArea has to start inactive: the first RefreshRankData sets the row count and then
    // activates it, which is what makes the list fill.
    for (const Element* e : {&ScrollArea, &LoadRewardArea})
        if (engine::SceneObject* o = e->Get()) o->SetActive(false);
    // The loading spinners turn once a second for as long as they live.
    for (const Element* e : {&LoadRankArea, &LoadRewardArea})
        if (engine::SceneObject* area = e->Get(); area && area->ChildCount() > 0) {
            engine::SceneObject* spinner = area->Child(0);
            tween::Rotate(spinner, -360, 1.0f)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1)
                .SetTarget(spinner);
        }
}

void ArenaRankLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ArenaRankLayerCtrl>("ArenaRankLayerCtrl");
}

// ---------------------------------------------------------------- view

ArenaRankLayer::ArenaRankLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("ArenaRankLayer", std::move(p)) {}

// Needs the view to be owned by a shared_ptr already, so it can't be used from the constructor.
std::weak_ptr<ArenaRankLayer> ArenaRankLayer::Weak() {
    return std::static_pointer_cast<ArenaRankLayer>(shared_from_this());
}

// Ignores empty handles and skips objects already in the wanted state, so repeated calls don't
// trigger another activation.
void ArenaRankLayer::SetActive(const engine::Handle<engine::SceneObject>& e, bool on) {
    if (engine::SceneObject* o = e.Get())
        if (o->ActiveSelf() != on) o->SetActive(on);
}

// Rows start 0.05 s apart, and the pinned row starts together with the last of them. With 100 rows
// and 7 per page, n is 7: row delays run from 0.05 to 0.35, pinned is 0.35, bottom is 0.40 and
// unlock is 0.90. The pinned slide lasts 0.5 s and ends at 0.85, just before the unlock.
ArenaRankLayer::EntryPlan ArenaRankLayer::PlanEntry(int rows, int rowsPerPage) {
    EntryPlan plan;
    // Clamped at zero so a negative count gives an empty plan. With n at 0 the pinned delay is 0,
    // bottom is 0.05 and unlock is 0.55.
    const int n = std::max(0, std::min(rows, rowsPerPage));
    for (int i = 0; i < n; ++i) plan.rowDelays.push_back(static_cast<float>(i + 1) * 0.05f);
    plan.pinnedDelay = static_cast<float>(n) * 0.05f;
    plan.bottomDelay = static_cast<float>(n + 1) * 0.05f;
    plan.unlockAt = plan.bottomDelay + 0.5f;
    return plan;
}

void ArenaRankLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ArenaRankLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("ArenaRankLayer: the layout has no ArenaRankLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    ArenaRankLayerCtrl* c = _LayerCtrl;
    ArenaManager* arena = ArenaManager::GetInstance();
    // Listeners are added before the manager is asked for anything below, so an answer broadcast
    // during the request itself is still heard.
    auto on = [c](const char* message, std::function<void()> action) {
        c->AddListener(message, MsgCallback<>(std::move(action)));
    };
    on(GameDef::MSG_ARENA_INIT_CELL, [this] { IsInitDone[1] = true; });
    on(GameDef::MSG_ARENA_GET_TIME_AND_RANK, [this, arena] {
        Use(arena->CurLeaderboard);
        RefreshRankData();
    });
    on(GameDef::MSG_ARENA_RANK_GET_REWARD, [this, arena] {
        Use(arena->RewardLeaderboard);
        RefreshRankData();
    });
    on(GameDef::MSG_ARENA_JOIN_ACTIVE, [this, arena] {
        Use(arena->CurLeaderboard);
        RefreshRankData();
    });
    on(GameDef::MSG_ARENA_REWARD_ANIME_DONE, [this] { CloseArena(); });
    // The rewards and level are put into GameDef before CollectCallBack runs, because that call
    // may open the reward box.
    c->AddListener(GameDef::MSG_ARENA_RANK_CLAIM_REWARD,
                   MsgCallback<int, std::map<std::string, int>>(
                       [this](int level, std::map<std::string, int> rewards) {
                           GameDef::RewardDic_Arena = std::move(rewards);
                           GameDef::RewardLevel = level;
                           CollectCallBack();
                       }));
    c->AddListener(GameDef::MSG_ARENA_CREAT_CELL,
                   MsgCallback<int>([this](int) { RefreshToTopBtn(); }));

    // Init must come before RefreshRankData here. It blanks the rank text and hides the trophy
    // title and reward parts, which the refresh fills and FinishAnime shows; the reverse order
    // would wipe them out again.
    if (arena->RewardLeaderboard) {
        Init();
        Use(arena->RewardLeaderboard);
        RefreshRankData();
    } else {
        // Joining is tried just for a board that is in progress and that the player isn't in yet.
        // In the other cases, including no current board, time and rank are requested instead.
        if (arena->CurLeaderboard &&
            arena->CurLeaderboard->Status == ArenaLeaderboard::InProgress &&
            !arena->InCurLeaderBoard)
            arena->TryJoinLeaderboard();
        else
            arena->TryGetActiveTimeAndRank();
        Init();
    }
    // Delayed tasks and click handlers hold a weak pointer, so they neither keep a closed view
    // alive nor run on a destroyed one.
    std::weak_ptr<ArenaRankLayer> weak = Weak();
    // Sets a minimum wait of limitLoadTime, 0.25 s by default, before the entry may play, so the
    // loading area doesn't just flash by when data arrives quickly.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            if (auto self = weak.lock()) self->IsInitDone[3] = true;
        },
        limitLoadTime);
    auto click = [weak](engine::SceneObject* clicked) {
        if (auto self = weak.lock()) self->OnClick(clicked);
    };
    for (const auto* e : {&c->RankTipBt, &c->CloseBt, &c->CollectBt, &c->ClikToTopBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(e->Get(), click, 1, true);
    ShowTimeLeft();  // from the first frame, not from the first fixed step
}

void ArenaRankLayer::Init() {
    if (!GameDef::ArenaLoginEvent) {
        MySdkTool::GetInstance()->MyTGAEvent("gga_arena", {"act"}, {"login"}, true, false);
        GameDef::ArenaLoginEvent = true;
    }
    SetText(_LayerCtrl->PlayerRankTxt, "");
    // Stays hidden until FinishAnime switches it on for a finished event.
    SetActive(_LayerCtrl->BottomArea, false);
    RankHostingInit();
    IsInitDone[0] = true;
}

// Puts the trophy and reward parts into the pose FinishAnime starts from: trophy centred at full
// size, wings visible, title and rewards hidden.
void ArenaRankLayer::RankHostingInit() {
    ArenaRankLayerCtrl* c = _LayerCtrl;
    if (engine::SceneObject* trophy = c->Trophy.Get()) {
        trophy->Transform().anchoredPosition = {0, 0};
        trophy->Transform().localScale = {1, 1, 1};
    }
    SetActive(c->TrophyTitle, false);
    SetActive(c->TrophyWingLeft, true);
    SetActive(c->TrophyWingRight, true);
    SetActive(c->RewardRoot, false);
    SetActive(c->RewardTitle, false);
}

// Buttons are told apart by object name, so these strings must match the names in the layout, as
// in Bind. A null object becomes an empty name and ends in the error branch.
void ArenaRankLayer::OnClick(engine::SceneObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "RankTipBt") {
        OpenViewManager::OpenGameRankTipsLayer();
    } else if (name == "CloseBt") {
        OpenViewManager::CloseArenaRankLayer();
        Messenger::Broadcast(GameDef::MSG_ARENA_RANK_FSM_END);
    } else if (name == "CollectBt") {
        // The claim's answer comes back as MSG_ARENA_RANK_CLAIM_REWARD, which calls
        // CollectCallBack. Until then the loading area shows that something is pending.
        ArenaManager::GetInstance()->TryClaimReward();
        SetActive(_LayerCtrl->LoadRewardArea, true);
    } else if (name == "ClikToTopBt") {
        if (engine::ui::RecycleList* list =
                _LayerCtrl->Source ? _LayerCtrl->Source->List() : nullptr)
            list->ScrollToCell(0, 0.25f);
        // Hidden at once rather than when the scroll ends. Each later MSG_ARENA_CREAT_CELL runs
        // RefreshToTopBtn, which decides again from the scroll position.
        SetActive(_LayerCtrl->ClikToTopBt, false);
    } else {
        engine::Log::Error("arena rank layer 点击错误，错误obj为： " + name);
    }
}

void ArenaRankLayer::RefreshToTopBtn() {
    engine::ui::RecycleList* list = _LayerCtrl->Source ? _LayerCtrl->Source->List() : nullptr;
    // Row 0 in view means the list is at the top, so the button shows from index 1 on. Without a
    // list it is hidden.
    SetActive(_LayerCtrl->ClikToTopBt, list && list->FirstVisible() > 0);
}

void ArenaRankLayer::RefreshRankData() {
    ArenaManager* arena = ArenaManager::GetInstance();
    ArenaRankLayerCtrl* c = _LayerCtrl;
    if (!c) return;
    // Returning here leaves IsInitDone[2] false, so the entry keeps waiting and the timeout in
    // LogicFixedUpdate goes on counting.
    if (!arena->UseLeaderboard || arena->UseLeaderboard->Rank.empty()) {
        engine::Log::Warning("UseLeaderboard error null 重新拉取");
        return;
    }
    // Hides the rows while they are changed. FinishAnime, EnterAnime or the repeat refresh below
    // brings the alpha back to 1.
    SetAlpha(c->ScrollArea, 0);
    const std::string uid = arena->Player ? arena->Player->UID : std::string();
    // Stores a copy of the player's row, found by UID, for the chest level here and in
    // CollectCallBack. If no row matches, CurPlayerData keeps its previous value.
    for (const MyRankItem& row : arena->UseLeaderboard->Rank)
        if (arena->Player && row.UID == uid)
            GameDef::CurPlayerData = std::make_shared<MyRankItem>(row);
    const std::string rank = arena->Player ? std::to_string(arena->Player->Rank) : std::string();
    const int rows = static_cast<int>(arena->UseLeaderboard->Rank.size());
    // The reward board takes priority: whichever message caused this refresh, its presence selects
    // the finished view.
    if (arena->RewardLeaderboard) {
        Use(arena->RewardLeaderboard);
        const int level = GameDef::CurPlayerData ? GameDef::CurPlayerData->RewardLevel : 0;
        // Levels 1 to 4 have a chest whose skin is named after the number, so level 3 uses skin
        // "3". Levels such as 0 or 5 show the default image instead. CollectCallBack tests the
        // same range.
        const bool chest = level >= 1 && level <= 4;
        if (engine::anim::SkeletonAnimation* s = c->RewardChest.Get()) {
            s->Owner()->SetActive(chest);
            if (chest) {
                s->SetSkin(std::to_string(level));
                s->ClearTracks();
            }
        }
        SetActive(c->RewardDefaultImg, !chest);
        // This key also marks the event as over: ShowTimeLeft leaves a text with key b35 alone, so
        // the countdown can't overwrite it.
        if (engine::SceneObject* time = c->TimePanel.Get())
            if (auto* ctrl = time->GetComponentInChildren<LocalizationCtrl>(true))
                ctrl->SetKey("b35");
        SetText(c->PlayerRankTxt, rank);
        // Switched off while the row count changes and on again below, so the activation happens
        // with the new count even if the area was already showing.
        SetActive(c->ScrollArea, false);
        if (InitOnStart_Arena* source = c->Source.Get()) source->totalCount = rows;
        if (ScrollItemCallback_Arena* pinned = c->PlayerItem.Get()) pinned->InitAsPlayer();
        engine::Log::Info("this._LayerCtrl.ScrollArea.gameObject.SetActive(true)" +
                          std::to_string(rows));
        SetActive(c->ScrollArea, true);
        FinishAnime();
    } else {
        // On the first refresh the flag is still false and the rows stay transparent until
        // EnterAnime slides them in. Later refreshes show them right away.
        if (IsInitDone[2]) SetAlpha(c->ScrollArea, 1);
        if (ScrollItemCallback_Arena* pinned = c->PlayerItem.Get())
            if (engine::SceneObject* parent = pinned->Owner()->Parent()) parent->SetActive(true);
        SetText(c->PlayerRankTxt, rank);
        if (InitOnStart_Arena* source = c->Source.Get()) source->totalCount = rows;
        if (ScrollItemCallback_Arena* pinned = c->PlayerItem.Get()) pinned->InitAsPlayer();
        engine::Log::Info("RefreshRankData TimeLeft > 0");
        // A list already on screen won't start again by itself and needs an explicit Refresh.
        if (c->ScrollArea && c->ScrollArea->ActiveSelf()) {
            if (InitOnStart_Arena* source = c->Source.Get()) source->Refresh();
        } else {
            SetActive(c->ScrollArea, true);  // its list fills itself on its first frame
        }
    }
    // Must stay last, since the alpha test above relies on it being false during the first
    // refresh. It also ends the loading timeout.
    IsInitDone[2] = true;
}

void ArenaRankLayer::LogicFixedUpdate() {
    if (!_LayerCtrl) return;
    // Setup, first list fill, data and minimum time can finish in any order, so they are polled
    // here. Three flags are cleared to keep the entry from replaying each step; [2] stays set
    // because it also stops the timeout below and informs RefreshRankData.
    if (IsInitDone[0] && IsInitDone[1] && IsInitDone[2] && IsInitDone[3]) {
        IsInitDone[0] = IsInitDone[1] = IsInitDone[3] = false;
        if (ArenaManager::GetInstance()->TimeLeft > 0) EnterAnime();
    }
    // While no data has been shown, a message goes out after each 10 s of fixed time, and the
    // counter starts over.
    if (!IsInitDone[2]) {
        loadTime -= engine::Time::FixedDeltaTime();
        if (loadTime <= 0) {
            loadTime = 10;
            Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                              LocalizationManager::GetInstance()->GetText("b235"));
        }
    }
    ShowTimeLeft();
}

// Expects _LayerCtrl to be set: LoadSuccess calls it after binding, and LogicFixedUpdate returns
// early without a controller.
void ArenaRankLayer::ShowTimeLeft() {
    if (engine::SceneObject* time = _LayerCtrl->TimePanel.Get())
        if (auto* ctrl = time->GetComponentInChildren<LocalizationCtrl>(true);
            ctrl && ctrl->Key != "b35")
            ctrl->ReplaceData(
                {ArenaForntEndManager::GetLeftTime(ArenaManager::GetInstance()->TimeLeft)});
}

void ArenaRankLayer::EnterAnime() {
    ArenaRankLayerCtrl* c = _LayerCtrl;
    engine::ui::RecycleList* list = c->Source ? c->Source->List() : nullptr;
    // The Cells()[0] read further down depends on this check.
    if (!list || list->Cells().empty()) return;
    engine::SceneObject* view = c->ScrollVertivalRect.Get();
    const float viewHeight = view ? engine::ui::RectSize(*view).y : 0;
    // Rounds up so a partly visible last row is animated too: a 1200 high view with 175 high cells
    // gives 6.86, so 7. The lower bound of 1 avoids dividing by zero.
    const int perPage = static_cast<int>(std::ceil(viewHeight / std::max(1.0f, list->cellHeight)));
    SetActive(c->LoadRankArea, false);
    SetAlpha(c->ScrollArea, 1);
    AudioManager::GetInstance()->PlayClip(ClipType::ArenaRankEnter);
    // Counts the cells the list has created, not the rows of the board. The plan never has more
    // delays than cells, which keeps the index in the loop below in range.
    const EntryPlan plan = PlanEntry(static_cast<int>(list->Cells().size()), perPage);
    engine::Log::Info("目前一页的cell有： " + std::to_string(plan.rowDelays.size()));
    ++EntryRuns;
    auto slideIn = [](engine::SceneObject* row, float delay) {
        // The row is moved aside immediately, not when its delay ends; otherwise it would sit in
        // its final place first and then jump.
        row->Transform().anchoredPosition.x = 2000;
        tween::AnchorPosX(row, 0, 0.5f)
            .SetEase(tween::Ease::OutQuad)
            .SetDelay(delay)
            .SetTarget(row);
    };
    for (size_t i = 0; i < plan.rowDelays.size(); ++i)
        if (engine::SceneObject* row = list->Cells()[i].object.Get())
            slideIn(row, plan.rowDelays[i]);
    if (ScrollItemCallback_Arena* pinned = c->PlayerItem.Get()) {
        // Takes the size of a live list row so the pinned row lines up with the others.
        if (engine::SceneObject* first = list->Cells()[0].object.Get())
            pinned->Owner()->Transform().sizeDelta = first->Transform().sizeDelta;
        slideIn(pinned->Owner(), plan.pinnedDelay);
    }
    if (engine::SceneObject* bottom = c->BottomArea.Get()) {
        const float y = bottom->Transform().anchoredPosition.y;
        bottom->Transform().anchoredPosition.y = y - 250;
        tween::AnchorPosY(bottom, y, 0.3f)
            .SetEase(tween::Ease::OutQuad)
            .SetDelay(plan.bottomDelay)
            .SetTarget(bottom);
    }
    // Removes the blocker once the planned slides are over, so input doesn't reach rows still in
    // motion.
    std::weak_ptr<ArenaRankLayer> weak = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            if (auto self = weak.lock())
                if (self->_LayerCtrl) self->SetActive(self->_LayerCtrl->LockObj, false);
        },
        plan.unlockAt);
}

// Plays in stages: wings fade from 0 to 0.75 s, the trophy moves left and shrinks until 1.5, title
// and rewards pop up until 2.25, and the bottom area rises until 2.75, when the blocker goes.
// Changing one duration means shifting the delays after it.
void ArenaRankLayer::FinishAnime() {
    ArenaRankLayerCtrl* c = _LayerCtrl;
    for (const auto* e : {&c->TrophyTitle, &c->RewardRoot, &c->RewardTitle}) SetActive(*e, true);
    SetActive(c->LoadRankArea, false);
    SetActive(c->CloseBt, false);
    SetAlpha(c->ScrollArea, 1);
    AudioManager::GetInstance()->PlayClip(ClipType::ArenaRankFinish);
    for (const auto* wing : {&c->TrophyWingLeft, &c->TrophyWingRight})
        if (auto* g = GroupOf(*wing)) tween::Fade(g, 0, 0.75f);
    if (engine::SceneObject* trophy = c->Trophy.Get()) {
        tween::AnchorPos(trophy, {-260, 0}, 0.75f).SetDelay(0.75f).SetTarget(trophy);
        tween::ScaleTo(trophy, 0.75f, 0.75f).SetDelay(0.75f).SetTarget(trophy);
    }
    for (const auto* e : {&c->TrophyTitle, &c->RewardRoot, &c->RewardTitle})
        if (engine::SceneObject* o = e->Get()) {
            // These objects are already active, so zero scale is what keeps them unseen until
            // their tween starts at 1.5 s.
            o->Transform().localScale = {0, 0, 0};
            tween::ScaleTo(o, 1.0f, 0.75f)
                .SetEase(tween::Ease::OutBack)
                .SetDelay(1.5f)
                .SetTarget(o);
        }
    engine::Log::Info("底部按钮 弹出");
    if (engine::SceneObject* bottom = c->BottomArea.Get()) {
        bottom->SetActive(true);
        // The resting position is read before the shift, so the tween ends exactly where the
        // layout placed the area.
        const float y = bottom->Transform().anchoredPosition.y;
        bottom->Transform().anchoredPosition.y = y - 250;
        tween::AnchorPosY(bottom, y, 0.5f).SetDelay(2.25f).SetTarget(bottom);
    }
    std::weak_ptr<ArenaRankLayer> weak = Weak();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak] {
            auto self = weak.lock();
            if (!self || !self->_LayerCtrl) return;
            ArenaRankLayerCtrl* k = self->_LayerCtrl;
            // Runs as the last tween ends: the list is refreshed and the parent of the pinned row
            // is hidden, which the running event path switches on.
            if (InitOnStart_Arena* source = k->Source.Get()) source->Refresh();
            if (ScrollItemCallback_Arena* pinned = k->PlayerItem.Get())
                if (engine::SceneObject* parent = pinned->Owner()->Parent())
                    parent->SetActive(false);
            self->SetActive(k->LockObj, false);
        },
        2.75f);
}

void ArenaRankLayer::CollectCallBack() {
    SetActive(_LayerCtrl->LoadRewardArea, true);
    const int level = GameDef::CurPlayerData ? GameDef::CurPlayerData->RewardLevel : 0;
    // No chest to open, so the reward box is skipped and the player leaves at once. With a chest,
    // leaving waits for MSG_ARENA_REWARD_ANIME_DONE, whose listener calls CloseArena.
    if (level < 1 || level > 4) {
        CloseArena();
        return;
    }
    // Records where the chest stands and how large it is in GameDef before the reward box layer
    // opens. Depth is set to 0.
    if (engine::SceneObject* chest = _LayerCtrl->RewardChestObj.Get()) {
        const engine::Vector2 at = engine::ui::WorldPosition(*chest);
        GameDef::SmallRewardBoxPos_Arena = {at.x, at.y, 0};
        GameDef::SmallRewardBoxScale_Arena = chest->Transform().localScale;
    }
    GameDef::MyRewardBoxType = ReawrdBoxType::Arena;
    MySdkTool::GetInstance()->MyTGAEvent("gga_arena", {"act"}, {"getreward"}, true, false);
    GameDef::ArenaLoginEvent = true;
    OpenViewManager::OpenGeneralRewardBoxLayer();
}

void ArenaRankLayer::CloseArena() {
    // Closes this view first. Everything after it works on singletons and statics and touches no
    // member, and it should stay that way in case the view doesn't outlive the call.
    OpenViewManager::CloseArenaRankLayer();
    ArenaManager* arena = ArenaManager::GetInstance();
    arena->IsOpenArenaLevel = false;
    // The flag is cleared before saving so the stored player info already says the player has
    // left.
    if (arena->Player) {
        arena->Player->InArenaLayer = false;
        arena->SetPlayerInfoToStorage();
    }
    GameDef::isHomeAniDone = true;
    GameDef::isClearAniDone = true;
    if (OpenViewManager::IsExist("ArenaHomeLayer")) OpenViewManager::CloseArenaHomeLayer();
    // The loading layer opens before GameLayer closes, so the screen isn't left without a layer in
    // between.
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    if (OpenViewManager::IsExist("GameLayer")) OpenViewManager::CloseGameLayer();
}
