#pragma once
// The older single-festival store of the first-generation festival screen,
// for the festival named "GLOBAL_TRAVELING_2023": fixed keys, each a prefix
// followed by that name. Nothing configures it any more; its button shows only
// while it holds three targets above 0 and an end ahead (ShowsEntrance).
// Seven of its keys are those of a unit with that id, so both see one score.

#include <string>

#include "engine/DateTime.h"

enum class eEventState : int;

class GameFestivalDataManager {
  public:
    static constexpr const char* Name = "GLOBAL_TRAVELING_2023";
    // One per process; values live in the player store.
    static GameFestivalDataManager* Instance();

    eEventState CurFestivalState() const;
    void SetCurFestivalState(eEventState state);
    bool Flag(const char* prefix, bool fallback = false) const;
    void SetFlag(const char* prefix, bool value);
    int Int(const char* prefix) const;
    void SetInt(const char* prefix, int value);
    float LastFestivalEntranceScore() const;
    int GetCurFestivalTargetScore(int target) const;
    void SetCurFestivalTargetScore(int target, int value);
    engine::DateTime CurFestivalIssueEndTime() const;
    engine::DateTime CurFestivalIssueBeginTime() const;
    void SetIssueTimes(engine::DateTime begin, engine::DateTime end);
    // Network UTC time (not stored).
    static engine::DateTime CurTime();

    // The first-generation button's rule: three targets above 0 and the end ahead.
    bool ShowsEntrance() const;

    // Key prefixes of the table (the name follows each).
    static constexpr const char* kIsFinish = "FESTIVAL_IS_FINISH";
    static constexpr const char* kIsOver = "FESTIVAL_IS_OVER";
    static constexpr const char* kIsShow = "IS_SHOW_FESTIVAL";
    static constexpr const char* kIsUnlock = "IS_UNLOCK_FESTIVAL";
    static constexpr const char* kIsGetReward = "IS_GET_FESTIVAL_REWARD";  // default true
    static constexpr const char* kHint[3] = {"FestivalRewardHint_0", "FestivalRewardHint_1",
                                             "FestivalRewardHint_2"};
    static constexpr const char* kHaveBeenHint[3] = {"H_FestivalRewardHaveBeenHint_0",
                                                     "H_FestivalRewardHaveBeenHint_1",
                                                     "H_FestivalRewardHaveBeenHint_2"};
    static constexpr const char* kScore = "CUR_FESTIVAL_SCORE";
    static constexpr const char* kLastGetCount = "lastGetCount";
    static constexpr const char* kLastScore = "LAST_FESTIVAL_SCORE";
    static constexpr const char* kGetRewardState = "CUR_FESTIVAL_GET_REWARD_STATE";

  private:
    static std::string Key(const char* prefix) { return prefix + std::string(Name); }
};
