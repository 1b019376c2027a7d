#pragma once
// The ended leaderboard event's claim screens. Both grant the player's reward
// as soon as they start; their button only closes them. ClaimRewardLayer
// (two kinds or more) opens a chest and flies one card per kind in, and its
// button switches the event off; ClaimRewardLayer2 (one kind) pops in with
// the one picture and count.

#include <optional>
#include <utility>
#include <vector>

#include "arena/leaderboard/BaseUI.h"
#include "arena/leaderboard/LeaderboardRecords.h"
#include "engine/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Button;
}

namespace MyLeaderboard {

using RewardPairs = std::vector<std::pair<RewardType, int>>;

// The kinds above 0 in the order Hint, Undo, Shuffle, Bottle, Spin, Ticket.
RewardPairs RewardPairsOf(const RewardTypeCount& counts);

class ClaimRewardLayer : public BaseUI {
  public:
    void ClaimFunc();
    const RewardPairs& Rewards() const { return mRewards; }
    int RewardIndex() const { return rewardIndex; }

  protected:
    void Start() override;
    void OnDestroy() override { mRewards.clear(); }

  private:
    void InitRewardData();
    void InitUI();
    void CardMove();

    engine::Handle<engine::ui::Button> mClaimBt;                // "Claim"
    engine::Handle<engine::SceneObject> mCardRoot;              // "CardRoot", the cards' parent
    engine::Handle<engine::anim::SkeletonAnimation> mBoxChest;  // the opening chest
    std::optional<RewardItem> mRewardData;
    RewardPairs mRewards;
    int rewardIndex = 0;
    bool isHeveSpin = false;
};

class ClaimRewardLayer2 : public BaseUI {
  public:
    void ClaimFunc();
    const RewardPairs& Rewards() const { return mRewards; }

  protected:
    void Start() override;
    void OnDestroy() override { mRewards.clear(); }

  private:
    void InitRewardData();
    void InitUI();
    void EnterAction();

    std::optional<RewardItem> mRewardData;
    RewardPairs mRewards;
    int rewardIndex = 0;
    bool isHeveSpin = false;
};

}  // namespace MyLeaderboard
