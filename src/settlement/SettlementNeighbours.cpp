#include "settlement/SettlementNeighbours.h"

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

// The recurring festival's announcement (once per week, while it runs) or its
// ending-soon notice; both send the close message the settlement waits for.
bool SettlementNeighbours::CyclicalFestivalOpened() {
    auto* cf = CyclicalFestivalManager::GetInstance();
    const auto& week = cf->CurCF;
    if (!cf->InEffect || !week || week->Status == CFStatus::Before ||
        week->Status == CFStatus::After) {
        CyclicalFestivalManager::MyLog("周期性活动 关闭中");
        if (week) week->Show();
        return false;
    }
    CyclicalFestivalManager::MyLog("周期性活动 开启中");
    if (cf->TimeLeft < 0) return false;
    if (!week->InProgressShowed && week->Status == CFStatus::InProgress) {
        OpenViewManager::OpenCyclicalFestivalPrepareLayer();
        cf->SendOfficialShowEvent();
        return true;
    }
    if (week->NotificationShowed || !cf->ShouldShowNotification) return false;
    OpenViewManager::OpenCyclicalFestivalNoticeLayer();
    return true;
}
// The local-rank event is not in this build: nothing to end or update.
void SettlementNeighbours::LocalRankCheck() {}

// The arena is switched off: every normal level may be entered.
bool SettlementNeighbours::CanEnterNormalLevel(int) {
    return true;
}
bool SettlementNeighbours::IsNetworkConnected() {
    return VNSDK::isNetworkConnected() != 0;
}

}  // namespace settlement
