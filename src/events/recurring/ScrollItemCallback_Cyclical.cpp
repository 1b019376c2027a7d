/*
 * Drives one pooled cell of the path, showing a level or a chest. Setup() runs once per clone;
 * after that ScrollCellIndex() turns a window value into a path cell, SetPath() picks its bend and
 * SetItem() resets the cell and gives it the look of its type. Binding may also start an
 * animation, provided IsItemInitDone is set. A waiting chest fills its path and opens the reward
 * layer, then messages open the chest and let the current level play ShowClearLevelAni(), which
 * reports its end by a broadcast. A separate message closes the detail bubbles across the cells.
 */
#include "events/recurring/ScrollItemCallback_Cyclical.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalRewardDetailCtrl.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ReawrdBoxType.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

namespace tween = engine::tween;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace {

constexpr const char* kRefreshDetail = "MSG_FESTIVAL_REFRESH_REWARD_DETAIL";
constexpr const char* kRewardDone2 = "MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2";
constexpr const char* kRewardMove3 = "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3";
// Bent cells sit this far right or left of the path's middle.
constexpr float kBendShift = 350;

CyclicalUIDataManager* Ui() {
    return CyclicalUIDataManager::GetInstance();
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}
// Skips the call when the object is already in the wanted state, and accepts null, so callers
// needn't check for children the template lacks.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    Show(o.Get(), on);
}
void Show(engine::ui::Image* image, bool on) {
    if (image) Show(image->Owner(), on);
}
engine::SceneObject* ChildAt(engine::SceneObject* o, std::size_t i) {
    return o && o->ChildCount() > i ? o->Child(i) : nullptr;
}
engine::ui::Image* ImageOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}
// Adds the CanvasGroup when it is missing, so a fade has something to work on whenever the object
// exists.
engine::ui::CanvasGroup* Group(engine::SceneObject* o) {
    if (!o) return nullptr;
    auto* g = o->GetComponent<engine::ui::CanvasGroup>();
    return g ? g : o->AddComponent<engine::ui::CanvasGroup>();
}
void SetAlpha(engine::SceneObject* o, float alpha) {
    if (auto* image = ImageOf(o)) image->color.a = alpha;
}
void UnitScale(engine::SceneObject* o) {
    if (o) o->Transform().localScale = engine::Vector3::One();
}
// The key has to be longer than the suffix: a bare suffix is no chest, and the subtraction below
// can't wrap around.
bool IsChestKey(const std::string& key) {
    const std::string suffix = CyclicalFestivalManager::RewardsSuffix;
    return key.size() > suffix.size() &&
           key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void ScrollItemCallback_Cyclical::Setup() {
    // The lookups go by child name, and a name that isn't found leaves an empty handle, which the
    // rest of the class checks for.
    engine::SceneObject* root = Owner();
    auto find = [root](const char* name) {
        return Element(GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name));
    };
    if (engine::SceneObject* t = find("ShowIndexText").Get())
        ShowIndexText = t->GetComponent<engine::ui::Text>();
    Root = find("Root");
    PathBend = find("PathBend");
    PathStraight = find("PathStraight");
    HaloCtrl = find("HaloCtrl");
    LevelPanel = find("LevelPanel");
    CurImg = find("CurImg");
    LockImg = find("LockImg");
    ClearImg = find("ClearImg");
    LevelText = find("LevelText");
    RewardPanel = find("RewardPanel");
    CheckRewardBtn = find("CheckRewardBtn");
    RefreshBtn = find("RefreshBtn");
    if (engine::SceneObject* box = find("RewardBoxAnim").Get())
        RewardBoxAnim = box->GetComponent<engine::anim::SkeletonAnimation>();
    // The bent stretches: the four not walked, then the four walked.
    engine::Handle<engine::ui::Image>* bends[] = {
        &BendLeftPath,      &BendLeftMidPath,      &BendRightMidPath,      &BendRightPath,
        &BendLeftPathClear, &BendLeftMidPathClear, &BendRightMidPathClear, &BendRightPathClear};
    // Pairs the handles with PathBend's children by position, so the order of the children in the
    // template has to match the array above.
    for (std::size_t i = 0; i < std::size(bends); ++i)
        *bends[i] = ImageOf(ChildAt(PathBend.Get(), i));
    const std::pair<Element*, engine::Handle<CyclicalRewardDetailCtrl>*> bubbles[] = {
        {&RewardDetailUp, &RewardDetailUpCtrl},
        {&RewardDetailDown, &RewardDetailDownCtrl},
        {&RewardDetailLeftUp, &RewardDetailLeftUpCtrl},
        {&RewardDetailLeftDown, &RewardDetailLeftDownCtrl},
        {&RewardDetailRightUp, &RewardDetailRightUpCtrl},
        {&RewardDetailRightDown, &RewardDetailRightDownCtrl}};
    // Runs parallel to the array above; an entry moved in one has to move in the other.
    const char* names[] = {"RewardDetailUp",       "RewardDetailDown",    "RewardDetailLeftUp",
                           "RewardDetailLeftDown", "RewardDetailRightUp", "RewardDetailRightDown"};
    for (std::size_t i = 0; i < std::size(bubbles); ++i) {
        *bubbles[i].first = find(names[i]);
        if (engine::SceneObject* b = bubbles[i].first->Get()) {
            auto* ctrl = b->GetComponent<CyclicalRewardDetailCtrl>();
            *bubbles[i].second = ctrl ? ctrl : b->AddComponent<CyclicalRewardDetailCtrl>();
            // Bubbles start hidden, because OnCheckReward() reads an active bubble as one that is
            // open.
            Show(b, false);
        }
    }
    // The button callbacks hold a handle instead of a bare pointer, so a click that comes after
    // the component is gone does nothing.
    engine::Handle<ScrollItemCallback_Cyclical> self(this);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        CheckRewardBtn.Get(),
        [self](engine::SceneObject*) {
            if (self) self->OnCheckReward();
        },
        1, false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        RefreshBtn.Get(),
        [self](engine::SceneObject*) {
            if (self) self->OnRefresh();
        },
        0, false);
    // A broadcast reaches this cell as well as the others, so whoever opens a bubble has to send
    // it before opening.
    AddListener(kRefreshDetail,
                MsgCallback<>(this, &ScrollItemCallback_Cyclical::CloseRewardDetail));
    AddListener(kRewardDone2, MsgCallback<>(this, &ScrollItemCallback_Cyclical::OnRewardCollected));
    AddListener(kRewardMove3, MsgCallback<>(this, &ScrollItemCallback_Cyclical::OnRewardMoved));
}

