#pragma once
// The pop-up step sequencer: the home screen's back-home table and the arena's
// three step lists (load, back, clear). All state is static and lives for the
// run; main thread only.

#include <vector>

class FSMManager {
  public:
    enum class BackHomeState : int {
        None = 0,
        BackHomeDone = 1,
        CoinToItem = 2,
        ShortRank = 4,
        Festival = 5,
        GuideToDC = 6,
        CyclicalFestival = 7,
        CheckDone = 8,
    };
    enum class LoadArenaState : int {
        None = 0,
        DeepLinkCheck = 1,
        AnrBoardCheck = 2,
        ColletMainReward = 3,
        ColletViceReward = 4,
        OpenSpinRewardCheck = 5,
        OpenSpin = 6,
        ReviewGame = 7,
        ArenaRank = 8,
        FestivalGen2 = 9,
        CyclicalFestival = 10,
        LoadDone = 11,
    };
    enum class BackArenaState : int {
        None = 0,
        ArenaRank = 1,
        FestivalGen2 = 2,
        CyclicalFestival = 3,
        BackDone = 4
    };
    enum class ClearArenaState : int {
        None = 0,
        ArenaRank = 1,
        FestivalGen2 = 2,
        CyclicalFestival = 3,
        ButtonFade = 4,
        FollowFb = 5,
        ClearDone = 6,
    };

    // The back-home chain's current step waits for its pop-up.
    static inline bool BackHomePauseFlag = false;
    static inline LoadArenaState myLoadArenaType = LoadArenaState::None;
    static inline bool isLoadArenaPause = false;
    static inline std::vector<LoadArenaState> LoadArenaStateList;
    static inline BackArenaState myBackArenaType = BackArenaState::None;
    static inline bool isBackArenaPause = false;
    static inline std::vector<BackArenaState> BackArenaStateList;
    static inline ClearArenaState myClearArenaType = ClearArenaState::None;
    static inline bool isClearArenaPause = false;
    static inline std::vector<ClearArenaState> ClearArenaStateList;

    // The back-home step after `NowState` (CheckDone stays); clears the pause
    // flag. None, or a value outside the table, answers None and keeps the flag.
    static BackHomeState GoToNextState(BackHomeState NowState);
    // The current back-home step waits for its pop-up.
    static void PauseState(BackHomeState myState);
    // The back-home step `checkState` may run now.
    static bool CheckState(BackHomeState myState, BackHomeState checkState, bool _isHomeAniDone,
                           bool _isBackHomeAniDone);

    // Each list is rebuilt with every value in order; its first real step is current.
    static void InitLoadArena();
    static void InitBackArena();
    static void InitClearArena();
    // The step after `nowState` becomes current (pause cleared); the last step, or
    // one not in the list, answers None and changes nothing.
    static LoadArenaState GoToNextState(LoadArenaState nowState);
    static BackArenaState GoToNextState(BackArenaState nowState);
    static ClearArenaState GoToNextState(ClearArenaState nowState);
    // Whether `targetState` is the current step; the pause flag is not consulted.
    static bool CheckState(LoadArenaState targetState) { return myLoadArenaType == targetState; }
    static bool CheckState(BackArenaState targetState) { return myBackArenaType == targetState; }
    static bool CheckState(ClearArenaState targetState) { return myClearArenaType == targetState; }
    static void PauseStateCheck(LoadArenaState) { isLoadArenaPause = true; }
    static void PauseStateCheck(BackArenaState) { isBackArenaPause = true; }
    static void PauseStateCheck(ClearArenaState) { isClearArenaPause = true; }
};
