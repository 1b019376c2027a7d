/*
 * Keeps the leaderboard event's score, state and window in memory with a copy in the user store,
 * and turns the SDK's answers into sorted tables. InitParam loads the stored fields; after that
 * the setters write memory and store together. The tables of a parsed answer go to jsonRank and
 * jsonReward, are built into rankItems and rewardItems, and are then backed up through DataTool.
 * Those backups are the source when no table was received. Building the rank table also updates
 * the player's own row, rank and score, so GetMyReward depends on both tables having been built
 * before.
 */
#include "arena/DataController.h"

#include <algorithm>

#include "arena/UIManager.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "engine/Log.h"
#include "engine/render/SpriteSource.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"

namespace MyLeaderboard {

using engine::DateTime;
using GameFrameWork::UserFileData;

namespace {

UserFileData* Store() {
    return UserFileData::Instance();
}

// Stored date-times read back leniently: an empty text keeps the field, an unparsable one
// gives the minimum.
void ReadTime(const char* key, DateTime& field) {
    const std::string text = Store()->GetStringForKey(key, "");
    if (!text.empty()) field = ParseDateTime(text);
}

void Log(const std::string& text) {
    engine::Log::Info("Leaderboard " + text);
}

}  // namespace

const char* TimeStateName(TimeState state) {
    switch (state) {
        case TimeState::NotStart:
            return "NotStart";
        case TimeState::IsRunning:
            return "IsRunning";
        case TimeState::End:
            return "End";
    }
    // Reached only by a value outside the enumeration, such as one cast from an arbitrary number.
    return "NotStart";
}

// ---------------------------------------------------------------- stored fields

void DataController::SetCurStar(int value) {
    mCurStar = value;
    Store()->SetIntForKey(KeyStarCount, value, true);
}

void DataController::SetCurTimeState(TimeState value) {
    // Logged before the assignment, while mCurTimeState still holds the old state.
    Log(std::string("排行榜状态新： ") + TimeStateName(mCurTimeState) + " => " +
        TimeStateName(value));
    mCurTimeState = value;
    // The enumeration's numbers are the saved format: renumbering TimeState would change the
    // meaning of states already stored.
    Store()->SetIntForKey(KeyState, static_cast<int>(value), true);
}

void DataController::SetCurMode(const std::string& value) {
    mCurMode = value;
    Store()->SetStringForKey(KeyLastMode, value, true);
}

void DataController::SetCurEndTime(DateTime value) {
    mCurEndTime = value;
    Store()->SetStringForKey(KeyLastEndTime, DateTimeText(value), true);
}

void DataController::SetCurStartTime(DateTime value) {
    mCurStartTime = value;
    Store()->SetStringForKey(KeyLastStartTime, DateTimeText(value), true);
}

void DataController::SetCanClaimReward(bool value) {
    mCanClaimReward = value;
    Store()->SetBoolForKey(KeyCanClaimReward, value, true);
}

void DataController::InitParam() {
    mCurStar = Store()->GetIntForKey(KeyStarCount, 0);
    mCurMode = Store()->GetStringForKey(KeyLastMode, "");
    const int state = Store()->GetIntForKey(KeyState, 0);
    // The range is checked before the cast, so a stored 3 or -1 becomes NotStart and no invalid
    // state gets into the field.
    mCurTimeState = state >= 0 && state <= 2 ? static_cast<TimeState>(state) : TimeState::NotStart;
    // The other fields fall back to a default when the store has no value; a time without one
    // keeps what it had before, which matters when this runs a second time.
    ReadTime(KeyLastEndTime, mCurEndTime);
    ReadTime(KeyLastStartTime, mCurStartTime);
    mCanClaimReward = Store()->GetBoolForKey(KeyCanClaimReward, false);
}

void DataController::ResetParam() {
    Log("重置排行榜状态");
    SetCurStar(0);
    SetCurMode("");
    SetCurTimeState(TimeState::NotStart);
    // The window test is strict at both ends, so an end equal to the present moment already closes
    // the window.
    SetCurEndTime(GetNowTime());
    SetIsCurRankHint(false);
    SetIsJoinRank(false);
}

// ---------------------------------------------------------------- time

DateTime DataController::GetNowTime() const {
    // The count is in seconds since 1970 in UTC, and 0 is taken to mean that there is no network
    // time. A count of 86400 gives midnight of 2 January 1970.
    const std::int64_t seconds = VNSDK::getRealNetUTCTimeSec();
    const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    if (seconds != 0) return epoch.AddSeconds(static_cast<double>(seconds));
    return DateTime::ToLocal(epoch);
}

engine::TimeSpan DataController::RemainTime() const {
    // The clock is read once, so both comparisons and the difference use the same moment. With a
    // window from 10:00 to 12:00, 9:30 gives half an hour until the start, 11:00 gives one hour
    // until the end, and 12:00 gives zero.
    const DateTime now = GetNowTime();
    if (mCurStartTime > now) return mCurStartTime - now;
    if (mCurEndTime > now) return mCurEndTime - now;
    return zeroTimeSpan;
}

bool DataController::IsRanking() const {
    // The state doesn't change by itself when the window ends; it waits for a setter. That is why
    // the clock is asked as well.
    return mCurTimeState == TimeState::IsRunning && IsRankingTime();
}

bool DataController::IsRankingTime() const {
    const DateTime now = GetNowTime();
    return mCurStartTime < now && now < mCurEndTime;
}

// ---------------------------------------------------------------- answers

void DataController::SetJsonTimeAndRank(const std::vector<std::string>& texts) {
    // Only the list of records starts afresh. The rank and reward tables of earlier answers stay
    // until a record brings new ones.
    jsonTimeAndRanks.clear();
    bool anyRank = false;
    for (const std::string& text : texts) {
        auto record = JsonTimeAndRank::Read(text);
        // One unreadable text is skipped and the remaining ones are still used.
        if (!record) continue;
        // Has to come before the record is copied into the list and before its startTime and
        // endTime are used below.
        record->InitTime();
        // These values are static and are overwritten in each round, so with several records the
        // last readable one wins.
        UnlockLevel = record->UnlockLevel;
        AssetsVersion = record->AssetsVersion;
        AssetsUrl = record->AssetsUrlAndroid;
        jsonTimeAndRanks.push_back(*record);
        if (record->rank) {
            anyRank = true;
            jsonRank = record->rank;
            // Must run before the score is adopted below, because it finds the player's row and
            // sets MyRankItem. It merges into rankItems, a copy, so the backup written next holds
            // the rows without the player's local changes.
            GetRankItems();
            DataTool::RankDataSerialize(jsonRank);
            // Adopted only through the player's own row; without one the score starts at 0.
            if (mCurTimeState == TimeState::NotStart) {
                SetCurStar(MyRankItem ? MyRankItem->AR_SC : 0);
                SetCurMode(record->gametype);
                // From here on the state is no longer NotStart, so a later record in the same
                // answer can replace the tables but not the mode or the window adopted in this
                // round.
                SetCurTimeState(TimeState::IsRunning);
                SetCurEndTime(record->endTime);
                SetCurStartTime(record->startTime);
            }
        }
        if (record->reward) {
            jsonReward = record->reward;
            GetRewardItems();
            DataTool::RewardDataSerialize(jsonReward);
        }
    }
    // A claim is pending, but no record had a rank array and there are no reward rows to claim
    // from, so the event starts over. Reward rows left from an earlier answer are enough to
    // prevent this reset.
    if (!anyRank && mCanClaimReward && rewardItems.empty()) {
        ResetParam();
        // The stored fields are reset in either case; only the refresh of the screens depends on
        // IsInitAll.
        if (LeaderboardRun::GetInstance()->IsInitAll()) {
            UIManager::GetInstance()->RefreshTranceTitle();
            UIManager::GetInstance()->RefreshMainItem();
        }
    }
}

void DataController::SetJsonJoinOrUploadscore(const std::string& text) {
    // An unreadable text changes nothing: the previous answer and both tables stay. An array
    // missing from a readable record likewise leaves its table alone. State, mode and window are
    // not touched here, unlike in SetJsonTimeAndRank.
    auto record = JsonJoinOrUploadscore::Read(text);
    if (!record) return;
    jsonJoinOrUploadscore = record;
    if (record->rank) {
        jsonRank = record->rank;
        GetRankItems();
        DataTool::RankDataSerialize(jsonRank);
    }
    if (record->reward) {
        jsonReward = record->reward;
        GetRewardItems();
        DataTool::RewardDataSerialize(jsonReward);
    }
}

void DataController::SetJsonClaimReward(const std::string& text) {
    // The reward table comes first here, but neither table is built from the other, so the order
    // has no effect. CanClaimReward keeps its value.
    auto record = JsonClaimReward::Read(text);
    if (!record) return;
    jsonClaimReward = record;
    if (record->reward) {
        jsonReward = record->reward;
        GetRewardItems();
        DataTool::RewardDataSerialize(jsonReward);
    }
    if (record->rank) {
        jsonRank = record->rank;
        GetRankItems();
        DataTool::RankDataSerialize(jsonRank);
    }
}

// ---------------------------------------------------------------- tables

const RankItems& DataController::GetRankItems() {
    // Sources are tried in order: the rows last received, then the stored backup, then a single
    // row made for the player. That last step is taken only while rankItems is empty; otherwise
    // the table built earlier is returned again.
    if (!jsonRank || jsonRank->empty()) {
        if (auto backup = DataTool::GetRankItemByFileData(); backup && !backup->empty())
            jsonRank = std::move(backup);
    }
    if (jsonRank && !jsonRank->empty()) {
        rankItems = *jsonRank;
        // An unparsable time counts as the earliest.
        std::stable_sort(rankItems.begin(), rankItems.end(),
                         [](const RankItem& a, const RankItem& b) {
                             // Scores of 12 at 10:00, 15 at 11:00 and 12 at 09:00 come out as 15,
                             // then 12 at 09:00, then 12 at 10:00. The sort is stable, so rows
                             // equal in both keep the order they were received in.
                             if (a.AR_SC != b.AR_SC) return a.AR_SC > b.AR_SC;
                             return ParseDateTime(a.AR_LU) < ParseDateTime(b.AR_LU);
                         });
        const std::string me = ::MySdkTool::GetInstance()->GetTGADistinctID();
        for (std::size_t i = 0; i < rankItems.size(); ++i) {
            RankItem& row = rankItems[i];
            // If no row carries the player's id, MyRankItem and MyRank keep their earlier values.
            if (row.AR_UID != me) continue;
            // The higher score wins on both sides: a row with 10 and a CurStar of 12 leaves 12 in
            // both, while a row with 15 raises the stored CurStar to 15.
            row.AR_SC = std::max(row.AR_SC, mCurStar);
            SetCurStar(row.AR_SC);
            row.AR_NM = LeaderboardHead::Name();
            row.AR_HD = LeaderboardHead::Head();
            // Copied after the merge, so that MyRankItem has the final score, name and head.
            MyRankItem = row;
            // Ranks count from 1 and indexes from 0, so the top row gives rank 1.
            MyRank = static_cast<int>(i) + 1;
            break;
        }
    } else if (rankItems.empty()) {
        // Guarantees that the returned list holds at least one row. jsonRank is left without rows,
        // so this stand-alone row never reaches the backup and gives way as soon as real rows
        // arrive.
        RankItem mine;
        mine.AR_SC = mCurStar;
        mine.AR_NM = LeaderboardHead::Name();
        mine.AR_HD = LeaderboardHead::Head();
        mine.AR_UID = ::MySdkTool::GetInstance()->GetTGADistinctID();
        mine.AR_LU = DateTimeText(DateTime::Now());
        rankItems.push_back(mine);
        MyRankItem = mine;
        MyRank = 1;
    }
    return rankItems;
}

const RewardItems& DataController::GetRewardItems() {
    // The backup is read only when no reward table was received at all. An empty received table
    // counts as a table and empties rewardItems, which differs from the rank list, where an empty
    // one is replaced by the backup.
    if (!jsonReward) {
        if (auto backup = DataTool::GetRewardItemByFileData(); backup && !backup->empty())
            jsonReward = std::move(backup);
    }
    if (jsonReward) rewardItems = *jsonReward;
    return rewardItems;
}

const RewardItem* DataController::RangeOfRank(const RewardItems& ranges, int rank, int& index) {
    // Set before anything else, so the caller gets a defined index even when the result is null.
    // With ranges 1-1, 2-3 and 4-10, rank 3 gives index 1, and rank 50 falls back to index 0. The
    // returned pointer points into the given vector and is valid only as long as that vector stays
    // unchanged.
    index = 0;
    if (ranges.empty()) return nullptr;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].min <= rank && rank <= ranges[i].max) {
            index = static_cast<int>(i);
            return &ranges[i];
        }
    return &ranges[0];
}

