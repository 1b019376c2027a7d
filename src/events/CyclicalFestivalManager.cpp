/*
 * Takes a recurring festival from a bundle on the device to a timed, stored week. Control passes
 * from CheckUseRes through CheckLevel, ParseUseRes and ReadBundleTables to
 * InitCurCyclicalFestival; ClockStep then advances the week's status until GetNextCF starts the
 * chain again. Inited joins the two halves: while it is false CheckLevel may parse, and the clock
 * leaves the status alone. Steps that have to wait queue themselves again on the main thread, with
 * a flag that prevents a second copy in the queue.
 */
#include "events/CyclicalFestivalManager.h"

#include <algorithm>

#include "engine/BundleObjects.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/ResDownloadManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::UserFileData;

namespace {
constexpr const char* Tag = "CyclicalFestival";
UserFileData* Store() {
    return UserFileData::Instance();
}
}  // namespace

CyclicalFestivalManager::~CyclicalFestivalManager() = default;

// ---------------------------------------------------------------- switch and loading chain

void CyclicalFestivalManager::Init() {
    MyLog(Owner()->Name() + " 是否启用：" + (InEffect ? "True" : "False"));
    if (InEffect) CheckUseRes();
}

// Setting the present value again does nothing, so the chain is not restarted. Switching off keeps
// the week in memory, but ClockStep stops at its first test until the switch is on again.
void CyclicalFestivalManager::SetInEffect(bool value) {
    if (InEffect == value) return;
    InEffect = value;
    if (value) CheckUseRes();
}

std::string CyclicalFestivalManager::UseFilePath() {
    return MySdkTool::GetInternalPath() + "/" + DIR_USE_PREFIX + CyclicalDir + "/" + ABName +
           ABSuffix;
}

std::string CyclicalFestivalManager::UpdateFilePath() {
    return MySdkTool::GetInternalPath() + "/" + DIR_UPDATE_PREFIX + CyclicalDir + "/" + ABName +
           ABSuffix;
}

void CyclicalFestivalManager::CheckUseRes() {
    if (!InEffect) return;
    if (engine::Files::Exists(UseFilePath()))
        CheckLevel();
    else
        ReplaceUseRes();
}

// Without a downloaded update this does nothing, so callers can use it freely as an "apply if
// pending" step.
void CyclicalFestivalManager::ReplaceUseRes() {
    if (!InEffect || !engine::Files::Exists(UpdateFilePath())) return;
    auto* downloads = ResDownloadManager::GetInstance();
    if (downloads->ResCsvTable.contains(CyclicalDir)) {
        const std::string root = MySdkTool::GetInternalPath() + "/";
        engine::Files::CreateDirectories(root + DIR_USE_PREFIX + CyclicalDir);
        engine::Files::CreateDirectories(root + DIR_UPDATE_PREFIX + CyclicalDir);
        downloads->ReplaceUseAsset(CyclicalDir);
        // Must come before CheckLevel, which parses only while this is false.
        Inited = false;
        CheckLevel();
        return;
    }
    // The manifests are not loaded yet: try again while the update waits.
    if (replaceQueued_) return;
    replaceQueued_ = true;
    // The delayed callback can outlive this object, so it holds a handle and tests it instead of
    // capturing this.
    engine::Handle<CyclicalFestivalManager> self(this);
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [self] {
            if (!self) return;
            // Lowered before the retry; otherwise ReplaceUseRes would see the flag and could not
            // queue another attempt.
            self->replaceQueued_ = false;
            self->ReplaceUseRes();
        },
        0.5f);
}

void CyclicalFestivalManager::CheckLevel() {
    if (!InEffect) return;
    if (LevelManager::Instance()->MaxLevelSerial < MinLevel) {
        ReplaceUseRes();
        return;
    }
    // A week that is already set up is left alone, so repeated calls from the download and switch
    // events do not read the tables twice.
    if (!Inited) ParseUseRes();
}

