/*
 * Answers the settlement screen's questions from the game's singleton managers and starts the
 * steps that follow a won level. Callers reach it through Get, which hands out the one instance
 * held in a function-local slot; Install swaps that instance. Steps that open a screen rely on
 * that screen to report its end, while steps with nothing to show broadcast the closing message
 * themselves, so a waiting caller is not left hanging.
 */
#include "settlement/SettlementNeighbours.h"

#include "arena/LocalRankManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "events/CyclicalFestivalManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "settlement/GotoExtraRewardBt.h"
#include "shell/openview/OpenViewManager.h"

namespace settlement {

namespace {
// Built on first use, so it does not depend on the initialisation order of other globals. Install
// keeps it non-null, which lets Get dereference it without a check.
std::unique_ptr<SettlementNeighbours>& Slot() {
    static std::unique_ptr<SettlementNeighbours> slot = std::make_unique<SettlementNeighbours>();
    return slot;
}
}  // namespace

SettlementNeighbours& SettlementNeighbours::Get() {
    return *Slot();
}

// The assignment destroys the previous instance, so a reference obtained earlier from Get must not
// be used after this call.
void SettlementNeighbours::Install(std::unique_ptr<SettlementNeighbours> neighbours) {
    Slot() = neighbours ? std::move(neighbours) : std::make_unique<SettlementNeighbours>();
}

int SettlementNeighbours::DaliyChallengesFirebaseGroup() {
    return MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup;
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
// A null button and a button without the component take the same path: the step is ended here
// instead of by the entry.
void SettlementNeighbours::RunExtraReward(engine::SceneObject* button) {
    if (auto* entry = button ? button->GetComponent<GotoExtraRewardBt>() : nullptr) {
        entry->AddScore();
        return;
    }
    // A layout without the entry cannot show the step: end it as the entry would.
    engine::Log::Warning("SettlementNeighbours: no extra-reward entry on the screen");
    // Both flags are cleared before the broadcast, so a listener that asks ExtraRewardDue again
    // gets false and does not repeat the step.
    auto* cc = CloudCtrlManager::GetInstance();
    cc->IsPlayExtraRewardAni = false;
    cc->IsShowExtraReward = false;
    GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_EXTRAREWARD_FINISHED);
}

// Checks nothing and opens nothing; the message alone moves the chain on.
void SettlementNeighbours::BlackFridayOverCheck() {
    GameFrameWork::Messenger::Broadcast("MSG_BLACK_FRIDAY_CLOSE");
}
bool SettlementNeighbours::FestivalReady() {
    auto* festivals = GameFestivalManager::GetInstance();
    return festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish();
}
void SettlementNeighbours::FestivalAttachEntrance(engine::SceneObject* button) {
    if (!button || !FestivalReady()) return;
    auto* festivals = GameFestivalManager::GetInstance();
    festivals->RefreshEntranceView(festivals->FocusFestivalID(), button);
}
// LevelEndStep runs in every case. It gets false when there is no focus festival, no living
// entrance, or an entrance whose owner is inactive in the hierarchy.
void SettlementNeighbours::FestivalScore() {
    const GameFestivalUnit* unit = GameFestivalManager::GetInstance()->focusFestival();
    const FestivalEntrance* entrance = unit ? unit->entrance.Get() : nullptr;
    FestivalEntrance::LevelEndStep(entrance && entrance->Owner()->ActiveInHierarchy());
}
void SettlementNeighbours::FestivalAddScore2() {
    FestivalEntrance::ScoreLanded();
}

// The recurring festival's announcement (once per week, while it runs) or its
// ending-soon notice; both send the close message the settlement waits for.
bool SettlementNeighbours::CyclicalFestivalOpened() {
    auto* cf = CyclicalFestivalManager::GetInstance();
    const auto& week = cf->CurCF;
    // The null test on week must come before its Status is read.
    if (!cf->InEffect || !week || week->Status == CFStatus::Before ||
        week->Status == CFStatus::After) {
        CyclicalFestivalManager::MyLog("周期性活动 关闭中");
        if (week) week->Show();
        return false;
    }
    CyclicalFestivalManager::MyLog("周期性活动 开启中");
    // A negative remaining time opens nothing, even when the status still says the festival runs.
    if (cf->TimeLeft < 0) return false;
    if (!week->InProgressShowed && week->Status == CFStatus::InProgress) {
        OpenViewManager::OpenCyclicalFestivalPrepareLayer();
        cf->SendOfficialShowEvent();
        return true;
    }
    // Reached only when the announcement is not due, so one call opens at most one screen.
    if (week->NotificationShowed || !cf->ShouldShowNotification) return false;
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
