#pragma once
// A vertical list of many equal cells of which only those in view exist: it
// sits on a ScrollView's object, sizes the content for `totalCount` cells and,
// each frame after the view has moved, hands cells that left the view back to
// its source and asks the source for cells that came into view, binding each
// to its list position (0 at the top).
//
// Ownership: the source is a component that must live on as long as the list
// uses it (held by a checked handle: an absent source makes the list idle);
// the cells are scene objects the source makes and keeps. A steady frame
// allocates nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {

class ScrollView;

// Makes, recycles and fills the list's cells.
class RecycleListSource : public Component {
  public:
    // A cell for `position`, parented under `content` by the source (taken from
    // its pool or made new) and active.
    virtual SceneObject* TakeCell(SceneObject& content, int position) = 0;
    // Fills a cell for its list position.
    virtual void BindCell(SceneObject& cell, int position) = 0;
    // The cell left the view: the source hides it and keeps it for later.
    virtual void ReturnCell(SceneObject& cell) = 0;
};

class RecycleList : public Component {
  public:
    struct Cell {
        Handle<SceneObject> object;
        int position = 0;
    };

    float cellHeight = 200;
    float spacing = 0;
    Handle<RecycleListSource> source;

    // Sets the number of cells and the content's height; drops the cells in view.
    void SetTotalCount(int count);
    int TotalCount() const { return totalCount_; }
    // Shows `position` at the top of the view (as near as the ends allow), at
    // once for `seconds` <= 0, else moving there over `seconds`.
    void ScrollToCell(int position, float seconds);
    // Shows the end of the list (its last cells) at once.
    void RefillCellsFromEnd();
    // Hands every cell back; the count stays.
    void ClearCells();
    // The cells in view, top first.
    const std::vector<Cell>& Cells() const { return cells_; }
    // Bindings so far (each cell that came into view is bound once).
    long long BindCount() const { return bindCount_; }
    // The list position at the view's top edge, for the content's offset now.
    int FirstVisible() const;
    // Brings the cells in line with the view now (also run every frame).
    void Refresh();

    void Update() override;
    void LateUpdate() override;

  private:
    SceneObject* Content() const;
    float ViewHeight() const;
    float MaxOffset() const;
    void SetOffset(float offset);
    void Release(Cell& cell);

    int totalCount_ = 0;
    std::vector<Cell> cells_;
    long long bindCount_ = 0;
    bool moving_ = false;
    float moveFrom_ = 0, moveTo_ = 0, moveTime_ = 0, moveElapsed_ = 0;
};

}  // namespace engine::ui
