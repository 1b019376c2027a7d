/*
 * Holds one festival's progress, dates and rewards, and decides when its button and screens
 * appear. Values are kept in the store under keys built from the unit's id, with lists and times
 * also cached in memory. A configuration record fills them, Init turns targets and reward rows
 * into stages, added points mark stages as reached, and claims mark them as collected. The
 * manager's clock feeds the current time through StateAt into ChangeState, and the resulting state
 * governs scoring, the button and what a scene check opens. Stage progress is mostly computed from
 * the lengths of the reached and collected lists, so those must grow in stage order.
 */
#include "events/GameFestivalUnit.h"

#include <algorithm>
#include <sstream>

#include "economy/Product.h"
#include "economy/ShopManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/FestivalConfig.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/TimeHelper.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;

namespace {

using GameFrameWork::UserFileData;
constexpr int kSeasonReward = 9;  // CoinLocation seasonreward

UserFileData* Store() {
    return UserFileData::Instance();
}

// Indexed by the numeric value of TimeKind, so the order here must match that enum. Changing a
// string cuts the unit off from values already stored under it.
const char* const kTimeKeys[] = {"H_CurIssueStandbyTimeDate",       "CUR_Festival_ISSUE_BEGIN_TIME",
                                 "CUR_Festival_ISSUE_END_TIME",     "H_CurFestivalIssueCloseTime",
                                 "H_CurIssueAbandonRewardTimeDate", "H_LastNetworkTimeStampDate"};
// Indexed by ListKind in the same way as the times above.
const char* const kListKeys[] = {"H_BackUpRewardsData", "H_FestivalTargetListData",
                                 "H_FestivalScoreMultiplierListData",
                                 "H_FestivalCompleteTargetListData", "H_FestivalGetRewardListData"};

engine::DateTime Now() {
    return GameFrameWork::TimeHelper::CurTime();
}

// SceneCheck sends this on the paths that do not open the festival screen, including the one that
// opens the reward box.
void BroadcastClose() {
    Messenger::Broadcast(GameDef::MSG_CLOSE_FESTICVAL_GEN2);
}

Product RowProduct(const std::vector<int>& row) {
    return Product(std::span<const int>(row.data(), row.size()));
}

}  // namespace

int FestivalTargetInfo::RewardCount() const {
    // Counts the non-zero entries, not their sum: {100, 0, 2, 0} gives 2.
    return static_cast<int>(std::count_if(RewardCountList.begin(), RewardCountList.end(),
                                          [](int v) { return v != 0; }));
}

GameFestivalUnit::GameFestivalUnit(std::string id) : FestivalName_(std::move(id)) {}

// ---------------------------------------------------------------- stored values

