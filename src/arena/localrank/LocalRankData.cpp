/*
 * Keeps the local rank's persistent state: five score rows, the event's settings, the player's
 * identity and the rank-1 bundle. Init loads the rows and the bundle, then credits the opponents'
 * elapsed time and ranks the board. A score change goes through AddScoreData, which caps it,
 * stamps a finish, re-ranks and writes the rows back to the user file. Row 0 is the player and a
 * row's id equals its index in LocalRankItems; ranking sorts pointers and leaves that order alone.
 * The remaining accessors read and write single store keys, with the end time and the bundle
 * cached in memory.
 */
#include "arena/localrank/LocalRankData.h"

#include <algorithm>
#include <utility>

#include "arena/LocalRankManager.h"
#include "arena/localrank/LocalRankAI.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/GameFestivalUnit.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"

using GameFrameWork::Extensions;
using GameFrameWork::UserFileData;

namespace {

// These texts are the keys of values already saved on devices; changing one makes its stored value
// unreachable, and the getter falls back to its default.
constexpr const char* kState = "Cur_Local_Rank_State";
constexpr const char* kBegin = "CUR_ISSUE_BEGIN_TIME";
constexpr const char* kEnd = "CUR_ISSUE_END_TIME";
constexpr const char* kTarget = "CUR_LOCAL_RANK_TARGET_SCORE";
constexpr const char* kPlayedTarget = "LAST_LOCAL_RANK_TARGET_SCORE";
constexpr const char* kNextLevel = "NEXT_OPEN_LEVEL";
constexpr const char* kGetReward = "IS_GET_REWARD";
constexpr const char* kFirstShow = "IS_FIRST_SHOW_RANK";
constexpr const char* kRank1Pack = "RANK_1_PACK_DATA";
constexpr const char* kUserName = "USER_NAME";
constexpr const char* kUserHead = "USER_HEAD";
constexpr const char* kChangeName = "CUR_CHANGE_NAME_TIME";
// The player plus four opponents. LocalRankAI::AIScoreUpdata stops at id 4 to match.
constexpr int kRows = 5;

UserFileData* Store() {
    return UserFileData::Instance();
}

LocalRankDataManager* Data() {
    return LocalRankDataManager::Instance();
}

template <class T>
T* On(engine::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rows

LocalRankItem::LocalRankItem(int ID) : mID(ID) {}

std::string LocalRankItem::Key() const {
    return GameFrameWork::GameDef::LocalRankArchive + std::to_string(mID);
}

// The order of the nine fields is the storage format and must match the cases in FromText. A row
// might begin "1#2#30#45#head3#Guest 512": current rank, last rank, last score, current score,
// head, name. Head and name are stripped of "#" so that they cannot add fields.
std::string LocalRankItem::ToText() const {
    return std::to_string(mCurRankNum) + "#" + std::to_string(mLastRankNum) + "#" +
           std::to_string(mLastScore) + "#" + std::to_string(mCurScore) + "#" +
           LocalRankTool::StripSeparator(Head) + "#" + LocalRankTool::StripSeparator(Name) + "#" +
           Extensions::FormatNumber(mAiIntensity) + "#" + std::to_string(mFinlshTime.Ticks()) +
           "#" + std::to_string(mLastGetScoreTime.Ticks());
}

// Reads field by field and tolerates damage: a number that does not parse is logged and leaves the
// field's earlier value, and the rest is still read. A shorter text leaves the missing fields
// untouched, and fields past the ninth are ignored.
void LocalRankItem::FromText(std::string_view text) {
    const auto parts = Extensions::StringSplit(text, {"#"});
    auto bad = [&](size_t i) {
        engine::Log::Warning("local rank: row " + std::to_string(mID) + " field " +
                             std::to_string(i) + " is no number: \"" + parts[i] + "\"");
    };
    auto integer = [&](size_t i, int& field) {
        int v = 0;
        if (Extensions::IntTryParse(parts[i], v))
            field = v;
        else
            bad(i);
    };
    auto ticks = [&](size_t i, engine::DateTime& field) {
        std::int64_t v = 0;
        // The range is checked before a DateTime is built, so a negative or oversized tick count
        // counts as unreadable.
        if (Extensions::LongTryParse(parts[i], v) && v >= 0 && v <= engine::DateTime::MaxTicks)
            field = engine::DateTime(v);
        else
            bad(i);
    };
    for (size_t i = 0; i < parts.size() && i < 9; ++i) {
        switch (i) {
            case 0:
                integer(i, mCurRankNum);
                break;
            case 1:
                integer(i, mLastRankNum);
                break;
            case 2:
                integer(i, mLastScore);
                break;
            case 3:
                integer(i, mCurScore);
                break;
            case 4:
                Head = parts[i];
                break;
            case 5:
                Name = parts[i];
                break;
            case 6: {
                float v = 0;
                if (Extensions::FloatTryParse(parts[i], v))
                    mAiIntensity = v;
                else
                    bad(i);
                break;
            }
            case 7:
                ticks(i, mFinlshTime);
                break;
            case 8:
                ticks(i, mLastGetScoreTime);
                break;
            default:
                break;
        }
    }
}

// Opponents draw a name, head and intensity, while the player's row copies the stored identity.
// Scores are not touched here, so a clean start needs a newly constructed row, as
// LocalRankDataManager::DataInit provides.
void LocalRankItem::DataInit() {
    if (mID != 0) {
        Name = LocalRankTool::GetAIName();
        Head = LocalRankTool::GetAIHand();
        mAiIntensity = static_cast<float>(LocalRankAI::Instance()->GetIntensity(mID));
    } else {
        Name = Data()->UserName();
        Head = Data()->UserHead();
    }
    // Opponents earn from this moment on. The rank set next is simply the row order, id 0 being
    // first, until RankRows assigns real ones.
    mLastGetScoreTime = LocalRankDataManager::CurTime();
    mCurRankNum = mID + 1;
    SaveData();
}

void LocalRankItem::SaveData() {
    const std::string text = ToText();
    Store()->SetStringForKey(Key(), text, true);
    Data()->LocalDebugLog("排行榜数据存储： " + text);
}

void LocalRankItem::LoadData() {
    const std::string text = Store()->GetStringForKey(Key(), "");
    if (!text.empty()) FromText(text);
}

bool LocalRankItem::Stored() const {
    return !Store()->GetStringForKey(Key(), "").empty();
}

// Writes an empty text, which is what Stored and LoadData take as "no row".
void LocalRankItem::ClearData() {
    Store()->SetStringForKey(Key(), "", true);
}

// With a target of 100, a row at 95 that gains 12 ends at 100 and is finished. A further call on a
// finished row would stamp a later finish time and could cost it its place, so callers should test
// IsFinished first, as AIScoreUpdata does.
void LocalRankItem::AddScoreData(int addScore) {
    const int target = LocalRankManager::Instance()->TargetScore();
    mCurScore = std::min(mCurScore + addScore, target);
    if (mCurScore >= target) mFinlshTime = LocalRankDataManager::CurTime();
    // Comes after the score and finish time are set, because the ranking compares both. It saves
    // every row in the list, since one gain can move the others' ranks.
    Data()->UserRankNumUpdate();
    SaveData();
}

void LocalRankItem::Init(engine::SceneObject* element) {
    obj = element;
    if (!element) {
        engine::Log::Error("local rank: no board element for row " + std::to_string(mID));
        return;
    }
    // An empty head marks a row that was neither loaded nor initialised, so its identity is drawn
    // before the board shows it.
    if (Head.empty()) DataInit();
    using GameFrameWork::SceneObjectHelper;
    mSlider =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Slider>(element, "Slider");
    Text_UserName = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
        element, "Text_UserName");
    Text_LevelCount = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
        element, "Text_LevelCount");
    Image_Handle = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(
        element, "Image_Handle");
    Button_GiftIcon = SceneObjectHelper::FindTheChildNode(element, "Image_GiftIcon");
    Image_GiftIcon = On<engine::ui::Image>(Button_GiftIcon.Get());
    Image_RankIcon = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(
        element, "Image_RankIcon");
    if (auto* slider = mSlider.Get()) {
        slider->maxValue = static_cast<float>(LocalRankManager::Instance()->BoardTargetScore());
        slider->SetValueWithoutNotify(static_cast<float>(mCurScore));
    }
    // Translates for display only; the row keeps the stored name, so a later language change still
    // works.
    if (auto* name = Text_UserName.Get()) name->text = LocalRankDataManager::ShownName(Name);
    if (auto* head = Image_Handle.Get()) head->sprite = Head;
}

