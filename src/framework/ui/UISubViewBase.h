#pragma once
// A sub-view pair for parts of a screen. The framework offers it; no screen
// derives from it.

#include "engine/Object.h"
#include "framework/MsgBaseComponent.h"

namespace GameFrameWork::UIHelper {

class UISubCtrlBase : public MsgBaseComponent {};

class UISubViewBase {
  public:
    // Keeps the sub-controller (owned by its scene object) and runs Init.
    // (Init is called here as the base's; a derived class that overrides it
    // calls its own from its constructor.)
    explicit UISubViewBase(UISubCtrlBase* ctrl) : _ctrlBase(ctrl) { UISubViewBase::Init(); }
    virtual ~UISubViewBase() = default;
    UISubViewBase(const UISubViewBase&) = delete;
    UISubViewBase& operator=(const UISubViewBase&) = delete;

    // Absent once its scene object is gone.
    UISubCtrlBase* CtrlBase() const { return _ctrlBase.Get(); }
    virtual void Init() {}
    virtual void Dispose() {}

  private:
    engine::Handle<UISubCtrlBase> _ctrlBase;
};

}  // namespace GameFrameWork::UIHelper
