#pragma once
// The controller of a screen: the component on the root node of the screen's
// layout. It holds the screen's layer settings (read by the screen stack), its
// references to layout elements and its bus subscriptions, which end with the
// layout (MsgBaseComponent).
//
// Layouts carry a controller as a component entry of the controller's class
// name, e.g. {"type": "GameLayerCtrl", "CLayerPriority": "PriorityMain_10",
// "IsCanKeyBack": true}; the settings are the eight fields below, with their
// enumerations by member name (or LayerPriority by number). A class is known to
// layouts once registered with UICtrlRegistry::Register<T>("GameLayerCtrl").

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "framework/MsgBaseComponent.h"
#include "framework/ui/UICtrlBaseParam.h"
#include "framework/ui/UIDefine.h"

namespace engine::ui {
class Canvas;
class LayoutFields;
}  // namespace engine::ui

namespace GameFrameWork::UIHelper {

class UIViewBase;

// The eight layer settings are the UICtrlBaseParam fields, held in place.
class UICtrlBase : public MsgBaseComponent, public UICtrlBaseParam {
  public:
    engine::Handle<engine::ui::Canvas> CtrlCanvas;
    // The view this controller belongs to; owned by the screen stack.
    std::weak_ptr<UIViewBase> LayerUIViewBase;

    // Empty; nothing calls it.
    virtual void BindingComponent() {}

    // Copies the eight layer settings in or out.
    void ApplySettings(const UICtrlBaseParam& settings);
    UICtrlBaseParam Settings() const;
    // Reads the settings of a layout entry (fields left out keep their values).
    void ReadSettings(const engine::ui::LayoutFields& fields);
};

// Controller classes by name: for layouts, and for the view that adds the
// controller named after a layout without one.
class UICtrlRegistry {
  public:
    using Factory = std::function<UICtrlBase*(engine::SceneObject&)>;

    template <class T>
    static void Register(std::string name) {
        Register(std::move(name),
                 [](engine::SceneObject& o) -> UICtrlBase* { return o.AddComponent<T>(); });
    }
    // Adds the class to the registry and teaches the layout loader its name.
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    // Adds a controller of the named class to `object`; null when the name is unknown.
    static UICtrlBase* Add(std::string_view name, engine::SceneObject& object);
    // The framework's own layout types: "UICtrlBase", "CanvasUICtrl",
    // "EventTriggerListener". Idempotent; the stack calls it when it starts.
    static void RegisterFrameworkTypes();
};

}  // namespace GameFrameWork::UIHelper
