/*
 * Darkens the screen and borrows one button from another view, then hands it back to its old
 * parent. LoadSuccess fetches the control and Init finds the panels under it; until then the mask
 * and highlight calls return without effect. Step2 raises mask and highlight, Step1 and Step3 take
 * both down, and Step3 also closes the layer. Between those calls members hold the button, its
 * former parent and its former scale.
 */
#include "play/TutorialLayer.h"

#include "arena/UIManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::SceneObjectHelper;

namespace {

// Opening and closing the mask share this id, so whichever fade starts last replaces the other
// instead of both pulling at the same image.
constexpr const char* kMaskTween = "OpenBlcokMask";
constexpr const char* kPulseTween = "SetHighlight";

// Yields null when the view has expired, has no root or lacks the named node; SetHighlight ignores
// a null button.
engine::SceneObject* ButtonOf(const std::weak_ptr<GameFrameWork::UIHelper::UIViewBase>& view,
                              const char* name) {
    auto live = view.lock();
    engine::SceneObject* root = live ? live->ViewRoot.Get() : nullptr;
    return root ? SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}

}  // namespace

void TutorialLayer::ViewShowCallback() {
    UIViewBase::ViewShowCallback();
    if (_Ctrl)
        if (engine::ui::Canvas* canvas = _Ctrl->CtrlCanvas.Get()) canvas->sortingOrder = 9990;
}

void TutorialLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<TutorialLayerCtrl>("TutorialLayerCtrl");
}

TutorialLayer::TutorialLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("TutorialLayer", std::move(param)) {}

void TutorialLayer::LoadSuccess() {
    _Ctrl = CtrlAs<TutorialLayerCtrl>();
    Init();
}

void TutorialLayer::Init() {
    // isInit is set only once the control exists, so a call made too early does not use up the one
    // initialisation.
    if (isInit || !_Ctrl) return;
    isInit = true;
    panel_lock = SceneObjectHelper::FindTheChildNode(_Ctrl->Owner(), "Panel_Lock");
    image_panel_BlackMask = SceneObjectHelper::FindTheChildNode(_Ctrl->Owner(), "Panel_BlackMask");
}

void TutorialLayer::OpenBlcokMask() {
    engine::SceneObject* mask = image_panel_BlackMask.Get();
    if (!mask) return;
    engine::tween::Kill(std::string_view(kMaskTween));
    mask->SetActive(true);
    if (auto* image = mask->GetComponent<engine::ui::Image>())
        engine::tween::Fade(image, 0.8f, 0.5f).SetId(kMaskTween);
}

void TutorialLayer::CloseBlcokMask() {
    engine::SceneObject* mask = image_panel_BlackMask.Get();
    if (!mask) return;
    engine::tween::Kill(std::string_view(kMaskTween));
    // The callback goes through a handle because the mask may be destroyed before the 0.25 second
    // fade ends.
    engine::Handle<engine::SceneObject> handle(mask);
    if (auto* image = mask->GetComponent<engine::ui::Image>())
        engine::tween::Fade(image, 0, 0.25f).SetId(kMaskTween).OnComplete([handle] {
            if (engine::SceneObject* m = handle.Get()) m->SetActive(false);
        });
}

void TutorialLayer::SetHighlight(engine::SceneObject* button) {
    if (!button || !_Ctrl) return;
    target = button;
    const engine::Vector3 s = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    helpScale = button->Transform().localScale;
    engine::Log::Info("help scale :" + std::to_string(helpScale.x) + "," +
                      std::to_string(helpScale.y) + "," + std::to_string(helpScale.z));
    engine::tween::Tween pulse = engine::tween::Sequence();
    // One second up, one second back, looped without end until killed by id. With s at 1 the
    // button swings between 1.25 and 1, whatever its own scale was.
    pulse.Append(engine::tween::ScaleTo(button, s * 1.25f, 1));
    pulse.Append(engine::tween::ScaleTo(button, s, 1));
    pulse.SetLoops(-1).SetId(kPulseTween);
    button->SetAsLastSibling();
    oldparent2 = button->Parent();
    // The position is read in world space before the change of parent and written back after it,
    // so the button stays put on screen.
    const engine::Vector2 at = engine::ui::WorldPosition(*button);
    button->SetParent(_Ctrl->Owner());
    engine::ui::SetWorldPosition(*button, at);
    HighlightBuff = button;
}

void TutorialLayer::RecoveryHighLight() {
    engine::SceneObject* button = HighlightBuff.Get();
    if (!button) return;
    // The pulse has to stop before the saved scale is restored, or its next step would overwrite
    // that scale.
    engine::tween::Kill(std::string_view(kPulseTween));
    button->Transform().localScale = helpScale;
    if (engine::SceneObject* parent = oldparent2.Get()) {
        const engine::Vector2 at = engine::ui::WorldPosition(*button);
        button->SetParent(parent);
        engine::ui::SetWorldPosition(*button, at);
    }
    // An empty handle marks that nothing is lifted, which makes a repeated call harmless.
    HighlightBuff.Reset();
    oldparent2.Reset();
}

void TutorialLayer::Step1() {
    RecoveryHighLight();
    CloseBlcokMask();
}

void TutorialLayer::Step2() {
    OpenBlcokMask();
    auto* leaderboard = MyLeaderboard::UIManager::GetInstance();
    const bool home = GameFrameWork::GameDef::GetInstance()->PLAYERINFO_CUR_LAYER ==
                      GameFrameWork::GameDef::E_PLAYERINFO_LAYER::Home;
    SetHighlight(home ? ButtonOf(leaderboard->homeGuideBarLayer, "StartGameBt")
                      : ButtonOf(leaderboard->settlementBetaLayer, "GotoRankBt_G"));
}

void TutorialLayer::Step3() {
    CloseBlcokMask();
    // The button is still a child of the overlay's root here, so it must go home before the
    // overlay closes.
    RecoveryHighLight();
    OverTutorial();
}

void TutorialLayer::OverTutorial() {
    OpenViewManager::CloseTutorialLayer();
}
