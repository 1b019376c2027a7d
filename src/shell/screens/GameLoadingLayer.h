#pragma once
// The waiting screen: a spinning symbol shown while the game waits for an
// outside answer (opened by the busy indicator, closed by it or its time-out).

#include <memory>

#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class GameLoadingLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameLoadingLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static void RegisterLayoutType();
};

class GameLoadingLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GameLoadingLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    // Spins "Image_Loading" a full turn a second, for as long as the screen lives.
    void LoadSuccess() override;
};
