/*
 * Plays a rewarded video for the coin placement, at once if one is ready, or else after a wait.
 * isNeedLoadVideo marks the wait: a tap sets it, TryLoadingVideo polls only while it is on, and
 * LoadOver clears it and restores the label.
 */
#include "economy/ShopCoinVideoOffer.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/Messenger.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"

namespace {

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}

}  // namespace

void ShopCoinVideoOffer::ShowVideo() {
    BeforeVideoShows();
    MySdkTool::GetInstance()->MyShowRewardVideo(VIDEO_INDEX::ShopCoin);
}

void ShopCoinVideoOffer::SeeVideoForCoin() {
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (sdk->SendVideoTap(VIDEO_INDEX::ShopCoin))
        sdk->MyTGAEvent("gga_video_tap", {"location"}, {PlacementText(VIDEO_INDEX::ShopCoin)}, true,
                        false);
    sdk->Test_trigger_Placement_RewardVideo(VIDEO_INDEX::ShopCoin);
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::ShopCoin)) {
        ShowVideo();
        return;
    }
    // A tap during a wait leaves the start time alone, so tapping cannot stretch the 15 s.
    if (isNeedLoadVideo) return;
    Show(Text_SeeVideo.Get(), false);
    Show(Image_VideoLoading.Get(), true);
    VideoLoadStartTime = Now();
    isNeedLoadVideo = true;
}

void ShopCoinVideoOffer::TryLoadingVideo() {
    if (!isNeedLoadVideo) return;
    MySdkTool* sdk = MySdkTool::GetInstance();
    // Strictly more: a wait begun at 100 s has not timed out at 115 s, but does on the first call
    // after that.
    if (Now() - VideoLoadStartTime > VideoWaitSeconds) {
        sdk->CheckVideoShow(VIDEO_INDEX::ShopCoin);
        GameFrameWork::Messenger::Broadcast<std::string>(
            "MGS_BROADCAST_MESSAGE", LocalizationManager::GetInstance()->GetText("b26"));
        LoadOver();
    }
    if (sdk->MyIsCanShowRewardVideoGroup(VIDEO_INDEX::ShopCoin)) {
        ShowVideo();
        LoadOver();
    }
}

void ShopCoinVideoOffer::LoadOver() {
    Show(Text_SeeVideo.Get(), true);
    Show(Image_VideoLoading.Get(), false);
    isNeedLoadVideo = false;
}
