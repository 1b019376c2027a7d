/*
 * Binds the prompt's elements once the layout has loaded and routes taps on the stars and the next
 * button through one handler, which tells them apart by element name. A star tap lights the row
 * and queues the follow-up for half a second later; the next button closes at once. Both paths
 * share BtnLock, which reads the other way round from its name: true means taps are still
 * accepted, and nothing here sets it back to true.
 */
#include "settings/screens/ReviewLayer.h"

#include "engine/SceneObject.h"
#include "framework/Loom.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerDataType.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

void ReviewLayerCtrl::Bind() {
    using GameFrameWork::SceneObjectHelper;
    infoBox = SceneObjectHelper::FindTheChildNode(Owner(), "infoBox");
    star = SceneObjectHelper::FindTheChildNode(Owner(), "star");
    nextBtn = SceneObjectHelper::FindTheChildNode(Owner(), "NextBtn");
    if (engine::SceneObject* box = infoBox.Get())
        box->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ReviewLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ReviewLayerCtrl>("ReviewLayerCtrl");
}

ReviewLayer::ReviewLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ReviewLayer", std::move(param)) {}

void ReviewLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ReviewLayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    if (engine::SceneObject* box = _LayerCtrl->infoBox.Get()) AnimeManager::InAnime(box);
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    // Each direct child of the star row gets the handler, so what a child does depends on its name
    // and not on its position.
    if (engine::SceneObject* row = _LayerCtrl->star.Get())
        for (size_t i = 0; i < row->ChildCount(); ++i)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(row->Child(i), click, 1,
                                                                     false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(_LayerCtrl->nextBtn.Get(), click, 1,
                                                             false);
}

void ReviewLayer::OnClick(engine::SceneObject* element) {
    if (!element || !BtnLock) return;
    const std::string& name = element->Name();
    // The length check comes first so that name[5] exists. "Start4" passes and gives '4' - '0' =
    // 4, while "Start", "Start0" and "Start12" are ignored and leave the lock open.
    if (name.size() == 6 && name.rfind("Start", 0) == 0 && name[5] >= '1' && name[5] <= '5') {
        Rate(name[5] - '0');
    } else if (name == "NextBtn") {
        BtnLock = false;
        OpenViewManager::CloseReviewLayer();
    }
}

void ReviewLayer::Rate(int stars) {
    BtnLock = false;
    if (engine::SceneObject* row = _LayerCtrl ? _LayerCtrl->star.Get() : nullptr) {
        // Child 1 of a star is its lit look. All are switched off before the first ones are lit,
        // so the result doesn't depend on how the layout left them; a star with fewer than two
        // children is skipped.
        for (size_t i = 0; i < row->ChildCount(); ++i)
            if (row->Child(i)->ChildCount() > 1) row->Child(i)->Child(1)->SetActive(false);
        // With stars = 3, indices 0, 1 and 2 light up. The ChildCount test also stops the loop if
        // the row holds fewer stars than the rating.
        for (size_t i = 0; i < row->ChildCount() && static_cast<int>(i) < stars; ++i)
            if (row->Child(i)->ChildCount() > 1) row->Child(i)->Child(1)->SetActive(true);
    }
    // The delay leaves the lit stars on screen before the prompt goes. The lambda copies the star
    // count and doesn't capture this, so it stays valid even if the layer is gone by the time it
    // runs.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [stars] {
            if (stars <= 3)
                MySdkTool::GetInstance()->OpenEmail();
            else
                MySdkTool::GetInstance()->RateApp();
            PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "1");
            OpenViewManager::CloseReviewLayer();
        },
        0.5f);
}
