// The fog looks of the bottle view: which colours a slot gets in the two fog
// modes, the question-mark covers over hidden units and the short effect that
// marks a reveal. Slots are coloured from the view's tiers, not the model.

#include <algorithm>

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"
#include "puzzle/Bottle.h"
#include "puzzle/view/BottleCtrl.h"

namespace puzzle {

using engine::SceneObject;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

// The covers have no list of their own: MakeCover names each one with this prefix plus its slot
// index, and AddDuck and HideDuck find them again by that name.
constexpr const char* kCoverPrefix = "DenseFogoObj";

// An index outside DFShow counts as hidden, so a flag list shorter than the slots leaves the
// remaining slots covered.
bool Shown(const puzzle::Bottle& b, int i) {
    return i >= 0 && i < static_cast<int>(b.DFShow.size()) && b.DFShow[static_cast<size_t>(i)];
}

}  // namespace

// Repaints each slot either in its real colours or as a cover; the flags choose what the model is
// asked and whether covers fade in. Without a bound bottle nothing is drawn.
void BottleCtrl::FirstColorShow(bool isFirstBottle, bool isAllComplete, bool isNoPourInto,
                                bool isPourInto, bool /*isUndo*/, bool isPourIntoEnd,
                                bool isStartMove) {
    if (!Bottle) return;
    bool top = isFirstBottle;
    bool all = false;
    // Receiving is tested before completion because the model has already poured: it may report a
    // completed bottle while the first units are still arriving on screen.
    if (isPourInto) {
        top = true;
    } else if (isAllComplete || Bottle->IsCompleted()) {
        all = true;
    }
    // The returned slot index only decides where the effect plays when the bottle is lifted.
    const int topmost = Bottle->CoutentFirstColorShow(top, all, isStartMove);
    const bool fade = isNoPourInto || isPourIntoEnd;
    for (int i = 0; i < SlotCount() && i < static_cast<int>(TierList.size()); ++i) {
        const int c = TierList[static_cast<size_t>(i)].ColorIndex;
        // Empty slots take the real-colour path too, so a cover is painted only over liquid whose
        // flag is off.
        if (c == 0 || isAllComplete || Shown(*Bottle, i)) {
            PaintReal(i);
            if (isFirstBottle && i == topmost)
                DenseFogoObjAnim(Children[static_cast<size_t>(i)].Get());
            // Completion writes the flags back to the model, so later calls without isAllComplete
            // keep these slots in their real colours.
            if (isAllComplete && c != 0) {
                DenseFogoObjAnim(Children[static_cast<size_t>(i)].Get());
                if (i < static_cast<int>(Bottle->DFShow.size()))
                    Bottle->DFShow[static_cast<size_t>(i)] = true;
            }
        } else {
            PaintCover(i, fade ? 0.1f : 0);
        }
    }
}

// UpDFShow is asked in either mode, but slots are repainted only in fog mode one. A reveal takes
// two calls: the end of the pour stores the slots in DuckAnima, and the call on the way back plays
// their effect.
void BottleCtrl::RefreshDFUi(bool isPourOutEnd, bool /*isUndo*/, bool isBackingOrigin) {
    if (!Bottle) return;
    std::vector<int> revealed = Bottle->UpDFShow();
    // An empty result leaves the stored list alone, so calls between the end of the pour and the
    // return do not lose a waiting effect.
    if (!revealed.empty() && isPourOutEnd) DuckAnima = revealed;
    if (IsFogOne()) {
        const engine::Color none = ColorPalette::Transparent;
        for (int i = std::min(SlotCount(), static_cast<int>(TierList.size())) - 1; i >= 0; --i) {
            const int c = TierList[static_cast<size_t>(i)].ColorIndex;
            // At the end of a pour every filled slot comes through here, shown or not: its caps
            // turn transparent while the body keeps its colour. In other calls only hidden slots
            // do, and their body gets the label colour.
            if (c != 0 && (!Shown(*Bottle, i) || isPourOutEnd)) {
                Slot& s = slots_[static_cast<size_t>(i)];
                for (engine::ui::Image* cap : {s.up.Get(), s.down.Get()})
                    if (cap) {
                        // A colour tween still running on the image would overwrite the colour set
                        // next.
                        engine::tween::Kill(cap);
                        cap->color = none;
                    }
                if (!isPourOutEnd)
                    if (engine::ui::Image* body = s.body.Get()) {
                        engine::tween::Kill(body);
                        body->color = Neighbours().LabelWater();
                    }
            } else {
                PaintReal(i);
                if (isBackingOrigin &&
                    std::find(DuckAnima.begin(), DuckAnima.end(), i) != DuckAnima.end())
                    DenseFogoObjAnim(Children[static_cast<size_t>(i)].Get());
            }
        }
    }
    // Emptied once the bottle is back, so each reveal plays its effect once.
    if (isBackingOrigin) DuckAnima.clear();
}

