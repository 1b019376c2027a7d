#pragma once
// The overlay that walks the player through the leaderboard entrance the first
// time an event runs: a dark mask, one button of the screen below lifted above
// it and pulsing, closed when the player follows the lesson. Its steps are
// called from outside; the overlay itself decides nothing.

#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class TutorialLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class TutorialLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static void RegisterLayoutType();
};

class TutorialLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit TutorialLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    // Above every other screen: sorting order 9990.
    void ViewShowCallback() override;
    void Init();

    void Step0() {}
    // The entrance was tapped: the button goes back, the mask fades out.
    void Step1();
    // The rank screen closed: mask in, and the start (home) or rank (settlement) button pulses.
    void Step2();
    // The lesson is followed: mask out, button back, overlay closed at once.
    void Step3();
    void OverTutorial();

    void OpenBlcokMask();
    void CloseBlcokMask();
    void SetHighlight(engine::SceneObject* button);
    void RecoveryHighLight();

    TutorialLayerCtrl* _Ctrl = nullptr;
    bool isInit = false;
    engine::Handle<engine::SceneObject> panel_lock, image_panel_BlackMask, target, HighlightBuff,
        oldparent2;
    engine::Vector3 helpScale{1, 1, 1};
    int nowStepNumber = -1;
};
