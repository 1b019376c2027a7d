/*
 * Answers the home screen's questions by passing them to the managers of the other subsystems,
 * through one replaceable object. Get lends out the instance held in a static slot and Install
 * swaps it, so callers see a new one at their next Get. Most answers are direct reads; the
 * festival checks and OpenPopUp also decide what happens when nothing can be shown, so that the
 * caller's chain of checks can go on.
 */
#include "home/HomeNeighbours.h"

#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "arena/LocalRankManager.h"
#include "sdk/facade/MySdkTool.h"

#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "play/PlayNeighbours.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

namespace home {

namespace {
std::unique_ptr<HomeNeighbours>& Slot() {
    // Built on the first call, so the default exists before either Get or Install uses the slot.
    static std::unique_ptr<HomeNeighbours> instance = std::make_unique<HomeNeighbours>();
    return instance;
}
}  // namespace

HomeNeighbours& HomeNeighbours::Get() {
    return *Slot();
}

void HomeNeighbours::Install(std::unique_ptr<HomeNeighbours> neighbours) {
    // The old instance is destroyed here, so a reference taken from Get earlier must not be used
    // after an Install.
    Slot() = neighbours ? std::move(neighbours) : std::make_unique<HomeNeighbours>();
}

bool HomeNeighbours::RedeemResultWaiting() {
    return RedeemManager::GetInstance()->ShouldShow;
}
bool HomeNeighbours::IsNeedAnrBoard() {
    return play::PlayNeighbours::Get().IsNeedAnrBoard();
}
void HomeNeighbours::GrantSelectedGift() {
    ShopManager::GetInstance()->GetAllSleltcedGift();
}
std::pair<std::string, std::string> HomeNeighbours::OwedViceReward(const std::string&) {
    // The progress table reads the owed index from the player data itself.
    auto [kind, count] = ProgressRewardManager::GetInstance()->GetRewardDate();
    // An empty count becomes "0", so the caller gets text for a number even when the table names
    // no amount.
    return {kind, count.empty() ? "0" : count};
}
int HomeNeighbours::SpinChance() {
    return SpinDataManager::GetInstance()->SpinsLeft();
}
int HomeNeighbours::NewbiesGiftGroup() {
    return MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup;
}
bool HomeNeighbours::NewbiesGiftReady() {
    auto* data = MyLeaderboard::DataController::GetInstance();
    // Both must hold: the pack is ready, and it has not been shown yet.
    return data->IsReadyShowNewPlayerPackLayer() && !data->IsShowNewPlayerPackLayer();
}
bool HomeNeighbours::FestivalReady() {
    return GameFestivalManager::GetInstance()->isReady();
}
void HomeNeighbours::FestivalSceneCheck(const std::string& scene) {
    GameFestivalManager* festivals = GameFestivalManager::GetInstance();
    GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID());
    if (!unit) {
        // No focus unit to ask: the chain must not wait for a screen nobody opens.
        GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_CLOSE_FESTICVAL_GEN2);
        return;
    }
    // Only the exact text "BackHome" selects that scene; any other text is checked as a login.
    unit->SceneCheck(scene == "BackHome" ? CheckScene::BackHome : CheckScene::Login);
}
HomeNeighbours::CyclicalDue HomeNeighbours::CyclicalCheck() {
    CyclicalFestivalManager* cf = CyclicalFestivalManager::GetInstance();
    // Owed rewards come first, ahead of the tests on the week, so they are reported even when the
    // festival is no longer in effect.
    if (cf->GetRewardsBackups()) return CyclicalDue::OwedRewards;
    const auto& week = cf->CurCF;
    // Without a running week there is nothing to announce; a TimeLeft of -1 counts as no running
    // week too.
    if (!cf->InEffect || !week || week->Status == CFStatus::Before ||
        week->Status == CFStatus::After || cf->TimeLeft == -1)
        return CyclicalDue::Nothing;
    // The announcement goes before the ending notice: if both are due, this call gives Prepare,
    // and Notice can follow only once InProgressShowed is set. No flag is set here, so that is
    // left to other code.
    if (!week->InProgressShowed && week->Status == CFStatus::InProgress)
        return CyclicalDue::Prepare;
    if (!week->NotificationShowed && cf->ShouldShowNotification) return CyclicalDue::Notice;
    return CyclicalDue::Nothing;
}
void HomeNeighbours::LocalRankOverCheck(bool backHome) {
    LocalRankManager::Instance()->OverCheck(backHome);
}
bool HomeNeighbours::LocalRankOpenCheck() {
    return LocalRankManager::Instance()->OpenCheck();
}
bool HomeNeighbours::CanEnterNormalLevel(int serial) {
    return ArenaManager::GetInstance()->CanEnterNormalLevel(serial);
}

bool HomeNeighbours::OpenPopUp(const std::string& viewName, const std::function<void()>& open) {
    // Tested before the callback runs, so on false nothing was opened and the caller must carry on
    // itself. On true the callback has run; it must not be empty, since calling an empty
    // std::function throws.
    if (!OpenViewManager::ScreenType(viewName)) {
        engine::Log::Warning("home: " + viewName + " cannot open in this build; going on");
        return false;
    }
    open();
    return true;
}

}  // namespace home