// Tweens aimed at this component and at the halo's rings are stopped while both can still be
// reached.
void ScrollItemCallback_Cyclical::OnDestroy() {
    KillAnimations();
    MsgBaseComponent::OnDestroy();
}

std::array<engine::Handle<CyclicalRewardDetailCtrl>, 6> ScrollItemCallback_Cyclical::Bubbles()
    const {
    return {RewardDetailUpCtrl,       RewardDetailDownCtrl,    RewardDetailLeftUpCtrl,
            RewardDetailLeftDownCtrl, RewardDetailRightUpCtrl, RewardDetailRightDownCtrl};
}

// ---------------------------------------------------------------- placing

void ScrollItemCallback_Cyclical::ScrollCellIndex(int idx) {
    auto* ui = Ui();
    StartIndex = ui->GetStartIndex();
    const int below = ui->GetMinLimitCount();
    // Window value 0 at level 10 with start 10 gives cell 7, as three cells before the start
    // belong to the window. The -1 that GetMinLimitCount() gives without a path shape counts as 0.
    CurIndex = idx + StartIndex - (below > 0 ? below : 0);
    RewardIndex = ui->GetItemIdnex(CurIndex);
    if (auto* t = ShowIndexText.Get()) t->text = RewardIndex;
    Owner()->SetName(std::to_string(idx));
    AbsoluteIndex = idx;
    // Has to run before SetItem(), which picks the walked or unwalked bend by the ItemOrientState
    // set here.
    SetPath();
    SetItem();
}

void ScrollItemCallback_Cyclical::ScrollCellReturn() {
    // The board stays locked while a cell animates, so the cell that plays one
    // stays in view; one that leaves simply stops.
    KillAnimations();
}

