#pragma once
// The arena's state. The arena is switched off (`InEffect` false): it never
// makes a player record or a board, every question has a fixed answer and
// every server call or hook does nothing, so the many parts that ask it keep
// working and every level stays a normal level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

struct ArenaPlayer {
    std::vector<int> Levels;         // level serials already played
    std::vector<std::string> Rules;  // generator rules
    int LastRuleIndex = -1;
    bool InArenaLayer = false;  // the player left the game in the arena screens
    std::string Name;           // the rank name
    std::string FormerName;     // the name before its one change; empty until then
};

struct ArenaLeaderboard {
    int Status = 0;  // 2: the arena home is shown at start-up
};

class ArenaManager : public GameFrameWork::MonoSingleton<ArenaManager> {
  public:
    static constexpr const char* TAG = "ArenaManager";
    static constexpr bool InEffect = false;
    static constexpr const char* LeaderboardMode = "Leaderboard_Arena";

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

    bool CanShowLBEntrance = false;
    bool IsOpenArenaLevel = false;
    bool InCurLeaderBoard = false;
    std::int64_t TimeLeft = 0;
    std::unique_ptr<ArenaPlayer> Player;
    std::unique_ptr<ArenaLeaderboard> RewardLeaderboard;
    std::unique_ptr<ArenaLeaderboard> CurLeaderboard;
    std::unique_ptr<ArenaLeaderboard> UseLeaderboard;
};
