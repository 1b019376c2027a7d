#pragma once
// A scroll view inside another that hands drags along the other axis to the
// outer one (the home screen's pages inside its vertical scroller).

#include "engine/Object.h"
#include "engine/ui/ScrollView.h"

namespace GameFrameWork {

class CustomScrollRect : public engine::ui::ScrollView {
  public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    // Binds the outer view once: a second call keeps the first parent.
    void handleInit(CustomScrollRect* parent);
    CustomScrollRect* Parent() const { return m_Parent.Get(); }
    Direction BeginDragDirection() const { return m_BeginDragDirection; }

    void OnBeginDrag(const engine::ui::PointerEvent& e) override;
    void OnDrag(const engine::ui::PointerEvent& e) override;
    void OnEndDrag(const engine::ui::PointerEvent& e) override;
    void OnScroll(const engine::ui::PointerEvent& e) override;

  private:
    bool HandsOver() const { return m_Parent && m_Direction != m_BeginDragDirection; }

    engine::Handle<CustomScrollRect> m_Parent;
    Direction m_Direction = Direction::Horizontal;
    Direction m_BeginDragDirection = Direction::Horizontal;
};

}  // namespace GameFrameWork
