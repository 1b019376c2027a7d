#pragma once
// The recurring festival. Not in effect on this build: no festival is configured.

#include <map>
#include <string>

#include "framework/MonoSingleton.h"

class CyclicalFestivalManager : public GameFrameWork::MonoSingleton<CyclicalFestivalManager> {
  public:
    void Init() override;
    bool InEffect() const { return false; }
    // The current festival; its level number is part of the stored level's key.
    enum class CFStatus : int { Before = 0, Running = 1, After = 2 };
    struct CurrentFestival {
        std::string Name;  // shown on the play screen's title
        int CurLevel = 1;
        long long EndTime = 0;  // UTC seconds
        CFStatus Status = CFStatus::Before;
    };
    CurrentFestival CurCF;
    bool HasCurCF = false;  // a current festival is configured
    // Festival levels are generated from rules rather than taken from its table.
    bool CreateLevelByRule = false;
    // A recurring-festival level is being played.
    bool IsOpenCyclicalLevel = false;
    // Empty while the festival is not in effect.
    std::string GetCyclicalLevelConfig() const { return {}; }
    std::string GetCyclicalRule() { return {}; }
    void CloudSyncCallback() {}
    // Rewards the festival holds back until its own screen reveals them, by
    // prop type (the coin bars subtract the held-back shop coins).
    std::map<int, int> RewardsBackups;
    const std::map<int, int>& GetRewardsBackups() const { return RewardsBackups; }
    // The reward box has shown the backup: it is emptied.
    void OnRewardsCollected() { RewardsBackups.clear(); }
};
