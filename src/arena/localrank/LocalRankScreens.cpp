/*
 * Drives what the local-rank race shows on screen: a start screen, the board with its reward
 * pop-up, an over screen and the entrance icon. Each view gets its controller in LoadSuccess, has
 * it bind elements by name, fills them from the rows that LocalRankDataManager holds and wires its
 * buttons. The views keep no race state of their own: clicks write to the data manager or change
 * the state through LocalRankManager, and the next screen reads it from there. The start screen
 * sets the event running, the board's FlinishCheck decides where a finished one leads, and the
 * over screen closes a lost one.
 */
#include "arena/localrank/LocalRankScreens.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "arena/DataController.h"
#include "arena/LocalRankManager.h"
#include "arena/localrank/LocalRankData.h"
#include "economy/Product.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ReawrdBoxType.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::EventTriggerListener;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

LocalRankDataManager* Data() {
    return LocalRankDataManager::Instance();
}
LocalRankManager* Manager() {
    return LocalRankManager::Instance();
}

// Null in gives null out, so a handle that Find left empty can pass through this and the helpers
// below without a check at each call. A missing layout element then costs one log line and a blank
// spot on the screen.
template <class T>
T* On(engine::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// SetActive is called only when the state really changes, so callers may repeat a request freely.
void SetShown(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

void SetText(engine::SceneObject* o, const std::string& value) {
    if (auto* text = On<engine::ui::Text>(o)) text->text = value;
}

// An index past the last child gives null, which lets loops run over the data and skip what the
// layout has no place for.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// Finds every named element under the controller's root; a missing one is logged.
void Find(
    engine::SceneObject* root, const char* owner,
    std::initializer_list<std::pair<const char*, engine::Handle<engine::SceneObject>*>> table) {
    // Each table entry pairs an element name with the address of the handle to fill. The name must
    // match the layout exactly; a failed lookup leaves that handle empty and the rest are still
    // searched.
    for (const auto& [name, element] : table) {
        *element = SceneObjectHelper::FindTheChildNode(root, name);
        if (!*element) engine::Log::Error(std::string(owner) + ": no " + name);
    }
}

// Screen fit, then the root grows from 0.8 of it in 0.5 s.
void Enter(engine::SceneObject* root) {
    if (!root) return;
    const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // The start scale is taken from the fit on each axis, so a fit of 1.5 starts at 1.2 and the
    // proportions hold during the growth. OutBack overshoots the fit slightly before settling on
    // it.
    root->Transform().localScale = {fit.x * 0.8f, fit.y * 0.8f, fit.z * 0.8f};
    tween::ScaleTo(root, fit, 0.5f).SetEase(tween::Ease::OutBack).SetTarget(root);
}

// The target level as the screens show it, in the info text's colour.
void ShowTarget(engine::SceneObject* info, int shown) {
    if (auto* text = On<LocalizationCtrl>(info)) {
        text->ReplaceData({"<color=#0d7a07> " + std::to_string(shown) + " </color>"});
        text->Init();
    }
}

void Click() {
    AudioManager::Instance()->PlayClip(ClipType::Button_1);
}

// Button handlers capture this instead of the view. It holds only a weak reference, so a handler
// does not keep a closed view alive, and it yields null once the view is gone. While a handler
// runs, the shared pointer it got keeps the view alive, which matters because most handlers close
// their own view. It needs a view already owned by a shared pointer, so it is called from
// LoadSuccess and not from a constructor.
template <class V>
auto Self(V* view) {
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> weak = view->weak_from_this();
    return [weak] { return std::static_pointer_cast<V>(weak.lock()); };
}

}  // namespace

// ---------------------------------------------------------------- start screen

void LocalRankStartLayerCtrl::Bind() {
    // Binding happens once per controller; later calls keep the handles already found.
    if (bound_) return;
    bound_ = true;
    Find(Owner(), "LocalRankStartLayerCtrl",
         {{"Button_Start", &Button_Start},
          {"Text_Info", &Text_Info},
          {"TextInfoLevel2", &TextInfoLevel2},
          {"Image_Bg", &root},
          {"Users", &Users}});
}

void LocalRankStartLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<LocalRankStartLayerCtrl>(
        "LocalRankStartLayerCtrl");
}

