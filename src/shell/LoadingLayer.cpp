/*
 * Ends the splash when its figure's animation completes, or at once when Start finds no playing
 * figure; either way OnLoadingComplete has OpenViewManager close the layer.
 */
#include "shell/LoadingLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "framework/ui/SceneObjectHelper.h"
#include "shell/openview/OpenViewManager.h"

void LoadingLayerCtrl::Start() {
    engine::SceneObject* splash =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), "Splash");
    // A missing node, a missing skeleton and a figure that isn't playing all take the early close
    // below.
    auto* figure = splash ? splash->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    if (!figure || !figure->IsPlaying()) {
        // Without its animation nothing would ever close the splash.
        engine::Log::Error("LoadingLayerCtrl: the splash has no playing animation");
        OnLoadingComplete();
        return;
    }
    // Holding a handle instead of `this` makes a completion after the controller's destruction do
    // nothing.
    engine::Handle<LoadingLayerCtrl> self(this);
    figure->onComplete.AddListener([self](const std::string&) {
        if (LoadingLayerCtrl* live = self.Get()) live->OnLoadingComplete();
    });
}

void LoadingLayerCtrl::OnLoadingComplete() {
    OpenViewManager::CloseLoadingLayer();
}

void LoadingLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<LoadingLayerCtrl>("LoadingLayerCtrl");
}