void LocalRankItem::AddScoreView() {
    // mLastScore is the score the board last showed. The bar rolls from there to the current
    // score, and a repeated call without new points does nothing. The new value reaches the store
    // with the row's next save.
    if (mCurScore != mLastScore) {
        AudioManager::Instance()->PlayClip(ClipType::DC_Waterr_Rise);
        if (auto* slider = mSlider.Get())
            GameFrameWork::Tool::SliderTextNumberRoll(slider, mLastScore, mCurScore, 1.0f);
        mLastScore = mCurScore;
    }
}

// ---------------------------------------------------------------- the store

void LocalRankDataManager::Init() {
    // A reload (a new run, a restored save) reads the store afresh.
    curIssueEndTimeDate_ = {};
    // An empty bundle makes Rank1Pack read the store again, just as an end time of 0 ticks does
    // for CurIssueEndTime.
    rank1PackData_.Clear();
    LoadLocalRankData();
    RewardInit();
    LocalRankTool::InitName();
    // A save in which no event ever ran keeps no rows: ranking them would store
    // five empty rows (and upload them with the next cloud save).
    const bool anyRowStored = std::any_of(LocalRankItems.begin(), LocalRankItems.end(),
                                          [](const LocalRankItem& row) { return row.Stored(); });
    if (!anyRowStored) {
        // Ranks in memory only; UserRankNumUpdate would save the rows as well.
        RankRows();
        return;
    }
    LocalRankAI::Instance()->AIScoreUpdata();
    // Needed even after the opponents' update, which ranks and saves only when some opponent
    // gained points.
    UserRankNumUpdate();
}

