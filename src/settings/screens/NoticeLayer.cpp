/*
 * Shows the consent dialog and handles its two answers. LoadSuccess has the controller find and
 * scale its elements, binds both buttons to OnClick and lets the panel pop in. OnClick tells the
 * buttons apart by node name, and both answers end by closing the layer.
 */
#include "settings/screens/NoticeLayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/bridge/VNSDK.h"
#include "shell/openview/OpenViewManager.h"

void NoticeLayerCtrl::Bind() {
    using GameFrameWork::SceneObjectHelper;
    yesBtn = SceneObjectHelper::FindTheChildNode(Owner(), "AgreeBtn");
    noBtn = SceneObjectHelper::FindTheChildNode(Owner(), "DisagreeBtn");
    Panel = SceneObjectHelper::FindTheChildNode(Owner(), "Panel");
    const float w = GameFrameWork::GameDef::GetInstance()->realSize.x;
    // A real width of 720 gives 720 / 1080, about 0.67, while 1440 is capped and gives 1. A width
    // of zero or less counts as 1080, so the panel can't shrink to nothing.
    const float s = (w > 0 ? std::min(w, 1080.0f) : 1080.0f) / 1080;
    if (engine::SceneObject* panel = Panel.Get()) panel->Transform().localScale = {s, s, s};
}

void NoticeLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<NoticeLayerCtrl>("NoticeLayerCtrl");
}

NoticeLayer::NoticeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("NoticeLayer", std::move(param)) {}

void NoticeLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<NoticeLayerCtrl>();
    if (!_LayerCtrl) return;
    // Must run before the handles are used below, and before the animation reads the panel's
    // scale.
    _LayerCtrl->Bind();
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(_LayerCtrl->yesBtn.Get(), click, 1,
                                                             false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(_LayerCtrl->noBtn.Get(), click, 1,
                                                             false);
    if (engine::SceneObject* panel = _LayerCtrl->Panel.Get()) {
        // The fitted scale is read before 0.25 overwrites it, and the tween ends on it. Ending on
        // a fixed 1 would undo the fit on narrow screens.
        const engine::Vector3 s = panel->Transform().localScale;
        panel->Transform().localScale = {0.25f, 0.25f, 0.25f};
        engine::tween::ScaleTo(panel, s, 0.5f).SetEase(engine::tween::Ease::OutBack);
    }
}

void NoticeLayer::OnClick(engine::SceneObject* element) {
    if (!element) return;
    // These names must stay equal to the ones Bind searches for, otherwise the tap is ignored
    // without a log line.
    if (element->Name() == "AgreeBtn") {
        engine::Log::Info("同意通知");
        VELUNOR::Tools::Wrapper::VNSDK::goToSet();
        OpenViewManager::CloseNoticeLayer();
    } else if (element->Name() == "DisagreeBtn") {
        engine::Log::Info("不同意通知");
        OpenViewManager::CloseNoticeLayer();
    }
}
