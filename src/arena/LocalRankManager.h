#pragma once
// The local-rank event: the packs by rank and the player's place. The reward
// box tells it to pay out once the pack has been shown.

#include <vector>

#include "economy/Product.h"
#include "framework/MonoSingleton.h"

class LocalRankManager : public GameFrameWork::MonoSingleton<LocalRankManager> {
  public:
    struct RankItem {
        int mCurRankNum = 0;  // 1 is first place
    };
    // The pack of rank r at r - 1.
    std::vector<Product> RankPacks;
    // The player's entry first.
    std::vector<RankItem> LocalRankItems;
    bool RewardTaken = false;
    bool EventOver = false;
    // What the event has paid out (the shop's grant takes it over).
    Product Granted;

    // The pack of the player's rank; none (the empty bundle) without a place.
    Product CurrentPack() const;
    // Pays the pack of the player's rank once, marks it taken and ends the event.
    void GetReward();
};
