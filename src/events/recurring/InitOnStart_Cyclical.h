#pragma once
// The board's path list: the data source and cell pool of the engine's
// recycling list. It holds a window of the path (CyclicalUIDataManager's
// window size) with the furthest cell at the top: list position idx shows cell
// value totalCount - 1 - idx. When the board opens it works out where the
// current level sits in the window and positions the list for the board's
// opening, level-cleared or chest animation; the board calls the later steps.
//
// Ownership: sits on the list's object next to the RecycleList it feeds; the
// cells are scene objects under the list's content, pooled here while hidden.

#include <vector>

#include "engine/Object.h"
#include "engine/ui/RecycleList.h"

class InitOnStart_Cyclical : public engine::ui::RecycleListSource {
  public:
    engine::Handle<engine::SceneObject> item;       // the cell template
    engine::Handle<engine::SceneObject> Benchmark;  // where the bubbles switch from up to down
    engine::Handle<engine::ui::RecycleList> myScroll;
    int totalCount = 0;
    int pageCellCount = 0;
    int clearCellcount = 0;
    int minLimitCellCount = 0;
    int cellToIndex = 0;
    int totalCell = 0;
    int targetCell = 0;
    std::vector<engine::Handle<engine::SceneObject>> pool;

    engine::SceneObject* TakeCell(engine::SceneObject& content, int position) override;
    void BindCell(engine::SceneObject& cell, int position) override;
    void ReturnCell(engine::SceneObject& cell) override;

    // Hands every cell back to the pool.
    void RefreshItem();
    // After the level-cleared animation: on to the new current level.
    void ClearAnim_Step_2();
    // After a chest was collected: on towards the next level; ends by
    // broadcasting "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3".
    void RewardAnime_Move_Step_3();
    // After the next level has become current.
    void RewardAnime_Move_Step_5();

    // The list position that shows window value `v` (0 the window's first cell).
    int PositionOf(int v) const { return totalCount - 1 - v; }

  protected:
    void Start() override;

  private:
    bool Head() const;
    bool Tail() const;
    void OpenAnime();
    void RewardAnime();
    void ClearAnime_Step_1();
    // Rebinds every cell with the list's end at once in view.
    void RefillFromEnd();
    // Rebinds every cell with the top of the list in view.
    void RefillCells();
    // Rebinds every cell with window value n as the last cell in view; the
    // animations' refills may show the cleared cells below the drag's limit.
    void RefillEndingAt(int n, engine::ui::ListLimits limits = engine::ui::ListLimits::Keep);
    // Brings list position `position` to the bottom of the view, at once for 0 s.
    void ScrollTo(int position, float seconds);
};
