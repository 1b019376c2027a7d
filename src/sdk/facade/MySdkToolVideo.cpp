// Rewarded videos: taps, readiness and the fill watch, the start, and what a
// watched or broken-off video grants or announces.

#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/GameHomeShopLayer.h"
#include "economy/GameShopLayer.h"
#include "economy/MobileRewardManager.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"
#include "sdk/session/SesionEventManager.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

namespace {

bool RecordsActions(VIDEO_INDEX index) {
    return index == VIDEO_INDEX::Add || index == VIDEO_INDEX::Undo || index == VIDEO_INDEX::Faucet;
}

void PauseMusic(bool play) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PauseBGM(play);
}

void GrantProp(puzzle::PropType prop, std::optional<int> fixedCount) {
    using GameFrameWork::Messenger;
    auto* props = PropManager::GetInstance();
    const auto it = props->PropRewardDic.find(prop);
    const int count =
        fixedCount ? *fixedCount : (it == props->PropRewardDic.end() ? 0 : it->second);
    props->ChangeCount(prop, count, true);
    Messenger::Broadcast<puzzle::PropType>("MSG_GAMELAYER_REFRESHPROPUI", prop);
    Messenger::Broadcast<puzzle::PropType>("MSG_GAMELAYER_PROP_VIDEO_SUC", prop);
}

// A watched coin-shop video pays the shop that started it; a shop that has
// closed meanwhile gets nothing.
void PayShopCoinVideo(bool atHomePage) {
    auto* registry = MyLeaderboard::UIManager::GetInstance();
    auto* shop = ShopManager::GetInstance();
    auto* coins = CoinManager::GetInstance();
    auto screen = std::dynamic_pointer_cast<GameShopLayer>(registry->gameShopLayer.lock());
    const bool home = OpenViewManager::IsExist("SettlementBetaLayer") ||
                      OpenViewManager::IsExist("ArenaHomeLayer") ||
                      (OpenViewManager::IsExist("HomeGuideBarLayer") &&
                       !OpenViewManager::IsExist("GameShopLayer"));
    const int location = static_cast<int>(home ? CoinLocation::homeshop : CoinLocation::gameshop);
    if (screen && !atHomePage) {
        coins->ChangeCoinData(shop->VideoCoin_1.ShopCoin(), location);
        engine::SceneObject* icon = screen->_Ctrl
                                        ? GameFrameWork::SceneObjectHelper::FindTheChildNode(
                                              screen->_Ctrl->Owner(), "Image_VideoIcon1")
                                        : nullptr;
        screen->GetPropAnimation(shop->VideoCoin_1, icon);
        GameFrameWork::Messenger::Broadcast("MSG_REFRESH_VIDEO_EVENT");
        return;
    }
    GameHomeShopLayer* page = registry->gameHomeShopLayer.Get();
    if (atHomePage && page) {
        coins->ChangeCoinData(shop->VideoCoin_1.ShopCoin(), location);
        page->GetPropAnimation(
            shop->VideoCoin_1,
            GameFrameWork::SceneObjectHelper::FindTheChildNode(page->Owner(), "Image_VideoIcon1"));
        GameFrameWork::Messenger::Broadcast("MSG_REFRESH_VIDEO_EVENT");
        return;
    }
    engine::Log::Info("MySdkTool: the coin shop that showed the video is gone; nothing granted");
}

}  // namespace

bool MySdkTool::SendVideoTap(VIDEO_INDEX index) {
    const engine::DateTime now = engine::DateTime::Now();
    auto it = videoTapTime.find(index);
    if (it != videoTapTime.end() && (now - it->second).TotalSeconds() <= 3.0) return false;
    videoTapTime[index] = now;
    return true;
}

bool MySdkTool::MyIsCanShowRewardVideoGroup(VIDEO_INDEX index) const {
    return VNSDK::isCanShowRewardVideoGroup(PlacementText(index)) == 1;
}

void MySdkTool::MyShowRewardVideo(VIDEO_INDEX index) {
    if (RecordsActions(index))
        LevelManager::GetInstance()->RecordAct(puzzle::Act_Kind::Video_Start, PlacementName(index));
    PauseRemoteCooldowns();
    CurVideoIndex = index;
    CurBigAdType = BigAdType::RewardVideo;
    RVCallbackTimes = 1;
    PauseMusic(false);
    MobileRewardManager::GetInstance()->SetRVStartTime();
    if (index == VIDEO_INDEX::Bubble) {
        GameFrameWork::Messenger::Broadcast("MSG_BUBBLE_VIDEO_STOP");
        GameFrameWork::Messenger::Broadcast("MSG_BUBBLE_VIDEO_INIT");
    }
    MyShowRewardVideoGroup(PlacementText(index));
}

void MySdkTool::MyShowRewardVideoGroup(const std::string& placement) {
    auto* store = GameFrameWork::UserFileData::Instance();
    store->SetIntForKey("RVShowedCount", store->GetIntForKey("RVShowedCount", 0) + 1, true);
    Test_Show_Placement_RewardVideo(placement);
}

void MySdkTool::CheckVideoShow(VIDEO_INDEX index) {
    if (index == VIDEO_INDEX::Null) {
        IsNeedCheckVideoFill = false;
        NowVideoType = VIDEO_INDEX::Null;
        return;
    }
    const std::string text = PlacementText(index);
    Test_reach_Placement_RewardVideo(text);
    MyTGAEvent("gga_video_should_1", {"location"}, {text}, true, false);
    NowVideoType = index;
    CheckVideoFill(index);
}