void ScrollItemCallback_Cyclical::KillAnimations() {
    sequence_.Kill();
    sequence_ = {};
    // Catches what was started with this component as target outside sequence_, such as the
    // delayed opening of the reward layer.
    tween::Kill(this);
    // The halo's endless turns have the rings as their targets, so killing by this component
    // doesn't reach them.
    if (engine::SceneObject* halo = HaloCtrl.Get())
        for (std::size_t i = 0; i < halo->ChildCount(); ++i) tween::Kill(halo->Child(i));
}

// The bend repeats every four cells: cell 4 sits right, 5 in the middle, 6 left and 7 in the
// middle again. A straight path has no orientation and leaves early.
void ScrollItemCallback_Cyclical::SetPath() {
    if (Ui()->PathState != CFItemPathType::Bend) return;
    for (engine::SceneObject* panel : {LevelPanel.Get(), RewardPanel.Get()})
        if (panel) panel->Transform().anchoredPosition.x = 0;
    float shift = 0;
    engine::ui::Image* bend = nullptr;
    // A remainder keeps the sign of a negative cell number in C++; adding 4 brings it back into 0
    // to 3, so cell -1 gives 3.
    switch (((CurIndex % 4) + 4) % 4) {
        case 0:
            ItemOrientState = CFItemOrientType::Right;
            shift = kBendShift;
            bend = BendRightPath.Get();
            break;
        case 1:
            ItemOrientState = CFItemOrientType::RightMid;
            bend = BendRightMidPath.Get();
            break;
        case 2:
            ItemOrientState = CFItemOrientType::Left;
            shift = -kBendShift;
            bend = BendLeftPath.Get();
            break;
        default:
            ItemOrientState = CFItemOrientType::LeftMid;
            bend = BendLeftMidPath.Get();
            break;
    }
    for (engine::SceneObject* panel : {LevelPanel.Get(), RewardPanel.Get()})
        if (panel) panel->Transform().anchoredPosition.x = shift;
    Show(PathBend, true);
    Show(bend, true);
}

// ---------------------------------------------------------------- look

void ScrollItemCallback_Cyclical::WalkedPath(bool on) {
    if (Ui()->PathState == CFItemPathType::Straight) {
        Show(ChildAt(PathStraight.Get(), 1), on);
        return;
    }
    engine::ui::Image* walked = nullptr;
    switch (ItemOrientState) {
        case CFItemOrientType::Left:
            walked = BendLeftPathClear.Get();
            break;
        case CFItemOrientType::LeftMid:
            walked = BendLeftMidPathClear.Get();
            break;
        case CFItemOrientType::RightMid:
            walked = BendRightMidPathClear.Get();
            break;
        case CFItemOrientType::Right:
            walked = BendRightPathClear.Get();
            break;
        default:
            break;
    }
    Show(walked, on);
}

void ScrollItemCallback_Cyclical::UnwalkedPath(bool on) {
    if (Ui()->PathState == CFItemPathType::Straight) {
        Show(ChildAt(PathStraight.Get(), 0), on);
        return;
    }
    engine::ui::Image* bend = nullptr;
    switch (ItemOrientState) {
        case CFItemOrientType::Left:
            bend = BendLeftPath.Get();
            break;
        case CFItemOrientType::LeftMid:
            bend = BendLeftMidPath.Get();
            break;
        case CFItemOrientType::RightMid:
            bend = BendRightMidPath.Get();
            break;
        case CFItemOrientType::Right:
            bend = BendRightPath.Get();
            break;
        default:
            break;
    }
    Show(bend, on);
}

void ScrollItemCallback_Cyclical::LockedLook() {
    Show(LockImg, true);
    // Also overrides Current for a level that waits behind a chest; OnRewardMoved() sets it back
    // once the chest is done.
    ItemClearType = CFItemClearType::Lock;
    UnwalkedPath(true);
}

void ScrollItemCallback_Cyclical::ClosedChest() {
    Show(LevelPanel, false);
    Show(RewardPanel, true);
    UnwalkedPath(true);
    // Drops the pose left by an earlier use of this cell, which may have been an opened chest.
    if (auto* box = RewardBoxAnim.Get()) box->ClearTracks();
    Show(CheckRewardBtn, true);
}