// A loader that exists but has not finished makes this return without reading: its own callback
// reads the tables when the load ends.
void CyclicalFestivalManager::ParseUseRes() {
    if (mSingleABLoader) {
        // Loaded once for the run: the tables are read again from it.
        if (mSingleABLoader->IsLoaded()) ReadBundleTables();
        return;
    }
    const std::string path = UseFilePath();
    if (!engine::Files::Exists(path)) return;
    engine::Handle<CyclicalFestivalManager> self(this);
    mSingleABLoader = std::make_shared<GameFrameWork::AssetHelper::SingleABLoader>(
        ABName, path,
        [self](const std::string&) {
            CyclicalFestivalManager* me = self.Get();
            if (!me || !me->mSingleABLoader || !me->mSingleABLoader->IsLoaded()) {
                if (me) MyLog(Tag, "bundle load failed");
                return;
            }
            // Registered so that the festival's sprites draw.
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->AllLoadBundle.Add(
                ABName, me->mSingleABLoader);
            me->ReadBundleTables();
        },
        true);
    // Started after the member is assigned, because the callback reaches the loader through
    // mSingleABLoader and gives up when that is null.
    StartRoutine(mSingleABLoader->LoadAssetBundleLocalAsync());
}

// A table absent from the bundle becomes null, which ReadTables accepts. The shared pointers stay
// in locals so that the raw pointers passed on remain valid during the call.
void CyclicalFestivalManager::ReadBundleTables() {
    auto table = [this](const char* name) -> std::shared_ptr<GameFrameWork::CSVTable> {
        auto text = mSingleABLoader->LoadResource<engine::TextAsset>(name, false);
        if (!text) return nullptr;
        return GameFrameWork::CSVTable::CreateTable(name, text->Text());
    };
    const auto time = table("TimeConfig");
    const auto festival = table("FestivalConfig");
    const auto rule = table("RuleConfig");
    const auto level = table("LevelConfig");
    ReadTables(time.get(), festival.get(), rule.get(), level.get());
    CheckGameFestivalInited();
}

// Answers whether set-up may go on, not whether a season exists. While the seasonal resources are
// not downloaded the answer is true and CurGF is left as it was; once they are, set-up waits for a
// focus festival, so that the week can be adjusted to its window.
bool CyclicalFestivalManager::GameFestivalInited() {
    auto* festivals = GameFestivalManager::GetInstance();
    if (!festivals->CheckIsFestivalResDownLoadFinish()) return true;
    CurGF = festivals->focusFestival();
    return CurGF != nullptr;
}

void CyclicalFestivalManager::CheckGameFestivalInited() {
    if (GameFestivalInited()) {
        InitCurCyclicalFestival();
        return;
    }
    if (festivalCheckQueued_) return;
    festivalCheckQueued_ = true;
    engine::Handle<CyclicalFestivalManager> self(this);
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [self] {
            if (!self) return;
            self->festivalCheckQueued_ = false;
            self->CheckGameFestivalInited();
        },
        0.25f);
}

// Zero in both counters makes the next ClockStep fetch the time and check the status, instead of
// waiting for the counters to wrap.
void CyclicalFestivalManager::RefreshUtcTime() {
    if (!InEffect) return;
    _refreshInterval = 0;
    _getNetTimeInterval = 0;
}

void CyclicalFestivalManager::CloudSyncCallback() {
    if (!InEffect) return;
    // Only the copy in memory is dropped. Calling ClearData here would erase the keys that the
    // cloud download has just restored.
    CurCF.reset();
    TimeLeft = 0;
    Inited = false;
    _refreshInterval = 0;
    _getNetTimeInterval = 0;
    ReplaceUseRes();
    CheckUseRes();
}

void CyclicalFestivalManager::OnLayerClosed() {
    if (!InEffect) return;
    if (CurCF && CurCF->Status == CFStatus::After) GetNextCF();
}

// ClearData removes the flag, so the event can be sent again for the next week.
void CyclicalFestivalManager::SendOfficialShowEvent() {
    if (Store()->GetBoolForKey("CyclicalEventShowOfficial", false)) return;
    MySdkTool::GetInstance()->MyTGAEvent("gga_event_show", {"location"}, {"Official"}, true, false);
    MyLog("==event_cf== gga_event_show location Official");
    Store()->SetBoolForKey("CyclicalEventShowOfficial", true);
}

// ---------------------------------------------------------------- set-up of the week

