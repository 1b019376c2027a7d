#include "settlement/SettlementNeighbours.h"

#include "arena/LocalRankManager.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/Messenger.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

namespace settlement {

namespace {
std::unique_ptr<SettlementNeighbours>& Slot() {
    static std::unique_ptr<SettlementNeighbours> slot = std::make_unique<SettlementNeighbours>();
    return slot;
}
}  // namespace

SettlementNeighbours& SettlementNeighbours::Get() {
    return *Slot();
}

void SettlementNeighbours::Install(std::unique_ptr<SettlementNeighbours> neighbours) {
    Slot() = neighbours ? std::move(neighbours) : std::make_unique<SettlementNeighbours>();
}

// The remote daily-challenge group is not fetched on the desktop.
int SettlementNeighbours::DaliyChallengesFirebaseGroup() {
    return 0;
}
int SettlementNeighbours::LevelColor2307AndroidFirebaseGroup() {
    return MySdkTool::GetInstance()->LevelColor2307AndroidFirebaseGroup;
}
bool SettlementNeighbours::IsRemoveMonetiza() {
    return MonetizeManager::GetInstance()->IsRemoveMonetiza;
}

// The extra reward's remote switches are off until remote tuning brings them.
bool SettlementNeighbours::ExtraRewardDue() {
    return false;
}
void SettlementNeighbours::RunExtraReward(engine::SceneObject*) {
    GameFrameWork::Messenger::Broadcast("MSG_EXTRAREWARD_FINISHED");
}

void SettlementNeighbours::BlackFridayOverCheck() {
    GameFrameWork::Messenger::Broadcast("MSG_BLACK_FRIDAY_CLOSE");
}
// The festival units are not built yet: never ready, so the step passes on.
bool SettlementNeighbours::FestivalReady() {
    return false;
}
void SettlementNeighbours::FestivalScore() {
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_FESTICVAL_GEN2");
}
// No festival entrance is attached in this build, so there is no score to fill.
void SettlementNeighbours::FestivalAddScore2() {}

// The recurring festival is not in effect in this build: no pop-up opens.
bool SettlementNeighbours::CyclicalFestivalOpened() {
    // The announcement and the board are not in this build; the ending-soon
    // notice is, and it sends the close message the settlement waits for.
    auto* cf = CyclicalFestivalManager::GetInstance();
    if (!cf->InEffect || !cf->CurCF || cf->TimeLeft < 0) return false;
    if (cf->CurCF->Status != CFStatus::InProgress || cf->CurCF->NotificationShowed ||
        !cf->ShouldShowNotification)
        return false;
    OpenViewManager::OpenCyclicalFestivalNoticeLayer();
    return true;
}
void SettlementNeighbours::LocalRankCheck() {
    LocalRankManager::Instance()->OverCheck(false);
}

// The arena is switched off: every normal level may be entered.
bool SettlementNeighbours::CanEnterNormalLevel(int) {
    return true;
}
bool SettlementNeighbours::IsNetworkConnected() {
    return VNSDK::isNetworkConnected() != 0;
}

}  // namespace settlement
