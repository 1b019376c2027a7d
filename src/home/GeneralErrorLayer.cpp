/*
 * Chooses a panel by error code, shows it and sends its confirm button to the matching close
 * method. The code is read from GameDef::MyError once, while the view loads, so the opener has to
 * set it before opening; a later change does not switch the panel. The clicked button's name, not
 * the code, then decides how the screen closes.
 */
#include "home/GeneralErrorLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/GameDef.h"
#include "home/PopupCtrl.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

GeneralErrorLayer::GeneralErrorLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GeneralErrorLayer", std::move(param)) {}

void GeneralErrorLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PopupCtrl>();
    if (!_LayerCtrl) return;
    // Both panels are hidden first, whatever state the layout left them in, so that only the
    // chosen one is seen.
    for (const char* name : {"Code_1_Panel", "Code_2_Panel"}) {
        _LayerCtrl->FitPanel(name);
        if (engine::SceneObject* p = _LayerCtrl->Element(name)) p->SetActive(false);
    }
    const ErrorCode code = GameDef::MyError;
    const char* panel = code == ErrorCode::code_1   ? "Code_1_Panel"
                        : code == ErrorCode::code_2 ? "Code_2_Panel"
                                                    : nullptr;
    if (!panel) {
        engine::Log::Error("GeneralErrorLayer: no panel for error code " +
                           std::to_string(static_cast<int>(code)) + "; closed");
        // Closed on the next frame: the stack is still opening this view now.
        engine::tween::DelayedCall(0, [] { OpenViewManager::CloseGeneralErrorLayer(); });
        // Leaves before the buttons are bound; with both panels hidden there is nothing to confirm
        // in the frame before the close.
        return;
    }
    if (engine::SceneObject* p = _LayerCtrl->Element(panel)) {
        p->SetActive(true);
        AnimeManager::InAnime(p);
    }
    BindClick(*this, _LayerCtrl->Element("Code_1_ConfirmBt"), &GeneralErrorLayer::OnClick, false);
    BindClick(*this, _LayerCtrl->Element("Code_2_ConfirmBt"), &GeneralErrorLayer::OnClick, false);
}

void GeneralErrorLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "Code_1_ConfirmBt")
        Close_Code_1();
    else if (name == "Code_2_ConfirmBt")
        Close_Code_2();
    else
        engine::Log::Error("General Error Layer 点击错误：" + name);
}

void GeneralErrorLayer::Close_Code_1() {
    OpenViewManager::CloseGeneralErrorLayer();
}

void GeneralErrorLayer::Close_Code_2() {
    // Asked before the close, so the answer describes the screens as they were when the player
    // confirmed. With "HomeGuideBarLayer" present only the pop-up goes away; without it, as inside
    // a level, the loading screen opens after the pop-up's close and leads home.
    const bool home = OpenViewManager::IsExist("HomeGuideBarLayer");
    OpenViewManager::CloseGeneralErrorLayer();
    if (!home) OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
}
