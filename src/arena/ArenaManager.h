#pragma once
// The arena's state. The arena is switched off (`InEffect` false): it never
// makes a player record or a board, every question has a fixed answer and
// every server call or hook does nothing, so the many parts that ask it keep
// working and every level stays a normal level. The record and boards below are
// what the arena screens read; only tests fill them in this build.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

// The player's arena record.
struct PlayerInfo {
    std::string UID, Name, Head, FormerName;
    int Version = 0;
    int StageLevel = 0;
    bool IsUpperLimit = false;
    int UpperLimit = 0;
    int LevelRangeLeft = 0, LevelRangeRight = 0;
    int LevelSerial = 1;        // the arena level the start button shows
    bool InArenaLayer = false;  // the player left the game in the arena screens
    int Score = 0;
    int Rank = 0;
    int LevelInitTime = 0;
    std::vector<int> Levels;  // level serials already played
    int RuleVersion = 0;
    int LastRuleIndex = -1;
    std::vector<std::string> Rules;  // generator rules
    bool EntranceShowed = false;     // the arena entrance was shown once

    void ClearArenaConfig();
    // Forgets the board's progress; name, head, ids, rank and the in-arena flag stay.
    void ClearRankData();
    // Logs the record as indented JSON, its fields in the order above.
    void Show() const;
};

// One row of an arena board.
struct MyRankItem {
    int Serial = 0;
    std::string UID, Head, Name;
    int Score = 0;
    engine::DateTime Time;
    int RewardLevel = 0;                // 1 to 4 name a chest; 5 and above none
    std::map<std::string, int> Reward;  // counts by prop name, in name order
};

// One arena event.
struct ArenaLeaderboard {
    static constexpr int None = 0, NotStart = 1, InProgress = 2, Finish = 3;
    std::string GameType;
    int Status = None;
    engine::DateTime Start, End;
    std::vector<MyRankItem> Rank;
    std::shared_ptr<MyRankItem> PlayerItem;
};

// ---- the arena server's JSON records. Reading fills fields by key: a missing
// key keeps the default, unknown keys are ignored, a text that is not a JSON
// object or a member of the wrong kind fails the read. These are the arena's;
// the leaderboard event has records of its own (MyLeaderboard).

// The counts of a reward, one per prop or reward kind by its name.
struct RewardTypeCount {
    int Add = 0, Undo = 0, Hint = 0, Shuffle = 0, Ticket = 0, Spin = 0, Faucet = 0, ShopCoin = 0,
        Tube_Skin = 0;
    // One integer property per member, in the order above.
    std::string ToJson() const;
};

// One row of a board as the server sends it.
struct RankItem {
    int AR_SC = 0;       // score
    std::string AR_LU;   // time of the last score
    std::string AR_UID;  // user id
    std::string AR_NM;   // name
    std::string AR_HD;   // head icon
    std::string ToJson() const;
};

// The reward of the ranks `min` to `max`, both inclusive.
struct RewardItem {
    RewardTypeCount reward;
    int min = 0;
    int max = 0;
    std::string ToJson() const;
};

// An event's window with its rows and rewards.
struct JsonTimeAndRank {
    std::string gametype;
    std::string start;
    std::string end;
    std::vector<RankItem> rank;
    std::vector<RewardItem> reward;
    std::string ToJson() const;
    // None (logged) for a text that is not such a record.
    static std::optional<JsonTimeAndRank> Read(std::string_view text);
};

// A player of the arena's own lists.
struct ArenaPlayerData {
    int Id = 0;
    int Rank = 0;
    std::string Name;
    int Icon = 0;
    int ClearLevels = 0;
};

class ArenaManager : public GameFrameWork::MonoSingleton<ArenaManager> {
  public:
    static constexpr const char* TAG = "ArenaManager";
    static constexpr bool InEffect = false;
    static constexpr const char* LeaderboardMode = "Leaderboard_Arena";
    // Where the arena's resource bundle lives among the downloads.
    static constexpr const char* DIR_USE_PREFIX = "Use_";
    static constexpr const char* DIR_UPDATE_PREFIX = "Update_";
    static constexpr const char* ArenaDir = "ArenaDownload";
    static constexpr const char* ABName = "arenares";
    static constexpr const char* ABSuffix = ".ab";