int GameFestivalUnit::CurFestivalScore() const {
    // Read from the store on each call, like the other single values below, so there is no copy in
    // memory to refresh after a restore.
    return Store()->GetIntForKey(Key("CUR_FESTIVAL_SCORE"), 0);
}
void GameFestivalUnit::SetCurFestivalScore(int value) {
    Store()->SetIntForKey(Key("CUR_FESTIVAL_SCORE"), value, true);
}
int GameFestivalUnit::LastFestivalScore() const {
    return Store()->GetIntForKey(Key("LAST_FESTIVAL_SCORE"), 0);
}
void GameFestivalUnit::SetLastFestivalScore(int value) {
    Store()->SetIntForKey(Key("LAST_FESTIVAL_SCORE"), value, true);
}
float GameFestivalUnit::LastFestivalEntranceProgress() const {
    return Store()->GetFloatForKey(Key("LastFestivalEntranceScore"), 0);
}
void GameFestivalUnit::SetLastFestivalEntranceProgress(float value) {
    Store()->SetFloatForKey(Key("LastFestivalEntranceScore"), value, true);
}
int GameFestivalUnit::lastGetCount() const {
    return Store()->GetIntForKey(Key("lastGetCount"), 0);
}
void GameFestivalUnit::SetlastGetCount(int value) {
    Store()->SetIntForKey(Key("lastGetCount"), value, true);
}
bool GameFestivalUnit::IsShowFestival() const {
    return Store()->GetBoolForKey(Key("IS_SHOW_FESTIVAL"), false);
}
void GameFestivalUnit::SetIsShowFestival(bool value) {
    Store()->SetBoolForKey(Key("IS_SHOW_FESTIVAL"), value, true);
}
bool GameFestivalUnit::IsShowFestival_2() const {
    return Store()->GetBoolForKey(Key("H_IsShowFestival_2"), false);
}
void GameFestivalUnit::SetIsShowFestival_2(bool value) {
    Store()->SetBoolForKey(Key("H_IsShowFestival_2"), value, true);
}
bool GameFestivalUnit::IsShowFestival_Finish() const {
    return Store()->GetBoolForKey(Key("H_IsShowFestival_Finish"), false);
}
void GameFestivalUnit::SetIsShowFestival_Finish(bool value) {
    Store()->SetBoolForKey(Key("H_IsShowFestival_Finish"), value, true);
}
bool GameFestivalUnit::isEntranceStandby() const {
    return Store()->GetBoolForKey(Key("H_isEntranceStandby"), false);
}
void GameFestivalUnit::SetisEntranceStandby(bool value) {
    Store()->SetBoolForKey(Key("H_isEntranceStandby"), value, true);
}
int GameFestivalUnit::CurFestivalMaxVersion() const {
    return Store()->GetIntForKey(Key("H_CurFestivalMaxVersion"), 0);
}
int GameFestivalUnit::CurFestivalMinVersion() const {
    return Store()->GetIntForKey(Key("H_CurFestivalMinVersion"), 0);
}
int GameFestivalUnit::CurFestivalMaxVersion_IOS() const {
    return Store()->GetIntForKey(Key("H_CurFestivalMaxVersion_IOS"), 0);
}
int GameFestivalUnit::CurFestivalMinVersion_IOS() const {
    return Store()->GetIntForKey(Key("H_CurFestivalMinVersion_IOS"), 0);
}
// Maximum comes before minimum in both pairs; four plain ints give no warning when swapped.
void GameFestivalUnit::SetVersions(int max, int min, int maxIos, int minIos) {
    Store()->SetIntForKey(Key("H_CurFestivalMaxVersion"), max, true);
    Store()->SetIntForKey(Key("H_CurFestivalMinVersion"), min, true);
    Store()->SetIntForKey(Key("H_CurFestivalMaxVersion_IOS"), maxIos, true);
    Store()->SetIntForKey(Key("H_CurFestivalMinVersion_IOS"), minIos, true);
}

engine::DateTime GameFestivalUnit::Time(TimeKind kind) {
    auto& kept = times_[static_cast<int>(kind)];
    // Zero ticks double as "not read yet". A time stored as 0 is therefore looked up again on each
    // call, which costs a read but gives the same answer.
    if (kept.Ticks() == 0)
        kept = engine::DateTime(Store()->GetLongForKey(Key(kTimeKeys[static_cast<int>(kind)]), 0));
    return kept;
}

void GameFestivalUnit::SetTime(TimeKind kind, engine::DateTime value) {
    // Memory and store change together, so Time never returns the older value.
    times_[static_cast<int>(kind)] = value;
    Store()->SetLongForKey(Key(kTimeKeys[static_cast<int>(kind)]), value.Ticks(), true);
}

std::optional<std::vector<int>>& GameFestivalUnit::Kept(ListKind kind) {
    switch (kind) {
        case ListKind::BackUp:
            return backUp_;
        case ListKind::Targets:
            return targets_;
        case ListKind::Multipliers:
            return multipliers_;
        case ListKind::Complete:
            return complete_;
        case ListKind::GetReward:
            // Leaves the switch for the return below, which gives the function a result on each
            // path.
            break;
    }
    return getReward_;
}

// Parses the stored text once and then answers from memory. The reference points at the cache, so
// its contents change with the next SetList of that kind; copy the list before changing it.
const std::vector<int>& GameFestivalUnit::List(ListKind kind) {
    auto& kept = Kept(kind);
    if (!kept)
        kept = FestivalFormat::SplitInts(
            Store()->GetStringForKey(Key(kListKeys[static_cast<int>(kind)]), ""));
    return *kept;
}

