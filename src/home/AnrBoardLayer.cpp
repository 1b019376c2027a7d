/*
 * Pops up the crash notice and keeps the player's choice about further ones in the user store.
 * LoadSuccess fetches the controller first, since the later steps and both click handlers look up
 * their nodes through it.
 */
#include "home/AnrBoardLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "home/PopupCtrl.h"
#include "sdk/facade/MySdkTool.h"

namespace tween = engine::tween;

AnrBoardLayer::AnrBoardLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("AnrBoardLayer", std::move(param)) {}

void AnrBoardLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PopupCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->FitPanel("Panel");
    Init();
    if (engine::SceneObject* panel = _LayerCtrl->Element("Panel")) {
        // Read after FitPanel and before the shrink, because it is the tween's target: a panel at
        // 0.8 starts at 0.25 and returns to 0.8 in half a second, overshooting slightly with
        // OutBack.
        const engine::Vector3 scale = panel->Transform().localScale;
        panel->Transform().localScale = {0.25f, 0.25f, 0.25f};
        tween::ScaleTo(panel, scale, 0.5f).SetEase(tween::Ease::OutBack);
    }
    MySdkTool::GetInstance()->MyTGAEvent("gga_nomemory", {"bodard"}, {"yes"}, true, false);
    engine::Log::Warning("发生过anr闪退 发送事件");
    BindClick(*this, _LayerCtrl->Element("AcceptBtn"), &AnrBoardLayer::OnClick, true);
    BindClick(*this, _LayerCtrl->Element("IsNeedNoticeBtn"), &AnrBoardLayer::SetANRNotice, true);
}

void AnrBoardLayer::Init() {
    // A key never stored reads 0, which leaves the tick hidden.
    const bool off = GameFrameWork::UserFileData::GetInstance()->GetIntForKey(NoticeKey, 0) != 0;
    if (engine::SceneObject* icon = _LayerCtrl->Element("NoticeIcon")) icon->SetActive(off);
}

void AnrBoardLayer::SetANRNotice(engine::SceneObject*) {
    auto* store = GameFrameWork::UserFileData::GetInstance();
    // Read afresh on each click: a stored 0 shows the tick and stores 1, and the next click
    // reverses both.
    const bool off = store->GetIntForKey(NoticeKey, 0) != 0;
    if (engine::SceneObject* icon = _LayerCtrl->Element("NoticeIcon")) icon->SetActive(!off);
    store->SetIntForKey(NoticeKey, off ? 0 : 1, true);
}

void AnrBoardLayer::OnClick(engine::SceneObject*) {
    GameFrameWork::Messenger::Broadcast("MSG_ANR_CHECKANRBOARD");
}
