/*
 * Fills the bubble that shows what a chest holds and animates it in and out. Init and
 * OpenReawrdDetail both fill it through SetRewardDetail; the first grows it from nothing, the
 * second shows it at once. Opening and closing first complete any tween on the root, because the
 * bubble's own scale is kept nowhere but in its transform. CloseReawrdDetail puts size, slots and
 * scale back before hiding, ready for the next opening.
 */
#include "events/recurring/CyclicalRewardDetailCtrl.h"

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "shell/AnimeManager.h"

namespace tween = engine::tween;

namespace {
engine::SceneObject* FindIn(engine::SceneObject* root, const std::string& name) {
    return root ? GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

void CyclicalRewardDetailCtrl::OnCreate() {
    engine::SceneObject* root = Owner();
    Slot_Bg = FindIn(root, "Slot_Bg");
    Slot_Text = FindIn(root, "Slot_Text");
    for (int i = 0; i < SlotCount; ++i)
        SlotsArry[static_cast<std::size_t>(i)] = FindIn(root, "Slot" + std::to_string(i));
}

int CyclicalRewardDetailCtrl::SetRewardDetail(const std::string& chestKey) {
    if (auto* bg = Slot_Bg.Get()) bg->Transform().sizeDelta = OriginSlotSize;
    // The bubble is reused, so a chest with fewer kinds would otherwise keep slots of the one
    // before.
    for (auto& slot : SlotsArry) Show(slot.Get(), false);
    Show(Slot_Text.Get(), false);
    CyclicalFestivalManager::MyLog("index:" + chestKey);
    AbsoluteIndex = chestKey;
    const CFRewards* chest = CyclicalFestivalManager::GetInstance()->RewardsDic.Find(chestKey);
    // An unknown key counts as an empty chest: no slot is shown, the background's width becomes 0
    // and the result is 0.
    RewardDic = chest ? *chest : CFRewards{};
    int shown = 0;
    int kinds = 0;
    for (const auto& [kind, count] : RewardDic) {
        if (count == 0) continue;
        ++kinds;
        // Further kinds get no slot but are still counted, for the log below.
        if (shown >= SlotCount) continue;
        engine::SceneObject* slot = SlotsArry[static_cast<std::size_t>(shown++)].Get();
        if (!slot) continue;
        Show(slot, true);
        const std::string name = PropManager::PropName(kind);
        // Only for Tube_Skin does the count help choose the picture; other kinds pass 0.
        if (auto* icon = FindIn(slot, "Icon"))
            if (auto* image = icon->GetComponent<engine::ui::Image>())
                if (auto picture = AnimeManager::GetInstance()->GetRewardIcon_Cyclical(
                        name, kind == puzzle::PropType::Tube_Skin ? count : 0))
                    image->sprite = picture->Name();
        if (auto* text = FindIn(slot, "Text"))
            if (auto* t = text->GetComponent<engine::ui::Text>())
                t->text = "x " + std::to_string(count);
    }
    if (kinds > SlotCount)
        CyclicalFestivalManager::MyLog("CyclicalFestival", "chest " + chestKey + " holds " +
                                                               std::to_string(kinds) +
                                                               " kinds; the bubble shows four");
    // Each shown kind takes a fifth of the full width: three kinds in a width of 500 give 300.
    if (auto* bg = Slot_Bg.Get())
        bg->Transform().sizeDelta = {OriginSlotSize.x * static_cast<float>(shown) / 5.0f,
                                     OriginSlotSize.y};
    return shown;
}

void CyclicalRewardDetailCtrl::Init(const std::string& chestKey) {
    engine::SceneObject* root = Owner();
    tween::Kill(root, true);  // a close in flight ends first
    SetRewardDetail(chestKey);
    // Must follow the kill, since a close completed by it hides the root.
    Show(root, true);
    // Read once no tween is running; a scale caught halfway would become the size the bubble grows
    // to.
    const engine::Vector3 scale = root->Transform().localScale;
    root->Transform().localScale = {0, 0, 0};
    tween::ScaleTo(root, scale, 0.3f).SetEase(tween::Ease::OutBack);
}

void CyclicalRewardDetailCtrl::OpenReawrdDetail(const std::string& chestKey) {
    tween::Kill(Owner(), true);
    SetRewardDetail(chestKey);
    Show(Owner(), true);
}

void CyclicalRewardDetailCtrl::CloseReawrdDetail() {
    engine::SceneObject* root = Owner();
    // Closing twice would take the shrunken scale for the bubble's own.
    if (closing_) return;
    tween::Kill(root, true);  // an entry in flight ends at the bubble's own scale
    closing_ = true;
    const engine::Vector3 scale = root->Transform().localScale;
    // The bubble may be destroyed while it shrinks, so the callback checks the handle first.
    engine::Handle<CyclicalRewardDetailCtrl> self(this);
    tween::ScaleTo(root, 0.0f, 0.1f).OnComplete([self, scale] {
        CyclicalRewardDetailCtrl* me = self.Get();
        if (!me) return;
        me->closing_ = false;
        if (auto* bg = me->Slot_Bg.Get()) bg->Transform().sizeDelta = me->OriginSlotSize;
        // Not seen by the player, as the root is hidden in this same callback; SetRewardDetail
        // hides the slots again.
        for (auto& slot : me->SlotsArry) Show(slot.Get(), true);
        Show(me->Slot_Text.Get(), true);
        me->Owner()->Transform().localScale = scale;
        Show(me->Owner(), false);
    });
}
