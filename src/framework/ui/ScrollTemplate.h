#pragma once
// A fixed grid of rows and columns in a vertical scroll view that makes scene
// objects only for the rows that fit the viewport (and two more), and moves
// whole rows from one end to the other as the player scrolls. Rows are never
// made or moved outside the grid.

#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class ScrollView;
}

namespace GameFrameWork {

// One grid cell: its index, its place in the content, and the object showing it.
struct ScrollItem {
    int ID = 0;
    engine::Vector2 Pos;
    engine::Handle<engine::SceneObject> obj;
};

class ScrollTemplate : public engine::Component, public engine::ui::BeginDragHandler {
  public:
    enum class ScrollType { Horizon = 0, Vertical = 1 };

    ScrollType scrolltype = ScrollType::Vertical;
    int ColCount = 1, RowCount = 1;
    int viewColCount = 1;  // columns made per row at set-up
    int viewRowCount = 0;  // rows with objects
    float xSpacing = 0, ySpacing = 0;
    int lastRowIndex = 0, curRowIndex = 0;
    int NeedDir = -1;  // rows grow downwards
    int MaxViewBeginRowIndex = 0;
    float itemWidth = 0, itemHight = 0;
    int minRowIndex = 0;
    std::map<int, ScrollItem> Items;
    engine::Handle<engine::SceneObject> itemTemplate;
    // Shows a cell on an object (the festival path's item); after the object
    // is renamed to the cell index and its scale reset.
    std::function<void(engine::SceneObject* obj, int cellIndex)> ItemInit;

    // The scroll view on this object, sizes, the grid and its first rows; then
    // follows the scroll view.
    void Init();
    void MainValueInit(int row, int col);
    void GenerateBaseItems();
    void UpdataView();
    void MoveItem();
    void ShowScroll(int row, int col);

    engine::Vector2 GridIndexToPosition2(int x, int y) const;
    engine::Vector2 GridIndexToPosition(int x, int y) const;
    engine::Vector2 DToDD(int i) const {
        return {static_cast<float>(i % ColCount), static_cast<float>(i / ColCount)};
    }
    int DDToD(int x, int y) const { return x + y * ColCount; }
    int MaxItemCount() const { return ColCount * RowCount; }

    void OnBeginDrag(const engine::ui::PointerEvent& eventData) override;

  private:
    void InitItem(ScrollItem& item);
    void MoveRow(int source, int target);

    engine::Handle<engine::ui::ScrollView> sr;
    engine::Handle<engine::SceneObject> ContentRectTransform;
    engine::Handle<engine::SceneObject> ViewportRectTransform;
    bool subscribed_ = false;
};

}  // namespace GameFrameWork
