/*
 * Shows a localised message as either a question or a plain notice, depending on whether the
 * caller passed an action. LoadSuccess binds the controller, copies the opening parameters into
 * the view, and then adjusts title and buttons to the kind of message. OnClick later reads the
 * copied action and closes the dialog through OpenViewManager.
 */
#include "shell/screens/MessageLayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::SceneObjectHelper;

void MessageLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    for (const char* name : {"Panel", "Content", "CloseBtn", "AccpetBtn"})
        if (!SceneObjectHelper::FindTheChildNode(root, name))
            engine::Log::Error(std::string("MessageLayerCtrl: no ") + name);
    Panel = SceneObjectHelper::FindTheChildNode(root, "Panel");
    Content = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Content");
    CloseBtn = SceneObjectHelper::FindTheChildNode(root, "CloseBtn");
    AccpetBtn = SceneObjectHelper::FindTheChildNode(root, "AccpetBtn");
    const float width = GameFrameWork::GameDef::GetInstance()->realSize.x;
    // Width 540 gives 0.5, 1440 is capped at 1, and an unset width of 0 also gives 1.
    const float s = width > 0 ? std::min(width, 1080.0f) / 1080.0f : 1.0f;
    if (engine::SceneObject* panel = Panel.Get()) panel->Transform().localScale = {s, s, s};
}

void MessageLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<MessageLayerCtrl>("MessageLayerCtrl");
}

MessageLayer::MessageLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("MessageLayer", std::move(param)) {}

void MessageLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<MessageLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("MessageLayer: the layout has no MessageLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // A button callback locks the view for the length of OnClick, so the object survives even if
    // the action closes the dialog; once the view is gone, a click does nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (engine::SceneObject* button : {_LayerCtrl->AccpetBtn.Get(), _LayerCtrl->CloseBtn.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            button,
            [weak](engine::SceneObject* clicked) {
                if (auto self = std::static_pointer_cast<MessageLayer>(weak.lock()))
                    self->OnClick(clicked);
            },
            1, true);
    if (engine::SceneObject* panel = _LayerCtrl->Panel.Get()) {
        // Multiplies the scale that Bind has set, so it has to follow Bind: on a 540-wide screen
        // the panel enters at 0.5 * 0.7 = 0.35.
        panel->Transform().localScale = panel->Transform().localScale * 0.7f;
        AnimeManager::InAnime(panel);
    }
    // Without parameters the action stays empty, and the dialog takes the form of a notice.
    if (const auto* param = OpenParamAs<MessageLayerParam>()) {
        LanguageKey = param->languageKey;
        messageAction = param->action;
        if (param->layer) SetSortingLayer(static_cast<int>(*param->layer));
    }
    LocalizationManager* words = LocalizationManager::GetInstance();
    if (engine::ui::Text* content = _LayerCtrl->Content.Get())
        content->text = words->GetText(LanguageKey);
    // A question asks "are you sure" and offers no and yes; a plain notice is
    // titled a notice and has one button that takes it in.
    const bool question = static_cast<bool>(messageAction);
    engine::SceneObject* panel = _LayerCtrl->Panel.Get();
    if (auto* title =
            SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(panel, "Title"))
        title->text = words->GetText(question ? "sync_confirm_title" : "message_notice_title");
    // A question keeps both buttons as the layout has them; everything below applies to a notice.
    if (question) return;
    if (engine::SceneObject* close = _LayerCtrl->CloseBtn.Get()) close->SetActive(false);
    if (engine::SceneObject* accept = _LayerCtrl->AccpetBtn.Get()) {
        // With the close button hidden, the accept button moves to x = 0 instead of keeping its
        // place beside it.
        accept->Transform().anchoredPosition.x = 0;
        if (auto* label = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                accept, "Label"))
            label->text = words->GetText("b49");
    }
}

void MessageLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (!clicked) return;
    if (clicked->Name() == "AccpetBtn") {
        // The screen may go with the action's effects; keep the action alive for its run.
        const std::function<void()> action = messageAction;
        if (action) action();
        // Closing comes after the action, so the dialog is still open while the action runs. A
        // notice has no action and only closes.
        OpenViewManager::CloseMessageLayer();
    } else if (clicked->Name() == "CloseBtn") {
        OpenViewManager::CloseMessageLayer();
    }
}
