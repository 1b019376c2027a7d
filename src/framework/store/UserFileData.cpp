#include "framework/store/UserFileData.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/RestoreSwap.h"
#include "framework/store/SqliteHelper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserDataNeighbours.h"

namespace GameFrameWork {

using Sqlite::SqliteHelper;
using VNGameFrameworkHelper::MMKV::MMKVWrapper;

namespace {

std::unique_ptr<UserDataNeighbours>& NeighboursSlot() {
    static std::unique_ptr<UserDataNeighbours> slot = std::make_unique<UserDataNeighbours>();
    return slot;
}

constexpr const char* kFirstLogin = "FirstLoginTimestamp";

const char* const kCopyBools[] = {
    "IsFirstLoad_Overwrite", "IsHadShowFollowFbLayer", "CurActHitIsShow", "IsSwitchVersion",
    "is_send_m_iin_bin_63",  "is_send_m_iin_ssn_12",   "CoinInited",      "FaucetTutorialFinished",
    "IsCollectLevelCoins",   "VideoBubbleShowed",      "IsHadFollowFb"};
const char* const kCopyInts[] = {"ssn",
                                 "LoginDays",
                                 "FirebaseGroup",
                                 "ColorFirebaseGroup",
                                 "PropFirebaseGroup",
                                 "CoinFirebaseGroup",
                                 "SpinFirebaseGroup",
                                 "ProgressBarFirebaseGroup",
                                 "MobileRewardFirebaseGroup",
                                 "OverwriteInstallFirebaseGroup",
                                 "NewbiesGiftFirebaseGroup",
                                 "ModeFirebaseGroup",
                                 "DaliyChallengesFirebaseGroup",
                                 "FestivalFirebaseGroup",
                                 "DailyChallengeIOSFirebaseGroup",
                                 "iin",
                                 "bin",
                                 "PLAY_COIN_NOW_COUNT",
                                 "PLAY_COIN_HISTORY_GET_COUNT",
                                 "PLAY_COIN_COUNT",
                                 "IsCanNotificationANR",
                                 "LastTubeIndex",
                                 "LastBGIndex",
                                 "ForgetMainReawrd",
                                 "PalyerSpinLockState",
                                 "DailySpinChance"};
const char* const kCopyLongs[] = {"LastReflashSpinTime", "SpinLoginTime", "LastLoginTimestamp",
                                  "PlayTime_l", "FirstLoginTimestamp"};
const char* const kCopyStrings[] = {"DeepLinkAlreadyReceived", "RedeemCodeAlreadyReceived",
                                    "GuideKeepData",           "MonthGuideKeepData",
                                    "DayGuideKeepData",        "SpinData",
                                    "OtherSpinData",           "UnCollectSpinRewardData"};

SqliteHelper* Mirror() {
    return SqliteHelper::GetInstance();
}

}  // namespace

void UserFileData::SetNeighbours(std::unique_ptr<UserDataNeighbours> neighbours) {
    NeighboursSlot() = neighbours ? std::move(neighbours) : std::make_unique<UserDataNeighbours>();
}

UserDataNeighbours& UserFileData::Neighbours() {
    return *NeighboursSlot();
}

void UserFileData::Init() {
    InternalPath = engine::Application::PersistentDataPath();
    std::string legacy = LegacyFolder();
    rootFolder_ = MMKVWrapper::GetMMKVRootDir();
    MMKVWrapper::FixMMKVRootDir(legacy);
    if (rootFolder_.empty()) return;  // no helper: nothing to open
    engine::Files::CreateDirectories(StagingFolder());
    std::string word = StoreSettings::CryptWord();
    if (word.empty()) return;  // logged by the settings; the store stays closed
    // A cloud restore cut short is finished first. Its mirror holds the save
    // it replaced (a restore marks it so before the swap; one cut before that
    // mark existed is marked here): never compared, made again from the store.
    if (engine::Files::Exists(engine::Files::Combine(StagingFolder(), RestoreSwap::MarkerName)))
        if (Sqlite::SqliteMirror* mirror = Mirror()->Mirror()) mirror->Invalidate();
    RestoreSwap(rootFolder_, StagingFolder()).ResumeIfCut();
    // A deletion's mark beside the mirror cut while being written never
    // counted: the store was not cleared yet.
    engine::Files::RemoveCutWrites(MirrorMarkPath());
    const MMKVWrapper::OpenResult opened = MMKVWrapper::Init(legacy, word);
    switch (opened) {
        case MMKVWrapper::OpenResult::ReadOnly:
            startNotice_ = StartNotice::CannotWrite;
            break;
        case MMKVWrapper::OpenResult::Refused:
        case MMKVWrapper::OpenResult::InUse:
        case MMKVWrapper::OpenResult::Unavailable:
            startNotice_ = StartNotice::CannotOpen;
            break;
        case MMKVWrapper::OpenResult::StartedEmpty:
            // Neither data file nor backup nor a count of commits made: a
            // first start, unless the mirror holds a save, whose files were
            // then removed: it comes back.
            if (RefillFromMirror()) startNotice_ = StartNotice::RestoredFromCopy;
            break;
        case MMKVWrapper::OpenResult::RecoveredFromBackup:
        case MMKVWrapper::OpenResult::RecoveredWhole: {
            // The backup may be older than the mirror, which follows every write;
            // one taken as the store closed cleanly holds everything.
            const bool refilled = MirrorIsAhead() && RefillFromMirror();
            startNotice_ = opened == MMKVWrapper::OpenResult::RecoveredWhole && !refilled
                               ? StartNotice::RestoredWhole
                               : StartNotice::RestoredFromCopy;
            break;
        }
        case MMKVWrapper::OpenResult::LostLatest:
            startNotice_ = MirrorIsAhead() && RefillFromMirror() ? StartNotice::RestoredFromCopy
                                                                 : StartNotice::LostLatest;
            break;
        case MMKVWrapper::OpenResult::MayHaveLostLatest:
            startNotice_ = MirrorIsAhead() && RefillFromMirror() ? StartNotice::RestoredFromCopy
                                                                 : StartNotice::MayHaveLostLatest;
            break;
        case MMKVWrapper::OpenResult::Lost:
            if (RefillFromMirror()) {
                startNotice_ = StartNotice::RestoredFromCopy;
            } else {
                engine::Log::Error("mmkv store starts empty: no copy of the save could be used");
                startNotice_ = StartNotice::Lost;
            }
            break;
        case MMKVWrapper::OpenResult::Opened:
            // The mirror holds later commits than the store opened with: its
            // log went missing (with the count beside it, which would have said so).
            if (MirrorIsAhead() && RefillFromMirror()) startNotice_ = StartNotice::RestoredFromCopy;
            break;
    }
    MirrorFollowsStore(opened != MMKVWrapper::OpenResult::ReadOnly);
}

UserFileData::StartNotice UserFileData::TakeStartNotice() {
    return std::exchange(startNotice_, StartNotice::None);
}

std::string UserFileData::MirrorMarkPath() const {
    return engine::Files::Combine(InternalPath, MirrorMarkName);
}

bool UserFileData::MirrorPredatesClear() const {
    return engine::Files::Exists(MirrorMarkPath());
}

bool UserFileData::MirrorIsAhead() {
    Sqlite::SqliteMirror* mirror = Mirror()->Mirror();
    return mirror && !mirror->NeedsRebuild() && !MirrorPredatesClear() && MMKVWrapper::IsOpen() &&
           mirror->Commits() > MMKVWrapper::CommitCount();
}

bool UserFileData::RefillFromMirror() {
    Sqlite::SqliteMirror* mirror = Mirror()->Mirror();
    // A mirror made new at this start holds nothing of the lost save.
    if (!mirror || mirror->NeedsRebuild() || !MMKVWrapper::IsOpen()) return false;
    if (MirrorPredatesClear()) {
        engine::Log::Warning(
            "mmkv the mirror holds the save the player deleted; the store is not refilled from it");
        return false;
    }
    const std::vector<Sqlite::SetData> rows = mirror->ReadAll();
    if (rows.empty()) return false;
    // What the older copy held beyond the mirror was removed since. Values
    // only: what was set aside as damaged stays for a person to look at.
    MMKVWrapper::RemoveValuesForKeys(MMKVWrapper::GetAllKeys());
    for (const Sqlite::SetData& d : rows) {
        switch (d.Type) {
            case Sqlite::SetType::BOOL:
                MMKVWrapper::SetBool(d.Key, d.DataBool);
                break;
            case Sqlite::SetType::INT:
                MMKVWrapper::SetInt(d.Key, d.DataInt);
                break;
            case Sqlite::SetType::LONG:
                MMKVWrapper::SetLong(d.Key, d.DataLong);
                break;
            case Sqlite::SetType::FLOAT:
                MMKVWrapper::SetFloat(d.Key, d.DataFloat);
                break;
            case Sqlite::SetType::DOUBLE:
                MMKVWrapper::SetDouble(d.Key, d.DataDouble);
                break;
            default:
                MMKVWrapper::SetString(d.Key, d.DataText);
                break;
        }
    }
    engine::Log::Warning(
        "mmkv store refilled from the SQLite mirror: " + std::to_string(rows.size()) + " values");
    // The backup holds the refilled store, not the empty or older one; the
    // mirror follows the store's new count when Init ends (MirrorFollowsStore).
    MMKVWrapper::RefreshBackup();
    return true;
}

void UserFileData::MirrorFollowsStore(bool storeIsNewest) {
    Sqlite::SqliteMirror* mirror = Mirror()->Mirror();
    // Made again whole, not only when its count differs: a batch it dropped,
    // or keys of another save (an earlier game whose files were removed),
    // leave the count as it should be.
    if (mirror && (storeIsNewest || mirror->NeedsRebuild() || MirrorPredatesClear()))
        RebuildMirror();
}

void UserFileData::RebuildMirror() {
    Sqlite::SqliteMirror* mirror = Mirror()->Mirror();
    // A closed store would fill the mirror with nothing and mark it done.
    if (!mirror || !MMKVWrapper::IsOpen()) return;
    std::vector<Sqlite::SetData> rows;
    for (const std::string& key : MMKVWrapper::GetAllKeys()) {
        Sqlite::SetData d;
        d.Key = key;
        d.Type = static_cast<Sqlite::SetType>(MMKVWrapper::GetValueType(key));
        switch (d.Type) {
            case Sqlite::SetType::BOOL:
                d.DataBool = MMKVWrapper::GetBool(key, false);
                break;
            case Sqlite::SetType::INT:
                d.DataInt = MMKVWrapper::GetInt(key, 0);
                break;
            case Sqlite::SetType::LONG:
                d.DataLong = MMKVWrapper::GetLong(key, 0);
                break;
            case Sqlite::SetType::FLOAT:
                d.DataFloat = MMKVWrapper::GetFloat(key, 0);
                break;
            case Sqlite::SetType::DOUBLE:
                d.DataDouble = MMKVWrapper::GetDouble(key, 0);
                break;
            case Sqlite::SetType::TEXT:
                d.DataText = MMKVWrapper::GetString(key, "");
                break;
            default:
                continue;
        }
        rows.push_back(std::move(d));
    }
    // Made from the store, it no longer holds a save the player deleted.
    if (mirror->Rebuild(rows, MMKVWrapper::CommitCount())) engine::Files::Remove(MirrorMarkPath());
}

std::string UserFileData::StagingFolder() const {
    return engine::Files::Combine(rootFolder_, StagingFolderName);
}

std::string UserFileData::LegacyFolder() const {
    return engine::Files::Combine(InternalPath, LegacyFolderName);
}

// ---- Typed access

bool UserFileData::GetBoolForKey(const std::string& key, bool defaultValue) {
    return MMKVWrapper::GetBool(key, defaultValue);
}
int UserFileData::GetIntForKey(const std::string& key, int defaultValue) {
    return MMKVWrapper::GetInt(key, defaultValue);
}
std::int64_t UserFileData::GetLongForKey(const std::string& key, std::int64_t defaultValue) {
    return MMKVWrapper::GetLong(key, defaultValue);
}
float UserFileData::GetFloatForKey(const std::string& key, float defaultValue) {
    return MMKVWrapper::GetFloat(key, defaultValue);
}
double UserFileData::GetDoubleForKey(const std::string& key, double defaultValue) {
    return MMKVWrapper::GetDouble(key, defaultValue);
}
std::string UserFileData::GetStringForKey(const std::string& key, const std::string& defaultValue) {
    return MMKVWrapper::GetString(key, defaultValue);
}

// The mirror follows only what the store took: a write the store dropped (it
// is closed) must not appear in the mirror either.
void UserFileData::AfterWrite(const std::string& key) {
    CheckOutData("set_" + key);
}

void UserFileData::SetBoolForKey(const std::string& key, bool value, bool ifSqlite) {
    if (MMKVWrapper::SetBool(key, value) && ifSqlite)
        Mirror()->SetBoolThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}
void UserFileData::SetIntForKey(const std::string& key, int value, bool ifSqlite) {
    if (MMKVWrapper::SetInt(key, value) && ifSqlite)
        Mirror()->SetIntThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}
void UserFileData::SetLongForKey(const std::string& key, std::int64_t value, bool ifSqlite) {
    if (MMKVWrapper::SetLong(key, value) && ifSqlite)
        Mirror()->SetLongThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}
void UserFileData::SetFloatForKey(const std::string& key, float value, bool ifSqlite) {
    if (MMKVWrapper::SetFloat(key, value) && ifSqlite)
        Mirror()->SetFloatThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}
void UserFileData::SetDoubleForKey(const std::string& key, double value, bool ifSqlite) {
    if (MMKVWrapper::SetDouble(key, value) && ifSqlite)
        Mirror()->SetDoubleThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}
void UserFileData::SetStringForKey(const std::string& key, const std::string& value,
                                   bool ifSqlite) {
    if (MMKVWrapper::SetString(key, value) && ifSqlite)
        Mirror()->SetStringThread(key, value, MMKVWrapper::CommitCount());
    AfterWrite(key);
}

void UserFileData::RemoveValueForKey(const std::string& key, const std::string& valueType,
                                     bool ifSqlite) {
    // As for writes: a removal the store refused (read-only, closed) stays in the mirror too.
    if (MMKVWrapper::RemoveValueWithType(key, valueType) && ifSqlite)
        Mirror()->DeleteForKeyThread(key, MMKVWrapper::CommitCount());
}

UserFileData::ClearOutcome UserFileData::ClearAll() {
    leftAfterClear_.clear();
    // Marked before the store is cleared, so that a mirror the clear does not
    // reach (a kill, a file that cannot be changed) never refills the store.
    const std::string mark = MirrorMarkPath();
    const bool marked = engine::Files::Exists(mark);
    if (!marked && !engine::Files::WriteAtomic(mark, "the mirror predates the player's deletion\n"))
        engine::Log::Error("mmkv the deletion could not be marked beside the mirror");
    std::optional<std::vector<std::string>> left = MMKVWrapper::ClearAll();
    if (!left) {
        if (!marked) engine::Files::Remove(mark);
        const bool open = MMKVWrapper::IsOpen();
        engine::Log::Error(std::string("mmkv store not cleared: it is ") +
                           (open ? "not writable" : "not open") +
                           "; its backup, mirror and copies are left as they are");
        return open ? ClearOutcome::CannotWrite : ClearOutcome::NotOpen;
    }
    leftAfterClear_ = std::move(*left);
    // A mirror that cannot be cleared goes; one that cannot go either stays
    // marked, and no start reads it until it follows the store again.
    std::vector<std::string> mirrorLeft;
    if (Sqlite::SqliteMirror* mirror = Mirror()->Mirror())
        if (!mirror->Clear(MMKVWrapper::CommitCount())) mirrorLeft = mirror->Remove();
    if (mirrorLeft.empty()) engine::Files::Remove(mark);
    leftAfterClear_.insert(leftAfterClear_.end(), mirrorLeft.begin(), mirrorLeft.end());
    if (!rootFolder_.empty()) {
        // The copies beside the store are whole saves under the shipped keys.
        for (const char* folder : {StagingFolderName, MailFolderName, ToolFolderName}) {
            const std::string path = engine::Files::Combine(rootFolder_, folder);
            if (!engine::Files::RemoveAll(path)) leftAfterClear_.push_back(path);
        }
        engine::Files::CreateDirectories(StagingFolder());
    }
    if (leftAfterClear_.empty()) return ClearOutcome::Cleared;
    std::string names;
    for (const std::string& path : leftAfterClear_) names += (names.empty() ? "" : ", ") + path;
    engine::Log::Error(
        "mmkv store cleared, but copies of the save could be neither cleared nor "
        "removed: " +
        names);
    return ClearOutcome::Incomplete;
}

int UserFileData::GetIntForKeyExtra(const std::string& key, int defaultValue) {
    return MMKVWrapper::GetIntExtra(key, defaultValue);
}
std::string UserFileData::GetStringForKeyExtra(const std::string& key,
                                               const std::string& defaultValue) {
    return MMKVWrapper::GetStringExtra(key, defaultValue);
}
void UserFileData::SetIntForKeyExtra(const std::string& key, int value) {
    MMKVWrapper::SetIntExtra(key, value);
}
void UserFileData::SetStringForKeyExtra(const std::string& key, const std::string& value) {
    MMKVWrapper::SetStringExtra(key, value);
}

// ---- Repair and re-store

void UserFileData::StoreManagersOnce() {
    isCanReSaveData = false;
    engine::Log::Info("==data== 重新存储一次数据_0");
    Neighbours().StoreManagers();
    isCanReSaveData = true;
}

void UserFileData::CheckOutData(std::string_view /*label*/) {
    if (GameDef::IsHandleDelteData) return;
    if (GetLongForKey(kFirstLogin, 0) == 0 && GameDef::IsCanOverwirteData && isCanReSaveData &&
        GameDef::IsCanSetData)
        StoreManagersOnce();
    if (GetLongForKey(kFirstLogin, 0) == 0 && Neighbours().MaxLevelSerial() >= 2 &&
        GameDef::DataErrorCount >= 2) {
        std::int64_t now = Tool::ConvertDateTimeToLong(Neighbours().NetUtcNow());
        // Lower the budget first: the write below runs this check again.
        GameDef::DataErrorCount -= 1;
        SetLongForKey(kFirstLogin, now, true);
    }
}

void UserFileData::ReSaveUserData() {
    if (GameDef::IsHandleDelteData || !GameDef::IsCanOverwirteData || !GameDef::IsCanSetData)
        return;
    Neighbours().StoreManagers();
}

void UserFileData::KeepBackupFresh() {
    MMKVWrapper::RefreshBackup();
}

void UserFileData::CopyAllKey() {
    int stored = GetIntForKey("GameVersion", 0);
    if (stored > 58) {
        Mydebug::Log("mmkv sync 已完成, GameVersion " + std::to_string(stored) + ", keys " +
                     std::to_string(MMKVWrapper::GetAllKeys().size()));
        return;
    }
    engine::Log::Info("mmkv sync 整体写入key一次");
    Neighbours().StoreAllManagers();
    for (const char* key : kCopyBools) SetBoolForKey(key, GetBoolForKey(key, false), true);
    for (const char* key : kCopyInts) SetIntForKey(key, GetIntForKey(key, 0), true);
    for (const char* key : kCopyLongs) SetLongForKey(key, GetLongForKey(key, 0), true);
    for (const char* key : kCopyStrings) SetStringForKey(key, GetStringForKey(key, ""), true);
    SetIntForKey("GameVersion", Neighbours().AppVersion(), true);
}

// ---- Save-file helpers

bool UserFileData::FileCopy(const std::string& sourceFolder, const std::string& targetFolder,
                            const std::string& sourceName, const std::string& targetName) {
    using engine::Files::Combine;
    std::string source = Combine(sourceFolder, sourceName);
    std::string target = Combine(targetFolder, targetName);
    if (!engine::Files::Exists(source)) {
        FileCheck(sourceFolder, sourceName);  // logs the missing file
        return false;
    }
    std::optional<std::vector<unsigned char>> bytes = engine::Files::ReadBytes(source);
    // The copy replaces the target whole or not at all.
    bool ok = bytes && engine::Files::WriteAtomic(
                           target, std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                    bytes->size()));
    if (ok)
        engine::Log::Info("mmkv FileCopy success:" + sourceName + " path:" + source);
    else
        engine::Log::Error("mmkv FileCopy fail:" + sourceName + " path:" + source);
    return FileCheck(targetFolder, targetName) && ok;
}