void GameFestivalUnit::SetList(ListKind kind, std::vector<int> value) {
    // The text is made before the list is moved into the cache.
    Store()->SetStringForKey(Key(kListKeys[static_cast<int>(kind)]),
                             FestivalFormat::JoinInts(value), true);
    Kept(kind) = std::move(value);
}

const std::vector<std::vector<int>>& GameFestivalUnit::FestivalRewardList() {
    if (!rewards_)
        rewards_ = FestivalFormat::SplitRows(
            Store()->GetStringForKey(Key("H_FestivalRewardListData"), ""));
    return *rewards_;
}

void GameFestivalUnit::SetFestivalRewardList(std::vector<std::vector<int>> rows) {
    Store()->SetStringForKey(Key("H_FestivalRewardListData"), FestivalFormat::JoinRows(rows), true);
    rewards_ = std::move(rows);
}

std::optional<std::vector<int>> GameFestivalUnit::TempFestivalGetRewardList() {
    if (!temp_) {
        const std::string text =
            Store()->GetStringForKey(Key("H_TempFestivalGetRewardListData"), "");
        // Empty text stands for "no list", and it is not cached, so the next call looks again.
        if (text.empty()) return std::nullopt;
        temp_ = FestivalFormat::SplitInts(text);
    }
    return temp_;
}

void GameFestivalUnit::SetTempFestivalGetRewardList(std::optional<std::vector<int>> value) {
    // No value and an empty list both end up as stored text; after a restart, empty text reads
    // back as no value.
    Store()->SetStringForKey(Key("H_TempFestivalGetRewardListData"),
                             value ? FestivalFormat::JoinInts(*value) : std::string(), true);
    temp_ = std::move(value);
}

// ---------------------------------------------------------------- configuration

const std::vector<std::vector<std::string>>& GameFestivalUnit::FestivaLanguageList() const {
    // The function returns a reference, so the case without texts needs an empty list that
    // outlives the call.
    static const std::vector<std::vector<std::string>> none;
    if (!languages_) {
        engine::Log::Error("FestivaLanguageListData null ");
        return none;
    }
    return *languages_;
}

void GameFestivalUnit::SetFestivaLanguageList(std::vector<std::vector<std::string>> rows) {
    // Kept in memory alone, unlike the other configuration lists, so the texts are there just
    // after a configuration has been applied in this run.
    languages_ = std::move(rows);
}

bool GameFestivalUnit::LoadJsonData(const FestivalJsonUnit& record) {
    std::string error;
    // Converts the whole record before anything is stored. If a field fails, the earlier values
    // stay untouched, and false tells ApplyConfig not to add a new unit.
    auto values = FestivalFormat::ConvertRecord(record, error);
    if (!values) {
        engine::Log::Error("festival " + record.ID + " record skipped: " + error);
        return false;
    }
    SetFestivalRewardList(std::move(values->rewards));
    SetFestivaLanguageList(std::move(values->languages));
    SetList(ListKind::Targets, std::move(values->targets));
    SetList(ListKind::Multipliers, std::move(values->multipliers));
    SetList(ListKind::BackUp, std::move(values->backUp));
    SetTime(TimeKind::Standby, values->standby);
    SetTime(TimeKind::Begin, values->begin);
    SetTime(TimeKind::End, values->end);
    SetTime(TimeKind::Close, values->close);
    SetTime(TimeKind::AbandonReward, values->abandon);
    LoadJsonUnlockVersiongData(record);
    return true;
}

// Replaces the texts and nothing else; no stored value changes.
void GameFestivalUnit::LoadJsonLanguageData(const FestivalJsonUnit& record) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : record.LanguageTexts)
        rows.push_back(FestivalFormat::SplitTexts(entry));
    SetFestivaLanguageList(std::move(rows));
}

