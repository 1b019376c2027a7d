#pragma once
// The notification consent dialog: agreeing opens the system settings page of
// the game, where notifications are switched on; disagreeing just closes it.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class NoticeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class NoticeLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> yesBtn, noBtn, Panel;
    // Finds the elements; the panel never grows above its design size.
    void Bind();
    static void RegisterLayoutType();
};

class NoticeLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit NoticeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);

    NoticeLayerCtrl* _LayerCtrl = nullptr;
};
