#pragma once
// A vertical list of many equal cells of which only those in view exist: it
// sits on a ScrollView's object, sizes the content for `totalCount` cells and,
// each frame after the view has moved, hands cells that left the view back to
// its source and asks the source for cells that came into view, binding each
// to its list position (0 at the top).
//
// The player's drag may be held inside limits counted in cells from the
// list's bottom end: the current lower index keeps that many cells below the
// drag's lowest stop (never fewer than the lower limit), and an upper limit
// above 0 keeps the view's top edge at most that many cells above the lower
// index. The list's own moves keep to the limits too, except a refill that is
// told to pass them (to show the cells below the lower index for a moment).
//
// Ownership: the source is a component that must live on as long as the list
// uses it (held by a checked handle: an absent source makes the list idle);
// the cells are scene objects the source makes and keeps. A steady frame
// allocates nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine::ui {

class ScrollView;

// Whether one of the list's own moves keeps to the player's limits.
enum class ListLimits { Keep, Pass };
// The edge of the view a cell is brought to.
enum class ListEdge { Top, Bottom };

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
    // Brings `position` to the view's `edge` (as near as the ends and limits
    // allow), at once for `seconds` <= 0, else moving there over `seconds`
    // along `ease`.
    void ScrollToCell(int position, float seconds, tween::Ease ease = tween::Ease::OutQuad,
                      ListEdge edge = ListEdge::Top);
    // Shows `position` at the top of the view at once.
    void JumpToCell(int position) { ScrollToCell(position, 0); }
    // Binds the cells again with the list's reachable end (its last cells) in view.
    void RefillCellsFromEnd();
    // Binds the cells again with `position` as the last cell in view.
    void RefillCellsEndingAt(int position, ListLimits limits = ListLimits::Keep);

    // Cells above the lower index the drag reaches; 0: up to the list's top.
    void SetUpperLimit(int cells);
    int UpperLimit() const { return upperLimit_; }
    // The fewest cells the current lower index keeps below the drag.
    void SetLowerLimit(int cells);
    int LowerLimit() const { return lowerLimit_; }
    // Cells kept below the drag's lowest stop (raised to the lower limit).
    void SetCurrentLowerIndex(int cells);
    int CurrentLowerIndex() const { return lowerIndex_; }
    // The content offsets the drag moves between (0: the list's top in view).
    float TopStop() const;
    float BottomStop() const;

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
    float Step() const { return cellHeight + spacing; }
    bool HasLimits() const { return upperLimit_ > 0 || lowerIndex_ > 0; }
    // Moves the content, kept between `low` and `high`.
    void SetOffset(float offset, float low, float high);
    // Holds a move made by someone else (a drag, its inertia) inside the limits.
    void KeepInLimits();
    void Release(Cell& cell);

    int totalCount_ = 0;
    std::vector<Cell> cells_;
    long long bindCount_ = 0;
    int upperLimit_ = 0, lowerLimit_ = 0, lowerIndex_ = 0;
    float ownOffset_ = 0;  // where the list last put the content itself
    bool moving_ = false;
    tween::Ease moveEase_ = tween::Ease::OutQuad;
    float moveFrom_ = 0, moveTo_ = 0, moveTime_ = 0, moveElapsed_ = 0;
};

}  // namespace engine::ui
