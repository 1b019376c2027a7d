#pragma once
// The start-up splash, shown from the moment the screen root has arrived until
// its own animation ends; then it closes itself. It covers the first seconds
// of a launch, before the loading screen opens.

#include <memory>

#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class LoadingLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// Listens to the splash figure (the layout's "Splash" skeleton) and closes the
// splash when its animation completes.
class LoadingLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Start() override;
    // Closes the splash (OpenViewManager::CloseLoadingLayer).
    void OnLoadingComplete();

    static void RegisterLayoutType();
};

class LoadingLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit LoadingLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
        : UIViewBase("LoadingLayer", std::move(param)) {}
};