LocalRankStartLayer::LocalRankStartLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase(kViewName, std::move(p)) {}

void LocalRankStartLayer::LoadSuccess() {
    _Ctrl = CtrlAs<LocalRankStartLayerCtrl>();
    // Without the controller there is nothing to fill, so the screen stays unwired. The other two
    // views treat this case the same way.
    if (!_Ctrl) {
        engine::Log::Error("LocalRankStartLayer: the layout has no LocalRankStartLayerCtrl");
        return;
    }
    _Ctrl->Bind();
    auto self = Self(this);
    EventTriggerListener::RigisterButtonEvent(_Ctrl->Button_Start.Get(),
                                              [self](engine::SceneObject*) {
                                                  if (auto v = self()) v->StartClick();
                                              });
    // Both calls come before the rows and TempTargetLevel are read below, so the screen shows the
    // state they leave behind.
    Manager()->Reset();
    Manager()->TempResetColdDown();
    const auto& rows = Data()->LocalRankItems;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Entrants are matched by position: child i of Users belongs to the row with id i. The
        // child itself carries the head image and its first child the name.
        engine::SceneObject* user = ChildAt(_Ctrl->Users.Get(), i);
        if (auto* head = On<engine::ui::Image>(user)) head->sprite = rows[i].Head;
        SetText(ChildAt(user, 0), LocalRankDataManager::ShownName(rows[i].Name));
    }
    // Players see one less than the target level: a TempTargetLevel of 21 reads 20. The board
    // applies the same step to the stored level, so change both together.
    const int shown = Data()->TempTargetLevel - 1;
    SetText(_Ctrl->TextInfoLevel2.Get(), std::to_string(shown));
    ShowTarget(_Ctrl->Text_Info.Get(), shown);
    Enter(_Ctrl->root.Get());
    // Compares the stored name and not ShownName, whose result depends on the player's language
    // and would not match the constant.
    if (Data()->UserName() == LocalRankDataManager::kNewPlayer)
        OpenViewManager::OpenGameChangeNameLayer();
}

void LocalRankStartLayer::StartClick() {
    Data()->SetIsFirstShowRank(false);
    Click();
    Data()->SetCurIssueBeginTime(LocalRankDataManager::CurTime());
    // The end is built from the stored begin time, not from a second clock reading, so the event
    // lasts exactly one day.
    Data()->SetCurIssueEndTime(Data()->CurIssueBeginTime() + engine::TimeSpan::FromDays(1));
    Manager()->ChangeState(eEventState::RUNING);
    Manager()->ResetColdDown();
    Messenger::Broadcast(GameDef::MSG_OPEN_GAME_LAYER_BY_RANK);
    OpenViewManager::CloseLayer(std::string_view(kViewName),
                                GameDef::ASSET_PATH_ROOT_LOCAL_RANK_START_LAYER);
}

// ---------------------------------------------------------------- reward pop-up

void RewardPop::OnCreate() {
    engine::SceneObject* self = Owner();
    Bg = self;
    Slots = SceneObjectHelper::FindTheChildNode(self, "Slots");
    Button_CloseMask = SceneObjectHelper::FindTheChildNode(self, "Button_CloseMask");
    if (!Slots || !Button_CloseMask) engine::Log::Error("RewardPop: no Slots or Button_CloseMask");
    // The handler holds a handle and looks the pop-up up again at each click, so a click after its
    // destruction does nothing.
    engine::Handle<RewardPop> me(this);
    SetShown(Button_CloseMask.Get(), true);
    EventTriggerListener::RigisterButtonEvent(Button_CloseMask.Get(), [me](engine::SceneObject*) {
        if (auto* pop = me.Get()) pop->Hide();
    });
    // At most 4 times 2, so 8 slots. The search stops at the first missing child, and RewardSlots
    // then holds just those that exist.
    const size_t wanted = static_cast<size_t>(MaxCol * MaxRow);
    for (size_t i = 0; i < wanted; ++i) {
        engine::SceneObject* slot = ChildAt(Slots.Get(), i);
        if (!slot) break;
        RewardSlots.push_back({slot, slot->GetComponent<engine::ui::Image>(),
                               SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                                   slot, "Text_Count")});
    }
    Hide();
}

