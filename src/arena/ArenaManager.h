#pragma once
// The arena's state. The arena is switched off: every question has a fixed answer.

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
    void Init() override;
    std::vector<int> GetPlayerLevels() const { return {}; }
    bool IsOpenArenaLevel = false;
    std::unique_ptr<ArenaPlayer> Player;
    std::unique_ptr<ArenaLeaderboard> RewardLeaderboard;
    std::unique_ptr<ArenaLeaderboard> CurLeaderboard;
    void OnCloudSyncComplete() {}
    void SetPlayerInfoToStorage() {}
};
