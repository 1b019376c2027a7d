/*
 * Runs a small dialog with a close and a confirm button. LoadSuccess binds the layout nodes, hooks
 * both buttons to OnClick, sets the texts and plays the entrance. OnClick either just closes the
 * dialog or hands over to DailyChallengeLayer's static helpers, which start the normal level. The
 * leaving flag is set by the first accepted press and is not cleared here, so one dialog acts
 * once.
 */
#include "events/daily/ConfirmationLayer.h"

#include "arena/ArenaManager.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "events/daily/DailyChallengeLayer.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

namespace tween = engine::tween;

using GameFrameWork::SceneObjectHelper;

namespace {
// Reuses the localization control already on the text's object and adds one only when there is
// none, so repeated calls do not stack controls. A null text is ignored.
void SetKey(engine::ui::Text* text, const std::string& key) {
    if (!text) return;
    auto* ctrl = text->Owner()->GetComponent<LocalizationCtrl>();
    (ctrl ? ctrl : text->Owner()->AddComponent<LocalizationCtrl>())->SetKey(key);
}
}  // namespace

void ConfirmationLayerCtrl::Bind() {
    engine::SceneObject* root = Owner();
    Root = SceneObjectHelper::FindTheChildNode(root, "Root");
    closeBtn = SceneObjectHelper::FindTheChildNode(root, "CloseBtn");
    sureBtn = SceneObjectHelper::FindTheChildNode(root, "SureBtn");
    if (auto* o = SceneObjectHelper::FindTheChildNode(root, "ContentText"))
        contentText = o->GetComponent<engine::ui::Text>();
    if (auto* o = SceneObjectHelper::FindTheChildNode(root, "SureText"))
        sureText = o->GetComponent<engine::ui::Text>();
    if (auto* r = Root.Get())
        r->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ConfirmationLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ConfirmationLayerCtrl>(
        "ConfirmationLayerCtrl");
}

ConfirmationLayer::ConfirmationLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ConfirmationLayer", std::move(param)) {}

void ConfirmationLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<ConfirmationLayerCtrl>();
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    auto* c = LayerCtrl;
    // The button handlers hold the view weakly: they neither keep a closed dialog alive nor act on
    // one that is gone.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (engine::SceneObject* b : {c->closeBtn.Get(), c->sureBtn.Get()})
        if (b)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b,
                [weak](engine::SceneObject* e) {
                    if (auto me = std::static_pointer_cast<ConfirmationLayer>(weak.lock()))
                        me->OnClick(e);
                },
                1);
    SetKey(c->contentText.Get(), "b248");
    SetKey(c->sureText.Get(), "b249");
    if (engine::SceneObject* back = SceneObjectHelper::FindTheChildNode(c->Root.Get(), "Back"))
        AnimeManager::InAnime(back);
    // The confirm button starts invisible and at half size, then fades in over 0.2 s while it
    // grows to full size over 0.5 s. The CanvasGroup is added on demand because the fade needs one
    // to work on.
    if (engine::SceneObject* sure = c->sureBtn.Get()) {
        auto* group = sure->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = sure->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = 0;
        sure->Transform().localScale = {0.5f, 0.5f, 0.5f};
        tween::Fade(group, 1, 0.2f).SetEase(tween::Ease::Linear);
        tween::ScaleTo(sure, 1.0f, 0.5f).SetEase(tween::Ease::OutBack);
    }
}

void ConfirmationLayer::OnClick(engine::SceneObject* element) {
    if (!element || leaving) return;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string& name = element->Name();
    if (name == "CloseBtn") {
        leaving = true;
        OpenViewManager::CloseConfirmationLayer();
        GameFrameWork::Messenger::Broadcast("MSG_CLOSE_CONFIRMATION_LAYER");
    } else if (name == "SureBtn") {
        leaving = true;
        // The lesson ends before the arena is asked, so confirming finishes it even when the
        // normal level is refused.
        DailyChallengeLayer::FinishLeaderboardTutorial();
        if (ArenaManager::GetInstance()->CanEnterNormalLevel(
                LevelManager::GetInstance()->CurLevelSerial)) {
            OpenViewManager::CloseGameLayer();
            DailyChallengeLayer::GoToNormalGame(0.25f, nullptr);
        }
        // Queued outside the check above, so the dialog closes after a refusal too. The 0.3 s
        // falls just after the 0.25 s pause given to GoToNormalGame: home closes first, then this
        // dialog. The lambda captures nothing and so does not depend on the view's lifetime.
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [] {
                OpenViewManager::CloseConfirmationLayer();
                DailyChallengeManager::GetInstance()->InNewDailyChallenge = false;
            },
            0.3f);
    }
}
