#pragma once
// The tracking-permission screen that would lead to the system prompt on
// another platform; here nothing asks for it to open (the tracking step only
// waits), but it is built so the consent order stays whole.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class ATTLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ATTLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Content;  // the explanation, tappable
    engine::Handle<engine::SceneObject> AgreeBtn;
    static void RegisterLayoutType();
};

class ATTLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ATTLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Binds the two elements and sends "gga_warmup".
    void LoadSuccess() override;
    // "AgreeBtn" closes and broadcasts "MSG_CLOSE_ATT_LAYER"; "Content" opens the privacy page.
    void OnClick(engine::SceneObject* clicked);
    // After the base's close: the system prompt (nothing on this platform).
    void OnClose() override;

    ATTLayerCtrl* _LayerCtrl = nullptr;
};
