#pragma once
// The second panel's target path: one cell per target, the last target at the
// top and the first at the bottom, joined by column segments that fill up to the
// current target. InitOnStart_Festival makes and places the cells;
// ScrollSnakeIndexCallback_Festival draws one.

#include <stack>

#include "engine/Component.h"
#include "engine/Object.h"

class GameFestivalUnit;
namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace festival2 {

// Where the list stands when the panel opens, with r the next target to
// collect and n the number of targets.
struct Relocation {
    enum class Mode { FromEnd, JumpTo } mode;
    int position;  // list position shown at the top (JumpTo); 0 is the last target
};
Relocation RelocationOf(int r, int n);

// One column segment: shown or not, and its fill.
struct Column {
    bool shown;
    float fill;
};
struct Columns {
    Column below, above;
};
// The columns of target `curIndex` (from 1) of `count`, with `current` the
// target to collect next (from 0).
Columns ColumnsOf(int curIndex, int count, int current);

// Shows the festival picture of reward `kind` (1 undo, 6 faucet, 7 coins, 8 skin
// with `amount` its number) on the image; nothing for a kind without one.
void ShowRewardIcon(engine::ui::Image* image, int kind, int amount);

}  // namespace festival2

class ScrollSnakeIndexCallback_Festival : public engine::Component {
  public:
    // Gives the cell target `i` (from 0) and draws it.
    void ScrollCellIndex(int i);
    void RefreshReward();
    // The cell's click: opens the pop-up towards the benchmark, or closes it.
    void RefreshRewardDetail();
    void CloseRewardDetail();

    int CurIndex = 0;
    int AbsoluteIndex = -1;
    engine::Handle<engine::SceneObject> Benchmark;

  protected:
    void OnCreate() override;

  private:
    engine::SceneObject* Find(const char* name) const;
    int listener_ = 0;
};

class InitOnStart_Festival : public engine::Component {
  public:
    // Builds the path for the focused festival and places the list (each time
    // the second panel opens).
    void Relocation(engine::SceneObject* scrollRect, engine::SceneObject* content,
                    engine::SceneObject* benchmark);
    engine::SceneObject* GetObject();
    void ReturnObject(engine::SceneObject* cell);
    void ProvideData(engine::SceneObject* cell, int listIndex);

    engine::Handle<engine::SceneObject> item;  // cell template
    int totalRewardCount = -1;
    int curRewardIndex = 0;
    static constexpr float CellHeight = 220;

  private:
    std::stack<engine::Handle<engine::SceneObject>> pool;
};
