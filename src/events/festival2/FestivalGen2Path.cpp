/*
 * Draws the festival's target path as a recycled list and the pop-ups that list a target's
 * rewards. Opening the path starts in InitOnStart_Festival::Relocation, which rereads the festival
 * in focus, sets the total count and picks the scroll place; its TakeCell, BindCell and ReturnCell
 * supply pooled cells and turn list positions into target indices. A bound cell looks its target
 * up again through festival2::Focus() and repaints its columns, icon and state from it. Pop-ups
 * close one another through MSG_FESTIVAL_REFRESH_REWARD_DETAIL, which has to be broadcast before a
 * new one opens, because the sender listens to it as well.
 */
#include "events/festival2/FestivalGen2Path.h"

// Sections: helpers | reward pop-up | path cell | list source | plain item

#include <algorithm>
#include <string>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/MsgBaseComponent.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;

// ---------------------------------------------------------------- helpers

namespace {

engine::Handle<engine::SceneObject> Find(engine::SceneObject* root, const char* name) {
    return engine::Handle<engine::SceneObject>(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name));
}
// An empty or dead handle is skipped here and in the setters below, so a layout may lack a part
// without its callers having to test for it.
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* s = o.Get()) s->SetActive(on);
}
bool Shown(const engine::Handle<engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}
// Writes to a Text on the object itself; one that sits on a child is not looked for.
void SetText(engine::SceneObject* o, const std::string& value) {
    if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr) t->text = value;
}
void SetSprite(const engine::Handle<engine::SceneObject>& o, const char* sprite) {
    if (auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr) image->sprite = sprite;
}
// The pop-up component on a cell's pop-up object, added when the layout has none.
engine::Handle<FestivalGen2RewardDetailCtrl> DetailOn(
    const engine::Handle<engine::SceneObject>& o) {
    // Without a pop-up object the handle stays empty, and RefreshRewardDetail then refuses to open
    // anything for that cell.
    engine::SceneObject* s = o.Get();
    if (!s) return {};
    auto* ctrl = s->GetComponent<FestivalGen2RewardDetailCtrl>();
    return engine::Handle<FestivalGen2RewardDetailCtrl>(
        ctrl ? ctrl : s->AddComponent<FestivalGen2RewardDetailCtrl>());
}
// Pop-ups open towards the benchmark: upwards when it is at or above the object.
bool OpensUpwards(const engine::SceneObject* benchmark, const engine::SceneObject& object) {
    // A missing benchmark also counts as upwards. With the benchmark at y = 5, an object at y = 3
    // or y = 5 opens up and one at y = 7 opens down.
    return !benchmark ||
           engine::ui::WorldPosition(*benchmark).y >= engine::ui::WorldPosition(object).y;
}
// Turns a missing festival or an index outside 0..size-1 into null, so callers need a single
// check. The result points into FestivalInfoList and must not be kept past a change to that list.
const FestivalTargetInfo* TargetOf(GameFestivalUnit* festival, int index) {
    if (!festival || index < 0 || index >= static_cast<int>(festival->FestivalInfoList.size()))
        return nullptr;
    return &festival->FestivalInfoList[static_cast<size_t>(index)];
}

}  // namespace