// Also the reset step before a new Show: slots go off and the background returns to its one-slot
// size of 120 by 182. Sprites and counts stay in the slots until they are filled again.
void RewardPop::Hide() {
    for (auto& slot : RewardSlots) SetShown(slot.Obj.Get(), false);
    if (engine::SceneObject* bg = Bg.Get()) bg->Transform().sizeDelta = {mOldX, mOldY};
    SetShown(Button_CloseMask.Get(), false);
    SetShown(Owner(), false);
}

// Expects a hidden pop-up, because it turns slots on but never off. Coins go to slot 0 and the
// prop, undo or faucet, to slot 1, while n counts the kinds and decides how many slots appear,
// starting from slot 0. An early return leaves the pop-up as hidden as the caller made it.
void RewardPop::Show(const Product& pack) {
    auto fill = [this](size_t slot, const char* sprite, int count) {
        if (slot >= RewardSlots.size()) return;
        if (auto* image = RewardSlots[slot].Image_Slot.Get()) image->sprite = sprite;
        if (auto* text = RewardSlots[slot].Text_Count.Get()) text->text = std::to_string(count);
    };
    int n = 0;
    if (pack.ShopCoin() > 0) {
        fill(0, "coins_big", pack.ShopCoin());
        ++n;
    }
    if (pack.Undo() > 0) {
        fill(1, "undo_big", pack.Undo());
        ++n;
    }
    if (pack.Faucet() > 0) {
        fill(1, "faucet_big", pack.Faucet());
        ++n;
    }
    if (n == 0 || n > MaxCol * MaxRow) return;
    for (size_t i = 0; i < static_cast<size_t>(n) && i < RewardSlots.size(); ++i)
        SetShown(RewardSlots[i].Obj.Get(), true);
    engine::SceneObject* bg = Bg.Get();
    if (!bg) return;
    // Grows the background from its one-slot size. Coins and one prop give n = 2: the width is 154
    // * 1 + 120 = 274, and the height stays 182 because (2 - 1) / 4 is 0 in integer division.
    bg->Transform().sizeDelta = {
        mOffsetX * static_cast<float>(std::min(n - 1, MaxCol)) + mOldX,
        mOffsetY * static_cast<float>(std::min((n - 1) / MaxCol, MaxRow)) + mOldY};
    tween::Sequence()
        .Append(tween::ScaleTo(bg, 1.1f, 0.125f).SetEase(tween::Ease::OutBack))
        .Append(tween::ScaleTo(bg, 1.0f, 0.125f).SetEase(tween::Ease::OutBack))
        .SetTarget(bg);
    SetShown(Owner(), true);
    SetShown(Button_CloseMask.Get(), true);
}

// ---------------------------------------------------------------- board

void LocalRankLayerCtrl::Bind() {
    // A second pass would attach another RewardPop to the same element, so this guard does more
    // here than save lookups.
    if (bound_) return;
    bound_ = true;
    engine::Handle<engine::SceneObject> popElement;
    Find(Owner(), "LocalRankLayerCtrl",
         {{"Image_Bg", &root},
          {"Image_Lock", &Image_Lock},
          {"Button_Close", &Button_Close},
          {"Button_Start", &Button_Start},
          {"Text_Info", &Text_Info},
          {"Text_LocalRankTargetLevel1", &Text_LocalRankTargetLevel1},
          {"Text_LocalRankTargetLevel2", &Text_LocalRankTargetLevel2},
          {"Items", &Items},
          {"Image_RewardPop", &popElement}});
    // The layout supplies only the plain element; the pop-up's behaviour is attached here, and its
    // OnCreate finds the slots. If the element is missing, rewardPop stays empty and GiftClick
    // returns early.
    if (engine::SceneObject* pop = popElement.Get()) rewardPop = pop->AddComponent<RewardPop>();
}

void LocalRankLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<LocalRankLayerCtrl>("LocalRankLayerCtrl");
}

LocalRankLayer::LocalRankLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase(kViewName, std::move(p)) {}

void LocalRankLayer::LoadSuccess() {
    _Ctrl = CtrlAs<LocalRankLayerCtrl>();
    if (!_Ctrl) {
        engine::Log::Error("LocalRankLayer: the layout has no LocalRankLayerCtrl");
        return;
    }
    _Ctrl->Bind();
    // Each way out of the board, Close and the delayed close in FlinishCheck, shows the banner
    // again. A new way out has to do so too.
    MySdkTool::GetInstance()->MyHideBanner();
    auto self = Self(this);
    // Both buttons only close the board; the event is started from the start screen.
    for (engine::SceneObject* button : {_Ctrl->Button_Close.Get(), _Ctrl->Button_Start.Get()})
        EventTriggerListener::RigisterButtonEvent(button, [self](engine::SceneObject*) {
            if (auto v = self()) v->Close();
        });
    auto& rows = Data()->LocalRankItems;
    const int target = Manager()->BoardTargetScore();
    for (size_t i = 0; i < rows.size(); ++i) {
        LocalRankItem& row = rows[i];
        // Rows keep their places by id; the ranks show on them.
        row.Init(SceneObjectHelper::FindTheChildNode(_Ctrl->Items.Get(), std::to_string(i)));
        // The handler keeps an index and not a reference to the row, since the row vector can be
        // refilled while the handler exists. GiftClick checks the index against the rows of that
        // moment.
        const int index = static_cast<int>(i);
        EventTriggerListener::RigisterButtonEvent(row.Button_GiftIcon.Get(),
                                                  [self, index](engine::SceneObject*) {
                                                      if (auto v = self()) v->GiftClick(index);
                                                  });
    }
    for (LocalRankItem& row : rows) {
        // Freezes the rank the player sees. GiftClick reads this copy, so a later re-ranking does
        // not change which bundle a visible gift icon opens.
        row.mLastRankNum = row.mCurRankNum;
        row.AddScoreView();
        // The count never reads above the target: a score of 120 against a target of 100 shows
        // 100.
        if (auto* count = row.Text_LevelCount.Get())
            count->text = std::to_string(std::min(row.mCurScore, target));
        // Ranks start at 1 once the rows are ranked, so this picks the leader, the one rank that
        // has a bundle. The other rows get their sprites too, but their icons stay hidden.
        const bool first = row.mCurRankNum < 2;
        const std::string rank = std::to_string(row.mCurRankNum);
        if (auto* icon = row.Image_RankIcon.Get()) {
            icon->sprite = "LocalRank" + rank;
            SetShown(icon->Owner(), first);
        }
        if (auto* gift = row.Image_GiftIcon.Get()) {
            gift->sprite = "LocalRankRewardBox" + rank;
            SetShown(gift->Owner(), first);
        }
    }
    const int shown = Data()->TargetLevel() - 1;
    ShowTarget(_Ctrl->Text_Info.Get(), shown);
    SetText(_Ctrl->Text_LocalRankTargetLevel2.Get(), std::to_string(shown));
    Enter(_Ctrl->root.Get());
    auto* board = MyLeaderboard::DataController::GetInstance();
    if (board->RankUnlockEventHelper()) {
        // The flag is cleared before the report goes out, so one unlock is reported once, however
        // often the board is opened. The first-show flag is likewise used up by the report that
        // reads it.
        board->SetRankUnlockEventHelper(false);
        const bool first = Data()->IsFirstShowRank();
        if (first) Data()->SetIsFirstShowRank(false);
        MySdkTool::GetInstance()->MyTGAEvent("gga_leaderboard", {"unlocked"},
                                             {first ? "new" : "old"}, true, false);
    }
    // Comes last because it uses the ranks and the gift icon bound above.
    FlinishCheck();
}