void MySdkTool::CheckVideoFill(VIDEO_INDEX index) {
    if (MyIsCanShowRewardVideoGroup(index) || NowVideoType == VIDEO_INDEX::Null) {
        IsNeedCheckVideoFill = false;
        MyTGAEvent("gga_video_fill_1", {"location"}, {PlacementText(index)}, true, false);
    } else {
        IsNeedCheckVideoFill = true;
        CheckVideoShouldTime = 20;
    }
}

void MySdkTool::Test_reach_Placement_RewardVideo(const std::string& name) const {
    engine::Log::Info("== ad test == Test_reach_Placement_RewardVideo " + name);
    VNSDK::reachPlacementRewardVideo(name);
}

void MySdkTool::Test_trigger_Placement_RewardVideo(VIDEO_INDEX index) const {
    const std::string text = PlacementText(index);
    engine::Log::Info("== ad test == Test_trigger_Placement_RewardVideo " + text);
    VNSDK::triggerPlacementRewardVideo(text);
}

void MySdkTool::Test_Show_Placement_RewardVideo(const std::string& name) const {
    engine::Log::Info("== ad test == Test_Show_Placement_RewardVideo " + name);
    SesionEventManager::GetInstance()->VNSDKShowRewardVideo(name);
}

void MySdkTool::FinishRVCallBack(const std::string& videotag) {
    using GameFrameWork::Messenger;
    using puzzle::PropType;
    if (RVCallbackTimes > 0 && CurVideoIndex != VIDEO_INDEX::Null) {
        auto* session = MySessionEventManager::GetInstance();
        session->OnVideoFinished();
        session->OnAdsSuccessShowed();
        const std::string text = PlacementText(CurVideoIndex);
        engine::Log::Info("videotag = " + videotag + " " + text);
        Event::gga_video();

        const bool removed = MonetizeManager::GetInstance()->IsRemoveMonetiza;
        switch (CurVideoIndex) {
            case VIDEO_INDEX::Skip:
                Messenger::Broadcast("MSG_GAMELAYER_SKIPCURLEVEL");
                break;
            case VIDEO_INDEX::Add:
                Messenger::Broadcast("MSG_GAMELAYER_ADDBOTTLE");
                Messenger::Broadcast<PropType>("MSG_GAMELAYER_PROP_VIDEO_SUC", PropType::Add);
                break;
            case VIDEO_INDEX::Hint:
                GrantProp(PropType::Hint, std::nullopt);
                break;
            case VIDEO_INDEX::Undo:
                GrantProp(PropType::Undo, removed ? std::optional<int>(3) : std::nullopt);
                break;
            case VIDEO_INDEX::Shuffle:
                GrantProp(PropType::Shuffle, std::nullopt);
                break;
            case VIDEO_INDEX::Spin:
                Messenger::Broadcast("MSG_TABLE_VEDIOSPIN");
                break;
            case VIDEO_INDEX::Faucet:
                GrantProp(PropType::Faucet, removed ? std::optional<int>(1) : std::nullopt);
                break;
            case VIDEO_INDEX::ShopCoin:
                PayShopCoinVideo(ShowVideoAtHomeShopLayer);
                break;
            case VIDEO_INDEX::PickGift:
                Messenger::Broadcast("MSG_PICK_OEN_MORE");
                break;
            case VIDEO_INDEX::Time:
                Messenger::Broadcast("MSG_GAMELAYER_GOTCOIN");
                break;
            case VIDEO_INDEX::Bubble:
                Messenger::Broadcast("MSG_BUBBLE_VIDEO_ON_GET_REWARD");
                break;
            case VIDEO_INDEX::Daily:
                Messenger::Broadcast<std::string>(
                    "MSG_DC_START_LEVEL",
                    DailyChallengeManager::GetInstance()->DaliyLevelDataKey());
                break;
            case VIDEO_INDEX::End:
            case VIDEO_INDEX::Null:
                break;
        }
    }
    RVCallbackTimes = 0;
    ShowVideoAtHomeShopLayer = false;
    if (MobileRewardManager::HasInstance()) MobileRewardManager::Instance()->ReSetBuffEndTime();
    PauseMusic(true);
    if (RecordsActions(CurVideoIndex))
        LevelManager::GetInstance()->RecordAct(puzzle::Act_Kind::Video_True,
                                               PlacementName(CurVideoIndex));
    CurVideoIndex = VIDEO_INDEX::Null;
}

void MySdkTool::NotFinishRVCallBack(const std::string& videotag) {
    engine::Log::Info("NotFinishRVCallBack videotag = " + videotag +
                      " RVCallbackTimes = " + std::to_string(RVCallbackTimes));
    if (RVCallbackTimes > 0) {
        GameFrameWork::Messenger::Broadcast<VIDEO_INDEX>("MSG_NOT_FINISH_RV", CurVideoIndex);
        engine::Log::Info("NotFinishRVCallBack MSG_NOT_FINISH_RV " + PlacementName(CurVideoIndex));
    }
    RVCallbackTimes = 0;
    ShowVideoAtHomeShopLayer = false;
    if (MobileRewardManager::HasInstance()) MobileRewardManager::Instance()->ReSetBuffEndTime();
    PauseMusic(true);
    if (RecordsActions(CurVideoIndex))
        LevelManager::GetInstance()->RecordAct(puzzle::Act_Kind::Video_False,
                                               PlacementName(CurVideoIndex));
}