void CyclicalFestivalManager::InitCurCyclicalFestival() {
    InitCurCF();
    AdjustCurCF();
    StorageCurCF();
    SetCurStatus();
    Inited = true;
    if (CurCF) {
        LoadSpriteAtlas();
        CurCF->Show();
        // Status None, where the time is unknown, passes this test too, so a pending update is not
        // swapped in under a week that may be running.
        if (CurCF->Status != CFStatus::Before && CurCF->Status != CFStatus::After) {
            GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_NOW_INIT");
            return;
        }
        CurCF->CurLevel = 1;
    }
    // A pending update is applied while the festival is not running.
    ReplaceUseRes();
    GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_NOW_INIT");
}

void CyclicalFestivalManager::InitCurCF() {
    const std::string stored = Store()->GetStringForKey("CFStringData", "");
    if (!stored.empty()) {
        // CurCF is filled even when the stored week turns out to have ended, because ClearData
        // below needs its CurLevel to find the level keys to remove.
        CurCF = CyclicalFestival::FromString(stored);
        // With no network the time is 0, which lies before a real end time, so a stored week is
        // kept while offline.
        if (NetUtcSeconds() < CurCF->EndTime) {
            // Past the last fixed level the week is finished: keep it so, so
            // that the last chest is not granted again.
            if (!CreateLevelByRule && !LevelConfigDic.empty()) {
                const int last = LevelConfigDic.back().first;
                // With a last fixed level of 30, CurLevel is held at 31 at most, the value that
                // means finished.
                CurCF->CurLevel = std::min(CurCF->CurLevel, last + 1);
            }
            AutoExpansionRewards();
            return;
        }
    }
    ClearData();
    GetCurCFFromConfig();
    AutoExpansionRewards();
}

// Takes the first match in table order, without comparing start times, so the rows need to be in
// time order. The last used ID is passed over even if its end time is still ahead.
std::optional<CFTimeConfig> CyclicalFestivalManager::GetClosestCFConfig() const {
    const std::int64_t now = NetUtcSeconds();
    const int last = Store()->GetIntForKey("CyclicalLastTimeID", 0);
    for (const CFTimeConfig& row : CFTimeConfigList)
        if (row.EndTime > now && row.ID != last) return row;
    return std::nullopt;
}

void CyclicalFestivalManager::GetCurCFFromConfig() {
    const auto row = GetClosestCFConfig();
    if (!row) return;
    CurCF.emplace(*row);
    if (SpriteAtlasCount > 0) {
        // Cycles through atlases numbered from 1: with a count of 4, ID 5 gives 1, and ID 8 gives
        // remainder 0, which becomes 4.
        const int index = CurCF->ID % SpriteAtlasCount;
        CurCF->SpriteAtlasIndex = index == 0 ? SpriteAtlasCount : index;
    }
    StorageCurCF();
}

std::optional<GFTimeConfig> CyclicalFestivalManager::GetClosestGFConfig() const {
    if (!CurGF) return std::nullopt;
    using GameFrameWork::Tool;
    const std::int64_t start = Tool::ConvertDateTimeToSeconds(CurGF->BeginTime());
    const std::int64_t end = Tool::ConvertDateTimeToSeconds(CurGF->EndTime());
    if (NetUtcSeconds() >= end) return std::nullopt;
    return GFTimeConfig{start, end};
}

void CyclicalFestivalManager::AdjustCurCF() {
    // Once the running week has been shown to the player, its times are no longer moved.
    if (!CurCF || CurCF->InProgressShowed) return;
    if (const auto season = GetClosestGFConfig()) AdjustCurCFTo(*season);
}

