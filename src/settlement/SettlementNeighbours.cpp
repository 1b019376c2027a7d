#include "settlement/SettlementNeighbours.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settlement/GotoExtraRewardBt.h"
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

// The won level set these flags (CloudCtrlManager::TryGetExtraReward).
bool SettlementNeighbours::ExtraRewardDue() {
    const auto* cc = CloudCtrlManager::GetInstance();
    return cc->IsPlayExtraRewardAni || cc->IsShowExtraReward;
}
void SettlementNeighbours::RunExtraReward(engine::SceneObject* button) {
    if (auto* entry = button ? button->GetComponent<GotoExtraRewardBt>() : nullptr) {
        entry->AddScore();
        return;
    }
    // A layout without the entry cannot show the step: end it as the entry would.
    engine::Log::Warning("SettlementNeighbours: no extra-reward entry on the screen");
    auto* cc = CloudCtrlManager::GetInstance();
    cc->IsPlayExtraRewardAni = false;
    cc->IsShowExtraReward = false;
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_EXTRAREWARD_FINISHED);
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
