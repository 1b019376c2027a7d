#pragma once
// The second panel's target path: one cell per target, the last target at the
// top and the first at the bottom, joined by column segments that fill up to the
// current target. It sits on the engine's recycling list: InitOnStart_Festival
// makes, pools and binds the cells in view; ScrollSnakeIndexCallback_Festival
// draws one; FestivalGen2RewardDetailCtrl is the reward pop-up of a cell and of
// the screen's first panel; FestivalGen2ItemCtrl is a plain path item for the
// framework's simple scroll list.
//
// Every part reads the focused festival afresh when it draws: units are owned by
// the festival manager and may be rebuilt between two draws.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RecycleList.h"

class GameFestivalUnit;
namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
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

// Reward kinds of a target's count list (the list is indexed by kind).
inline constexpr int kSkinKind = 8;
inline constexpr int kMedalKind = 9;

// Shows the festival picture of reward `kind` (1 undo, 6 faucet, 7 coins, 8 skin
// with `amount` its number) on the image; nothing for a kind without one.
void ShowRewardIcon(engine::ui::Image* image, int kind, int amount);
// Draws medal `amount` on `target`: a medal shipped with the game below 16, the
// festival's own "huodong" from 16.
void ShowMedal(engine::SceneObject* target, int amount, float scale);

// The focused festival, or null.
GameFestivalUnit* Focus();

}  // namespace festival2

// The reward pop-up: up to four slots, or one line of text for a one-kind target.
// Parts found below it: "Slot_Bg", the children of "Slots" (each with an image,
// "Text_Count" and "Metal"), "Slot_Text" and the pointer "Image_RewardPopNeed".
class FestivalGen2RewardDetailCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> Slot_Bg, Slot_Text;
    std::vector<engine::Handle<engine::SceneObject>> SlotsArry;
    bool isOffset = false;
    engine::Vector2 OriginSlotSize{750, 140};
    int AbsoluteIndex = -1;

    // Fills the pop-up for target `index` (from 0) and opens it from scale 0.
    // `offset` lays it out for the first panel (pivot and pointer moved).
    void Init(int index, bool offset);
    // Shrinks it to nothing in 0.1 s, then hides it with its layout restored.
    void CloseReawrdDetail();
    // Hides it at once, layout restored.
    void Hide();
    bool IsOpen() const;
    // Slots filled by the last Init.
    int SlotsShown() const { return slotsShown_; }

  protected:
    void OnCreate() override;

  private:
    void Fill(int index);
    void Restore();
    engine::Vector3 scale_{1, 1, 1};
    int slotsShown_ = 0;
};

// One path cell: the target's number, its reward, its state and its pop-ups.
class ScrollSnakeIndexCallback_Festival : public engine::Component {
  public:
    // Gives the cell target `i` (from 0) and draws it.
    void ScrollCellIndex(int i);
    // Draws columns, reward and state from the focused festival.
    void RefreshReward();
    // The cell's click: opens the pop-up towards the benchmark, or closes it.
    void RefreshRewardDetail();
    // Hides whichever pop-up is shown, at once.
    void CloseRewardDetail();
    // The cell has left the view.
    void ScrollCellReturn() { CloseRewardDetail(); }

    int CurIndex = 0;
    int AbsoluteIndex = -1;
    engine::Handle<engine::SceneObject> IndexText, CheckRewardBtn, RewardDetailUp, RewardDetailDown,
        RewardIcon, Halo, StateColumnUp, StateColumnDown, StateRewardBg, StateIndexIcon,
        StateRewardCollected, StateRewardIconImg, StateRewardChest, StateLockIcon;
    // Placed in the panel; pop-ups open towards it. Set by the list's source.
    engine::Handle<engine::SceneObject> Benchmark;
    engine::Handle<FestivalGen2RewardDetailCtrl> RewardDetailUpCtrl, RewardDetailDownCtrl;

  protected:
    void OnCreate() override;
};

// The path list's cell source on the recycling list: list position 0 shows the
// last target. Lives on the list's object, next to the RecycleList.
class InitOnStart_Festival : public engine::ui::RecycleListSource {
  public:
    engine::Handle<engine::SceneObject> item;       // the cell template (hidden)
    engine::Handle<engine::SceneObject> Benchmark;  // handed to every cell
    int totalRewardCount = -1;
    int curRewardIndex = 0;

    // Binds the list to this source and places it for the target to collect
    // next (each time the second panel opens).
    void Relocation();
    engine::ui::RecycleList* List() const;

    engine::SceneObject* TakeCell(engine::SceneObject& content, int position) override;
    void BindCell(engine::SceneObject& cell, int position) override;
    void ReturnCell(engine::SceneObject& cell) override;
    // Cells made so far (pooled and in use).
    int CellsMade() const { return made_; }

  protected:
    void OnCreate() override;

  private:
    void ReadFestival();
    std::vector<engine::Handle<engine::SceneObject>> pool;
    int made_ = 0;
};

// A plain path item: its number, and pop-ups that open towards the benchmark.
class FestivalGen2ItemCtrl : public engine::Component {
  public:
    int CurIndex = 0;
    engine::Handle<engine::SceneObject> IndexText, CheckRewardBtn, IndexObj, LockObj,
        RewardDetailUp, RewardDetailDown, RewardIcon, Benchmark;

    // Shows CurIndex (set by the scroll item first).
    void Init();
    void OnClickCheckReward();
    void HideDetails();

  protected:
    void OnCreate() override;
};
