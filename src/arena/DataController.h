#pragma once
// The leaderboard event's state: score, time state, window and game type, the
// last rank and reward tables and the player's own row, with their stored
// copies. It is also read across the game as a few switches: `IsCanDoProcess`
// (screens that must not be interrupted), the new-player pack flags, the
// old-player marker, the daily unlock flag and the A/B group.
//
// The event's master switch `RankSwitch` reads false whatever is stored, so
// the event itself stays dormant; the flags stay live.
//
// Sections: class-wide values - stored fields - time - answers - tables -
// checks - stored flags. DataTool follows the class.

#include <optional>
#include <string>

#include "arena/leaderboard/LeaderboardRecords.h"
#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

namespace MyLeaderboard {

enum class TimeState { NotStart = 0, IsRunning = 1, End = 2 };
const char* TimeStateName(TimeState state);

class DataController : public GameFrameWork::MonoSingleton<DataController> {
  public:
    // ---- class-wide values (each received time-and-rank record replaces the last three)
    static inline int Id = 9001;
    static inline std::string FileName = "leaderboard";
    static inline int UnlockLevel = 13;
    static inline int AssetsVersion = 1;
    static inline std::string AssetsUrl;
    static constexpr const char* AB_TEST_FIREBASE_KEY = "rank";
    static constexpr const char* AB_TEST_FIREBASE_GROUP_ID = "AB_TEST_FIREBASE_GROUP_ID";

    static constexpr const char* KeyStarCount = "leaderboard_id_1";
    static constexpr const char* KeyState = "leaderboard_id_2";
    static constexpr const char* KeyLastMode = "leaderboard_id_3";
    static constexpr const char* KeyLastEndTime = "leaderboard_id_4";
    static constexpr const char* KeyCanClaimReward = "leaderboard_id_5";
    static constexpr const char* KeyRewardData = "leaderboard_id_6";
    static constexpr const char* KeyRankData = "leaderboard_id_7";
    static constexpr const char* KeyLastStartTime = "leaderboard_id_8";

    // ---- stored fields; each setter stores at once
    int CurStar() const { return mCurStar; }
    void SetCurStar(int value);
    TimeState CurTimeState() const { return mCurTimeState; }
    // Logs the change of state, then stores it.
    void SetCurTimeState(TimeState value);
    const std::string& CurMode() const { return mCurMode; }
    void SetCurMode(const std::string& value);
    engine::DateTime CurEndTime() const { return mCurEndTime; }
    void SetCurEndTime(engine::DateTime value);
    engine::DateTime CurStartTime() const { return mCurStartTime; }
    void SetCurStartTime(engine::DateTime value);
    bool CanClaimReward() const { return mCanClaimReward; }
    void SetCanClaimReward(bool value);

    // Reads the stored fields (at the operations' start and after a cloud download).
    void InitParam();
    // Score 0, no game type, NotStart, end = now, hint and join flags cleared;
    // the start time and the claim flag stay.
    void ResetParam();

    // ---- time
    // The network time; without one, 1970-01-01 in local time, so every window test fails.
    engine::DateTime GetNowTime() const;
    // Start - now before the start, end - now before the end, else zero.
    engine::TimeSpan RemainTime() const;
    // Running and strictly inside the window.
    bool IsRanking() const;
    // Strictly inside the window, whatever the state.
    bool IsRankingTime() const;

    // ---- answers of the SDK (the operations' dispatcher hands them over)
    void SetJsonTimeAndRank(const std::vector<std::string>& texts);
    void SetJsonJoinOrUploadscore(const std::string& text);
    void SetJsonClaimReward(const std::string& text);

