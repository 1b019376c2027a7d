/*
 * Turns pointer events into the state of buttons, toggles and sliders, and reports changes through
 * their signals. A toggle's own changes go through Apply and a slider's through Set; both store
 * the value and update the linked objects before listeners run, so a listener already reads the
 * new state. Toggles register themselves with their group, which switches the others off when one
 * turns on. Copies take settings and state but no listeners, and RemapCopy then passes their
 * handles through the copy map.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !IsDestroyPending() &&
           GroupsAllowInteraction(Owner());
}

// --- Button ------------------------------------------------------------------

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

Component* Button::CopyTo(SceneObject& copy) const {
    // Listeners are code, bound again by whoever owns the copy.
    auto* b = copy.AddComponent<Button>();
    b->interactable = interactable;
    return b;
}

// --- Toggle ------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

// The group turns the other toggles off before isOn_ is set here, so their listeners hear false
// before this one's hear true. Without notify only this toggle is silent; those switched off by
// the group still report. The graphic is set even when nothing changed.
void Toggle::Apply(bool on, bool notify) {
    if (on && group) group->TurnedOn(this);
    bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

// A toggle that arrives switched on wins: the one that was on in the new group goes off.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->Unregister(this);
    group = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->TurnedOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // Guards clicks only; SetIsOn(false) still turns the last one off.
    if (isOn_ && group && !group->allowSwitchOff) return;  // the last one on stays on
    SetIsOn(!isOn_);
}

// CopyTo stores the group without registering, so a copy joins its group here. Repeated enabling
// is harmless, as Register ignores a toggle it already has.
void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) g->Register(this);
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

Component* Toggle::CopyTo(SceneObject& copy) const {
    auto* t = copy.AddComponent<Toggle>();
    t->interactable = interactable;
    t->isOn_ = isOn_;
    // Still the original's graphic and group until RemapCopy runs.
    t->graphic = graphic;
    t->group = group;
    return t;
}

void Toggle::RemapCopy(const CopyMap& map) {
    graphic = map.Map(graphic.Get());
    group = map.Map(group.Get());
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    // Handles of destroyed toggles are dropped on the way, so the list does not fill up with them.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn_) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get()) t->Apply(false, true);
    allowSwitchOff = keep;
}

void ToggleGroup::TurnedOn(Toggle* on) {
    // Indexed, because a listener called below may register a toggle, and a growing vector would
    // invalidate an iterator.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (t && t != on && t->isOn_) {
            t->isOn_ = false;
            if (Graphic* g = t->graphic.Get()) g->SetEnabled(false);
            t->onValueChanged.Invoke(false);
        }
    }
}

Component* ToggleGroup::CopyTo(SceneObject& copy) const {
    auto* g = copy.AddComponent<ToggleGroup>();
    g->allowSwitchOff = allowSwitchOff;
    return g;
}

// --- Slider ------------------------------------------------------------------

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The limits may be given in either order: 10 to 0 clamps to the same range as 0 to 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. A reversed range works: from 10 to 0, value 3 gives (3 -
    // 10) / (0 - 10) = 0.7.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::FromPointer(Vector2 position) {
    if (!IsInteractable()) return;
    NodeGeometry g = GeometryOf(*Owner());
    // Measured in the slider's own space, so its placement and scale drop out. With r.x = -50,
    // width 200 and local.x = 100, n is 150 / 200 = 0.75, or 0.25 from right to left.
    Vector2 local = g.toWorld.Inverse().Apply(position);
    const Rect& r = g.local;
    float n = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            n = (local.x - r.x) / r.width;
            break;
        case SliderDirection::RightToLeft:
            n = 1 - (local.x - r.x) / r.width;
            break;
        case SliderDirection::BottomToTop:
            n = (local.y - r.y) / r.height;
            break;
        case SliderDirection::TopToBottom:
            n = 1 - (local.y - r.y) / r.height;
            break;
    }
    // A rectangle without width or height divides by zero; the value then stays as it is.
    if (!std::isfinite(n)) return;
    SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    FromPointer(e.position);
}
void Slider::OnBeginDrag(const PointerEvent& e) {
    FromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e.position);
}

// Moves anchors along the slider's axis only. At n = 0.3 the fill spans 0 to 0.3 and the handle
// sits at 0.3; reversed, they are 0.7 to 1 and 0.7.
void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (SceneObject* fill = fillRect.Get()) {
        RectTransform& t = fill->Transform();
        if (horizontal) {
            t.anchorMin.x = reversed ? 1 - n : 0;
            t.anchorMax.x = reversed ? 1 : n;
        } else {
            t.anchorMin.y = reversed ? 1 - n : 0;
            t.anchorMax.y = reversed ? 1 : n;
        }
    }
    if (SceneObject* handle = handleRect.Get()) {
        RectTransform& t = handle->Transform();
        float at = reversed ? 1 - n : n;
        if (horizontal)
            t.anchorMin.x = t.anchorMax.x = at;
        else
            t.anchorMin.y = t.anchorMax.y = at;
    }
}

Component* Slider::CopyTo(SceneObject& copy) const {
    auto* s = copy.AddComponent<Slider>();
    s->interactable = interactable;
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->wholeNumbers = wholeNumbers;
    s->direction = direction;
    s->fillRect = fillRect;
    s->handleRect = handleRect;
    // Written directly, so copying reports no change.
    s->value_ = value_;
    return s;
}

void Slider::RemapCopy(const CopyMap& map) {
    fillRect = map.Map(fillRect.Get());
    handleRect = map.Map(handleRect.Get());
}

}  // namespace engine::ui
