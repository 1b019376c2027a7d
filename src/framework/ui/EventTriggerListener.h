#pragma once
// Binds the pointer and selection events of one screen element to callbacks,
// with an optional press animation that shrinks the element while it is held.
// Screens attach it from their LoadSuccess:
//
//   EventTriggerListener::RigisterButtonEvent(closeBtn, [this](SceneObject*) { Close(); },
//                                             /*ifHaveBtAnimTmp=*/1, /*ifPlayClickClip=*/true);

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace engine {
class SceneObject;
}

namespace GameFrameWork {

enum class EventTriggerType : std::uint8_t {
    OnNormal = 0,
    OnClick = 1,
    OnDown = 2,
    OnEnter = 3,
    OnExit = 4,
    OnUp = 5,
    OnSelect = 6,
    OnUpdateSelect = 7,
};

// Takes the object on which the event happened.
using eventFunc = std::function<void(engine::SceneObject*)>;

class EventTriggerListener : public engine::Component,
                             public engine::ui::PointerEnterHandler,
                             public engine::ui::PointerExitHandler,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerUpHandler,
                             public engine::ui::PointerClickHandler,
                             public engine::ui::UpdateSelectedHandler,
                             public engine::ui::SelectHandler,
                             public engine::ui::CancelHandler {
  public:
    // One callback per event; an assignment replaces the earlier one.
    eventFunc onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onCancel;
    // The element the press animation scales.
    engine::Handle<engine::SceneObject> btObj;
    int ifHaveBtAnim = 0;  // 1: play the press animation
    bool ifPlayClickClip = true;
    engine::Vector3 curSc = engine::Vector3::One();  // the element's rest scale

    // The listener on `object`, added when there is none.
    static EventTriggerListener* Get(engine::SceneObject* object);
    // Stores `callback` for `eventType` on the element's listener (OnClick, OnDown,
    // OnEnter, OnExit, OnUp, OnSelect, OnUpdateSelect; others store nothing) and
    // sets the animation. A zero rest scale takes the element's present scale, or,
    // when the element is animating, its scale once that animation is over.
    static void RigisterButtonEvent(engine::SceneObject* element, eventFunc callback,
                                    int ifHaveBtAnimTmp = 0, bool ifPlayClickClip = true,
                                    engine::Vector3 restScale = {},
                                    EventTriggerType eventType = EventTriggerType::OnClick);
    // Teaches layouts the type "EventTriggerListener" (fields ifHaveBtAnim, ifPlayClickClip).
    static void RegisterLayoutType();

    void SetBtObj(engine::SceneObject* element, int ifHaveBtAnimTmp, bool ifPlayClickClip,
                  engine::Vector3 restScale);
    void SetBtClickClip(bool playClip) { ifPlayClickClip = playClip; }
    // Press: shrink by 0.05 over 0.1 s. Release: back to the rest scale over 0.05 s.
    void BtTouchBeganAnim();
    void BtTouchCancelAnim();
    void ResetBtScale();

    EventTriggerType LastPhase() const { return _btTpye; }

    void OnPointerEnter(const engine::ui::PointerEvent& e) override;
    void OnPointerExit(const engine::ui::PointerEvent& e) override;
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
    void OnPointerClick(const engine::ui::PointerEvent& e) override;
    void OnUpdateSelected() override;
    void OnSelect() override;
    void OnCancel() override;
    void Update() override;

  private:
    void Call(const eventFunc& f);
    // Reads the rest scale of a button bound during its entry, landing the entry.
    void SettleRest(engine::SceneObject* bt);

    EventTriggerType _btTpye = EventTriggerType::OnNormal;
    float _resetTime = 0;              // seconds since the pointer left the element
    bool restAfterAnimation_ = false;  // curSc is read again at the first press
};

}  // namespace GameFrameWork