std::optional<RewardItem> DataController::GetMyReward(int& index) {
    const RewardItem* range = RangeOfRank(rewardItems, MyRank, index);
    // Returns a copy, because the pointer would dangle once rewardItems is assigned again. Nothing
    // is rebuilt here: the answer rests on MyRank and rewardItems as they were last set.
    return range ? std::optional<RewardItem>(*range) : std::nullopt;
}

const JsonTimeAndRank* DataController::GetCurTimeJsonTimeAndRank() const {
    const DateTime now = GetNowTime();
    // Searches in the order received and doesn't look at the start, so an event that has not begun
    // can be the answer. An end equal to now still counts. The pointer becomes invalid with the
    // next SetJsonTimeAndRank, which clears the list.
    for (const JsonTimeAndRank& record : jsonTimeAndRanks)
        if (record.endTime >= now) return &record;
    return nullptr;
}

// ---------------------------------------------------------------- checks

bool DataController::IsCanGetPonit() {
    auto* lm = LevelManager::GetInstance();
    const int max = lm->MaxLevelSerial;
    const int cur = lm->CurLevelSerial;
    int anime = 0;
    // stoi throws for an empty or non-numeric text and for a number too large for int; each of
    // these counts as level 0.
    try {
        anime = std::stoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::NeedAnimeLevel));
    } catch (const std::exception&) {
        anime = 0;
    }
    // The array evaluates every test without stopping at the first failure, so the log line below
    // shows all results in this order. The last test passes, for example, when the newest and the
    // current level are both 8 and the stored level is 7; with a current level of 5 it fails.
    const bool tests[] = {LeaderboardRun::GetInstance()->IsUnLock(),
                          VNSDK::isNetworkConnected() != 0,
                          IsRanking(),
                          IsJoinRank(),
                          !IsSkipLevel,
                          max == anime + 1 && max == cur};
    std::string line = "得分合法检查";
    for (std::size_t i = 0; i < std::size(tests); ++i)
        line += (i ? "  " : "") + std::string(tests[i] ? "True" : "False");
    Log(line);
    return std::all_of(std::begin(tests), std::end(tests), [](bool t) { return t; });
}

