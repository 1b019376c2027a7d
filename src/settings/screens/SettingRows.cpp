/*
 * Prepares three settings rows from the player, ad-removal and login state, and carries out the
 * taps on rows, mostly by handing over to MySdkTool or OpenViewManager. Nothing is kept between
 * calls: the set-up functions read the managers at the moment they run, so a changed state shows
 * once the set-up runs again. A null row is accepted there and left alone.
 */
#include "settings/screens/SettingRows.h"

#include "arena/ArenaManager.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/SceneObjectHelper.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

namespace settings {

namespace {

void Click() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
}

// The player may be missing, so the pointer is tested before the names. With Name "abc" and an
// empty FormerName the result is true; once FormerName is filled it is false, and the row goes
// away at the next SetUpRankNameRow.
bool CanSetRankName() {
    const PlayerInfo* player = ArenaManager::GetInstance()->Player.get();
    return player && !player->Name.empty() && player->FormerName.empty();
}

}  // namespace

void SetUpSocialRow(engine::SceneObject* row) {
    if (!row) return;
    if (engine::SceneObject* icon =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(row, "RewardIcon"))
        icon->SetActive(!MonetizeManager::GetInstance()->IsRemoveMonetiza);
    row->SetActive(!GameDef::IsClickedShowFollowFbLayer);
}

void SetUpRankNameRow(engine::SceneObject* row) {
    if (row) row->SetActive(CanSetRankName());
}

void SetUpLoginLabel(engine::SceneObject* row) {
    if (!row) return;
    auto* label = row->GetComponentInChildren<LocalizationCtrl>(true);
    if (!label) return;
    label->Key = MyCloudSync::CloudSyncManager::GetCurLoginType() == MyCloudSync::CSLoginType::None
                     ? "c160"
                     : "c183";
    // Init also finds the text when the label has not started yet.
    label->Init();
}

// The flag that hides the row in SetUpSocialRow also picks the target here: set, the tap goes
// straight to StartFacebook; clear, it opens the follow layer.
void OnSocial() {
    if (GameDef::IsClickedShowFollowFbLayer)
        MySdkTool::GetInstance()->StartFacebook();
    else
        OpenViewManager::OpenFollowFBLayer();
}

// A missing player is treated like one without a former name and gets the naming layer; a filled
// FormerName brings the message "b21" instead.
void OnRankName() {
    const PlayerInfo* player = ArenaManager::GetInstance()->Player.get();
    if (!player || player->FormerName.empty())
        OpenViewManager::OpenLayer("ArenaSetNameLayer", "arenasetnamelayer");
    else
        GameFrameWork::Messenger::Broadcast<std::string>(
            GameDef::MGS_BROADCAST_MESSAGE, LocalizationManager::GetInstance()->GetText("b21"));
}

void OnEmail() {
    MySdkTool::GetInstance()->OpenEmail();
}

void OnMap() {
    engine::Log::Info("打开地图");
    Click();
    MySdkTool::GetInstance()->MyTGAEvent("gga_map", {"click"}, {"click"});
    OpenViewManager::OpenMapSanekLayer();
}

void OnPrivacyPolicy() {
    engine::Application::OpenURL(MySdkTool::GetInstance()->VelunorPrivacyPolicy);
}

void OnTermsOfService() {
    engine::Application::OpenURL(MySdkTool::GetInstance()->VelunorTermsOfService);
}

void OnHelpShift() {
    MySdkTool::GetInstance()->OpenHelpshift();
}

void OnPrivacyWeb() {
    MySdkTool::GetInstance()->OpenPrivacyWeb();
}

void OnLogin() {
    Click();
    if (MyCloudSync::CloudSyncManager::GetCurLoginType() == MyCloudSync::CSLoginType::None)
        OpenViewManager::OpenLayer("CloudSyncLayer", "cloudsynclayer");
    else
        OpenViewManager::OpenLayer("SyncLogoutLayer", "synclogoutlayer");
}

}  // namespace settings
