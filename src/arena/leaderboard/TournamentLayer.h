#pragma once
// The announcement of a running leaderboard event: title, description, a
// countdown to the end and a play button that leads to the rank screen.

#include <functional>

#include "arena/leaderboard/BaseUI.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace engine::ui {
class Text;
}

namespace MyLeaderboard {

class TournamentLayer : public BaseUI, public engine::ui::BackKeyHandler {
  public:
    // Closing opens the rank screen.
    void SetData(bool rankHint) { isRankHint = rankHint; }
    void CloseFunc();
    // The back key closes the screen while nothing lies over it.
    void OnBackKey() override {
        if (CanClick) CloseFunc();
    }
    void PlayFunc();

  protected:
    void Start() override;
    void Update() override;

  private:
    void InitUI();
    void EnterAction();
    void CloseAction(bool isGohomeLayer, std::function<void()> action);

    float timer = 1;
    engine::Handle<engine::ui::Text> timeTxt;
    engine::Handle<engine::SceneObject> countdownTime;
    bool isRankHint = false;
};

}  // namespace MyLeaderboard
