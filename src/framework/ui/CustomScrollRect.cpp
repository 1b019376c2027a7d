/*
 * Decides at the start of a drag which of two nested views gets it and keeps to that choice for
 * the drag and end events that follow. The comparison is between this view's own axis and the axis
 * of the first movement. Wheel events use the same stored choice, so they follow the latest drag's
 * direction. Without a parent the base scroll view handles everything.
 */
#include "framework/ui/CustomScrollRect.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace GameFrameWork {

namespace {

// Hands the event to every handler of that kind on the object.
template <class H, class F>
void SendTo(engine::SceneObject* o, F&& call) {
    if (!o) return;
    for (size_t i = 0; i < o->ComponentCount(); ++i)
        if (auto* h = dynamic_cast<H*>(o->ComponentAt(i));
            h && o->ComponentAt(i)->IsActiveAndEnabled())
            call(*h);
}

}  // namespace

// A view that scrolls both ways counts as horizontal. The axis is read only here, so `horizontal`
// must be set before the call.
void CustomScrollRect::handleInit(CustomScrollRect* parent) {
    if (m_Parent) return;
    m_Parent = parent;
    m_Direction = horizontal ? Direction::Horizontal : Direction::Vertical;
}

void CustomScrollRect::OnBeginDrag(const engine::ui::PointerEvent& e) {
    if (!m_Parent) return ScrollView::OnBeginDrag(e);
    const engine::Vector2 d = e.delta;
    // A tie counts as vertical: a delta of (5, -5) goes to the parent of a horizontal view.
    m_BeginDragDirection =
        std::fabs(d.x) > std::fabs(d.y) ? Direction::Horizontal : Direction::Vertical;
    if (m_BeginDragDirection != m_Direction)
        SendTo<engine::ui::BeginDragHandler>(m_Parent->Owner(),
                                             [&e](auto& h) { h.OnBeginDrag(e); });
    else
        ScrollView::OnBeginDrag(e);
}

void CustomScrollRect::OnDrag(const engine::ui::PointerEvent& e) {
    if (HandsOver())
        SendTo<engine::ui::DragHandler>(m_Parent->Owner(), [&e](auto& h) { h.OnDrag(e); });
    else
        ScrollView::OnDrag(e);
}

void CustomScrollRect::OnEndDrag(const engine::ui::PointerEvent& e) {
    if (HandsOver())
        SendTo<engine::ui::EndDragHandler>(m_Parent->Owner(), [&e](auto& h) { h.OnEndDrag(e); });
    else
        ScrollView::OnEndDrag(e);
}

void CustomScrollRect::OnScroll(const engine::ui::PointerEvent& e) {
    if (HandsOver())
        SendTo<engine::ui::ScrollHandler>(m_Parent->Owner(), [&e](auto& h) { h.OnScroll(e); });
    else
        ScrollView::OnScroll(e);
}

}  // namespace GameFrameWork