void LocalRankDataManager::LoadLocalRankData() {
    // Clearing destroys the rows, so pointers obtained earlier from RankRows must not be used
    // after a reload.
    LocalRankItems.clear();
    for (int id = 0; id < kRows; ++id) {
        LocalRankItems.emplace_back(id);
        LocalRankItems.back().LoadData();
    }
}

void LocalRankDataManager::RewardInit() {
    RankPacks.clear();
    // Draws only when no bundle can be read, so the reward stays the same across restarts until it
    // is replaced.
    if (Rank1Pack().IsEmpty()) {
        auto& rng = engine::Random::Shared();
        const bool random = LocalRankManager::Instance()->IsRandom();
        Product pack;
        // Upper bounds are excluded: 160 to 230 coins in steps of 10 when random is set, otherwise
        // 160 to 190. An even draw then adds either 3 to 5 Undo or 1 to 3 Faucet.
        pack.Set(eItemType::ShopCoin, 10 * rng.Range(16, random ? 24 : 20));
        if (rng.Range(0, 2) == 1)
            pack.Set(eItemType::Undo, rng.Range(3, 6));
        else
            pack.Set(eItemType::Faucet, rng.Range(1, 4));
        SetRank1Pack(pack);
    }
    RankPacks.push_back(Rank1Pack());
}

void LocalRankDataManager::DataInit() {
    LocalRankItems.clear();
    for (int id = 0; id < kRows; ++id) {
        LocalRankItems.emplace_back(id);
        LocalRankItems.back().ClearData();
        LocalRankItems.back().DataInit();
    }
}

void LocalRankDataManager::UserRankNumUpdate() {
    for (LocalRankItem* row : RankRows()) row->SaveData();
}

std::vector<LocalRankItem*> LocalRankDataManager::RankRows() {
    std::vector<LocalRankItem*> work;
    for (auto& row : LocalRankItems) work.push_back(&row);
    // Equal scores do not keep their row order. With a = 10, b = 10 and c = 30, the first pass
    // swaps a with c and the result is c, b, a, where a stable sort would give c, a, b.
    const size_t n = work.size();
    // Exchange passes rather than a sort: their fixed order of equal scores is
    // what the board has always shown.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (work[i]->mCurScore < work[j]->mCurScore) std::swap(work[i], work[j]);
    // AddScoreData caps scores at the target, so finished rows tie above; this pass puts the
    // earlier finish first and leaves unfinished rows where they are.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (work[i]->IsFinished() && work[j]->IsFinished() &&
                work[i]->mFinlshTime > work[j]->mFinlshTime)
                std::swap(work[i], work[j]);
    for (size_t i = 0; i < n; ++i) work[i]->mCurRankNum = static_cast<int>(i) + 1;
    return work;
}

void LocalRankDataManager::LocalDebugLog(std::string_view log) const {
    GameFrameWork::Mydebug::Log("-----------------------本地排行榜日志: " + std::string(log));
}

engine::DateTime LocalRankDataManager::CurTime() {
    return engine::DateTime::Now();
}

// The span is absolute: ten minutes before the end and ten minutes after it both give ten minutes.
engine::TimeSpan LocalRankDataManager::GetRemainingTime() {
    return (CurIssueEndTime() - CurTime()).Duration();
}