void LocalRankLayer::FlinishCheck() {
    auto* m = Manager();
    const auto& rows = Data()->LocalRankItems;
    // Guards the front() below, which needs at least one row. The first row is always the player,
    // as rows stay in id order.
    if (rows.empty()) return;
    const LocalRankItem& player = rows.front();
    const eEventState state = Data()->CurEventState();
    engine::SceneObject* lock = _Ctrl->Image_Lock.Get();
    auto later = [this](float seconds, std::function<void()> f) {
        tween::DelayedCall(seconds, std::move(f)).SetTarget(_Ctrl);
    };
    // The next screen tells home to go on, so this close sends nothing.
    auto close = [] {
        MySdkTool::GetInstance()->MyShowBanner();
        OpenViewManager::CloseLayer(std::string_view(kViewName),
                                    GameDef::ASSET_PATH_ROOT_LOCAL_RANK_LAYER);
    };
    // WAITING leads to the over screen whatever the rank. A finished event does so only from rank
    // 2 down: a player in rank 3 goes this way, while one in rank 1 falls through to the reward
    // check.
    if (state == eEventState::WAITING || (m->IsFinish() && player.mCurRankNum > 1)) {
        SetShown(lock, true);
        later(1, [] {
            OpenViewManager::OpenLayer(std::string_view(LocalRankOverLayer::kViewName),
                                       GameDef::ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER);
        });
        // The board closes one second after the next screen was opened, so there is no gap between
        // them. Keep this delay the longer of the two.
        later(2, close);
        return;
    }
    // A reward only for a winner who has not had it: reopening the board after
    // the event, or an event over with nobody through, shows the board alone.
    if ((m->IsFinish() || state == eEventState::OVER) && m->IsWin() && !Data()->IsGetReward() &&
        !m->CurrentPack().IsEmpty()) {
        SetShown(lock, true);
        // Captured as a handle because the icon may be gone when the delayed call runs. In that
        // case the reward box still opens, but with the position and scale that GameDef already
        // held.
        engine::Handle<engine::SceneObject> gift(
            player.Image_GiftIcon ? player.Image_GiftIcon->Owner() : nullptr);
        later(1, [gift] {
            if (engine::SceneObject* g = gift.Get()) {
                const engine::Vector2 at = engine::ui::WorldPosition(*g);
                GameDef::SmallRewardBoxPos = {at.x, at.y, 0};
                GameDef::SmallRewardBoxScale = g->Transform().localScale;
            }
            // The reward box is opened without arguments, so its type, position and scale go
            // through GameDef and must be set before the call.
            GameDef::MyRewardBoxType = ReawrdBoxType::NewRankReawrd;
            OpenViewManager::OpenGeneralRewardBoxLayer();
        });
        later(2, close);
    }
}

// The player's own way out. Unlike the delayed close in FlinishCheck it sends the message itself,
// since no further screen follows that would send it.
void LocalRankLayer::Close() {
    MySdkTool::GetInstance()->MyShowBanner();
    Messenger::Broadcast(GameDef::MSG_SHORT_RANK);
    OpenViewManager::CloseLayer(std::string_view(kViewName),
                                GameDef::ASSET_PATH_ROOT_LOCAL_RANK_LAYER);
}