void ScrollItemCallback_Cyclical::OpenedChest() {
    Show(LevelPanel, false);
    Show(RewardPanel, true);
    WalkedPath(true);
    if (auto* box = RewardBoxAnim.Get()) box->SetAnimation("idle", false);
    // The contents can be looked up only while the chest is closed.
    Show(CheckRewardBtn, false);
}

void ScrollItemCallback_Cyclical::TurnHalo() {
    engine::SceneObject* halo = HaloCtrl.Get();
    if (!halo) return;
    Show(halo, true);
    const float turns[] = {360, -360};
    for (std::size_t i = 0; i < 2; ++i)
        if (engine::SceneObject* ring = ChildAt(halo, i)) {
            // Stops an earlier turn first, or two endless tweens would drive the same ring.
            tween::Kill(ring);
            ring->Transform().localRotation = 0;
            // The two rings turn in opposite directions, one full round in 20 s, without end.
            tween::Rotate(ring, turns[i], 20)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Restart);
        }
}

// Rebuilds the whole look from nothing, because a pooled cell still carries the state of its last
// place. The order is: stop tweens, restore scale, alpha and fill, hide the parts, then show what
// the type calls for.
void ScrollItemCallback_Cyclical::SetItem() {
    KillAnimations();
    // A cell taken back mid-animation starts from its resting look.
    for (engine::SceneObject* o : {LevelText.Get(), CurImg.Get(), LockImg.Get()}) {
        UnitScale(o);
        SetAlpha(o, 1);
    }
    // ShowRewardAni_Setp_1() and ShowClearLevelAni() set this to 0, and a cell taken back before
    // the fade would otherwise keep its halo invisible.
    if (auto* g = HaloCtrl ? HaloCtrl->GetComponent<engine::ui::CanvasGroup>() : nullptr)
        g->alpha = 1;
    if (auto* s = ImageOf(ChildAt(PathStraight.Get(), 1))) s->SetFillAmount(1);
    for (auto* image : {BendLeftPathClear.Get(), BendLeftMidPathClear.Get(),
                        BendRightMidPathClear.Get(), BendRightPathClear.Get()})
        if (image) image->SetFillAmount(1);
    Show(LevelPanel, true);
    for (const Element* e : {&CurImg, &LockImg, &ClearImg, &RewardPanel, &HaloCtrl, &Root})
        Show(*e, false);
    Show(ChildAt(PathStraight.Get(), 0), false);
    Show(ChildAt(PathStraight.Get(), 1), false);
    for (auto* image : {BendLeftPath.Get(), BendLeftMidPath.Get(), BendRightMidPath.Get(),
                        BendRightPath.Get(), BendLeftPathClear.Get(), BendLeftMidPathClear.Get(),
                        BendRightMidPathClear.Get(), BendRightPathClear.Get()})
        Show(image, false);
    auto* ui = Ui();
    const bool straight = ui->PathState == CFItemPathType::Straight;
    // Cell 0 leaves Root hidden. Cell 1 shows Root with both path containers off, as nothing comes
    // before it.
    if (CurIndex != 0) {
        Show(Root, true);
        Show(PathStraight, CurIndex != 1 && straight);
        Show(PathBend, CurIndex != 1 && !straight);
    }
    if (engine::SceneObject* t = LevelText.Get())
        if (auto* text = t->GetComponent<engine::ui::Text>()) text->text = RewardIndex;

    ItemClearType = ui->GetLevelItemType(CurIndex);
    // B: a chest waits to be collected. C: a level has just been cleared and its animation is
    // still due.
    const bool B = Cf()->GetRewardsBackups().has_value();
    const bool F = Cf()->FestivalFinished();
    const bool C = ui->ClearLevelIndex > 0;
    switch (ItemClearType) {
        case CFItemClearType::Clear:
            Show(ClearImg, true);
            WalkedPath(true);
            // Sent by each Clear cell bound in this state, so a listener has to cope with hearing
            // it more than once.
            if (F && !B && C) Messenger::Broadcast("MSG_CYCLICAL_ALL_LEVEL_CLEAR");
            break;
        case CFItemClearType::Lock:
            LockedLook();
            break;
        case CFItemClearType::Current:
            // Tested before C: the level stays locked until the chest before it has been
            // collected, even when a clear animation is also due.
            if (B) {
                LockedLook();
            } else if (C) {
                Show(ClearImg, true);
                WalkedPath(true);
                // Binding during the list's first fills arrives here with the flag false and only
                // logs; the refill that follows starts the animation.
                if (ui->IsItemInitDone)
                    ShowClearLevelAni(false);
                else
                    CyclicalUIDataManager::MyLog("有通关 没有领奖的情况 " +
                                                 std::to_string(ui->IsItemInitDone));
            } else {
                Show(CurImg, true);
                WalkedPath(true);
                TurnHalo();
            }
            break;
        case CFItemClearType::LockReward:
            ClosedChest();
            break;
        case CFItemClearType::ClearReward: {
            const CFItemClearType next = ui->GetLevelItemType(CurIndex + 1);
            // Picks out the chest right behind the current level. With the chest in cell 4 and the
            // current level in cell 5, cell 4 passes, while chests further back show as opened.
            // FestivalFinished() waives the test on the next cell.
            if (B && (next == CFItemClearType::Current || F)) {
                ClosedChest();
                if (ui->IsItemInitDone)
                    ShowRewardAni_Setp_1();
                else
                    CyclicalUIDataManager::MyLog("有通关 有领奖的情况 " +
                                                 std::to_string(ui->IsItemInitDone));
            } else {
                OpenedChest();
            }
            break;
        }
        default:
            // Cells without a key, before or beyond the mapped path, stay blank.
            Show(Root, false);
            break;
    }
}

