/*
 * Reads and writes one festival's values directly in the player store and keeps no copy in memory,
 * so a value changed elsewhere under the same key is seen at the next read. Getters fall back to a
 * default when nothing is stored, and ShowsEntrance relies on that: unset targets read as 0 and
 * keep the button hidden.
 */
#include "events/GameFestivalDataManager.h"

#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "framework/store/UserFileData.h"

namespace {
GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}
constexpr const char* kState = "CUR_FESTIVAL_STATE";
constexpr const char* kTarget = "CUR_FESTIVAL_TARGET_SCORE";
constexpr const char* kEnd = "CUR_Festival_ISSUE_END_TIME";
constexpr const char* kBegin = "CUR_Festival_ISSUE_BEGIN_TIME";
}  // namespace

GameFestivalDataManager* GameFestivalDataManager::Instance() {
    static GameFestivalDataManager instance;
    return &instance;
}

eEventState GameFestivalDataManager::CurFestivalState() const {
    // The state is stored as its number, so renumbering eEventState would change the meaning of
    // values already saved.
    return static_cast<eEventState>(
        Store()->GetIntForKey(Key(kState), static_cast<int>(eEventState::OVER)));
}
void GameFestivalDataManager::SetCurFestivalState(eEventState state) {
    Store()->SetIntForKey(Key(kState), static_cast<int>(state), true);
}
// The fallback is the caller's to choose: kIsGetReward counts as true when unset, so its readers
// have to pass true.
bool GameFestivalDataManager::Flag(const char* prefix, bool fallback) const {
    return Store()->GetBoolForKey(Key(prefix), fallback);
}
void GameFestivalDataManager::SetFlag(const char* prefix, bool value) {
    Store()->SetBoolForKey(Key(prefix), value, true);
}
int GameFestivalDataManager::Int(const char* prefix) const {
    return Store()->GetIntForKey(Key(prefix), 0);
}
void GameFestivalDataManager::SetInt(const char* prefix, int value) {
    Store()->SetIntForKey(Key(prefix), value, true);
}
float GameFestivalDataManager::LastFestivalEntranceScore() const {
    return Store()->GetFloatForKey(Key("LastFestivalEntranceScore"), 0);
}
int GameFestivalDataManager::GetCurFestivalTargetScore(int target) const {
    // The index follows the festival name, not the prefix: target 2 is kept under
    // "CUR_FESTIVAL_TARGET_SCOREGLOBAL_TRAVELING_20232".
    return Store()->GetIntForKey(Key(kTarget) + std::to_string(target), 0);
}
void GameFestivalDataManager::SetCurFestivalTargetScore(int target, int value) {
    Store()->SetIntForKey(Key(kTarget) + std::to_string(target), value, true);
}
engine::DateTime GameFestivalDataManager::CurFestivalIssueEndTime() const {
    return engine::DateTime(Store()->GetLongForKey(Key(kEnd), 0));
}
engine::DateTime GameFestivalDataManager::CurFestivalIssueBeginTime() const {
    return engine::DateTime(Store()->GetLongForKey(Key(kBegin), 0));
}
void GameFestivalDataManager::SetIssueTimes(engine::DateTime begin, engine::DateTime end) {
    // Stored as ticks, the form the two getters build their DateTime from.
    Store()->SetLongForKey(Key(kBegin), begin.Ticks(), true);
    Store()->SetLongForKey(Key(kEnd), end.Ticks(), true);
}
engine::DateTime GameFestivalDataManager::CurTime() {
    return GameFrameWork::TimeHelper::CurTime();
}

bool GameFestivalDataManager::ShowsEntrance() const {
    // Targets of 100, 300 and 0 hide the button, and so does an end equal to the current time.
    for (int i = 0; i < 3; ++i)
        if (GetCurFestivalTargetScore(i) <= 0) return false;
    return CurFestivalIssueEndTime() > CurTime();
}
