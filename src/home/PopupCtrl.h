#pragma once
// The controller every small pop-up's layout carries: it finds the elements the
// view asks for by name, once, and scales the panel to the screen's width (never
// up). One class serves the coin-to-item, crash notice, follow, general error,
// extra reward, guide mask and newbie gift pop-ups; each layout names it by the
// pop-up's own controller name.

#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // The descendant of that name (found once, then remembered); null, logged, when missing.
    engine::SceneObject* Element(const std::string& name);
    // Scales the named panels by min(width, 1080) / 1080.
    void FitPanel(const std::string& name);

    // "CoinToItemLayerCtrl", "AnrBoardLayerCtrl", ... to this class.
    static void RegisterLayoutTypes();

  private:
    std::map<std::string, engine::Handle<engine::SceneObject>> found_;
};

// Binds `f` of the view as the element's click handler; the view is held weakly.
template <class V>
void BindClick(V& view, engine::SceneObject* element, void (V::*f)(engine::SceneObject*),
               bool pressAnimation) {
    if (!element) return;
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> weak = view.weak_from_this();
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        element,
        [weak, f](engine::SceneObject* clicked) {
            if (auto self = std::static_pointer_cast<V>(weak.lock())) ((*self).*f)(clicked);
        },
        pressAnimation ? 1 : 0);
}
