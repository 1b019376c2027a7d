#pragma once
// The general error pop-up: one of two panels by the code its opener passes
// (GameDef::MyError): 1, the arena's reward data did not load in time; 2, a
// level cannot be entered now. Confirming code 2 away from the home screen leads
// home through the loading screen. Any other code has no panel to confirm: it is
// logged and the screen closes at once rather than trap the player.

#include <memory>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class GeneralErrorLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GeneralErrorLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GeneralErrorLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* clicked);
    void Close_Code_1();
    void Close_Code_2();

    PopupCtrl* _LayerCtrl = nullptr;
};