// Clones the Duck part under Content; null when the template lacks either part. If the atlas
// bundle is not loaded, the clone keeps the sprite it was copied with.
SceneObject* BottleCtrl::MakeCover(int i) {
    SceneObject* duck = Part(BottlePart::Duck);
    SceneObject* content = Part(BottlePart::Content);
    if (!duck || !content) return nullptr;
    const std::string name = kCoverPrefix + std::to_string(i);
    SceneObject* cover = engine::ui::Instantiate(*duck, content, &name);
    if (auto* image = cover->GetComponent<engine::ui::Image>()) {
        AssetManager* assets = AssetManager::GetInstance();
        if (assets->AssetBundleLoaded("gamelayer", "gamelayer"))
            if (auto sprite = assets->LoadSpriteFromSpriteAtlas("gamelayer", "gamelayer",
                                                                "gamelayer", "QuestionMark", true))
                image->sprite = sprite->Name();
    }
    // Slots count from the top but heights from the bottom: with four slots, slot 3 sits at y 25
    // and slot 0 at 25 + 3 * 77 = 256.
    const int n = Bottle ? static_cast<int>(Bottle->Content.size()) : SlotCount();
    auto& t = cover->Transform();
    t.localRotation = 0;
    t.localScale = {0.35f, 0.5f, 0.4f};
    engine::ui::SetLocalPosition(*cover, {0, 25 + static_cast<float>(n - 1 - i) * 77});
    return cover;
}

// Covers are made on first need and afterwards only switched on or off, so repeated calls add no
// duplicates.
void BottleCtrl::AddDuck() {
    if (!Bottle) return;
    SceneObject* content = Part(BottlePart::Content);
    if (!content) return;
    const std::vector<bool> flags = Bottle->CanShowDuck();
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
        const bool hidden = flags[static_cast<size_t>(i)];
        SceneObject* cover = content->FindChild(kCoverPrefix + std::to_string(i));
        if (!cover && hidden) cover = MakeCover(i);
        if (cover) cover->SetActive(hidden);
    }
}

void BottleCtrl::HideDuck() {
    SceneObject* content = Part(BottlePart::Content);
    if (!content) return;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        SceneObject* child = content->Child(i);
        // True only for names that begin with the prefix, which leaves the slot objects under
        // Content untouched.
        if (child->Name().rfind(kCoverPrefix, 0) == 0) child->SetActive(false);
    }
}

// The parsed template is kept per view after the first success; a failed load leaves it null, so
// the next call tries again and this one shows nothing.
void BottleCtrl::DenseFogoObjAnim(SceneObject* pObj) {
    if (!pObj) return;
    if (!effect_) {
        AssetManager* assets = AssetManager::GetInstance();
        if (assets->AssetBundleLoaded("bottle", "effect"))
            if (auto text =
                    assets->LoadObject<engine::TextAsset>("bottle", "effect", "wenhao", false))
                if (auto tpl =
                        engine::ui::LayoutTemplate::Parse(text->Text(), "bottle/effect/wenhao"))
                    effect_ = std::make_shared<const engine::ui::LayoutTemplate>(std::move(*tpl));
    }
    if (!effect_) return;
    SceneObject* copy = effect_->Instantiate(pObj);
    if (!copy) return;
    engine::ui::SetLocalPosition(*copy, {0, 30});
    copy->SetActive(true);
    // The call holds a raw pointer, so the timer is bound to the copy itself, which sits under the
    // slot and can be destroyed along with it.
    engine::tween::DelayedCall(1.0f, [copy] { engine::Destroy(copy); }).SetTarget(copy);
}

}  // namespace puzzle
