#include "shell/screens/MessageLayer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

void MessageLayerCtrl::Bind() {
    using GameFrameWork::SceneObjectHelper;
    Panel = SceneObjectHelper::FindTheChildNode(Owner(), "Panel");
    Content = SceneObjectHelper::FindTheChildNode(Owner(), "Content");
    CloseBtn = SceneObjectHelper::FindTheChildNode(Owner(), "CloseBtn");
    AccpetBtn = SceneObjectHelper::FindTheChildNode(Owner(), "AccpetBtn");
    const float w = GameFrameWork::GameDef::GetInstance()->realSize.x;
    const float s = (w > 0 ? std::min(w, 1080.0f) : 1080.0f) / 1080;
    if (engine::SceneObject* panel = Panel.Get()) panel->Transform().localScale = {s, s, s};
}

void MessageLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<MessageLayerCtrl>("MessageLayerCtrl");
}

MessageLayer::MessageLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("MessageLayer", std::move(param)) {}

void MessageLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<MessageLayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(_LayerCtrl->AccpetBtn.Get(), click, 1,
                                                             false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(_LayerCtrl->CloseBtn.Get(), click, 1,
                                                             false);
    if (engine::SceneObject* panel = _LayerCtrl->Panel.Get()) {
        panel->Transform().localScale = panel->Transform().localScale * 0.7f;
        AnimeManager::InAnime(panel);
    }
    if (auto* param = OpenParamAs<MessageLayerParam>()) {
        LanguageKey = param->languageKey;
        messageAction = param->action;
    }
    if (engine::SceneObject* content = _LayerCtrl->Content.Get())
        if (auto* text = content->GetComponent<engine::ui::Text>())
            text->text = LocalizationManager::GetInstance()->GetText(LanguageKey);
}

void MessageLayer::OnClick(engine::SceneObject* element) {
    if (!element) return;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (element->Name() == "AccpetBtn") {
        if (messageAction) messageAction();
        OpenViewManager::CloseMessageLayer();
    } else if (element->Name() == "CloseBtn") {
        OpenViewManager::CloseMessageLayer();
    }
}