namespace festival2 {

// Looked up afresh on each call and not cached, since the focus can move to another festival;
// callers have to handle null.
GameFestivalUnit* Focus() {
    auto* manager = GameFestivalManager::GetInstance();
    return manager->GameFestivalList.Get(manager->FocusFestivalID());
}

// `r` is the current target's 0-based index and `n` the number of targets. List positions run
// backwards (position p shows target n - 1 - p), so n - r - 3 is the position of target r + 2, two
// beyond the current one. With n = 10 and r = 4 that is position 3, showing index 6, while the
// current target sits at position 5. From r = n - 3 on the formula would give zero or less, so the
// list stays at position 0.
Relocation RelocationOf(int r, int n) {
    if (r < 2) return {Relocation::Mode::FromEnd, n - 1};
    if (r < n - 3) return {Relocation::Mode::JumpTo, n - r - 3};
    return {Relocation::Mode::JumpTo, 0};
}

// `curIndex` counts from 1, `current` from 0. The first target has no piece before it and the last
// none after it, so that piece is hidden. With 5 targets and current = 2, cell 2 has both pieces
// full, cell 3 the first full and the second empty, and cell 4 both empty.
Columns ColumnsOf(int curIndex, int count, int current) {
    const int self = curIndex - 1;
    const bool isCurrent = self == current;
    if (curIndex == 1) return {{false, 0}, {true, isCurrent ? 0.f : 1.f}};
    if (curIndex == count) return {{true, isCurrent ? 1.f : 0.f}, {false, 0}};
    if (isCurrent) return {{true, 1}, {true, 0}};
    if (self < current) return {{true, 1}, {true, 1}};
    return {{true, 0}, {true, 0}};
}

// Leaves the old sprite in place for a medal, which ShowMedal draws, and when no picture is found.
void ShowRewardIcon(engine::ui::Image* image, int kind, int amount) {
    if (!image || kind == kMedalKind) return;
    if (auto picture = AnimeManager::Instance()->GetRewardIcon_festivalGen2(kind, amount))
        image->sprite = picture->Name();
}

// Amounts below 16 use the number itself as the picture name, so 15 asks for "15", while 16 and
// above share "huodong".
void ShowMedal(engine::SceneObject* target, int amount, float scale) {
    const bool local = amount < 16;
    AnimeManager::Instance()->GetRewardMetalIcon_festivalGen2(
        target, local ? std::to_string(amount) : "huodong", local, scale, local);
}

}  // namespace festival2

// ---------------------------------------------------------------- reward pop-up

void FestivalGen2RewardDetailCtrl::OnCreate() {
    // Runs before any Init, so scale_ holds the layout's own scale; read later, it could be the
    // zero an opening starts from. The children of "Slots" are kept in layout order, which is the
    // order Fill uses them in.
    engine::SceneObject* root = Owner();
    Slot_Bg = Find(root, "Slot_Bg");
    Slot_Text = Find(root, "Slot_Text");
    if (engine::SceneObject* slots = Find(root, "Slots").Get())
        for (size_t i = 0; i < slots->ChildCount(); ++i) SlotsArry.emplace_back(slots->Child(i));
    scale_ = root->Transform().localScale;
}

// Stays true during the closing animation, because the object is switched off only when Restore
// runs at its end.
bool FestivalGen2RewardDetailCtrl::IsOpen() const {
    return Owner()->ActiveSelf();
}

// Opens the pop-up for the 0-based target `index`. The content is filled in first, then the scale
// drops to zero and grows back to scale_ with a slight overshoot.
void FestivalGen2RewardDetailCtrl::Init(int index, bool offset) {
    isOffset = offset;
    AbsoluteIndex = index;
    engine::Log::Info("AbsoluteIndex  " + std::to_string(index));
    engine::SceneObject* root = Owner();
    root->SetActive(true);
    Fill(index);
    root->Transform().localScale = {0, 0, 0};
    tween::ScaleTo(root, scale_, 0.3f).SetEase(tween::Ease::OutBack);
}