void GameFestivalUnit::LoadJsonUnlockVersiongData(const FestivalJsonUnit& record) {
    SetVersions(record.MaxVersion, record.MinVersion, record.MaxVersion_IOS, record.MinVersion_IOS);
}

// ---------------------------------------------------------------- state and scene check

bool GameFestivalUnit::IsUnLockFestival() {
    auto& n = UserFileData::Neighbours();
    // The level must be above 20: 20 is still locked, 21 passes.
    if (n.MaxLevelSerial() <= 20) return false;
    // The device clock may lag up to ten minutes behind the last network time. With a stamp of
    // 12:00, 11:51 passes because 12:01 is later than 12:00, while 11:50 gives exactly 12:00 and
    // fails.
    const bool clockOk = Now().AddSeconds(600) > LastNetworkTimeStamp();
    // The flag excuses the clock test alone; level and version still apply.
    if (!clockOk && !GameDef::FestivalNetworkFlag) return false;
    const int version = VNSDK::getVersion();
    // Both ends of the version range are included.
    return version >= CurFestivalMinVersion() && version <= CurFestivalMaxVersion();
}

// Expects begin, end and close in rising order. The comparisons are strict, so a time exactly on
// one of them gives NULL_, for which ChangeState leaves the button as it is; a check a moment
// later falls into the next window.
eEventState GameFestivalUnit::StateAt(engine::DateTime now) {
    const auto begin = BeginTime(), end = EndTime(), close = CloseTime();
    if (now < begin) return eEventState::STANDBY;
    if (now > begin && now < end) return eEventState::RUNING;
    if (now > end && now < close) return eEventState::WAITING;
    if (now > close) return eEventState::OVER;
    return eEventState::NULL_;
}

void GameFestivalUnit::ChangeState(eEventState state) {
    // The clock calls this once per second, so the log line and the button work are kept to real
    // changes.
    if (state == CurFestivalState) return;
    engine::Log::Info("festival " + FestivalName_ + " state " +
                      std::to_string(static_cast<int>(CurFestivalState)) + " -> " +
                      std::to_string(static_cast<int>(state)));
    // Set before the button is handled, because TimeCheck tests this member. It also holds when no
    // button is registered; RegisterEntrance then shows or hides the button from it.
    CurFestivalState = state;
    FestivalEntrance* button = entrance.Get();
    if (!button) return;
    switch (state) {
        case eEventState::STANDBY:
        case eEventState::OVER:
            button->Owner()->SetActive(false);
            break;
        case eEventState::RUNING:
            button->Owner()->SetActive(true);
            break;
        case eEventState::WAITING:
            TimeCheck(button->TimeText());
            button->Owner()->SetActive(true);
            break;
        case eEventState::NULL_:
            break;
    }
}

void GameFestivalUnit::TimeCheck(engine::ui::Text* text) {
    // Accepts a null text and writes just while waiting, so a timer may call it at any time.
    if (text && CurFestivalState == eEventState::WAITING)
        text->text = LocalizationManager::Instance()->GetText("b35");
}

void GameFestivalUnit::OpenFestivalScreen() {
    OpenViewManager::OpenFestivalGen2Layer();
}