// Weighs the week against the season window S to E. Running it again with the same season changes
// nothing further: a week cut at S or moved to E no longer overlaps, and a week cut to the minimum
// gets the same end again.
void CyclicalFestivalManager::AdjustCurCFTo(const GFTimeConfig& season) {
    if (!CurCF) return;
    const std::int64_t S = season.StartTime, E = season.EndTime;
    CyclicalFestival& cf = *CurCF;
    const std::int64_t min = cf.MinDurationTime;
    const char* extend =
        "CyclicalFestival 时间调整 修改周期性活动结束时间，使周持续时间为最小持续时间";
    // Windows that merely touch do not overlap: a week starting exactly at E, or ending exactly at
    // S, is left as it is.
    if (cf.StartTime >= E || S >= cf.EndTime) return;
    if (S - cf.StartTime >= min) {
        // Enough of the week lies before the season, so it is cut there. With a start of 100, a
        // minimum of 200 and S at 350, the 250 seconds before the season suffice and the end
        // becomes 350.
        cf.EndTime = S;
        MyLog("CyclicalFestival 时间调整 周结时等于季开时");
    } else if (S > cf.StartTime) {
        if (!cf.PreheatShowed) {
            cf.ShouldSkip = true;
            MyLog("CyclicalFestival 时间调整 玩家没在周期性预热期间进入过游戏,周期性活动不开启");
        } else {
            // The player has already seen the preheat, so the week still runs for its minimum
            // length, even though that reaches into the season.
            cf.EndTime = cf.StartTime + min;
            MyLog(extend);
        }
    } else if (!cf.PreheatShowed) {
        // The season already covers the start, so what counts is the time left after it. With an
        // end of 800 and a minimum of 200, a season ending at 650 leaves 150 and the week is
        // skipped; one ending at 300 leaves 500 and the week is moved.
        if (cf.EndTime - E < min) {
            cf.ShouldSkip = true;
            MyLog("CyclicalFestival 时间调整 周结时减季结时小于周最小持续时间,周期性活动不开启");
        } else {
            // Must precede the change of StartTime, which it reads. Preheat shifts by the same
            // amount and keeps its length: preheat 80 and start 100 with E at 300 become 280 and
            // 300.
            cf.PreheatTime += E - cf.StartTime;
            cf.StartTime = E;
            MyLog(
                "CyclicalFestival 时间调整 "
                "修改周期性活动预热开启时间和正式开始时间，使周开时等于季结时");
        }
    } else if (E - cf.StartTime >= min) {
        // Reached when the preheat was seen and the season covers at least the minimum length from
        // the start. If it covers less, the week keeps its times.
        cf.EndTime = cf.StartTime + min;
        MyLog(extend);
    }
}

void CyclicalFestivalManager::StorageCurCF() {
    if (!InEffect || !CurCF) return;
    Store()->SetStringForKey("CFStringData", CurCF->DataToString(), true);
    // ClearData leaves this ID in place, which is how GetClosestCFConfig avoids choosing the same
    // week again.
    Store()->SetIntForKey("CyclicalLastTimeID", CurCF->ID, true);
}

// Derives the status afresh from the time, whereas ClockStep moves it one step at a time. Each
// boundary belongs to the later status: at exactly StartTime the week is InProgress.
void CyclicalFestivalManager::SetCurStatus() {
    if (!InEffect || !CurCF) return;
    CyclicalFestival& cf = *CurCF;
    if (cf.ShouldSkip) {
        cf.Status = CFStatus::After;
        return;
    }
    const std::int64_t t = NetUtcSeconds();
    if (t <= 0)
        cf.Status = CFStatus::None;
    else if (t < cf.PreheatTime)
        cf.Status = CFStatus::Before;
    else if (t < cf.StartTime)
        cf.Status = CFStatus::Preheat;
    else if (t < cf.EndTime)
        cf.Status = CFStatus::InProgress;
    else
        cf.Status = CFStatus::After;
}

void CyclicalFestivalManager::ChangeStatus(CFStatus status) {
    if (InEffect && CurCF) CurCF->Status = status;
}

void CyclicalFestivalManager::ClearCurCFProgress() {
    if (InEffect && CurCF) CurCF->CurLevel = 1;
}

void CyclicalFestivalManager::GetNextCF() {
    if (!InEffect) return;
    ClearData();
    _refreshInterval = 0;
    _getNetTimeInterval = 0;
    ReplaceUseRes();
    CheckUseRes();
}

// CurCF has to be dropped after the loop, since its CurLevel tells how many level keys exist to be
// removed.
void CyclicalFestivalManager::ClearData() {
    auto* store = Store();
    store->RemoveValueForKey("CFStringData", "string", true);
    store->RemoveValueForKey("CyclicalLastRuleString", "string", true);
    if (CurCF)
        for (int n = 1; n <= CurCF->CurLevel; ++n)
            store->RemoveValueForKey("CyclicalLevel" + std::to_string(n), "string", true);
    store->RemoveValueForKey("CyclicalEventShowPre", "bool", true);
    store->RemoveValueForKey("CyclicalEventShowOfficial", "bool", true);
    CurCF.reset();
    TimeLeft = 0;
    Inited = false;
}

