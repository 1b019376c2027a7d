#pragma once
// Horizontal pages that snap: the home screen's three pages. Drags move the
// pages freely; when a drag ends, or a page is asked for, the view eases to
// that page's normalised position.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace GameFrameWork {

class CustomScrollRect;

class PageViewCtrl : public engine::Component,
                     public engine::ui::BeginDragHandler,
                     public engine::ui::EndDragHandler {
  public:
    float speed = 100;
    std::vector<float> posList;  // normalised positions of the pages
    bool isDrag = true;          // the easing waits for the first page request or drag end
    float startTime = 0;
    float startDragHorizontal = 0;
    int curIndex = 0;
    int PageCount = -1;
    float targethorizontal = 0;
    bool isRunAnim = true;
    float beginMousePositionX = 0;

    // Pages from the content's children; starts on page 1.
    void Init();
    void Update() override;
    void OnBeginDrag(const engine::ui::PointerEvent& eventData) override;
    void OnEndDrag(const engine::ui::PointerEvent& eventData) override;
    void pageTo(int index);
    void ToLeftPage() { pageTo(curIndex - 1); }
    void ToRigthPage() { pageTo(curIndex + 1); }
    int GetNowPage() const { return curIndex; }

  private:
    float Position() const;
    engine::Handle<CustomScrollRect> rect;
};

}  // namespace GameFrameWork