// Each state either opens the festival screen and returns, or ends with the close message. The
// kind of scene makes no difference here.
void GameFestivalUnit::SceneCheck(CheckScene) {
    if (!IsUnLockFestival()) return BroadcastClose();
    auto* links = DeeplinkManager::GetInstance();
    switch (CurFestivalState) {
        case eEventState::RUNING:
            // While running, the screen opens by itself once per festival, or again when a deep
            // link asks for it. It also needs a live button and either a connection or the network
            // flag.
            if ((IsShowFestival() && !links->ShouldOpenFestival) || !entrance.Get() ||
                (!MySdkTool::Instance()->IsNetworkConnected() && !GameDef::FestivalNetworkFlag))
                return BroadcastClose();
            OpenFestivalScreen();
            // Clears the request, so one deep link opens the screen once.
            links->ShouldOpenFestival = false;
            SetTime(TimeKind::LastNetworkTimeStamp, Now());
            // Also the mark of having joined: AddScore ignores points until this is set.
            SetIsShowFestival(true);
            return;
        case eEventState::WAITING:
            // After the end, a player who has joined sees the screen one more time; the finish
            // flag stops a third opening.
            if (IsShowFestival() && !IsShowFestival_Finish()) {
                OpenFestivalScreen();
                SetIsShowFestival_Finish(true);
                return;
            }
            return BroadcastClose();
        case eEventState::OVER:
            // Once over, reached but uncollected stages are paid out until the abandon time.
            if (Now() < AbandonRewardTime() && CanGetRewardCount() > 0 &&
                (VNSDK::isNetworkConnected() == 1 || GameDef::FestivalNetworkFlag)) {
                // GetAllReward grants and records the stages at once, so the next scene check
                // finds a count of 0 and does not pay again. The product is kept for the box,
                // which is opened after it is set.
                needReward = std::make_shared<Product>(GetAllReward());
                GameDef::MyRewardBoxType = ReawrdBoxType::FestivalGen2_Error;
                OpenViewManager::OpenGeneralRewardBoxLayer();
            }
            return BroadcastClose();
        case eEventState::NULL_:
        case eEventState::STANDBY:
            return BroadcastClose();
    }
}

// ---------------------------------------------------------------- points and stages

void GameFestivalUnit::Init() {
    // Rebuilt from scratch, so calling Init again does not double the stages.
    FestivalInfoList.clear();
    const auto& targets = FestivalTargetList();
    const auto& rows = FestivalRewardList();
    const auto& got = FestivalGetRewardList();
    const bool skin = GameFestivalManager::GetInstance()->LastSkinIsDownLoadFinish();
    // Rows fewer than targets: the stages stop at the last row, so no stage reads past them.
    const size_t count = std::min(targets.size(), skin ? rows.size() : rows.size() + 1);
    // The limit is one higher without the skin, since the last stage then needs no row. With 5
    // targets, 4 rows and no skin there are 5 stages, the last from the backup; with the skin
    // there are 4.
    for (size_t i = 0; i < count; ++i) {
        FestivalTargetInfo info;
        info.TargetScore = targets[i];
        const bool last = i + 1 == targets.size();
        // The backup replaces the reward of the last target alone. With 5 targets, 3 rows and no
        // skin, stage 3 is neither last nor has a row, so the loop breaks there and 3 stages
        // remain.
        if (!skin && last)
            info.RewardCountList = BackUpRewards();
        else if (i < rows.size())
            info.RewardCountList = rows[i];
        else
            break;
        // The collected list stores stage indexes, not scores.
        info.IsGet = std::find(got.begin(), got.end(), static_cast<int>(i)) != got.end();
        FestivalInfoList.push_back(std::move(info));
    }
}

// An empty cache makes the next List call read the store, so these four lists take on restored
// values.
void GameFestivalUnit::ClearDataSync() {
    getReward_.reset();
    complete_.reset();
    multipliers_.reset();
    backUp_.reset();
}

void GameFestivalUnit::AddScore(int getScoreScene) {
    const auto& targets = FestivalTargetList();
    // Points count once the player has joined, while the festival runs and until the last target
    // is reached.
    if (!IsShowFestival() || CurFestivalState != eEventState::RUNING || targets.empty() ||
        CurFestivalScore() >= targets.back())
        return;
    const auto& points = FestivalScoreMultiplierList();
    // The occasion is an index into the configured points; one outside the list adds nothing.
    if (getScoreScene < 0 || getScoreScene >= static_cast<int>(points.size())) {
        engine::Log::Error("festival " + FestivalName_ + " has no points for occasion " +
                           std::to_string(getScoreScene));
        return;
    }
    GameFestivalManager::GetInstance()->isNeedAddScore = true;
    // The sum is not capped. With a last target of 300, 290 plus 20 stores 310, and the test above
    // turns later points away.
    SetCurFestivalScore(CurFestivalScore() + points[static_cast<size_t>(getScoreScene)]);
    // curTargetIndex is the first stage not yet reached, so the stage list is touched just when
    // the new score covers it.
    if (CurFestivalScore() >= TargetAt(curTargetIndex())) ApplyReachTarget(curTargetIndex());
}

