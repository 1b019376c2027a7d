#pragma once
// Elements the player operates: buttons, toggles (with groups) and sliders.

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public Copyable {
  public:
    bool interactable = true;
    // Its own flag, active and enabled, and every canvas group above allowing it.
    bool IsInteractable() const;
};

class Button : public Selectable, public PointerClickHandler {
  public:
    Signal<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    Component* CopyTo(SceneObject& copy) const override;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
  public:
    Signal<bool> onValueChanged;
    Handle<Graphic> graphic;  // the check mark: enabled exactly while on
    Handle<ToggleGroup> group;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDestroy() override;
    Component* CopyTo(SceneObject& copy) const override;
    void RemapCopy(const CopyMap& map) override;

  private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component, public Copyable {
  public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();
    Component* CopyTo(SceneObject& copy) const override;

  private:
    friend class Toggle;
    void TurnedOn(Toggle* t);
    std::vector<Handle<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the
// slider's own rectangle. fillRect stretches to the value; handleRect sits at it.
class Slider : public Selectable,
               public PointerDownHandler,
               public BeginDragHandler,
               public DragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<SceneObject> fillRect;
    Handle<SceneObject> handleRect;
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEnable() override { UpdateVisuals(); }
    Component* CopyTo(SceneObject& copy) const override;
    void RemapCopy(const CopyMap& map) override;

  private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 position);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine::ui