// ---------------------------------------------------------------- stored flags

bool DataController::RankSwitch() {
    return rankSwitchTestSeam_;  // the stored value is never read: the event stays off
}
void DataController::SetRankSwitch(bool value) {
    Store()->SetBoolForKey("RankSwitch", value, true);
}
bool DataController::IsShowRank() const {
    // The flags from here on have no copy in memory: their getters ask the store on each call, so
    // InitParam need not load them.
    return Store()->GetBoolForKey("IsShowRank", false);
}
void DataController::SetIsShowRank(bool value) {
    Store()->SetBoolForKey("IsShowRank", value, true);
}
bool DataController::IsCurRankHint() const {
    return Store()->GetBoolForKey("IsCurRankHint", false);
}
void DataController::SetIsCurRankHint(bool value) {
    Store()->SetBoolForKey("IsCurRankHint", value, true);
}
bool DataController::IsJoinRank() const {
    return Store()->GetBoolForKey("IsJoinRank", false);
}
void DataController::SetIsJoinRank(bool value) {
    // The old value is read from the store for the log, so this has to come before the write.
    Log(std::string("加入活动状态变更 ") + (IsJoinRank() ? "True" : "False") + " => " +
        (value ? "True" : "False"));
    Store()->SetBoolForKey("IsJoinRank", value, true);
}
bool DataController::RankUnlockEventHelper() const {
    return Store()->GetBoolForKey("RankUnlockEventHelper", false);
}
void DataController::SetRankUnlockEventHelper(bool value) {
    Store()->SetBoolForKey("RankUnlockEventHelper", value, true);
}
bool DataController::IsShowNewPlayerPackLayer() const {
    return Store()->GetBoolForKey("IsShowNewPlayerPackLayer", false);
}
void DataController::SetIsShowNewPlayerPackLayer(bool value) {
    Store()->SetBoolForKey("IsShowNewPlayerPackLayer", value, true);
}
bool DataController::IsReadyShowNewPlayerPackLayer() const {
    return Store()->GetBoolForKey("IsReadyShowNewPlayerPackLayer", false);
}
void DataController::SetIsReadyShowNewPlayerPackLayer(bool value) {
    Store()->SetBoolForKey("IsReadyShowNewPlayerPackLayer", value, true);
}
int DataController::IsOldPlayer() const {
    return Store()->GetIntForKey("IsOldPlayer13", 0);
}
void DataController::SetIsOldPlayer(int value) {
    Store()->SetIntForKey("IsOldPlayer13", value, true);
}
int DataController::ChangeNameTime() const {
    return Store()->GetIntForKey("ChangeNameTime", 0);
}
void DataController::SetChangeNameTime(int value) {
    Store()->SetIntForKey("ChangeNameTime", value, true);
}
std::string DataController::FireBaseABTestGroupID() const {
    return Store()->GetStringForKey(AB_TEST_FIREBASE_GROUP_ID, "");
}
void DataController::SetFireBaseABTestGroupID(const std::string& value) {
    // A group once stored is final; this check also keeps the reports below from being sent again.
    if (!FireBaseABTestGroupID().empty()) return;
    if (value.empty()) {
        // The text "0" is not empty, so after it even a real group that arrives later is refused
        // by the check above.
        Store()->SetStringForKey(AB_TEST_FIREBASE_GROUP_ID, "0", true);
        return;
    }
    auto* sdk = ::MySdkTool::GetInstance();
    sdk->MySetTGAUserProperties({"gga_abtest"}, {value});
    sdk->MyFirebaseSetUserProperty("gga_abtest", value);
    Store()->SetStringForKey(AB_TEST_FIREBASE_GROUP_ID, value, true);
}