void GameFestivalUnit::AddScoreTest(int get) {
    const auto& targets = FestivalTargetList();
    // Unlike AddScore, this does not ask whether the player has joined.
    if (CurFestivalState != eEventState::RUNING || targets.empty() ||
        CurFestivalScore() >= targets.back())
        return;
    GameFestivalManager::GetInstance()->isNeedAddScore = true;
    // Takes the points directly and caps the score at the last target.
    SetCurFestivalScore(std::min(CurFestivalScore() + get, targets.back()));
    if (CurFestivalScore() >= TargetAt(curTargetIndex())) ApplyReachTarget(curTargetIndex());
}

void GameFestivalUnit::ApplyReachTarget(int index) {
    SetisEntranceStandby(true);
    const int n = static_cast<int>(FestivalTargetList().size());
    std::vector<int> reached = FestivalCompleteTargetList();
    // One gain can pass several targets. With targets 100, 200 and 300 and a score of 250, stage 0
    // is added, 250 covers 200, so stage 1 follows; 300 is not covered and the loop ends.
    for (int i = index; i < n; ++i) {
        if (std::find(reached.begin(), reached.end(), i) == reached.end()) reached.push_back(i);
        // Saved inside the loop, because the test below calls curTargetIndex, which counts the
        // stored list.
        SetList(ListKind::Complete, reached);
        if (i < static_cast<int>(FestivalInfoList.size()))
            FestivalInfoList[static_cast<size_t>(i)].IsReach = true;
        // The second test is needed at the end: curTargetIndex stays on the last target, so the
        // score test alone would not see that everything is reached.
        if (CurFestivalScore() < TargetAt(curTargetIndex()) ||
            static_cast<int>(reached.size()) >= n)
            break;
    }
}

// An index below 0 gives 0, so that the first stage can subtract the target "before" it; an index
// past the end gives the last target.
int GameFestivalUnit::TargetAt(int index) {
    const auto& targets = FestivalTargetList();
    if (index < 0 || targets.empty()) return 0;
    return targets[std::min(static_cast<size_t>(index), targets.size() - 1)];
}

// Compares lengths, not contents, so it is right as long as stages are collected only after being
// reached.
int GameFestivalUnit::CanGetRewardCount() {
    return static_cast<int>(FestivalCompleteTargetList().size()) -
           static_cast<int>(FestivalGetRewardList().size());
}
// The number of reached stages is the index of the next one, held at the last stage once all are
// reached. Without targets the result is -1, which TargetAt answers with 0.
int GameFestivalUnit::curTargetIndex() {
    return std::min(static_cast<int>(FestivalTargetList().size()) - 1,
                    static_cast<int>(FestivalCompleteTargetList().size()));
}
// Same rule as above, counted over collected stages.
int GameFestivalUnit::curGetRewardIndex() {
    return std::min(static_cast<int>(FestivalTargetList().size()) - 1,
                    static_cast<int>(FestivalGetRewardList().size()));
}
// Also true when there are no targets at all.
bool GameFestivalUnit::isGetAllReward() {
    return FestivalGetRewardList().size() >= FestivalTargetList().size();
}
// The width of the current stage, not its absolute target. With targets 100 and 250 and one stage
// collected, it is 250 - 100 = 150.
int GameFestivalUnit::curTarget() {
    const int g = curGetRewardIndex();
    return TargetAt(g) - TargetAt(g - 1);
}
// Points inside the current stage, capped at its width. In the same example a score of 180 gives
// 80 of 150, and a score of 400 gives 150.
int GameFestivalUnit::curTargetProgress() {
    return std::min(curTarget(), CurFestivalScore() - TargetAt(curGetRewardIndex() - 1));
}
// The button follows the reached stages instead of the collected ones, so it moves on to the next
// target while rewards are still waiting to be claimed.
int GameFestivalUnit::curTarget_Entrance() {
    const int t = curTargetIndex();
    return TargetAt(t) - TargetAt(t - 1);
}
int GameFestivalUnit::curTargetProgress_Entrance() {
    return std::min(curTarget_Entrance(), CurFestivalScore() - TargetAt(curTargetIndex() - 1));
}