// ---------------------------------------------------------------- animations

void ScrollItemCallback_Cyclical::EmptyWalked() {
    UnwalkedPath(true);
    WalkedPath(true);
    if (auto* s = ImageOf(ChildAt(PathStraight.Get(), 1))) s->SetFillAmount(0);
    for (auto* image : {BendLeftPathClear.Get(), BendLeftMidPathClear.Get(),
                        BendRightMidPathClear.Get(), BendRightPathClear.Get()})
        if (image) image->SetFillAmount(0);
}

// Joins the fills so that they run side by side for 1 s, and returns them unplaced for the caller
// to insert in its own timeline.
tween::Tween ScrollItemCallback_Cyclical::FillWalked() {
    tween::Tween fill = tween::Sequence();
    if (auto* s = ImageOf(ChildAt(PathStraight.Get(), 1)))
        fill.Join(tween::FillTo(s, 1, 1).SetEase(tween::Ease::Linear));
    for (auto* image : {BendLeftPathClear.Get(), BendLeftMidPathClear.Get(),
                        BendRightMidPathClear.Get(), BendRightPathClear.Get()})
        if (image) fill.Join(tween::FillTo(image, 1, 1).SetEase(tween::Ease::Linear));
    return fill;
}

// Runs on one timeline: the path fills from 0 to 1 s, the icon and text grow from 0.75 to 1.25 s,
// the lock gives way to the current mark at that peak, the halo fades in until 1.75 s, and the end
// is broadcast then. afterChest picks the message and so which step the board takes next.
void ScrollItemCallback_Cyclical::ShowClearLevelAni(bool afterChest) {
    CyclicalUIDataManager::MyLog(
        "ShowClearLevelAni 当前index为：AbsoluteIndex:" + std::to_string(AbsoluteIndex) +
        " CurIndex:" + std::to_string(CurIndex) + " gameObject.name:" + Owner()->Name());
    EmptyWalked();
    UnitScale(CurImg.Get());
    SetAlpha(CurImg.Get(), 0);
    // Shown at alpha 0 from the start, so it grows along with the lock and has the same size when
    // the two swap.
    Show(CurImg, true);
    Show(ClearImg, false);
    Show(LockImg, true);
    TurnHalo();
    // Comes after TurnHalo(), which shows the halo; it turns unseen until the fade.
    if (auto* g = Group(HaloCtrl.Get())) g->alpha = 0;
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Water_Rise);

    engine::Handle<ScrollItemCallback_Cyclical> self(this);
    sequence_ = tween::Sequence();
    sequence_.SetTarget(this).SetEase(tween::Ease::InOutSine);
    sequence_.Insert(0, FillWalked());
    for (engine::SceneObject* o : {LevelText.Get(), CurImg.Get(), LockImg.Get()})
        if (o) sequence_.Insert(0.75f, tween::ScaleTo(o, 1.2f, 0.5f));
    sequence_.InsertCallback(1.25f, [self] {
        if (self) AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Active);
    });
    if (auto* g = Group(HaloCtrl.Get()))
        sequence_.Insert(1.25f, tween::Fade(g, 1, 0.5f).SetEase(tween::Ease::OutCubic));
    sequence_.InsertCallback(1.25f, [self] {
        if (!self) return;
        SetAlpha(self->LockImg.Get(), 0);
        SetAlpha(self->CurImg.Get(), 1);
    });
    // The lock is left out because it is transparent by now; its scale of 1.2 is put back in the
    // last callback.
    for (engine::SceneObject* o : {LevelText.Get(), CurImg.Get()})
        if (o) sequence_.Insert(1.25f, tween::ScaleTo(o, 1.0f, 0.3f));
    sequence_.InsertCallback(1.75f, [self, afterChest] {
        ScrollItemCallback_Cyclical* me = self.Get();
        if (!me) return;
        // The lock is put back for the cell's next use; the level is current now.
        UnitScale(me->LockImg.Get());
        SetAlpha(me->LockImg.Get(), 1);
        Show(me->LockImg, false);
        Show(me->CurImg, true);
        if (afterChest) Show(ChildAt(me->PathStraight.Get(), 1), true);
        // Ends this timeline but not the halo, whose tweens belong to the rings and go on turning
        // for the current level.
        me->sequence_.Kill();
        Messenger::Broadcast(afterChest ? "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5"
                                        : "MSG_CYCLICAL_CLEARLEVEL_ANIME");
    });
}

