#pragma once
// The leaderboard's interface manager. Least form: the views the screen opener
// hands to it (owned by the screen stack; held weakly here), and the two coin
// shops the rewarded-video callback pays into.

#include <memory>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

class GameHomeShopLayer;

namespace GameFrameWork::UIHelper {
class UIViewBase;
}

namespace MyLeaderboard {

class UIManager : public GameFrameWork::MonoSingleton<UIManager> {
  public:
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> homeGuideBarLayer;
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> settlementBetaLayer;
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> tutorialLayer;
    // The coin shop screen from its load to its close.
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> gameShopLayer;
    // The home screen's shop page; set once, reads as absent after the home screen goes.
    engine::Handle<GameHomeShopLayer> gameHomeShopLayer;
    bool isCreateTranceTitle = false;
};

}  // namespace MyLeaderboard
