#pragma once
// The recurring festival: waits until it is switched on and its downloaded
// bundle is on the device, reads the bundle's four tables, chooses the week,
// keeps the week clear of the seasonal festival, stores it, runs a clock of
// network UTC seconds that moves it through its statuses, and moves on to the
// next week when one ends. It also serves the week's levels and grants their
// chests (CyclicalFestivalManagerLevels.cpp).
//
// Sections: switch and loading chain; set-up of the week; clock; levels and
// rewards; tables.
//
// Main thread only. Every operation does nothing (or answers empty) while the
// festival is not in effect.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/recurring/CyclicalFestival.h"
#include "framework/MonoSingleton.h"

class GameFestivalUnit;
namespace engine {
class SpriteAtlas;
}  // namespace engine
namespace GameFrameWork {
class CSVTable;
namespace AssetHelper {
class SingleABLoader;
}
}  // namespace GameFrameWork

// The reward path: every level key in order, a chest key ("n_rewards") right
// after its level's key. Insertion order is kept; setting a present key
// replaces its value in place.
class CFRewardsPath {
  public:
    struct Entry {
        std::string Key;
        CFRewards Rewards;  // empty for a level key
    };
    void Set(const std::string& key, CFRewards rewards = {});
    const CFRewards* Find(const std::string& key) const;
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }

  private:
    std::vector<Entry> entries_;
};

class CyclicalFestivalManager : public GameFrameWork::MonoSingleton<CyclicalFestivalManager> {
  public:
    static constexpr const char* DIR_USE_PREFIX = "Use_";
    static constexpr const char* DIR_UPDATE_PREFIX = "Update_";
    static constexpr const char* CyclicalDir = "CyclicalDownload";
    static constexpr const char* ABName = "cyclicalfestivalres";
    static constexpr const char* ABSuffix = ".ab";
    static constexpr const char* RewardsSuffix = "_rewards";
    static constexpr int MinLevel = 50;
    static constexpr int MinAutoExpansionRewards = 50;
    // A notice is due with less than four hours left.
    static constexpr std::int64_t NoticeSeconds = 14399;

    ~CyclicalFestivalManager() override;

    // ---- Switch and loading chain.
    void Init() override;
    bool InEffect = false;
    // Remote tuning switches the festival on; on true the loading chain runs.
    void SetInEffect(bool value);
    void InitCyclicalFestival() { CheckUseRes(); }
    void StartParsingProcess() { CheckUseRes(); }
    // A download of the festival's resource group has completed.
    void OnResDownload() { CheckUseRes(); }
    // In-use bundle present: CheckLevel; otherwise apply a pending update.
    void CheckUseRes();
    // The level gate: below MinLevel only a pending update is swapped in;
    // above it the bundle is read once.
    void CheckLevel();
    // An advert closed: refetch network time and check the status next frame.
    void RefreshUtcTime();
    // After a cloud download: the week is set up again from the restored store.
    void CloudSyncCallback();
    // The board closed: a week that has ended moves on now.
    void OnLayerClosed();
    // The running week's show event ("gga_event_show", location "Official"),
    // sent the first time only ("CyclicalEventShowOfficial").
    void SendOfficialShowEvent();

    // ---- The week.
    std::optional<CyclicalFestival> CurCF;
    // The current level, 1 when there is no week.
    int CurCFLevel() const { return CurCF ? CurCF->CurLevel : 1; }
    // Stores "CFStringData" and "CyclicalLastTimeID".
    void StorageCurCF();
    void SetCurStatus();
    void ChangeStatus(CFStatus status);
    void ClearCurCFProgress();
    // Ends the week and looks for the next.
    void GetNextCF();
    // Removes the week's keys and drops it.
    void ClearData();
    // Restores the stored week, or chooses one from the table.
    void InitCurCF();
    // Keeps the week clear of the seasonal festival's window.
    void AdjustCurCF();
    void AdjustCurCFTo(const GFTimeConfig& season);
    void InitCurCyclicalFestival();
    void LoadSpriteAtlas();
    // The week row ahead that is not the last one used; none gives nullopt.
    std::optional<CFTimeConfig> GetClosestCFConfig() const;
    void GetCurCFFromConfig();
    // The season window that bounds the week, from CurGF.
    std::optional<GFTimeConfig> GetClosestGFConfig() const;

    bool Inited = false;
    // Seconds to the next boundary of the status; -1 while the time is unknown.
    std::int64_t TimeLeft = 0;
    GameFestivalUnit* CurGF = nullptr;  // owned by the seasonal festival manager
    // The board or a festival level is open.
    bool IsOpenCyclicalLevel = false;
    bool ShouldShowNotification = false;
    std::shared_ptr<engine::SpriteAtlas> CurSpriteAtlas;
    std::string CurSkeletonDataAsset;  // the skeleton art of the entrance

    // ---- Clock: the engine calls it every frame.
    void Update() override;
    // One frame of the clock with the frame's duration (seconds).
    void ClockStep(float deltaTime);
    // Network UTC seconds, 0 while unknown.
    static std::int64_t NetUtcSeconds();
    std::int64_t UtcTimeSeconds() const { return _utcTimeSeconds; }

    // ---- Levels and rewards.
    // A rule for the next level, drawn from the week's pool (empty without one).
    std::string GetCyclicalRule();
    // The fixed level string of the current level (the first one when absent).
    std::string GetCyclicalLevelConfig() const;
    // The current level is won: its chest is granted at once and backed up.
    void OnLevelCompleted();
    // The chest waiting to be shown; nullopt when none waits.
    std::optional<CFRewards> GetRewardsBackups() const;
    // The reward box has shown the chest.
    void OnRewardsCollected();
    // Extends the path with the loop steps up to its target level.
    void AutoExpansionRewards();
    int GetLevelCount() const;
    // Every fixed level is cleared.
    bool FestivalFinished() const;

    // ---- Tables (read from the bundle; tests feed them directly).
    // Each table may be null; a null or empty table keeps what it fed.
    void ReadTables(const GameFrameWork::CSVTable* time, const GameFrameWork::CSVTable* festival,
                    const GameFrameWork::CSVTable* rule, const GameFrameWork::CSVTable* level);
    std::vector<GFTimeConfig> GFTimeConfigList;
    std::vector<CFTimeConfig> CFTimeConfigList;
    bool CreateLevelByRule = false;
    std::vector<std::string> RuleList;
    std::vector<std::pair<int, std::string>> LevelConfigDic;  // in table order
    CFRewardsPath RewardsDic;
    std::vector<LoopRewards> LoopRewardsList;
    int CurRewardsID = 0;
    int SpriteAtlasCount = 0;
    int SpriteType = 0;  // 0 bent path, other straight

    // Paths of the bundle in use and of a downloaded update.
    static std::string UseFilePath();
    static std::string UpdateFilePath();

  private:
    void ReplaceUseRes();
    void ParseUseRes();
    void ReadBundleTables();
    void CheckGameFestivalInited();
    bool GameFestivalInited();
    const std::string* LevelString(int level) const;

    std::shared_ptr<GameFrameWork::AssetHelper::SingleABLoader> mSingleABLoader;
    int _refreshInterval = 0;
    int _getNetTimeInterval = 0;
    std::int64_t _utcTimeSeconds = 0;
    float _deltaTime = 0;
    bool replaceQueued_ = false;
    bool festivalCheckQueued_ = false;
};
