#pragma once
// The leaderboard's interface manager. Least form: the views the screen opener
// hands to it (owned by the screen stack; held weakly here).

#include <memory>

#include "framework/MonoSingleton.h"

namespace GameFrameWork::UIHelper {
class UIViewBase;
}

namespace MyLeaderboard {

class UIManager : public GameFrameWork::MonoSingleton<UIManager> {
  public:
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> homeGuideBarLayer;
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> settlementBetaLayer;
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> tutorialLayer;
    bool isCreateTranceTitle = false;
};

}  // namespace MyLeaderboard