// ---------------------------------------------------------------- DataTool

std::string DataTool::RankData() {
    return Store()->GetStringForKey(DataController::KeyRankData, "");
}
std::string DataTool::RewardData() {
    return Store()->GetStringForKey(DataController::KeyRewardData, "");
}
void DataTool::RankDataSerialize(const std::optional<RankItems>& rows) {
    // Skipping empty tables keeps the last useful backup from being overwritten with nothing.
    if (!rows || rows->empty()) return;
    Store()->SetStringForKey(DataController::KeyRankData, BackupRankData{rows}.ToJson(), true);
}
void DataTool::RewardDataSerialize(const std::optional<RewardItems>& rows) {
    if (!rows || rows->empty()) return;
    Store()->SetStringForKey(DataController::KeyRewardData, BackupRewardData{rows}.ToJson(), true);
}
std::optional<RankItems> DataTool::GetRankItemByFileData() {
    const std::string text = RankData();
    if (text.empty()) return std::nullopt;
    auto record = BackupRankData::Read(text);
    return record ? record->rankItems : std::nullopt;
}
std::optional<RewardItems> DataTool::GetRewardItemByFileData() {
    const std::string text = RewardData();
    if (text.empty()) return std::nullopt;
    auto record = BackupRewardData::Read(text);
    return record ? record->rewardItems : std::nullopt;
}
int DataTool::GetPropTypeCount(const RewardTypeCount& counts) {
    int kinds = 0;
    // The loop casts the numbers from 0 up, so the values of RewardType must stay contiguous from
    // 0. Kinds are counted, not amounts: counts of 3, 0 and 1 give 2.
    for (int k = 0; k < RewardTypeCountKinds; ++k)
        if (counts.Count(static_cast<RewardType>(k)) > 0) ++kinds;
    return kinds;
}

std::string DataTool::GetHead(const std::string& head) {
    if (head.empty()) return {};
    try {
        std::size_t used = 0;
        const int n = std::stoi(head, &used);
        // Comparing the length rejects texts such as "5abc", which stoi alone would read as 5. A
        // long numeric id overflows int and throws; the catch then lets it go on to the picture
        // lookup.
        if (used == head.size() && n >= 1 && n <= 10) return "head" + head;
    } catch (const std::exception&) {
    }
    // Numbers outside 1 to 10 also get here, so "11" is looked up as an id. Both the head store
    // and the picture may be missing, and then the result is empty.
    if (const LeaderboardHead* heads = LeaderboardHead::Instance())
        if (auto picture = heads->GetFacebookHeadImg(head)) return picture->Name();
    return {};
}

}  // namespace MyLeaderboard