// Begins from a blank state, full background with slots and text hidden, so nothing from the
// previous target shows through. An unknown index leaves it blank.
void FestivalGen2RewardDetailCtrl::Fill(int index) {
    if (engine::SceneObject* bg = Slot_Bg.Get()) bg->Transform().sizeDelta = OriginSlotSize;
    for (const auto& slot : SlotsArry) Show(slot, false);
    Show(Slot_Text, false);
    slotsShown_ = 0;
    const FestivalTargetInfo* info = TargetOf(festival2::Focus(), index);
    if (!info) return;
    const int k = info->RewardCount();
    // A single reward gets a line of text in place of slots, and the background keeps its full
    // size.
    if (k == 1) {
        Show(Slot_Text, true);
        SetText(Slot_Text.Get(), LocalizationManager::Instance()->SetText_FestivalGen2(6, {}));
        return;
    }
    // Five kinds and more have no layout: four slots and a background in fifths.
    if (k >= 5 || k > static_cast<int>(SlotsArry.size())) {
        engine::Log::Error("FestivalGen2RewardDetailCtrl setrewarddetail error");
        return;
    }
    // The position in RewardCountList is the reward kind and a zero amount means the kind is
    // absent. Slots are handed out without gaps: amounts {0, 3, 0, 5} put kind 1 in slot 0 and
    // kind 3 in slot 1. The check on k above keeps the slot index in range as long as
    // RewardCount() equals the number of non-zero amounts.
    for (size_t kind = 0; kind < info->RewardCountList.size(); ++kind) {
        const int amount = info->RewardCountList[kind];
        if (amount == 0) continue;
        engine::SceneObject* slot = SlotsArry[static_cast<size_t>(slotsShown_++)].Get();
        if (!slot) continue;
        slot->SetActive(true);
        auto* image = slot->GetComponent<engine::ui::Image>();
        engine::SceneObject* count = slot->FindChild("Text_Count");
        engine::SceneObject* metal = slot->FindChild("Metal");
        const bool medal = static_cast<int>(kind) == festival2::kMedalKind;
        // A medal is drawn on the "Metal" child, so the slot's own image and count give way to it.
        // All three are set both ways, because the same slot may hold another kind at the next
        // opening.
        if (image) image->SetEnabled(!medal);
        if (count) count->SetActive(!medal);
        if (metal) metal->SetActive(medal);
        if (medal) {
            festival2::ShowMedal(metal, amount, 0.35f);
            continue;
        }
        if (image) {
            auto picture = AnimeManager::Instance()->GetRewardIcon(static_cast<int>(kind), amount);
            if (picture) image->sprite = picture->Name();
        }
        // A skin reads "x 1" whatever its amount, though the amount still goes into the icon
        // lookup above.
        SetText(count, static_cast<int>(kind) == festival2::kSkinKind
                           ? "x 1"
                           : "x " + std::to_string(amount));
    }
    // The background shrinks to one fifth of the full width per kind, so three kinds take 3/5 of
    // it.
    if (engine::SceneObject* bg = Slot_Bg.Get())
        bg->Transform().sizeDelta = {OriginSlotSize.x * static_cast<float>(k) / 5,
                                     OriginSlotSize.y};
    // The pointer moves by k / 20 of the full width, which is a quarter of the narrowed
    // background: for k = 4 the background is 0.8 wide and the shift 0.2. That equals the pivot's
    // distance from the middle, 0.75 - 0.5.
    if (isOffset) {
        Owner()->Transform().pivot = {0.75f, 0};
        if (engine::SceneObject* pointer = Find(Owner(), "Image_RewardPopNeed").Get())
            pointer->Transform().anchoredPosition = {OriginSlotSize.x * static_cast<float>(k) / 20,
                                                     -27.2f};
    }
}

// Puts back the layout's state and switches the pop-up off. The slots and text turned on here are
// not seen, as the owner goes inactive in the same call and Fill hides them again at the next
// opening.
void FestivalGen2RewardDetailCtrl::Restore() {
    if (engine::SceneObject* bg = Slot_Bg.Get()) bg->Transform().sizeDelta = OriginSlotSize;
    for (const auto& slot : SlotsArry) Show(slot, true);
    Show(Slot_Text, true);
    Owner()->Transform().localScale = scale_;
    Owner()->SetActive(false);
}

// Closes at once, without animation. The tween is killed first, or a running one could go on
// changing the scale after Restore has set it.
void FestivalGen2RewardDetailCtrl::Hide() {
    tween::Kill(Owner());
    Restore();
}

// Animated close; does nothing when the pop-up is already off. The callback holds a handle instead
// of `this`, so it finds null if the component is gone when the tween ends.
void FestivalGen2RewardDetailCtrl::CloseReawrdDetail() {
    engine::SceneObject* root = Owner();
    if (!root->ActiveSelf()) return;
    engine::Handle<FestivalGen2RewardDetailCtrl> self(this);
    tween::ScaleTo(root, 0.0f, 0.1f).OnComplete([self] {
        if (auto* me = self.Get()) me->Restore();
    });
}

// ---------------------------------------------------------------- path cell

