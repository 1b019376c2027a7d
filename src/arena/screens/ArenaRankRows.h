#pragma once
// The arena rank screen's list parts: the list's cell source (InitOnStart_Arena),
// one row (ScrollItemCallback_Arena: rank, medal, head, name, score, chest and
// its two content panels) and the chest content panel (ArenaRewardDetailCtrl).
// Rows read the board the rank screen shows (ArenaManager::UseLeaderboard).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RecycleList.h"

struct MyRankItem;
namespace engine::anim {
class SkeletonAnimation;
}

// The contents of one chest: a slot (icon and "x n") per reward kind.
class ArenaRewardDetailCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> Slot_Bg, Slot_Text;
    std::vector<engine::Handle<engine::SceneObject>> SlotsArry;  // "Slots"'s children
    engine::Vector2 OriginSlotSize{750, 140};

    void OnCreate() override;
    // Fills the slots from the row's rewards (count 1 or more, in name order)
    // and sizes the background to them; rewards beyond the slots are logged.
    void Fill(const MyRankItem* row);
    void Open(const MyRankItem* row);
    // At once, or with its shrink animation.
    void Close(bool animate);
    bool IsOpen() const;
    int SlotsUsed() const { return slotsUsed_; }

  private:
    void Reset();
    engine::Vector3 scale_{1, 1, 1};
    int slotsUsed_ = 0;
};

class ScrollItemCallback_Arena : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> CellBgImg, RankBgImg, CurRankTxt, IconImg, PlayerNameTxt,
        ClearLevelsTxt, RewardBoxRoot, AnchorLine, RewardBenchmark, PlayerBenchmarkUp,
        PlayerBenchmarkDown, RewardBoxDetailBt, RewardBoxBg;
    engine::Handle<engine::anim::SkeletonAnimation> RewardBoxSkeleton;
    engine::Handle<ArenaRewardDetailCtrl> RewardDetailUp, RewardDetailDown;
    int AbsoluteIndex = -1;
    bool InitFinish = false;
    bool IsFixedItem = false;
    const MyRankItem* CellData = nullptr;  // a row of UseLeaderboard, which outlives the screen

    void OnCreate() override;
    void Update() override;
    // The list's fill: k counts from the end (rows - 1 - position).
    void ScrollCellIndex(int k);
    // The pinned row: the player's own row of the board, when there is one.
    void InitAsPlayer();
    void SetItem();
    void ClickRewardBox();
    void CloseDetails();

  private:
    void Setup(bool fixed);
    bool listening_ = false;
};

class InitOnStart_Arena : public engine::ui::RecycleListSource {
  public:
    engine::Handle<engine::SceneObject> item;  // the row template
    int totalCount = 0;
    int idxOffset = 0;

    void Start() override;
    engine::SceneObject* TakeCell(engine::SceneObject& content, int position) override;
    void BindCell(engine::SceneObject& cell, int position) override;
    void ReturnCell(engine::SceneObject& cell) override;
    // The board's rows again, filled from the top.
    void Refresh();
    engine::ui::RecycleList* List() const;

  private:
    std::vector<engine::Handle<engine::SceneObject>> pool_;
};

// Rows on UseLeaderboard (0 without a board).
int ArenaBoardRows();
