#pragma once
// The leaderboard event's data singleton. Least form: the switch that holds
// back the leaderboard's timed pop-ups and the stored player flags.

#include "framework/MonoSingleton.h"

namespace MyLeaderboard {

class DataController : public GameFrameWork::MonoSingleton<DataController> {
  public:
    // While false the leaderboard's once-a-second update shows no pop-up.
    bool IsCanDoProcess = false;
    // The ranks are shown (the player joined the running event), and the
    // leaderboard is switched on; off until the leaderboard lands.
    bool IsShowRank = false;
    static inline bool RankSwitch = false;

    // Stored under "IsOldPlayer13": 0 not decided, 1 a player from before, -1 new.
    int IsOldPlayer() const;
    void SetIsOldPlayer(int value);
    // Stored under "RankUnlockEventHelper".
    bool RankUnlockEventHelper() const;
    void SetRankUnlockEventHelper(bool value);
    // Stored under "IsShowNewPlayerPackLayer": the newbie gift has been shown.
    bool IsShowNewPlayerPackLayer() const;
    void SetIsShowNewPlayerPackLayer(bool value);
};

}  // namespace MyLeaderboard