void ScrollSnakeIndexCallback_Festival::OnCreate() {
    engine::SceneObject* root = Owner();
    const std::pair<const char*, engine::Handle<engine::SceneObject>*> parts[] = {
        {"IndexText", &IndexText},
        {"CheckRewardBtn", &CheckRewardBtn},
        {"RewardDetailUp", &RewardDetailUp},
        {"RewardDetailDown", &RewardDetailDown},
        {"RewardIcon", &RewardIcon},
        {"Halo", &Halo},
        {"StateColumnUp", &StateColumnUp},
        {"StateColumnDown", &StateColumnDown},
        {"StateRewardBg", &StateRewardBg},
        {"StateIndexIcon", &StateIndexIcon},
        {"StateRewardCollected", &StateRewardCollected},
        {"StateRewardIconImg", &StateRewardIconImg},
        {"StateRewardChest", &StateRewardChest},
        {"StateLockIcon", &StateLockIcon},
    };
    // The names must match the layout's node names, since this lookup is the sole link between the
    // two.
    for (auto [name, part] : parts) *part = Find(root, name);
    RewardDetailUpCtrl = DetailOn(RewardDetailUp);
    RewardDetailDownCtrl = DetailOn(RewardDetailDown);
    // Both callbacks below capture this handle, so a click or message that arrives after the cell
    // has gone does nothing.
    engine::Handle<ScrollSnakeIndexCallback_Festival> self(this);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        CheckRewardBtn.Get(), [self](engine::SceneObject*) {
            AudioManager::Instance()->PlayClip(ClipType::Button_1);
            if (auto* me = self.Get()) me->RefreshRewardDetail();
        });
    // The subscription ends with the cell.
    root->AddComponent<GameFrameWork::MsgBaseComponent>()->AddListener(
        GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL, MsgCallback<>([self] {
            if (auto* me = self.Get()) me->CloseRewardDetail();
        }));
}

// `i` is the 0-based target index, not the list position. The cell shows and is named by i + 1:
// index 4 gives CurIndex 5 and the text "5", while lookups go on using AbsoluteIndex 4.
void ScrollSnakeIndexCallback_Festival::ScrollCellIndex(int i) {
    CurIndex = i + 1;
    SetText(IndexText.Get(), std::to_string(CurIndex));
    Owner()->SetName(std::to_string(CurIndex));
    AbsoluteIndex = i;
    RefreshReward();
}

// Repaints a cell that may have shown another target before, so each state part is set both on and
// off. An index with no target leaves the cell as it was.
void ScrollSnakeIndexCallback_Festival::RefreshReward() {
    GameFestivalUnit* festival = festival2::Focus();
    const FestivalTargetInfo* info = TargetOf(festival, AbsoluteIndex);
    if (!info) return;
    const int current = festival->curGetRewardIndex();
    const int count = static_cast<int>(festival->FestivalInfoList.size());
    const auto columns = festival2::ColumnsOf(CurIndex, count, current);
    for (auto [segment, column] :
         {std::pair{StateColumnDown.Get(), columns.below}, {StateColumnUp.Get(), columns.above}}) {
        if (!segment) continue;
        segment->SetActive(column.shown);
        // The segment's first child is the fill; the segment object itself is just shown or
        // hidden.
        if (segment->ChildCount() > 0)
            if (auto* fill = segment->Child(0)->GetComponent<engine::ui::Image>())
                fill->fillAmount = column.fill;
    }

    const bool single = info->RewardCount() == 1;
    Show(StateRewardIconImg, single);
    Show(StateRewardChest, !single);
    // With one reward there is one non-zero kind, so the loop draws the first it meets and stops.
    // Several rewards show the chest instead, and their kinds are listed in the pop-up.
    if (engine::SceneObject* icon = StateRewardIconImg.Get(); single && icon) {
        engine::SceneObject* countText = icon->FindChild("CountText");
        for (size_t kind = 0; kind < info->RewardCountList.size(); ++kind) {
            const int amount = info->RewardCountList[kind];
            if (amount == 0) continue;
            if (static_cast<int>(kind) == festival2::kMedalKind) {
                if (countText) countText->SetActive(false);
                festival2::ShowMedal(icon, amount, 0.5f);
                break;
            }
            if (countText) countText->SetActive(true);
            if (engine::SceneObject* num = icon->FindChild("Num")) num->SetActive(false);
            // Also for a skin: a pooled cell may carry a medal's scale from its last target.
            icon->Transform().sizeDelta = {300, 180};
            icon->Transform().localScale = {1, 1, 1};
            festival2::ShowRewardIcon(icon->GetComponent<engine::ui::Image>(),
                                      static_cast<int>(kind), amount);
            SetText(countText, static_cast<int>(kind) == festival2::kSkinKind
                                   ? "x 1"
                                   : "x " + std::to_string(amount));
            break;
        }
    }

    // Has to follow the icon and chest choice above, because a collected target hides both again
    // and shows the collected mark in their place.
    if (info->IsGet) {
        Show(StateLockIcon, false);
        SetSprite(StateIndexIcon, "complete");
        SetSprite(StateRewardBg, "jiangping");
        Show(Halo, false);
        Show(StateRewardChest, false);
        Show(StateRewardIconImg, false);
        Show(StateRewardCollected, true);
        return;
    }
    // Among targets not yet collected, the current one gets the halo and no lock; the rest are
    // locked.
    const bool isCurrent = AbsoluteIndex == current;
    Show(StateLockIcon, !isCurrent);
    SetSprite(StateIndexIcon, isCurrent ? "current" : "weiwancheng");
    SetSprite(StateRewardBg, isCurrent ? "jiangping1" : "jiangping2");
    Show(Halo, isCurrent);
    Show(StateRewardCollected, false);
}