void ScrollItemCallback_Cyclical::ShowRewardAni_Setp_1() {
    CyclicalUIDataManager::MyLog("ShowRewardAni_Setp_1 当前index为：" +
                                 std::to_string(AbsoluteIndex) +
                                 " this.IsInitDown:" + std::to_string(Ui()->IsItemInitDone));
    EmptyWalked();
    UnitScale(CurImg.Get());
    SetAlpha(CurImg.Get(), 0);
    for (const Element* e : {&LevelPanel, &CurImg, &ClearImg, &LockImg}) Show(*e, false);
    if (auto* g = Group(HaloCtrl.Get())) g->alpha = 0;
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Water_Rise);

    engine::Handle<ScrollItemCallback_Cyclical> self(this);
    sequence_ = tween::Sequence();
    sequence_.SetTarget(this).SetEase(tween::Ease::OutCubic);
    sequence_.Insert(0, FillWalked());
    for (engine::SceneObject* o : {LevelText.Get(), CurImg.Get(), LockImg.Get()})
        if (o) sequence_.Insert(0.75f, tween::ScaleTo(o, 1.2f, 0.5f));
    // Fires when the 1 s fill ends and kills the sequence, which cuts the scaling short at half
    // its 0.5 s. LevelPanel is hidden by then, and SetItem() restores the scales at the next
    // binding.
    sequence_.InsertCallback(1.0f, [self] {
        ScrollItemCallback_Cyclical* me = self.Get();
        if (!me) return;
        me->sequence_.Kill();
        me->ShowRewardAni_Setp_2();
    });
}

void ScrollItemCallback_Cyclical::ShowRewardAni_Setp_2() {
    if (ItemClearType != CFItemClearType::ClearReward) return;
    engine::Handle<ScrollItemCallback_Cyclical> self(this);
    // Aimed at this component, so KillAnimations() cancels the opening if the cell is taken back
    // or bound again within the 0.1 s.
    tween::DelayedCall(0.1f, [self] {
        ScrollItemCallback_Cyclical* me = self.Get();
        if (!me) return;
        if (auto* box = me->RewardBoxAnim.Get()) {
            const engine::Vector2 at = engine::ui::WorldPosition(*box->Owner());
            // Position, scale and box type are written before the layer opens, so they are in
            // place for it. Without a box the earlier position and scale stay.
            GameDef::SmallRewardBoxPos_Cyclical = {at.x, at.y, 0};
            GameDef::SmallRewardBoxScale_Cyclical = box->Owner()->Transform().localScale;
        }
        GameDef::MyRewardBoxType = ReawrdBoxType::Cyclical;
        OpenViewManager::OpenGeneralRewardBoxLayer();
    }).SetTarget(this);
}