    // ---- tables
    // The sorted rank list (higher score first, then earlier AR_LU), with the
    // player's own row found, merged with CurStar, named and headed.
    const RankItems& GetRankItems();
    const RewardItems& GetRewardItems();
    // The range holding MyRank, else row 0 (index 0); none without ranges.
    std::optional<RewardItem> GetMyReward(int& index);
    // The first range holding `rank`, else the first range; null without ranges.
    static const RewardItem* RangeOfRank(const RewardItems& ranges, int rank, int& index);
    // The first received record whose end is not past.
    const JsonTimeAndRank* GetCurTimeJsonTimeAndRank() const;

    int MyRank = 1;
    std::optional<RankItem> MyRankItem;
    RankItems rankItems;
    RewardItems rewardItems;
    std::vector<JsonTimeAndRank> jsonTimeAndRanks;
    std::optional<RankItems> jsonRank;
    std::optional<RewardItems> jsonReward;
    std::optional<JsonClaimReward> jsonClaimReward;
    std::optional<JsonJoinOrUploadscore> jsonJoinOrUploadscore;
    engine::TimeSpan zeroTimeSpan{};

    // ---- checks for other subsystems
    // Whether the level just won adds a point: unlocked, online, ranking,
    // joined, not skipped, and the newest level just now cleared.
    bool IsCanGetPonit();
    // While false the event's per-second check opens nothing.
    bool IsCanDoProcess = false;
    // The level just finished was skipped (set by the play screen at every level end).
    bool IsSkipLevel = false;

    // ---- stored flags
    // Reads false whatever is stored: the event is switched off in this game.
    static bool RankSwitch();
    static void SetRankSwitch(bool value);
    bool IsShowRank() const;
    void SetIsShowRank(bool value);
    bool IsCurRankHint() const;
    void SetIsCurRankHint(bool value);
    bool IsJoinRank() const;
    // Logs the old and new value.
    void SetIsJoinRank(bool value);
    // Stored under "RankUnlockEventHelper".
    bool RankUnlockEventHelper() const;
    void SetRankUnlockEventHelper(bool value);
    bool IsShowNewPlayerPackLayer() const;
    void SetIsShowNewPlayerPackLayer(bool value);
    bool IsReadyShowNewPlayerPackLayer() const;
    void SetIsReadyShowNewPlayerPackLayer(bool value);
    // Stored under "IsOldPlayer13": 0 not decided, 1 a player from before, -1 new.
    int IsOldPlayer() const;
    void SetIsOldPlayer(int value);
    int ChangeNameTime() const;
    void SetChangeNameTime(int value);
    std::string FireBaseABTestGroupID() const;
    // Only the first value is kept; an empty one is stored as "0" and reported nowhere.
    void SetFireBaseABTestGroupID(const std::string& value);

    // Nothing to do in this game.
    void RefreshState() {}
    void DebugLogRanks(const RankItems&) {}

  private:
    friend class RankSwitchTestSeam;  // tests start the dormant event through it; the game never
                                      // does
    static inline bool rankSwitchTestSeam_ = false;

    int mCurStar = 0;
    TimeState mCurTimeState = TimeState::NotStart;
    std::string mCurMode;
    engine::DateTime mCurEndTime;
    bool mCanClaimReward = false;
    engine::DateTime mCurStartTime;
};

// Backups of the rank and reward tables in the player store, and two small
// questions of the screens.
class DataTool {
  public:
    static std::string RankData();
    static std::string RewardData();
    // A missing or empty array writes nothing.
    static void RankDataSerialize(const std::optional<RankItems>& rows);
    static void RewardDataSerialize(const std::optional<RewardItems>& rows);
    // None for an empty text, a text that does not parse or a record without array.
    static std::optional<RankItems> GetRankItemByFileData();
    static std::optional<RewardItems> GetRewardItemByFileData();
    // How many of the six counts are above 0.
    static int GetPropTypeCount(const RewardTypeCount& counts);
    // The sprite of a head: "head1".."head10" of the event atlas for a head 1 to 10;
    // for a social-login id its downloaded picture (LeaderboardHead's); empty for an
    // empty head and for an id without a picture.
    static std::string GetHead(const std::string& head);
};

}  // namespace MyLeaderboard