    // Logs whether the arena is in effect.
    void Init() override;

    // Entrances never show: always false (and the flag with it).
    bool CheckArenaCondition();
    // Every level may be played as a normal level.
    bool CanEnterNormalLevel(int /*levelSerial*/) const { return true; }
    // No name or head is ever accepted.
    bool WordCanBeUsed(const std::string& /*word*/) const { return false; }
    bool ModifyNameOrHead(const std::string& /*name*/, const std::string& /*head*/,
                          bool /*force*/) {
        return false;
    }
    // The played arena levels of the player record: none without one.
    std::vector<int> GetPlayerLevels() const { return {}; }
    void ClearPlayerRankData();
    // A board from a server record: the board as it is while the arena is off.
    std::shared_ptr<ArenaLeaderboard> InitLeaderboard(std::shared_ptr<ArenaLeaderboard> board,
                                                      const JsonTimeAndRank& /*record*/) {
        return board;
    }

    // The player's row of the board whose reward waits: none while the arena is off.
    std::shared_ptr<MyRankItem> GetRankItemInRewardLeaderboard() const { return nullptr; }
    // Reads the words no player name may hold from the "sensitiveword" bundle,
    // lower case and without white space; nothing asks them while the arena is off.
    void LoadSensitiveWords();
    const std::vector<std::string>& SensitiveWords() const { return _sensitiveWords; }
    // The resource bundle's path in the download folder in use; nothing loads it
    // while the arena is off.
    std::string LoadResInUseDir() const;

    // Server calls and hooks: nothing to do while the arena is off.
    void TryGetActiveTimeAndRank() {}
    void TryJoinLeaderboard() {}
    void TryClaimReward() {}
    void OnResDownload() {}
    void OnArenaLevelComplete(int /*score*/) {}
    void OnNormalLevelComplete() {}
    void OnCloudSyncComplete() {}
    void OnAdClose() {}
    void SetPlayerInfoToStorage() {}
    // The rest of the server side, unreachable while the arena is off.
    void SetCallback() {}
    void InitLocalInfo() {}
    void InitPlayerInfo() {}
    void RefreshPlayerArenaConfig() {}
    void RefreshPlayerRankInfo(const std::shared_ptr<ArenaLeaderboard>& /*board*/) {}
    void SingleABLoaderCallback(const std::string& /*bundleName*/) {}
    void ParseArenaConfig() {}
    void ParseRuleConfig() {}
    void UploadScore(int /*score*/) {}
    void GetActiveTimeAndRank() {}
    void ClaimRewardFromServers() {}
    void PlayerClaimReward() {}
    void GetPersonalReward() {}
    void OnCallbackFailed(int /*type*/, const std::string& /*json*/) {}
    void GetRewardLeaderboardFromStorage() {}
    void SetRewardLeaderboardToStorage() {}
    void ClearRewardLeaderboardFromStorage() {}
    void ReplaceAsset() {}
    void ClearCurLeaderboard() {}
    void RefreshLeaderboard(const JsonTimeAndRank& /*record*/, bool /*isCurrent*/) {}
    void GetActiveTimeAndRankCallback(int /*code*/, const std::string& /*json*/) {}
    void ActiveRankClaimRewardCallback(int /*code*/, const std::string& /*json*/) {}
    void JoinActiveCallback(int /*code*/, const std::string& /*json*/) {}
    void ActiveUploadScoreCallback(int /*code*/, const std::string& /*json*/) {}

    bool CanShowLBEntrance = false;
    bool IsOpenArenaLevel = false;
    bool InCurLeaderBoard = false;
    std::int64_t TimeLeft = 0;
    std::unique_ptr<PlayerInfo> Player;
    std::shared_ptr<ArenaLeaderboard> RewardLeaderboard;
    std::shared_ptr<ArenaLeaderboard> CurLeaderboard;
    std::shared_ptr<ArenaLeaderboard> UseLeaderboard;  // the rank screen's: one of the two above

  private:
    std::vector<std::string> _sensitiveWords;
};
