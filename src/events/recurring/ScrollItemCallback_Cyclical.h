#pragma once
// One cell of the board's path: a level (locked, current or cleared) or a
// chest (closed or opened), joined to the cell below by a straight or bent
// stretch drawn "walked" once the player has passed it. The cell also plays
// the path's animations: the fill up to a newly current level, the fill up to
// a chest just earned followed by the reward box, and the fill on to the next
// level once the chest is collected. Every placement rebuilds the whole look
// from the cell number, the view model and the manager.
//
// Template children (found by name): "ShowIndexText", "Root" with "RefreshBtn",
// "PathStraight" (child 0 not walked, child 1 walked), "PathBend" (the four
// bent stretches not walked, then the four walked), "HaloCtrl" (two rotating
// children), "LevelPanel" ("CurImg", "LockImg", "ClearImg", "LevelText"),
// "RewardPanel" ("RewardBoxAnim", "CheckRewardBtn") and the six bubbles
// "RewardDetailUp" ... "RewardDetailRightDown".

#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/MsgBaseComponent.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class CyclicalRewardDetailCtrl;

class ScrollItemCallback_Cyclical : public GameFrameWork::MsgBaseComponent {
  public:
    using Element = engine::Handle<engine::SceneObject>;

    // Finds the template's parts, gives the bubbles their controllers and binds
    // the buttons and messages. Once, when the cell is made.
    void Setup();
    // The list placed the cell at window value idx.
    void ScrollCellIndex(int idx);
    // The cell went back to the pool: its running animations stop.
    void ScrollCellReturn();

    // Taps.
    void OnCheckReward();
    void OnRefresh();
    // Closes every open bubble of this cell.
    void CloseRewardDetail();

    int CurIndex = 0;
    engine::Handle<engine::ui::Text> ShowIndexText;
    CFItemClearType ItemClearType = CFItemClearType::None;
    Element Root, Benchmark, PathBend, PathStraight, HaloCtrl, LevelPanel, CurImg, LockImg,
        ClearImg, LevelText, RewardPanel, CheckRewardBtn, RefreshBtn;
    engine::Handle<engine::anim::SkeletonAnimation> RewardBoxAnim;
    Element RewardDetailUp, RewardDetailDown, RewardDetailLeftUp, RewardDetailLeftDown,
        RewardDetailRightUp, RewardDetailRightDown;
    engine::Handle<CyclicalRewardDetailCtrl> RewardDetailUpCtrl, RewardDetailDownCtrl,
        RewardDetailLeftUpCtrl, RewardDetailLeftDownCtrl, RewardDetailRightUpCtrl,
        RewardDetailRightDownCtrl;
    int AbsoluteIndex = -1;
    int StartIndex = 0;
    std::string RewardIndex;
    CFItemOrientType ItemOrientState = CFItemOrientType::None;
    engine::Handle<engine::ui::Image> BendLeftPath, BendLeftMidPath, BendRightMidPath,
        BendRightPath, BendLeftPathClear, BendLeftMidPathClear, BendRightMidPathClear,
        BendRightPathClear;

  protected:
    void OnDestroy() override;

  private:
    void SetPath();
    void SetItem();
    void LockedLook();
    void WalkedPath(bool on);
    void UnwalkedPath(bool on);
    void ClosedChest();
    void OpenedChest();
    void TurnHalo();
    // The walked images empty, ready to fill.
    void EmptyWalked();
    engine::tween::Tween FillWalked();
    void ShowClearLevelAni(bool afterChest);
    void ShowRewardAni_Setp_1();
    void ShowRewardAni_Setp_2();
    void OnRewardCollected();
    void OnRewardMoved();
    void KillAnimations();
    std::array<engine::Handle<CyclicalRewardDetailCtrl>, 6> Bubbles() const;

    engine::tween::Tween sequence_;
};