// A save without a stored state counts as OVER.
eEventState LocalRankDataManager::CurEventState() const {
    return static_cast<eEventState>(
        Store()->GetIntForKey(kState, static_cast<int>(eEventState::OVER)));
}
void LocalRankDataManager::SetCurEventState(eEventState state) {
    Store()->SetIntForKey(kState, static_cast<int>(state), true);
}
engine::DateTime LocalRankDataManager::CurIssueBeginTime() const {
    return engine::DateTime(Store()->GetLongForKey(kBegin, 0));
}
void LocalRankDataManager::SetCurIssueBeginTime(engine::DateTime time) {
    Store()->SetLongForKey(kBegin, time.Ticks(), true);
}
engine::DateTime LocalRankDataManager::CurIssueEndTime() {
    // 0 ticks means "not read yet". While no end time is stored, the value stays 0 and each call
    // asks the store again.
    if (curIssueEndTimeDate_.Ticks() == 0)
        curIssueEndTimeDate_ = engine::DateTime(Store()->GetLongForKey(kEnd, 0));
    return curIssueEndTimeDate_;
}
void LocalRankDataManager::SetCurIssueEndTime(engine::DateTime time) {
    // The cache is updated along with the store; otherwise CurIssueEndTime would go on returning
    // the old time.
    curIssueEndTimeDate_ = time;
    Store()->SetLongForKey(kEnd, time.Ticks(), true);
}
int LocalRankDataManager::CurLocalRankTargetScore() const {
    return Store()->GetIntForKey(kTarget, 0);
}
void LocalRankDataManager::SetCurLocalRankTargetScore(int score) {
    Store()->SetIntForKey(kTarget, score, true);
}
int LocalRankDataManager::LastLocalRankTargetScore() const {
    return Store()->GetIntForKey(kPlayedTarget, 0);
}
void LocalRankDataManager::SetLastLocalRankTargetScore(int score) {
    Store()->SetIntForKey(kPlayedTarget, score, true);
}
int LocalRankDataManager::TargetLevel() const {
    return Store()->GetIntForKey(kNextLevel, 21);
}
void LocalRankDataManager::SetTargetLevel(int level) {
    Store()->SetIntForKey(kNextLevel, level, true);
}
bool LocalRankDataManager::IsGetReward() const {
    return Store()->GetBoolForKey(kGetReward, true);
}
void LocalRankDataManager::SetIsGetReward(bool value) {
    Store()->SetBoolForKey(kGetReward, value, true);
}
// True until stored otherwise. The name pop-up counts a change made with its Change button only
// once this is false.
bool LocalRankDataManager::IsFirstShowRank() const {
    return Store()->GetBoolForKey(kFirstShow, true);
}
void LocalRankDataManager::SetIsFirstShowRank(bool value) {
    Store()->SetBoolForKey(kFirstShow, value, true);
}
// Without a stored name this returns the kNewPlayer marker, which ShownName and the name pop-up
// recognise by comparison.
std::string LocalRankDataManager::UserName() const {
    return Store()->GetStringForKey(kUserName, kNewPlayer);
}
std::string LocalRankDataManager::ShownName(const std::string& name) {
    if (name != kNewPlayer) return name;
    // If the translation comes back empty, the marker itself is shown, so the board never gets a
    // blank name from here.
    const std::string shown = LocalizationManager::GetInstance()->GetText("localrank_new_player");
    return shown.empty() ? name : shown;
}
void LocalRankDataManager::SetUserName(const std::string& name) {
    // Stripped because the name is copied into the player's row, whose text uses "#" between
    // fields.
    Store()->SetStringForKey(kUserName, LocalRankTool::StripSeparator(name), true);
}
std::string LocalRankDataManager::UserHead() const {
    return Store()->GetStringForKey(kUserHead, "head0");
}
void LocalRankDataManager::SetUserHead(const std::string& head) {
    Store()->SetStringForKey(kUserHead, LocalRankTool::StripSeparator(head), true);
}
// 0 means the name pop-up has not yet stored its first guest name; its first opening raises the
// count to 1.
int LocalRankDataManager::CurChangeNameTime() const {
    return Store()->GetIntForKey(kChangeName, 0);
}
void LocalRankDataManager::SetCurChangeNameTime(int times) {
    Store()->SetIntForKey(kChangeName, times, true);
}

// Returns a reference to the cached bundle, so SetRank1Pack or a reload changes what the caller
// sees. An unreadable text leaves the cache empty; the new draw happens in RewardInit, not here.
const Product& LocalRankDataManager::Rank1Pack() {
    if (rank1PackData_.IsEmpty()) {
        const std::string text = Store()->GetStringForKey(kRank1Pack, "");
        std::string error;
        if (auto pack = Product::TryParse(text, error))
            rank1PackData_ = *pack;
        else
            engine::Log::Warning("local rank: the stored rank-1 bundle is unreadable (" + error +
                                 "); a new one is drawn");
    }
    return rank1PackData_;
}
void LocalRankDataManager::SetRank1Pack(const Product& pack) {
    rank1PackData_ = pack;
    Store()->SetStringForKey(kRank1Pack, pack.ToString(), true);
}
