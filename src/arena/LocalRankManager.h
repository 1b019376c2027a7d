#pragma once
// The offline local-rank event: a 24-hour race of the player (one point per
// newly won level) against four simulated opponents towards a target score.
// It owns the state machine and its clock, the opponents' updates, the checks
// that home and the level end make on their way, the first-rank reward and
// the change of the player's name and head. The data is LocalRankDataManager's.
//
// The manager loads the event when it is made (the first check from home, the
// level end or the reward box), so a stored running event has its rows and
// routines from then on. Nothing in the running game opens the start screen
// (RankStart); the tests do. Main thread only.

#include <string>

#include "economy/Product.h"
#include "engine/Object.h"
#include "framework/MonoSingleton.h"

enum class eEventState : int;
class LocalRankEntrance;

class LocalRankManager : public GameFrameWork::MonoSingleton<LocalRankManager> {
  public:
    bool IsSkipLevel = false;      // the last won new level was skipped
    bool IsClearNewLevel = false;  // the last won level was a new one
    // The entrance icon, registered by itself; may be absent.
    engine::Handle<LocalRankEntrance> mLocalRankEntrance;

    // Loads the rows, the reward and the names, catches the opponents up,
    // starts the clock and the opponents' routine and checks the end time.
    void Init() override;

    // The stored target; 0 draws one (10, or 10 to 13 for the random groups
    // after the first event) and stores it, so it stays until the event ends.
    int TargetScore();
    void SetTargetScore(int score);
    // The target the board and its bars show: once the event has ended, the
    // one that was played (the stored target is cleared for the next event).
    int BoardTargetScore();
    bool IsFinish() const;  // some row has finished
    bool IsWin() const;     // the player's row has finished
    bool IsRandom() const;  // the daily-challenge group is 65 or 67
    // Offered from level 21 on, outside groups 63 and 0, below the last 15 levels.
    bool IsUnLock() const;
    // The entrance's time text: done, ended, not started, or "1H5M" / "4M9S".
    std::string CurLastTimeText();

    void ChangeState(eEventState state);
    // RUNING past the end time becomes WAITING.
    void StateChangeCheck();
    // After a level (false) or on the way home (true): ends a finished event
    // and opens its board or over screen; otherwise broadcasts "MSG_SHORT_RANK".
    void OverCheck(bool isGoHoom);
    bool OpenCheck() const { return true; }
    // Opens the start screen.
    void RankStart();
    // Five fresh rows and a newly drawn first-rank bundle.
    void Reset();
    void TempResetColdDown();
    void ResetColdDown();
    // Stores the head and name and puts them on the player's row; without rows
    // nothing changes.
    void ChangeUserName(const std::string& head, const std::string& name);
    void EntranceIdle();
    // The reward box's source: the bundle of the player's rank; the empty bundle
    // without rows or without a bundle for that rank.
    Product CurrentPack() const;
    // Grants the player's bundle once (already taken: nothing), then marks it
    // taken, ends the event, refreshes the coin bars and broadcasts "MSG_SHORT_RANK".
    void GetReward();
    // The play screen's report of a won level.
    void OnLevelWon(bool isNewLevel, bool skip, bool dailyLevel);

  private:
    engine::Routine TimeUpdata();
    engine::Routine AIUpdata();
};