// ---------------------------------------------------------------- claims

bool GameFestivalUnit::TempGetReward(int index) {
    // First half of a claim: it records the stage as collected but grants nothing. ApplyGetReward
    // does the granting.
    const auto& got = FestivalGetRewardList();
    // Refuses when nothing is open or this stage was collected before, so a second call for the
    // same stage returns false.
    if (CanGetRewardCount() <= 0 || std::find(got.begin(), got.end(), index) != got.end()) {
        engine::Log::Warning("festival " + FestivalName_ + " claim of stage " +
                             std::to_string(index) + " refused");
        return false;
    }
    // A copy, since `got` refers to the cached list that SetList replaces below.
    std::vector<int> collected = got;
    collected.push_back(index);
    SetTempFestivalGetRewardList(collected);
    SetList(ListKind::GetReward, std::move(collected));
    // The event counts stages from 1.
    MySdkTool::Instance()->MyTGAEvent("gga_getreward", {"get"}, {std::to_string(index + 1)});
    if (index >= 0 && index < static_cast<int>(FestivalInfoList.size()))
        FestivalInfoList[static_cast<size_t>(index)].IsGet = true;
    return true;
}

void GameFestivalUnit::ApplyGetReward(int index) {
    // The pending claim ends here, so the temporary list is cleared.
    SetTempFestivalGetRewardList(std::nullopt);
    // Fits an index from curGetRewardIndex read after the claim. With 3 targets, claiming stage 0
    // moves that index to 1, so 1 is subtracted; after stage 2 the index is held at 2 and is used
    // as it is.
    const int stage = isGetAllReward() ? index : index - 1;
    // A stage outside the list is logged and nothing is granted.
    if (stage < 0 || stage >= static_cast<int>(FestivalInfoList.size())) {
        engine::Log::Error("festival " + FestivalName_ + " has no stage " + std::to_string(stage));
        return;
    }
    // Takes the reward from the stage built by Init, where the backup has already replaced the
    // last one if needed.
    ShopManager::Instance()->GetPackage(
        RowProduct(FestivalInfoList[static_cast<size_t>(stage)].RewardCountList), kSeasonReward);
}

Product GameFestivalUnit::GetAllReward() {
    Product bundle;
    const int r = static_cast<int>(FestivalCompleteTargetList().size());
    if (r == 0) return bundle;
    std::vector<int> collected = FestivalGetRewardList();
    const auto& rows = FestivalRewardList();
    // Starts at the number already collected, which relies on collecting in order. With 3 stages
    // reached and stage 0 collected, it adds 1 and 2.
    for (int i = static_cast<int>(collected.size()); i < r; ++i) {
        if (i < static_cast<int>(rows.size())) bundle += RowProduct(rows[static_cast<size_t>(i)]);
        collected.push_back(i);
        // Negative numbers set these apart from normal claims in the events: stages 1 and 2 send
        // -2 and -3.
        MySdkTool::Instance()->MyTGAEvent("gga_getreward", {"get"}, {std::to_string(-(i + 1))});
    }
    // The stages are saved as collected before the combined product is granted.
    SetList(ListKind::GetReward, std::move(collected));
    ShopManager::Instance()->GetPackage(bundle, kSeasonReward);
    return bundle;
}

// Goes through the setters, so that store and memory are emptied together and no old cache comes
// back. The language texts and the current state stay as they are.
void GameFestivalUnit::DataClear() {
    SetCurFestivalScore(0);
    SetLastFestivalScore(0);
    SetLastFestivalEntranceProgress(0);
    SetlastGetCount(0);
    // 6 is the number of entries in kTimeKeys; a new time kind has to raise it as well.
    for (int k = 0; k < 6; ++k) SetTime(static_cast<TimeKind>(k), engine::DateTime());
    SetList(ListKind::Complete, {});
    SetList(ListKind::GetReward, {});
    SetTempFestivalGetRewardList(std::nullopt);
    SetList(ListKind::BackUp, {});
    SetIsShowFestival(false);
    SetIsShowFestival_2(false);
    SetIsShowFestival_Finish(false);
    SetisEntranceStandby(false);
    SetList(ListKind::Targets, {});
    SetFestivalRewardList({});
    SetList(ListKind::Multipliers, {});
    FestivalInfoList.clear();
    SetVersions(0, 0, 0, 0);
}

