#pragma once
// Grants reward bundles: coins, the faucet and undo props, a bottle skin and
// festival medals; grants the gift picked on the pick-a-gift screen; offers
// cloud save after a reward.

#include "economy/Product.h"
#include "framework/MonoSingleton.h"

class ShopManager : public GameFrameWork::MonoSingleton<ShopManager> {
  public:
    // The bundle one coin-shop video grants: 50 coins.
    void Init() override;

    // Grants what the bundle holds and stores it; changes no coin bar. A
    // location of 0 takes the open screen's (CoinManager::GetLocation).
    void GetPackage(const Product& pack, int location);
    // Grants the picked gift, or one of the current progress reward's four at
    // random, then clears the picked gift.
    void GetAllSleltcedGift();
    // Uploads the save when logged in; otherwise recommends logging in.
    void RecommendCloudSync();

    Product VideoCoin_1;
};
