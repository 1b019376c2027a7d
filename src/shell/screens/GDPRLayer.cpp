/*
 * Shows the consent panel, fills its text with links to the two policy pages and passes the
 * player's agreement to the SDK. LoadSuccess binds the controller first, which also sets the
 * panel's final scale, then fills the texts, hooks up the agree button and plays the opening
 * animation. OnClick closes the screen, asks for the banner and broadcasts to the rest of the
 * game.
 */
#include "shell/screens/GDPRLayer.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "framework/ui/UIHyperlinkText.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::SceneObjectHelper;
using GameFrameWork::UIHyperlinkText;

void GDPRLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    const auto find = [root](const char* name) {
        engine::SceneObject* found = SceneObjectHelper::FindTheChildNode(root, name);
        // A missing element is logged but does not stop the binding; its handle stays empty and
        // later uses test for that.
        if (!found) engine::Log::Error(std::string("GDPRLayerCtrl: no ") + name);
        return found;
    };
    Panel = find("Panel");
    AgreeBtn = find("AgreeBtn");
    Content = find("Content");
    ContentAmazon = find("ContentAmazon");
    m_UIHyperlinkText = SceneObjectHelper::GetTheChildNodeComponetScripts<UIHyperlinkText>(
        root, "m_UIHyperlinkText");
    m_UIHyperlinkTextAmazon = SceneObjectHelper::GetTheChildNodeComponetScripts<UIHyperlinkText>(
        root, "m_UIHyperlinkTextAmazon");
    const float width = GameDef::GetInstance()->realSize.x;
    // The panel shrinks on screens narrower than 1080 and is never enlarged: 720 gives about 0.67,
    // 1440 gives 1. A width of zero or less also gives 1, so the panel cannot vanish.
    const float s = width > 0 ? std::min(width, 1080.0f) / 1080.0f : 1.0f;
    if (engine::SceneObject* panel = Panel.Get()) panel->Transform().localScale = {s, s, s};
    if (engine::SceneObject* general = Content.Get()) general->SetActive(false);
    if (engine::SceneObject* shown = ContentAmazon.Get()) shown->SetActive(true);
}

void GDPRLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GDPRLayerCtrl>("GDPRLayerCtrl");
}

GDPRLayer::GDPRLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GDPRLayer", std::move(param)) {
    const MySdkTool* sdk = MySdkTool::GetInstance();
    GDPRText_EN_Amazon = "To continue playing, we need your confirmation of reading our <a href=" +
                         sdk->VelunorPrivacyPolicy + ">PrivacyPolicy</a>and agreeing with " +
                         "Velunor's <a href=" + sdk->VelunorTermsOfService + ">TermsofService</a>.";
}

void GDPRLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<GDPRLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("GDPRLayer: the layout has no GDPRLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // Both variants get the text, though Bind leaves only one of them visible, so the choice of
    // variant does not matter here.
    const std::string consent = ConsentText();
    for (UIHyperlinkText* text :
         {_LayerCtrl->m_UIHyperlinkText.Get(), _LayerCtrl->m_UIHyperlinkTextAmazon.Get()})
        if (text) text->Init(consent);
    // The button keeps a weak pointer, so a click that arrives after the view is gone does nothing
    // and the button does not keep the view alive.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        _LayerCtrl->AgreeBtn.Get(),
        [weak](engine::SceneObject* clicked) {
            if (auto self = std::static_pointer_cast<GDPRLayer>(weak.lock()))
                self->OnClick(clicked);
        },
        1, true);
    if (engine::SceneObject* panel = _LayerCtrl->Panel.Get()) {
        // Reads the scale Bind has set before overwriting it, so the animation ends at the right
        // size: on a 720 wide screen from 0.25 to about 0.67, with a slight overshoot.
        const engine::Vector3 scale = panel->Transform().localScale;
        panel->Transform().localScale = {0.25f, 0.25f, 0.25f};
        engine::tween::ScaleTo(panel, scale, 0.5f).SetEase(engine::tween::Ease::OutBack);
    }
}

std::string GDPRLayer::ConsentText() const {
    const MySdkTool* sdk = MySdkTool::GetInstance();
    // The order of the two addresses matters, as the table's text refers to them by position:
    // privacy policy first, terms second.
    const std::string text = LocalizationManager::GetInstance()->GetText(
        "gdpr_consent", {sdk->VelunorPrivacyPolicy, sdk->VelunorTermsOfService});
    return text.empty() ? GDPRText_EN_Amazon : text;
}

void GDPRLayer::OnClick(engine::SceneObject* clicked) {
    if (!clicked) return;
    // The button is recognised by its object name, so renaming it in the layout breaks its action
    // without an error.
    const std::string& name = clicked->Name();
    if (name == "AgreeBtn") {
        // The answer is recorded before the banner is requested and before the broadcasts, so code
        // reacting to those comes after the consent is set.
        VELUNOR::Tools::Wrapper::VNSDK::setGDPRResult(1);
        OpenViewManager::CloseGDPRLayer();
        MySdkTool::GetInstance()->MyShowBanner();
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_CLOSE_GDPR_LAYER);
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_GAMELAYER_TIME_CHECK);
    } else if (name == "PrivacyBtn") {
        engine::Application::OpenURL(MySdkTool::GetInstance()->VelunorPrivacyPolicy);
    } else if (name == "TOSBtn") {
        engine::Application::OpenURL(MySdkTool::GetInstance()->VelunorTermsOfService);
    }
}
