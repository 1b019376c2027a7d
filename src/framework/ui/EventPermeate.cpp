#include "framework/ui/EventPermeate.h"

#include "engine/SceneObject.h"

namespace GameFrameWork::UIHelper {

namespace {

// The nearest handler of kind H from `object` up, as the pointer would find it.
template <class H>
H* NearestHandler(engine::SceneObject* object) {
    for (engine::SceneObject* o = object; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) return nullptr;
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            engine::Component* c = o->ComponentAt(i);
            if (c->IsDestroyPending() || !c->Enabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) return h;
        }
    }
    return nullptr;
}

}  // namespace

void EventPermeate::OnPointerDown(const engine::ui::PointerEvent& e) {
    if (auto* h = NearestHandler<engine::ui::PointerDownHandler>(target.Get())) h->OnPointerDown(e);
}

void EventPermeate::OnPointerUp(const engine::ui::PointerEvent& e) {
    if (auto* h = NearestHandler<engine::ui::PointerUpHandler>(target.Get())) h->OnPointerUp(e);
}

void EventPermeate::OnPointerClick(const engine::ui::PointerEvent& e) {
    auto* h = NearestHandler<engine::ui::PointerClickHandler>(target.Get());
    if (!h) return;
    h->OnPointerClick(e);
    if (onPassed) onPassed();
}

}  // namespace GameFrameWork::UIHelper
