/*
 * Forwards an element's pointer and selection events to stored callbacks and runs the press
 * animation around them. _btTpye remembers the last down, up or exit, and the handlers and Update
 * use it to decide when the scale must go back. The animation works from curSc, the rest scale,
 * which SetBtObj sets and SettleRest may read again later. Each path that changes the scale
 * therefore settles the rest scale first.
 */
#include "framework/ui/EventTriggerListener.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Layout.h"
#include "framework/AudioHelper.h"

namespace GameFrameWork {

namespace {
// The square of 0.00001: below it a rest scale counts as zero.
constexpr float kZeroScaleSqr = 9.99999944e-11f;
}  // namespace

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* listener = object->GetComponent<EventTriggerListener>()) return listener;
    return object->AddComponent<EventTriggerListener>();
}

// Calls for different events add up on one listener, but the animation, sound and rest scale are
// shared and the last call sets them. Registering OnClick with animation 1 and then OnDown with
// the defaults leaves both callbacks and no animation.
void EventTriggerListener::RigisterButtonEvent(engine::SceneObject* element, eventFunc callback,
                                               int ifHaveBtAnimTmp, bool ifPlayClickClip,
                                               engine::Vector3 restScale,
                                               EventTriggerType eventType) {
    if (!element) return;
    EventTriggerListener* l = Get(element);
    switch (eventType) {
        case EventTriggerType::OnClick:
            l->onClick = std::move(callback);
            break;
        case EventTriggerType::OnDown:
            l->onDown = std::move(callback);
            break;
        case EventTriggerType::OnEnter:
            l->onEnter = std::move(callback);
            break;
        case EventTriggerType::OnExit:
            l->onExit = std::move(callback);
            break;
        case EventTriggerType::OnUp:
            l->onUp = std::move(callback);
            break;
        case EventTriggerType::OnSelect:
            l->onSelect = std::move(callback);
            break;
        case EventTriggerType::OnUpdateSelect:
            l->onUpdateSelect = std::move(callback);
            break;
        default:
            break;
    }
    l->SetBtObj(element, ifHaveBtAnimTmp, ifPlayClickClip, restScale);
}

// A listener built from a layout has its scale and settings but no callbacks. A later
// RigisterButtonEvent finds it through Get, adds the callback and replaces the settings read here.
// Fields absent from the layout keep the member defaults.
void EventTriggerListener::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "EventTriggerListener", [](engine::SceneObject& o, const engine::ui::LayoutFields& f) {
            auto* l = o.AddComponent<EventTriggerListener>();
            l->btObj = &o;
            l->curSc = o.Transform().localScale;
            l->ifHaveBtAnim = f.Int("ifHaveBtAnim", l->ifHaveBtAnim);
            l->ifPlayClickClip = f.Bool("ifPlayClickClip", l->ifPlayClickClip);
        });
}

// A zero rest scale without an element falls back to one on each axis. During an entry animation
// the scale stored here is provisional, and restAfterAnimation_ marks it as such.
void EventTriggerListener::SetBtObj(engine::SceneObject* element, int ifHaveBtAnimTmp,
                                    bool playClip, engine::Vector3 restScale) {
    btObj = element;
    ifPlayClickClip = playClip;
    ifHaveBtAnim = ifHaveBtAnimTmp;
    const float sqr =
        restScale.x * restScale.x + restScale.y * restScale.y + restScale.z * restScale.z;
    if (sqr < kZeroScaleSqr)
        curSc = element ? element->Transform().localScale : engine::Vector3::One();
    else
        curSc = restScale;
    // A button bound while it grows in (a pop-up's entry) has not come to rest:
    // its rest scale is read once that animation is over, at the first press.
    restAfterAnimation_ = sqr < kZeroScaleSqr && element && engine::tween::IsTweening(element);
}

void EventTriggerListener::SettleRest(engine::SceneObject* bt) {
    if (!restAfterAnimation_) return;
    // The pointer reached the button during its entry: the entry lands first.
    engine::tween::Kill(bt, /*complete=*/true);
    // Read only after the kill has moved the entry to its end value; before that it would be a
    // scale from the middle of the animation.
    curSc = bt->Transform().localScale;
    restAfterAnimation_ = false;
}

