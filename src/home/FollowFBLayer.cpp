/*
 * Shows the invitation and carries out the player's answer. Opening it stores "FollowFaceBook" as
 * true and either answer stores false. MonetizeManager's IsRemoveMonetiza decides both how the
 * button looks and whether following pays coins. Both answers end the same way, with the close
 * request followed by the broadcast.
 */
#include "home/FollowFBLayer.h"

#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/PopupCtrl.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::UserFileData;

FollowFBLayer::FollowFBLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("FollowFBLayer", std::move(param)) {}

void FollowFBLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<PopupCtrl>();
    // Without a controller nothing is stored or bound, so "FollowFaceBook" does not turn true for
    // an invitation whose buttons could not answer it.
    if (!_LayerCtrl) return;
    _LayerCtrl->FitPanel("Panel");
    // Stored before the buttons are bound, so the false written by an answer comes after this true
    // and is the value that stays.
    UserFileData::GetInstance()->SetBoolForKey("FollowFaceBook", true, true);
    BindClick(*this, _LayerCtrl->Element("CloseBtn"), &FollowFBLayer::OnClick, true);
    BindClick(*this, _LayerCtrl->Element("FollowBtn"), &FollowFBLayer::OnClick, true);
    // With the coin economy removed the button shows its plain root and the "facebook" sprite,
    // otherwise the coin root and "facebook_coin". GotoFollowFB reads the same flag again before
    // paying, so picture and payment agree as long as it does not change while the screen is open.
    const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
    if (engine::SceneObject* o = _LayerCtrl->Element("BtnCoinIconRoot")) o->SetActive(!removed);
    if (engine::SceneObject* o = _LayerCtrl->Element("BtnIconRoot")) o->SetActive(removed);
    if (engine::SceneObject* icon = _LayerCtrl->Element("FacebookIcon"))
        if (auto* image = icon->GetComponent<engine::ui::Image>())
            image->sprite = removed ? "facebook" : "facebook_coin";
    Init();
}

void FollowFBLayer::Init() {
    AnimeManager::InAnime(_LayerCtrl->Element("Panel"));
}

void FollowFBLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    // A null sender gives an empty name, which matches neither button and ends in the log line.
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "FollowBtn")
        GotoFollowFB();
    else if (name == "CloseBtn")
        Close();
    else
        engine::Log::Info("FollowFBLayer 点击错误");
}

// The click itself counts as following: the flags are stored and the coins paid without waiting
// for a result from StartFacebook.
void FollowFBLayer::GotoFollowFB() {
    MySdkTool* sdk = MySdkTool::GetInstance();
    sdk->MyTGAEvent("gga_fb_lead", {"click"}, {"yes"}, true, false);
    auto* store = UserFileData::GetInstance();
    store->SetBoolForKey("FollowFaceBook", false, true);
    engine::Log::Info("==event== gga_fb_lead yes");
    GameDef::IsClickedShowFollowFbLayer = true;
    store->SetBoolForKey("IsHadFollowFb", true, true);
    sdk->StartFacebook();
    if (!MonetizeManager::GetInstance()->IsRemoveMonetiza) {
        // The balance changes first and the flight is only the picture of it, so the 100 coins are
        // paid even when there is no target to fly to.
        CoinManager::GetInstance()->ChangeCoinData(Coins,
                                                   static_cast<int>(CoinLocation::focusfacebook));
        // Over the settings screen the coins fly without a bar to land in.
        engine::SceneObject* target = nullptr;
        // The target also stays null when no coin bar is registered, which is why CoinBar is
        // tested before Get() is used.
        if (!OpenViewManager::IsExist("SetReleaseLayer") && AnimeManager::CoinBar)
            target = GameFrameWork::SceneObjectHelper::FindTheChildNode(AnimeManager::CoinBar.Get(),
                                                                        "Image_Icon");
        AnimeManager::GetInstance()->GetItemAnim_2(Coins, AnimeManager::AnimeItemType::coins,
                                                   target, nullptr);
    }
    // Only a player with a cloud login uploads. It comes after the flags and the coins so that the
    // upload starts when both are already in place.
    if (MyCloudSync::CloudSyncManager::GetCurLoginType() != MyCloudSync::CSLoginType::None)
        MyCloudSync::CloudSyncManager::UploadData();
    OpenViewManager::CloseFollowFBLayer();
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_FOLLOW_FB_LAYER");
}

// Declining leaves "IsHadFollowFb" and IsClickedShowFollowFbLayer untouched; apart from the event,
// only the waiting flag is reset.
void FollowFBLayer::Close() {
    MySdkTool::GetInstance()->MyTGAEvent("gga_fb_lead", {"click"}, {"no"}, true, false);
    UserFileData::GetInstance()->SetBoolForKey("FollowFaceBook", false, true);
    engine::Log::Info("==event== gga_fb_lead no");
    OpenViewManager::CloseFollowFBLayer();
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_FOLLOW_FB_LAYER");
}
