/*
 * Runs the pause screen, from its entry animation to its two ways out. LoadSuccess binds the
 * elements, draws the toggles, starts the animation and connects the buttons, which all report to
 * OnClick. OnClick picks the action by node name: toggles change PlayerSavedSetManager and are
 * then redrawn, while other buttons open further screens. Close returns to the running game at
 * once, whereas GoHome leaves the level and closes both layers a moment later.
 */
#include "settings/screens/PauseLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::UIHelper::UIOpenViewParamsBase;

namespace {

void Click() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
}

}  // namespace

// ---------------------------------------------------------------- controller

void PauseLayerCtrl::Bind() {
    // Pairs each node name with the handle it fills, so a new element needs a row here. The button
    // names are also what OnClick compares with, so a renamed node has to change in both places.
    const std::pair<const char*, Element*> names[] = {
        {"CloseBt", &CloseBt},
        {"SetBGM", &SetBGMBt},
        {"SetClip", &SetClipBt},
        {"SetVibrate", &SetVibrateBt},
        {"SetAchromatopsia", &SetAchromatopsiaBt},
        {"SetPlug", &SetPlugBt},
        {"BackGame", &BackGameBt},
        {"ShareGame", &ShareGameBt},
        {"Help", &HelpBt},
        {"GotoShopBt", &GotoShopBt},
        {"GotoMap", &GotoMapBt},
        {"GotoHome", &GotoHomeBt},
        {"CenterArea", &CenterArea},
        {"DownArea", &DownArea},
        {"BGArea", &BGArea},
        {"AnimeBox", &AnimeBox},
    };
    for (const auto& [name, slot] : names)
        *slot = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
}

// The values are matched by position and the order differs from the one in BindButtons. Swapping
// two would tie a row to the wrong setting.
settings::ToggleRows PauseLayerCtrl::Toggles() const {
    return {SetAchromatopsiaBt.Get(), SetPlugBt.Get(), SetBGMBt.Get(), SetClipBt.Get(),
            SetVibrateBt.Get()};
}

void PauseLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<PauseLayerCtrl>("PauseLayerCtrl");
}

// ---------------------------------------------------------------- view

PauseLayer::PauseLayer(std::shared_ptr<UIOpenViewParamsBase> param)
    : UIViewBase("PauseLayer", std::move(param)) {}

void PauseLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PauseLayerCtrl>();
    // EntryAnimation and BindButtons use the controller without checking it, so they may only run
    // past this point.
    if (!_LayerCtrl) {
        engine::Log::Error("PauseLayer: the layout's controller is not a PauseLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    if (engine::SceneObject* centre = _LayerCtrl->CenterArea.Get())
        centre->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // Sent with 4 on opening; Close sends the same message with 5.
    Messenger::Broadcast<int>(GameFrameWork::GameDef::MSG_GAMELAYER_VIDEOAWARDS, 4);
    // Zero duration on opening, while a tap on a toggle redraws with 0.25.
    RefreshRemindImg(0);
    EntryAnimation();
    BindButtons();
}

void PauseLayer::RefreshRemindImg(float duration) {
    // The namespace has to be spelled out, since the plain name would find this method instead of
    // the free function.
    if (_LayerCtrl) settings::RefreshRemindImg(_LayerCtrl->Toggles(), duration);
}

void PauseLayer::EntryAnimation() {
    PauseLayerCtrl* c = _LayerCtrl;
    if (engine::SceneObject* box = c->AnimeBox.Get()) AnimeManager::InAnime(box);
    if (engine::SceneObject* down = c->DownArea.Get())
        down->Transform().localScale = engine::Vector3::One();
    // The second value is the start delay in seconds, which makes the buttons appear one after
    // another. GotoMap and GotoShopBt share 0.3 and come in together; their scaling ends at 0.3 +
    // 0.5 = 0.8 s.
    const std::pair<engine::SceneObject*, float> buttons[] = {
        {c->BackGameBt.Get(), 0.0f}, {c->GotoHomeBt.Get(), 0.1f}, {c->HelpBt.Get(), 0.2f},
        {c->GotoMapBt.Get(), 0.3f},  {c->GotoShopBt.Get(), 0.3f},
    };
    for (const auto& [button, delay] : buttons) {
        if (!button) continue;
        // The fade works on a CanvasGroup, so a button without one gets it here.
        auto* group = button->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = button->AddComponent<engine::ui::CanvasGroup>();
        // Alpha and scale are set now rather than by the tweens, which wait for their delay.
        // Otherwise a delayed button would stand there at full size before its turn.
        group->alpha = 0;
        button->Transform().localScale = {0.5f, 0.5f, 0.5f};
        engine::tween::Fade(group, 1, 0.2f).SetDelay(delay).SetEase(engine::tween::Ease::Linear);
        engine::tween::ScaleTo(button, 1.0f, 0.5f)
            .SetDelay(delay)
            .SetEase(engine::tween::Ease::OutBack);
    }
}

void PauseLayer::BindButtons() {
    PauseLayerCtrl* c = _LayerCtrl;
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    // The toggles keep still under the finger; the other buttons press in.
    for (const auto* toggle :
         {&c->SetBGMBt, &c->SetClipBt, &c->SetVibrateBt, &c->SetAchromatopsiaBt, &c->SetPlugBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(toggle->Get(), click, 0, false);
    for (const auto* button : {&c->CloseBt, &c->BackGameBt, &c->ShareGameBt, &c->HelpBt,
                               &c->GotoShopBt, &c->GotoMapBt, &c->GotoHomeBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(button->Get(), click, 1, false);
}

// Handles the taps of both groups bound in BindButtons. A name without a branch is only logged, so
// a newly bound button needs one here too.
void PauseLayer::OnClick(engine::SceneObject* element) {
    if (!element) return;
    const std::string& name = element->Name();
    PlayerSavedSetManager* set = PlayerSavedSetManager::GetInstance();
    if (name == "CloseBt" || name == "BackGame") {
        Close();
    } else if (name == "SetBGM") {
        set->SetBGM();
        RefreshRemindImg(0.25f);
        Click();
    } else if (name == "SetClip") {
        // The setting changes before the redraw and the click sound, so both are requested under
        // the new value.
        set->SetClip();
        RefreshRemindImg(0.25f);
        Click();
    } else if (name == "SetVibrate") {
        set->SetVibrate();
        RefreshRemindImg(0.25f);
        Click();
    } else if (name == "SetAchromatopsia") {
        set->SetAchromatopsia();
        RefreshRemindImg(0.25f);
        // Broadcast after the setting has changed, so that a listener reading it gets the new
        // value. The cork message below follows the same order.
        Messenger::Broadcast(GameFrameWork::GameDef::MSG_GAMELAYER_REFRESHCOLOR);
        Click();
    } else if (name == "SetPlug") {
        set->SetPlug();
        RefreshRemindImg(0.25f);
        Messenger::Broadcast(GameFrameWork::GameDef::MSG_SWITCH_CORK);
        Click();
    } else if (name == "GotoHome") {
        // No click sound here, because GoHome plays it itself and only for the first tap.
        GoHome();
    } else if (name == "GotoMap") {
        MySdkTool::GetInstance()->MyTGAEvent("gga_map", {"click"}, {"click"});
        OpenViewManager::OpenMapSanekLayer();
        Click();
    } else if (name == "GotoShopBt") {
        OpenViewManager::OpenShopLayer();
        Click();
    } else if (name == "Help") {
        MySdkTool::GetInstance()->OpenEmail();
    } else if (name == "ShareGame") {
    } else {
        engine::Log::Error("set beta layer 点击错误：" + name);
    }
}

void PauseLayer::Close() {
    using GameFrameWork::GameDef;
    // Keep the view alive while it closes itself.
    auto self = shared_from_this();
    // The order matters: the layer is closed before "GameLayer" is displayed again, and the
    // closing message goes out last, when both have been done.
    Messenger::Broadcast(GameDef::MSG_BUBBLE_VIDEO_SHOW_PARTICLE);
    Messenger::Broadcast<int>(GameDef::MSG_GAMELAYER_VIDEOAWARDS, 5);
    OpenViewManager::ClosePauseLayer();
    Messenger::Broadcast(GameDef::MSG_GAMELAYER_TIME_CHECK);
    OpenViewManager::ReDisplay("GameLayer");
    Click();
    Messenger::Broadcast(GameDef::MSG_CLOSE_PAUSE_LAYER);
}

void PauseLayer::GoHome() {
    // The layer stays open for another 0.3 s after the first tap, so a second one could still
    // arrive and would report and leave the level again. The flag is not reset here, which allows
    // one departure per view.
    if (gotohome) return;
    gotohome = true;
    LevelManager* lm = LevelManager::GetInstance();
    lm->SendPlayerActs();
    Click();
    CloudCtrlManager::GetInstance()->PauseCdTimer();
    MySdkTool::GetInstance()->SendEvent_TrytoPlay();
    play::LeaveLevelForHome();
    // The play screen stays for the loading screen's first moments.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            // The callback captures nothing from this view, so it doesn't depend on the view still
            // existing when it runs. The game layer is closed as well, so nothing is displayed
            // again as in Close.
            OpenViewManager::CloseGameLayer();
            OpenViewManager::ClosePauseLayer();
        },
        0.3f);
}