void ScrollSnakeIndexCallback_Festival::RefreshRewardDetail() {
    GameFestivalUnit* festival = festival2::Focus();
    FestivalGen2RewardDetailCtrl* up = RewardDetailUpCtrl.Get();
    FestivalGen2RewardDetailCtrl* down = RewardDetailDownCtrl.Get();
    if (!festival || !up || !down) return;
    const bool open = up->IsOpen() || down->IsOpen();
    // A tap while either pop-up is up closes it. Targets before the current one, and the whole
    // path once all rewards are taken, open nothing: with current = 4, a tap on index 3 ends here.
    if (festival->isGetAllReward() || open || AbsoluteIndex < festival->curGetRewardIndex()) {
        up->CloseReawrdDetail();
        down->CloseReawrdDetail();
        return;
    }
    // Closes the pop-ups of the listening cells, this one included. After Init it would close the
    // pop-up just opened.
    Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL);
    // Drawn after its neighbours, so that the pop-up lies over them.
    Owner()->SetAsLastSibling();
    (OpensUpwards(Benchmark.Get(), *Owner()) ? up : down)->Init(AbsoluteIndex, false);
}

// Uses the immediate Hide, so no closing tween is left running on a pop-up that Init may reopen
// right after the broadcast.
void ScrollSnakeIndexCallback_Festival::CloseRewardDetail() {
    for (const auto& ctrl : {RewardDetailUpCtrl, RewardDetailDownCtrl})
        if (FestivalGen2RewardDetailCtrl* p = ctrl.Get(); p && p->IsOpen()) p->Hide();
}

// ---------------------------------------------------------------- list source

void InitOnStart_Festival::OnCreate() {
    ReadFestival();
}

void InitOnStart_Festival::ReadFestival() {
    GameFestivalUnit* festival = festival2::Focus();
    totalRewardCount = festival ? static_cast<int>(festival->FestivalInfoList.size()) : 0;
    // The current target's 1-based number, capped at the total: with 10 targets, index 4 gives 5
    // and index 10 gives 10. Without a festival both numbers are 0.
    curRewardIndex = festival ? std::min(festival->curGetRewardIndex() + 1, totalRewardCount) : 0;
}

engine::ui::RecycleList* InitOnStart_Festival::List() const {
    return Owner()->GetComponent<engine::ui::RecycleList>();
}

// Gives the list an active cell, reusing a pooled one before cloning the template. The position is
// ignored here; BindCell fills in the content. Returns null when the pool has no live cell and the
// template is gone.
engine::SceneObject* InitOnStart_Festival::TakeCell(engine::SceneObject& content, int) {
    engine::SceneObject* cell = nullptr;
    // Pooled handles may have died in the meantime, so dead ones are dropped until a live cell
    // turns up.
    while (!pool.empty() && !cell) {
        cell = pool.back().Get();
        pool.pop_back();
    }
    if (cell) {
        cell->SetParent(&content);
    } else if (engine::SceneObject* tpl = item.Get()) {
        cell = engine::ui::Instantiate(*tpl, &content, nullptr);
        // The template carries no cell component of its own here; it is added once per clone and
        // stays with the cell through the pool.
        cell->AddComponent<ScrollSnakeIndexCallback_Festival>();
        ++made_;
    } else {
        return nullptr;
    }
    cell->SetActive(true);
    cell->GetComponent<ScrollSnakeIndexCallback_Festival>()->Benchmark = Benchmark;
    return cell;
}

