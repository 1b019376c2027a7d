#pragma once
// The play screen's controller: the component on the root of the layout
// "GameLayer", holding checked handles to the screen's elements (found by
// name when the view binds it) and the screen adaptation of the bars.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"

namespace engine {
class SceneObject;
}

// A click-tip look: the sprite, and the tint that also reads without art.
struct ClickTipSprite {
    std::string sprite;
    engine::Color color{1, 1, 1, 1};
};

class GameLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;

    // Click tips for invalid and valid pour targets.
    ClickTipSprite Wrong{"Wrong", {1.0f, 0.62f, 0.58f, 0.9f}};
    ClickTipSprite Right{"Right", {0.62f, 0.95f, 0.7f, 0.95f}};

    Element TopButtons, BottomButtons, GuideList, GuideText, BottleList;
    Element Level, VeryHardLevel, SuperHardLevel, CyclicalLevel, ArenaLevel;
    Element BackBtn, PauseBtn, ResetBtn, SkipBtn, GoldBtn, GetRestartCoinsBtn,
        GotoInfiniteModeHomeBt;
    Element WaterDroplets, InfiniteLevelStep, InfiniteLevelScore, InfiniteLevelBestScore;
    Element GoldText;
    Element VideoAwards, VideoBubble, GuideToDaily, FreeGoldCoins;
    Element InfiniteLevelUI, AddBtn, HintBtn, UndoBtn, ShuffleBtn, FaucetBtn, TutorialText,
        PropMask, IntersMask;
    Element Background, CoinBoard, CoinBoardBtn, FadeImg, RestartCoins, RestartCoinsPanel,
        RestartCoinsNum;
    Element UpAnchor, DownAnchor, LevelComplete, LevelFailed, IconCanvas, BestScoreCanvas,
        ScoreCanvas, BestScore, CurScore, NewBest, FireWorks;
    Element FingerGuideBtn, FingerGuideAnim;
    Element ToolBox, OpenToolBoxBtn, CloseToolBoxBtn, LevelInputField, SkipLevelBtn, ReduceLabelBtn,
        LabelCountInputField, AddLabelBtn, LabelControllerToggle, RegenerationLevelToggle,
        RegenerationLabelToggle, ReduceCapacityBtn, CapacityCountInputField, AddCapacityBtn,
        CapacityModeToggle, RegenerationBtn, SetSolveStateBtn, SetFaucetStateBtn,
        SetCanSendEvetnBtn, AddLabel1Btn, AddLabel2Btn;

    // Finds every element under the layout's root by its name (a missing one
    // stays absent and is logged once), then adapts the bars to the screen.
    void BindElements();
    // Names of the elements the layout must hold, in declared order.
    static const std::vector<std::string>& ElementNames();

    // Spreads the prop buttons of `available` (PropType values) over the prop bar.
    void ResetBottomButtonsPos(const std::vector<int>& available);

    // Teaches layouts the controller type "GameLayerCtrl". Idempotent.
    static void RegisterLayoutType();

  private:
    void AdaptToScreen();
    bool adapted_ = false;
};