void ScrollItemCallback_Cyclical::OnRewardCollected() {
    // The message reaches pooled cells too; the active test leaves them out. Chests that were
    // already open just get the same look again.
    if (!Owner()->ActiveInHierarchy() || ItemClearType != CFItemClearType::ClearReward) return;
    OpenedChest();
}

void ScrollItemCallback_Cyclical::OnRewardMoved() {
    // Asks the data manager afresh, so CurIndex there decides which cell plays.
    if (!Owner()->ActiveInHierarchy()) return;
    // The cell's own type may read Lock: the level waited locked behind the chest.
    const CFItemClearType type = Ui()->GetLevelItemType(CurIndex);
    if (type == CFItemClearType::Current) {
        CyclicalUIDataManager::MyLog("ShowRewardAni_Setp_2 当前index为：" +
                                     std::to_string(AbsoluteIndex) +
                                     " this.IsInitDown:" + std::to_string(Ui()->IsItemInitDone));
        ItemClearType = CFItemClearType::Current;
        // With true, the end of the animation is reported as step 5 of the chest sequence instead
        // of as a plain cleared level.
        ShowClearLevelAni(true);
    } else if (type == CFItemClearType::ClearReward) {
        OpenedChest();
        UnwalkedPath(true);
    }
}

// ---------------------------------------------------------------- bubbles

void ScrollItemCallback_Cyclical::OnCheckReward() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (!IsChestKey(RewardIndex)) return;
    // Above the board's mark the bubble opens downwards, below it upwards.
    bool up = true;
    // With the mark at y 500, a cell at 300 opens upwards and one at 700 downwards; equal heights,
    // or no mark, also mean upwards.
    if (engine::SceneObject* mark = Benchmark.Get())
        up = engine::ui::WorldPosition(*mark).y >= engine::ui::WorldPosition(*Owner()).y;
    if (Ui()->PathState == CFItemPathType::Straight) {
        // A second press on a chest whose bubble is open closes it and opens nothing.
        if ((RewardDetailUp && RewardDetailUp->ActiveSelf()) ||
            (RewardDetailDown && RewardDetailDown->ActiveSelf())) {
            CloseRewardDetail();
            return;
        }
        // Closes the bubbles of other cells and must come before Init(), because this cell listens
        // too and would close the one it had just opened.
        Messenger::Broadcast(kRefreshDetail);
        if (auto* bubble = (up ? RewardDetailUpCtrl : RewardDetailDownCtrl).Get())
            bubble->Init(RewardIndex);
        return;
    }
    // Looks at all six, since a pooled cell's orientation changes from place to place and so does
    // the bubble it uses.
    for (const auto& bubble : Bubbles())
        if (bubble && bubble->Owner()->ActiveSelf()) {
            CloseRewardDetail();
            return;
        }
    Messenger::Broadcast(kRefreshDetail);
    engine::Handle<CyclicalRewardDetailCtrl> bubble;
    // Cells shifted to one side have bubbles of their own; the two middle orientations share the
    // pair the straight path uses.
    switch (ItemOrientState) {
        case CFItemOrientType::Right:
            bubble = up ? RewardDetailRightUpCtrl : RewardDetailRightDownCtrl;
            break;
        case CFItemOrientType::Left:
            bubble = up ? RewardDetailLeftUpCtrl : RewardDetailLeftDownCtrl;
            break;
        default:
            bubble = up ? RewardDetailUpCtrl : RewardDetailDownCtrl;
            break;
    }
    // The bent path opens its bubble without the entry animation that Init() plays on the straight
    // one.
    if (bubble) bubble->OpenReawrdDetail(RewardIndex);
}

void ScrollItemCallback_Cyclical::OnRefresh() {
    CyclicalUIDataManager::MyLog("-------------------------");
    // Closes open bubbles on this cell as well, through its own listener.
    Messenger::Broadcast(kRefreshDetail);
}

void ScrollItemCallback_Cyclical::CloseRewardDetail() {
    // Inactive bubbles are passed over, so a broadcast costs little on cells that have none open.
    for (const auto& bubble : Bubbles())
        if (bubble && bubble->Owner()->ActiveSelf()) bubble->CloseReawrdDetail();
}
