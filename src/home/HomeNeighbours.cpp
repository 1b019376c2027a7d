#include "home/HomeNeighbours.h"

#include "arena/DataController.h"
#include "arena/LocalRankManager.h"
#include "sdk/facade/MySdkTool.h"

#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "play/PlayNeighbours.h"
#include "sdk/deeplink/RedeemManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

namespace home {

namespace {
std::unique_ptr<HomeNeighbours>& Slot() {
    static std::unique_ptr<HomeNeighbours> instance = std::make_unique<HomeNeighbours>();
    return instance;
}
}  // namespace

HomeNeighbours& HomeNeighbours::Get() {
    return *Slot();
}

void HomeNeighbours::Install(std::unique_ptr<HomeNeighbours> neighbours) {
    Slot() = neighbours ? std::move(neighbours) : std::make_unique<HomeNeighbours>();
}

bool HomeNeighbours::RedeemResultWaiting() {
    return RedeemManager::GetInstance()->ShouldShow;
}
bool HomeNeighbours::IsNeedAnrBoard() {
    return play::PlayNeighbours::Get().IsNeedAnrBoard();
}
void HomeNeighbours::GrantSelectedGift() {
    // The gift bundles come with the shop; the owed flag must not hold the chain.
    engine::Log::Warning("home: the selected gift is not granted in this build");
    ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 0;
}
std::pair<std::string, std::string> HomeNeighbours::OwedViceReward(const std::string&) {
    return {"", "0"};
}
int HomeNeighbours::SpinChance() {
    return SpinDataManager::GetInstance()->Spinchance;
}
int HomeNeighbours::NewbiesGiftGroup() {
    return MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup;
}
bool HomeNeighbours::NewbiesGiftReady() {
    auto* data = MyLeaderboard::DataController::GetInstance();
    return data->IsReadyShowNewPlayerPackLayer() && !data->IsShowNewPlayerPackLayer();
}
bool HomeNeighbours::FestivalReady() {
    return false;
}
void HomeNeighbours::FestivalSceneCheck(const std::string&) {
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_FESTICVAL_GEN2");
}
HomeNeighbours::CyclicalDue HomeNeighbours::CyclicalCheck() {
    return CyclicalDue::Nothing;
}
void HomeNeighbours::LocalRankOverCheck(bool backHome) {
    LocalRankManager::Instance()->OverCheck(backHome);
}
bool HomeNeighbours::LocalRankOpenCheck() {
    return LocalRankManager::Instance()->OpenCheck();
}
bool HomeNeighbours::CanEnterNormalLevel(int) {
    return true;
}

bool HomeNeighbours::OpenPopUp(const std::string& viewName, const std::function<void()>& open) {
    if (!OpenViewManager::ScreenType(viewName)) {
        engine::Log::Warning("home: " + viewName + " cannot open in this build; going on");
        return false;
    }
    open();
    return true;
}

}  // namespace home