void LocalRankLayer::GiftClick(int row) {
    Click();
    const auto& rows = Data()->LocalRankItems;
    RewardPop* pop = _Ctrl ? _Ctrl->rewardPop.Get() : nullptr;
    if (!pop || row < 0 || row >= static_cast<int>(rows.size())) return;
    const LocalRankItem& item = rows[static_cast<size_t>(row)];
    if (engine::SceneObject* gift = item.Button_GiftIcon.Get())
        engine::ui::SetWorldPosition(*pop->Owner(), engine::ui::WorldPosition(*gift));
    // Clears what an earlier tap left before the rank is checked. A tap on a row without a bundle
    // therefore closes an open pop-up: rank 3 gives index 2, past the single entry in RankPacks,
    // and nothing is shown. A rank of 0 gives -1 and ends the same way.
    pop->Hide();
    const auto& packs = Data()->RankPacks;
    const int index = item.mLastRankNum - 1;
    if (index < 0 || index >= static_cast<int>(packs.size())) return;
    pop->Show(packs[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- over screen

void LocalRankOverLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    Find(Owner(), "LocalRankOverLayerCtrl", {{"Button_OK", &Button_OK}, {"Image_Bg", &root}});
    // The canvas sits on the controller's own element, so it is not looked up by name.
    _canvas = Owner()->GetComponent<engine::ui::Canvas>();
}

void LocalRankOverLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<LocalRankOverLayerCtrl>(
        "LocalRankOverLayerCtrl");
}

LocalRankOverLayer::LocalRankOverLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase(kViewName, std::move(p)) {}

void LocalRankOverLayer::LoadSuccess() {
    _Ctrl = CtrlAs<LocalRankOverLayerCtrl>();
    if (!_Ctrl) {
        engine::Log::Error("LocalRankOverLayer: the layout has no LocalRankOverLayerCtrl");
        return;
    }
    _Ctrl->Bind();
    auto self = Self(this);
    EventTriggerListener::RigisterButtonEvent(_Ctrl->Button_OK.Get(), [self](engine::SceneObject*) {
        if (auto v = self()) v->OkClick();
    });
    AnimeManager::GetInstance()->SetCanvesLayer(
        _Ctrl->_canvas.Get(), GameFrameWork::UIHelper::LayerPriority::PriorityMain_10, 1);
    Enter(_Ctrl->root.Get());
}

void LocalRankOverLayer::OkClick() {
    Click();
    Manager()->ChangeState(eEventState::OVER);
    // Marks the reward as taken although none was given, which keeps the reward branch of
    // FlinishCheck shut if the board is opened again.
    Data()->SetIsGetReward(true);
    // Sends the message that the board held back when it closed itself in favour of this screen.
    Messenger::Broadcast(GameDef::MSG_SHORT_RANK);
    OpenViewManager::CloseLayer(std::string_view(kViewName),
                                GameDef::ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER);
}

// ---------------------------------------------------------------- entrance

void LocalRankEntrance::Start() {
    Button_Entrance = Owner();
    Text_Time =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(Owner(), "Text_Time");
    Text_RankNum = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
        Owner(), "Text_RankNum");
    engine::Handle<LocalRankEntrance> me(this);
    EventTriggerListener::RigisterButtonEvent(Owner(), [me](engine::SceneObject*) {
        if (auto* e = me.Get()) e->OnClick();
    });
    Manager()->mLocalRankEntrance = this;
}

void LocalRankEntrance::SetTimeText(const std::string& text) {
    if (auto* t = Text_Time.Get()) t->text = text;
}

void LocalRankEntrance::OnClick() {
    OpenViewManager::OpenLayer(std::string_view(LocalRankLayer::kViewName),
                               GameDef::ASSET_PATH_ROOT_LOCAL_RANK_LAYER);
    // Refreshes the number on the icon from the player's row at the moment of the click; with no
    // rows loaded the old text stays.
    const auto& rows = Data()->LocalRankItems;
    if (auto* t = Text_RankNum.Get(); t && !rows.empty())
        t->text = std::to_string(rows.front().mCurRankNum);
}

void LocalRankEntrance::RegisterLayoutType() {
    // The entrance is a plain component placed inside another layout, not the controller of a
    // view, so it registers with the layout system. The layout's fields are ignored because Start
    // finds its texts by name.
    engine::ui::RegisterLayoutComponent(
        "LocalRankEntrance", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<LocalRankEntrance>();
        });
}
