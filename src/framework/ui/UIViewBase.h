#pragma once
// Base of every screen's view ("GameLayer", "PauseLayer" ...): loads the
// screen's layout from the screen's own bundle (the view's name in lower case
// for file and bundle), instantiates it under the stack's view root, binds the
// controller on its root node and then gives the screen its LoadSuccess.
//
// A screen:
//
//   class PauseLayer : public UIViewBase {
//     public:
//       explicit PauseLayer(std::shared_ptr<UIOpenViewParamsBase> p)
//           : UIViewBase("PauseLayer", std::move(p)) {}
//       void LoadSuccess() override { ctrl_ = CtrlAs<PauseLayerCtrl>(); ... }
//   };
//   GameUIManager::GetInstance()->OpenView<PauseLayer>();
//
// The stack constructs the view and then calls Load, so that LoadSuccess runs
// on a fully built screen object and before the view is registered.
//
// Ownership: the screen stack owns the view (shared, so that a view closing
// itself from one of its own operations stays alive until the stack's next
// tick); the view owns its layout's scene object, which owns the controller.

#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Layout.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UICtrlBaseParam.h"
#include "framework/ui/UIOpenViewParamsBase.h"

namespace engine {
class SceneObject;
}

namespace GameFrameWork::UIHelper {

class UIViewBase : public std::enable_shared_from_this<UIViewBase> {
  public:
    UIViewBase(std::string name, std::shared_ptr<UIOpenViewParamsBase> openParam);
    // For a layout without a controller: the controller named after the layout
    // (its name plus "Ctrl") is added with these settings.
    UIViewBase(std::string name, std::shared_ptr<UIOpenViewParamsBase> openParam,
               const UICtrlBaseParam& settings);
    virtual ~UIViewBase();
    UIViewBase(const UIViewBase&) = delete;
    UIViewBase& operator=(const UIViewBase&) = delete;

    // The instantiated layout; absent until it loaded and after the close.
    engine::Handle<engine::SceneObject> ViewRoot;
    int SortingLayer = 0;
    int OrderInLayer = 0;  // the open order; 0 until the first open sets it
    bool IfLoadSuccess = false;

    // Loads and binds the layout, then runs LoadSuccess (the stack calls it once,
    // right after construction). False when the layout could not be bound (a
    // template without controller, or without a canvas when settings were given).
    bool Load();

    UICtrlBase* CtrlBase() const { return _ctrlBase.Get(); }
    template <class T>
    T* CtrlAs() const {
        return dynamic_cast<T*>(_ctrlBase.Get());
    }
    const std::string& ViewName() const { return _viewName; }
    UIOpenViewParamsBase* OpenParam() const { return _openParam.get(); }
    template <class T>
    T* OpenParamAs() const {
        return dynamic_cast<T*>(_openParam.get());
    }

    // The layout template named `name` from the bundle lower(name)/lower(name).
    virtual std::optional<engine::ui::LayoutTemplate> LoadView(const std::string& name);
    virtual void LoadSuccess() {}
    // Every frame / fixed step while the view is active.
    virtual void LogicUpdate() {}
    virtual void LogicFixedUpdate() {}
    virtual void OnHideAndCache();
    virtual void OnHide();
    virtual void OnReDisplay();
    // Removes the view from the stack and destroys its layout.
    virtual void OnClose();
    virtual void OnBack();
    virtual void Dispose();
    // Loaded, its root itself active and its state Show.
    virtual bool ActiveSelf() const;
    // The player store's consistency check, labelled "Open "/"Close " + name.
    virtual void ViewShowCallback();
    virtual void ViewHideCallback();

    bool LoadViewComplete(const engine::ui::LayoutTemplate& tpl);
    bool LoadViewCompleteWithCtrlParam(const engine::ui::LayoutTemplate& tpl,
                                       const UICtrlBaseParam& settings);
    void SortLayer();
    void SetOpenOrder(int order);
    void SetSortingLayer(int layer);
    void SetParam(std::shared_ptr<UIOpenViewParamsBase> openParam);

  private:
    // Steps shared by both ways of completing (canvas sorting to LoadSuccess).
    void FinishBinding();
    bool Fail(const std::string& why);
    void HideAs(UIHelper::LayerState state);

    engine::Handle<UICtrlBase> _ctrlBase;
    std::string _viewName;
    std::shared_ptr<UIOpenViewParamsBase> _openParam;
    std::optional<UICtrlBaseParam> settings_;
};

}  // namespace GameFrameWork::UIHelper
