/*
 * Fills the notice once its view has loaded: the panel is fitted, the target level goes into the
 * description, the panel animates in, and the button is bound to the close request. The second
 * screen here just keeps its controller.
 */
#include "home/ExtraRewardLayer.h"

#include "engine/SceneObject.h"
#include "home/PopupCtrl.h"
#include "remote/CloudCtrlManager.h"
#include "settings/LocalizationCtrl.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

ExtraRewardLayer::ExtraRewardLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ExtraRewardLayer", std::move(param)) {}

void ExtraRewardLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PopupCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->FitPanel("Panel");
    // A layout without this element or its LocalizationCtrl still opens and can be closed; the
    // level is then simply not filled in.
    if (engine::SceneObject* text = _LayerCtrl->Element("DescribeTxt"))
        if (auto* loc = text->GetComponent<LocalizationCtrl>())
            loc->ReplaceData(
                {std::to_string(CloudCtrlManager::GetInstance()->CurExtraReward.targetLevel)});
    AnimeManager::InAnime(_LayerCtrl->Element("Panel"));
    BindClick(*this, _LayerCtrl->Element("ShowExtraRewardBtn"), &ExtraRewardLayer::OnClick, true);
}

void ExtraRewardLayer::OnClick(engine::SceneObject*) {
    OpenViewManager::CloseExtraRewardLayer();
}

GuideMaskLayer::GuideMaskLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GuideMaskLayer", std::move(param)) {}

void GuideMaskLayer::LoadSuccess() {
    _GuideMaskLayerCtrl = CtrlAs<PopupCtrl>();
}
