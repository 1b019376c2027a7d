#pragma once
// The dialog the play screen's back button opens during a daily level:
// confirming leaves the daily challenge for the player's normal level.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class ConfirmationLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ConfirmationLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Root, closeBtn, sureBtn;
    engine::Handle<engine::ui::Text> contentText, sureText;
};

class ConfirmationLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "confirmationlayer";
    explicit ConfirmationLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);

    ConfirmationLayerCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    // Leaving has begun: a second confirm would start the normal level twice.
    bool leaving = false;
};