bool UserFileData::FileCheck(const std::string& folder, const std::string& name) {
    std::string path = engine::Files::Combine(folder, name);
    bool exists = engine::Files::Exists(path);
    engine::Log::Info(std::string(exists ? "mmkv FileCheck exit:" : "mmkv FileCheck not exit:") +
                      name + " path:" + path);
    return exists;
}

bool UserFileData::FileMove(const std::string& sourceFolder, const std::string& targetFolder,
                            const std::string& sourceName, const std::string& targetName) {
    using engine::Files::Combine;
    std::string source = Combine(sourceFolder, sourceName);
    std::string target = Combine(targetFolder, targetName);
    bool ok = false;
    if (engine::Files::Exists(source)) {
        // rename replaces the target in one step; there is never a moment without it
        std::error_code ec;
        std::filesystem::rename(source, target, ec);
        ok = !ec;
    }
    engine::Log::Info(
        std::string(ok ? "mmkv restore FileMove success:" : "mmkv restore FileMove fail:") +
        sourceName + " path:" + source);
    return ok;
}

void UserFileData::FileDelete(const std::string& folder, const std::string& name) {
    std::string path = engine::Files::Combine(folder, name);
    bool existed = engine::Files::Exists(path);
    bool removed = existed && engine::Files::Remove(path);
    engine::Log::Info(
        std::string(removed ? "mmkv FileDelete success：" : "mmkv FileDelete fail：") + path);
}

}  // namespace GameFrameWork
