#include "shell/screens/GameLoadingLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/ui/SceneObjectHelper.h"

void GameLoadingLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameLoadingLayerCtrl>("GameLoadingLayerCtrl");
}

// Built with the default controller settings: a plain layer, shown, no back key.
GameLoadingLayer::GameLoadingLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameLoadingLayer", std::move(param), GameFrameWork::UIHelper::UICtrlBaseParam{}) {
}

void GameLoadingLayer::LoadSuccess() {
    engine::SceneObject* symbol =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(ViewRoot.Get(), "Image_Loading");
    if (!symbol) {
        engine::Log::Error("GameLoadingLayer: no Image_Loading");
        return;
    }
    // Clockwise, on past 360 degrees; the tween dies with the symbol.
    engine::tween::Rotate(symbol, -360, 1).SetEase(engine::tween::Ease::Linear).SetLoops(-1);
}