// Reverses the order, so that position 0 holds the last target: with 10 targets, position 0 binds
// index 9 (shown as 10) and position 9 binds index 0.
void InitOnStart_Festival::BindCell(engine::SceneObject& cell, int position) {
    if (auto* view = cell.GetComponent<ScrollSnakeIndexCallback_Festival>())
        view->ScrollCellIndex(totalRewardCount - 1 - position);
}

// Moves the cell out of the list's content and under this object, switched off, so that it is
// neither drawn nor counted among the content's children while it waits for TakeCell.
void InitOnStart_Festival::ReturnCell(engine::SceneObject& cell) {
    if (auto* view = cell.GetComponent<ScrollSnakeIndexCallback_Festival>())
        view->ScrollCellReturn();
    cell.SetActive(false);
    cell.SetParent(Owner());
    pool.emplace_back(&cell);
}

void InitOnStart_Festival::Relocation() {
    engine::ui::RecycleList* list = List();
    GameFestivalUnit* festival = festival2::Focus();
    if (!list || !festival) {
        engine::Log::Error("InitOnStart_Festival: no list or no festival in focus");
        return;
    }
    // The targets may have changed since the last opening (a skin download re-inits them).
    ReadFestival();
    // The source and the total are set before the list is told to fill or scroll, since the cells
    // it then asks for come from this object and are numbered from totalRewardCount.
    list->source = engine::Handle<engine::ui::RecycleListSource>(this);
    list->SetTotalCount(totalRewardCount);
    const int r = festival->curGetRewardIndex();
    const int n = totalRewardCount;
    const auto place = festival2::RelocationOf(r, n);
    const std::string counts = " " + std::to_string(r) + " " + std::to_string(n);
    // For the first two targets the list is filled from its end, where the lowest targets lie;
    // place.position is not used in this case.
    if (place.mode == festival2::Relocation::Mode::FromEnd) {
        engine::Log::Info("11111111111111111111" + counts);
        list->RefillCellsFromEnd();
    } else if (place.position > 0) {
        engine::Log::Info("33333333333333333" + counts);
        list->ScrollToCell(place.position, 0);
    } else {
        engine::Log::Info("22222222222222222222222" + counts);
        list->ScrollToCell(0, 0);
    }
}

// ---------------------------------------------------------------- plain item

void FestivalGen2ItemCtrl::OnCreate() {
    engine::SceneObject* root = Owner();
    const std::pair<const char*, engine::Handle<engine::SceneObject>*> parts[] = {
        {"IndexText", &IndexText},
        {"CheckRewardBtn", &CheckRewardBtn},
        {"IndexObj", &IndexObj},
        {"LockObj", &LockObj},
        {"RewardDetailUp", &RewardDetailUp},
        {"RewardDetailDown", &RewardDetailDown},
        {"RewardIcon", &RewardIcon},
    };
    for (auto [name, part] : parts) *part = Find(root, name);
    engine::Handle<FestivalGen2ItemCtrl> self(this);
    root->AddComponent<GameFrameWork::MsgBaseComponent>()->AddListener(
        GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL, MsgCallback<>([self] {
            if (auto* me = self.Get()) me->HideDetails();
        }));
    // The layout may have the pop-ups switched on, so they are hidden before the first click.
    HideDetails();
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(CheckRewardBtn.Get(),
                                                             [self](engine::SceneObject*) {
                                                                 if (auto* me = self.Get())
                                                                     me->OnClickCheckReward();
                                                             });
}

// CurIndex has to be set before this call, as it is printed unchanged.
void FestivalGen2ItemCtrl::Init() {
    SetText(IndexText.Get(), std::to_string(CurIndex));
}

void FestivalGen2ItemCtrl::HideDetails() {
    Show(RewardDetailUp, false);
    Show(RewardDetailDown, false);
}

// Toggles plain objects, with no animation or reward lookup. A click with either pop-up showing
// just hides both.
void FestivalGen2ItemCtrl::OnClickCheckReward() {
    AudioManager::Instance()->PlayClip(ClipType::Button_1);
    engine::Log::Info("!!!!!!!!!!!!!!!!!!!!!!  " + std::to_string(CurIndex));
    if (Shown(RewardDetailUp) || Shown(RewardDetailDown)) {
        HideDetails();
        return;
    }
    // Comes before Show, because this item's own listener hides its pop-ups too.
    Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL);
    Show(OpensUpwards(Benchmark.Get(), *Owner()) ? RewardDetailUp : RewardDetailDown, true);
}