// Writes one log entry with everything that decides whether the festival shows. Level, clock and
// version are printed apart from the combined result; "unlocked 1" beside "clock 0" means the
// network flag let it through.
void GameFestivalUnit::CheckData() {
    std::ostringstream out;
    const auto time = [](engine::DateTime t) { return t.ToString("yyyy-MM-dd HH:mm:ss"); };
    out << "festival " << FestivalName_ << "\n state " << static_cast<int>(CurFestivalState)
        << "\n score " << CurFestivalScore() << " last " << LastFestivalScore() << "\n entrance "
        << LastFestivalEntranceProgress() << " badge " << lastGetCount() << "\n standby "
        << time(StandbyTime()) << " begin " << time(BeginTime()) << " end " << time(EndTime())
        << " close " << time(CloseTime()) << " abandon " << time(AbandonRewardTime()) << " stamp "
        << time(LastNetworkTimeStamp()) << " now " << time(Now()) << "\n reached "
        << FestivalFormat::JoinInts(FestivalCompleteTargetList()) << " collected "
        << FestivalFormat::JoinInts(FestivalGetRewardList()) << " temp "
        << FestivalFormat::JoinInts(TempFestivalGetRewardList().value_or(std::vector<int>{}))
        << " backup " << FestivalFormat::JoinInts(BackUpRewards()) << "\n joined "
        << IsShowFestival() << " second " << IsShowFestival_2() << " finish "
        << IsShowFestival_Finish() << " standby " << isEntranceStandby() << "\n unlocked "
        << IsUnLockFestival() << " level " << (UserFileData::Neighbours().MaxLevelSerial() > 20)
        << " clock " << (Now().AddSeconds(600) > LastNetworkTimeStamp()) << " version "
        << VNSDK::getVersion() << " [" << CurFestivalMinVersion() << ", " << CurFestivalMaxVersion()
        << "] ios [" << CurFestivalMinVersion_IOS() << ", " << CurFestivalMaxVersion_IOS() << "]";
    engine::Log::Info(out.str());
}

// ---------------------------------------------------------------- button

void GameFestivalUnit::RegisterEntrance(engine::SceneObject* button) {
    if (!button) return;
    FestivalEntrance* view = button->GetComponent<FestivalEntrance>();
    // Reuses a component already on the button, so registering the same button twice does not add
    // a second one.
    if (!view) view = button->AddComponent<FestivalEntrance>();
    entrance = view;
    if (IsUnLockFestival() &&
        (CurFestivalState == eEventState::RUNING || CurFestivalState == eEventState::WAITING)) {
        // Players who have joined keep the button. Others lose it from an hour before the end:
        // with an end at 18:00 it is hidden after 17:00, and so throughout the waiting time. It is
        // also hidden from them without a connection or with the network flag set.
        const bool hide = !IsShowFestival() && (Now() > EndTime().AddSeconds(-3600) ||
                                                !MySdkTool::Instance()->IsNetworkConnected() ||
                                                GameDef::FestivalNetworkFlag);
        button->SetActive(!hide);
    } else {
        button->SetActive(false);
        // A hidden button is the moment when the logged values help to explain why.
        CheckData();
    }
    // Runs for a hidden button too, so its view is already filled when ChangeState shows it later.
    RefreshEntranceView();
}

void GameFestivalUnit::RefreshEntranceView() {
    // Called for its effect, not its result: it loads the reached list into the cache before the
    // view is set up.
    FestivalCompleteTargetList();
    // Does nothing when no button is registered or the registered one is gone.
    if (FestivalEntrance* view = entrance.Get()) view->Init(this);
}
