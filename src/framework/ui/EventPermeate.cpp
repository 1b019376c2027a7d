#include "framework/ui/EventPermeate.h"

#include <vector>

#include "engine/SceneObject.h"

namespace GameFrameWork::UIHelper {

namespace {

// Every handler of kind H on the nearest object from `object` up that has one,
// as the pointer would reach them: a button's look and its tap listener alike.
template <class H>
std::vector<H*> NearestHandlers(engine::SceneObject* object) {
    std::vector<H*> found;
    for (engine::SceneObject* o = object; o && found.empty(); o = o->Parent()) {
        if (!o->ActiveInHierarchy()) break;
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            engine::Component* c = o->ComponentAt(i);
            if (c->IsDestroyPending() || !c->Enabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) found.push_back(h);
        }
    }
    return found;
}

}  // namespace

void EventPermeate::OnPointerDown(const engine::ui::PointerEvent& e) {
    for (auto* h : NearestHandlers<engine::ui::PointerDownHandler>(target.Get()))
        h->OnPointerDown(e);
}

void EventPermeate::OnPointerUp(const engine::ui::PointerEvent& e) {
    for (auto* h : NearestHandlers<engine::ui::PointerUpHandler>(target.Get())) h->OnPointerUp(e);
}

void EventPermeate::OnPointerClick(const engine::ui::PointerEvent& e) {
    const auto handlers = NearestHandlers<engine::ui::PointerClickHandler>(target.Get());
    if (handlers.empty()) return;
    for (auto* h : handlers) h->OnPointerClick(e);
    if (onPassed) onPassed();
}

}  // namespace GameFrameWork::UIHelper
