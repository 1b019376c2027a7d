/*
 * Drives a screen with two tappable elements, from binding to closing. LoadSuccess finds them in
 * the layout and routes their taps to OnClick, which tells them apart by object name. The agree
 * tap closes the view through OpenViewManager and then broadcasts a message, while OnClose
 * finishes with the AttManager prompt call.
 */
#include "sdk/consent/ATTLayer.h"

#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/consent/AttManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

void ATTLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ATTLayerCtrl>("ATTLayerCtrl");
}

ATTLayer::ATTLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ATTLayer", std::move(param)) {}

void ATTLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ATTLayerCtrl>();
    // Without the control nothing is bound and "gga_warmup" is not sent.
    if (!_LayerCtrl) {
        engine::Log::Error("ATTLayer: the layout has no ATTLayerCtrl");
        return;
    }
    engine::SceneObject* root = _LayerCtrl->Owner();
    _LayerCtrl->Content = GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "Content");
    _LayerCtrl->AgreeBtn = GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "AgreeBtn");
    // The listeners hold a weak pointer, so they do not keep the view alive, and a tap that comes
    // after it is gone does nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (engine::SceneObject* element : {_LayerCtrl->AgreeBtn.Get(), _LayerCtrl->Content.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            element,
            [weak](engine::SceneObject* clicked) {
                if (auto self = std::static_pointer_cast<ATTLayer>(weak.lock()))
                    self->OnClick(clicked);
            },
            0, true);
    MySdkTool::GetInstance()->MyTGAEvent("gga_warmup", std::nullopt, std::nullopt, true, false);
}

void ATTLayer::OnClick(engine::SceneObject* clicked) {
    if (!clicked) return;
    // These names must stay equal to the ones LoadSuccess looks up.
    if (clicked->Name() == "AgreeBtn") {
        OpenViewManager::CloseATTLayer();
        GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_CLOSE_ATT_LAYER);
    } else if (clicked->Name() == "Content") {
        engine::Application::OpenURL(MySdkTool::GetInstance()->VelunorPrivacyPolicy);
    }
}

void ATTLayer::OnClose() {
    UIViewBase::OnClose();
    AttManager::ShowAppleAttUI();
}
