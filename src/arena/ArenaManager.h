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
};

class ArenaManager : public GameFrameWork::MonoSingleton<ArenaManager> {
public:
    void Init() override;
    std::vector<int> GetPlayerLevels() const { return {}; }
    bool IsOpenArenaLevel = false;
    std::unique_ptr<ArenaPlayer> Player;
    void OnCloudSyncComplete() {}
    void SetPlayerInfoToStorage() {}
};