void EventTriggerListener::BtTouchBeganAnim() {
    if (!ifHaveBtAnim) return;
    engine::SceneObject* bt = btObj.Get();
    if (!bt) return;
    // Must come before the plain kill below, which would stop an entry halfway and lose its final
    // scale.
    SettleRest(bt);
    engine::tween::Kill(bt);
    // Starting from the rest scale keeps quick presses from adding up: at rest scale 1 each press
    // goes to 0.95, never from 0.95 to 0.9.
    bt->Transform().localScale = curSc;
    engine::tween::ScaleTo(bt, curSc - engine::Vector3(0.05f, 0.05f, 0.05f), 0.1f);
    _resetTime = 0;
}

void EventTriggerListener::BtTouchCancelAnim() {
    if (!ifHaveBtAnim) return;
    engine::SceneObject* bt = btObj.Get();
    if (!bt) return;
    SettleRest(bt);
    engine::tween::Kill(bt);
    engine::Handle<engine::SceneObject> handle(bt);
    const engine::Vector3 rest = curSc;
    // The callback carries its own copy of the rest scale and a handle to the element, so it
    // depends neither on this listener nor on the element still existing.
    engine::tween::ScaleTo(bt, rest, 0.05f).OnComplete([handle, rest] {
        if (engine::SceneObject* o = handle.Get()) o->Transform().localScale = rest;
    });
}

void EventTriggerListener::ResetBtScale() {
    if (!ifHaveBtAnim) return;
    if (engine::SceneObject* bt = btObj.Get()) {
        SettleRest(bt);
        bt->Transform().localScale = curSc;
    }
}

void EventTriggerListener::Call(const eventFunc& f) {
    if (f) f(Owner());
}

void EventTriggerListener::OnPointerEnter(const engine::ui::PointerEvent&) {
    Call(onEnter);
}

void EventTriggerListener::OnPointerExit(const engine::ui::PointerEvent&) {
    // After a release the way back has been handled by OnPointerUp, so only a pointer that leaves
    // without one starts it here. The phase changes before the callback, so onExit already sees
    // OnExit in LastPhase.
    if (_btTpye != EventTriggerType::OnUp) BtTouchCancelAnim();
    _btTpye = EventTriggerType::OnExit;
    Call(onExit);
}

void EventTriggerListener::OnPointerDown(const engine::ui::PointerEvent&) {
    _btTpye = EventTriggerType::OnDown;
    BtTouchBeganAnim();
    Call(onDown);
}

void EventTriggerListener::OnPointerUp(const engine::ui::PointerEvent&) {
    // The callback runs before the phase changes, so during onUp LastPhase still gives the earlier
    // phase. Only the value 1 plays the release, while a press animates for any non-zero value.
    Call(onUp);
    _btTpye = EventTriggerType::OnUp;
    if (ifHaveBtAnim == 1) BtTouchCancelAnim();
}

void EventTriggerListener::OnPointerClick(const engine::ui::PointerEvent&) {
    // Without a click callback there is no click sound either.
    if (!onClick) return;
    if (ifPlayClickClip) AudioHelper::NormalBtClickClip();
    Call(onClick);
}

void EventTriggerListener::OnUpdateSelected() {
    Call(onUpdateSelect);
}

void EventTriggerListener::OnSelect() {
    Call(onSelect);
}

void EventTriggerListener::OnCancel() {
    ResetBtScale();
    Call(onCancel);
}

void EventTriggerListener::Update() {
    // A fallback after the pointer has left: once more than 0.5 s have added up, the scale is set
    // straight to rest. Moving the phase to OnNormal makes this happen once per exit, and a new
    // press in the meantime ends the wait.
    if (_btTpye != EventTriggerType::OnExit || !ifHaveBtAnim) return;
    _resetTime += engine::Time::DeltaTime();
    if (_resetTime > 0.5f) {
        _btTpye = EventTriggerType::OnNormal;
        _resetTime = 0;
        ResetBtScale();
    }
}

}  // namespace GameFrameWork