void CyclicalFestivalManager::LoadSpriteAtlas() {
    if (!CurCF) return;
    const std::string index = std::to_string(CurCF->SpriteAtlasIndex);
    CurSkeletonDataAsset = "hdrk" + index + "_cyclical_SkeletonData";
    if (mSingleABLoader && mSingleABLoader->IsLoaded())
        CurSpriteAtlas =
            mSingleABLoader->LoadResource<engine::SpriteAtlas>("CyclicalFestivalRes" + index, true);
    if (!CurSpriteAtlas) MyLog(Tag, "no atlas CyclicalFestivalRes" + index);
}

// ---------------------------------------------------------------- clock

std::int64_t CyclicalFestivalManager::NetUtcSeconds() {
    if (VNSDK::isNetworkConnected() == 0) return 0;
    return VNSDK::getRealNetUTCTimeSec();
}

void CyclicalFestivalManager::Update() {
    ClockStep(engine::Time::DeltaTime());
}

// Two frame counters share the work: one decides when network time is fetched, the other when the
// status is checked. Between fetches the time is counted locally from frame durations.
void CyclicalFestivalManager::ClockStep(float deltaTime) {
    if (!InEffect || !CurCF) return;
    // An unknown time, 0, also leads to a fetch, so while offline the network is asked on each
    // frame until a time arrives.
    if (_getNetTimeInterval != 0 && _utcTimeSeconds > 0) {
        _deltaTime += deltaTime;
        if (_deltaTime >= 1.0f) {
            // Adds at most one second per frame and carries the rest over: a frame of 2.5 seconds
            // adds one and leaves 1.5 for the following frames.
            ++_utcTimeSeconds;
            _deltaTime -= 1.0f;
        }
    } else {
        _utcTimeSeconds = NetUtcSeconds();
        _deltaTime = 0;
    }
    // Wraps after 600 frames, about ten seconds at 60 frames per second.
    if (++_getNetTimeInterval >= 600) _getNetTimeInterval = 0;
    if (Inited && _refreshInterval == 0) {
        CyclicalFestival& cf = *CurCF;
        const std::int64_t u = _utcTimeSeconds;
        if (u <= 0) {
            TimeLeft = -1;
        } else {
            switch (cf.Status) {
                case CFStatus::None:
                    TimeLeft = 0;
                    if (VNSDK::isNetworkConnected() != 0) SetCurStatus();
                    break;
                case CFStatus::Before:
                    TimeLeft = cf.PreheatTime - u;
                    if (TimeLeft <= 0) {
                        TimeLeft = 0;
                        // One check advances one status. After a long pause that crosses several
                        // boundaries, the later checks catch up one by one.
                        cf.Status = CFStatus::Preheat;
                    }
                    break;
                case CFStatus::Preheat:
                    TimeLeft = cf.StartTime - u;
                    if (TimeLeft <= 0) {
                        TimeLeft = 0;
                        cf.Status = CFStatus::InProgress;
                    }
                    break;
                case CFStatus::InProgress:
                    TimeLeft = cf.EndTime - u;
                    if (TimeLeft <= NoticeSeconds && !cf.NotificationShowed &&
                        !ShouldShowNotification)
                        ShouldShowNotification = true;
                    if (TimeLeft <= 0) {
                        TimeLeft = 0;
                        cf.Status = CFStatus::After;
                        // GetNextCF resets CurCF, so the reference cf must not be used after this
                        // call. While the board or a level is open the ended week stays in place,
                        // and OnLayerClosed moves on from it.
                        if (!IsOpenCyclicalLevel) GetNextCF();
                    }
                    break;
                case CFStatus::After:
                    TimeLeft = 0;
                    break;
            }
        }
    }
    // The status is checked once in 30 frames, so TimeLeft changes in steps of about half a second
    // at 60 frames per second.
    if (++_refreshInterval >= 30) _refreshInterval = 0;
}
