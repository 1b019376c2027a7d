#pragma once
// The rank tips overlay: three illustrated tips of the leaderboard event joined
// by two arrows, animated in one after another, then a pulsing "tap to close"
// line. A tap anywhere on the dark background closes it, also mid-show.

#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class GameRankTipsLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameRankTipsLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // Sorting layer 80, order 80.
    void Start() override;
    static void RegisterLayoutType();
};

class GameRankTipsLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GameRankTipsLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // The back key closes the tips as a tap on their background does, and only
    // the tips: the screen that opened them lies beneath.
    void OnBack() override { Close(); }
    // Builds the show's timeline from the start.
    void ShowStart();
    void Close();

    engine::Handle<engine::SceneObject> tips_1, tips_2, tips_3;
    engine::Handle<engine::SceneObject> aroow_1, aroow_2;
    engine::Handle<engine::SceneObject> transform_Text_Tips1, transform_Text_Tips2,
        transform_Text_Tips3;
    engine::Handle<engine::ui::Text> text_Tips1, text_Tips2, text_Tips3;
    engine::Handle<engine::SceneObject> transform_Text_TapToClose;
    engine::Handle<engine::ui::Text> text_TapToClose;
    engine::Handle<engine::SceneObject> button_BlackBg;
    engine::Handle<engine::SceneObject> info;

  private:
    void PulseTapToClose();
};
