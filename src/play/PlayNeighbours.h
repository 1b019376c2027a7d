#pragma once
// What the play screen asks of the rest of the game beyond the puzzle core and
// the player store: coins, props' use counts, remote control, session and
// rank counters, festivals, notifications, ads and the screens it hands over
// to. One narrow interface so that the level report and the hand-off can be
// driven and checked on their own; the default forwards to the game's
// managers (or does nothing for a subsystem this build does not have yet).
//
// Ownership: one process-wide instance, replaced with Install (tests); the
// play screen only borrows it for the length of a call.
//
// Contents: set-up, level report, hand-off and other screens.

#include <map>
#include <memory>
#include <string>

#include "economy/CoinManager.h"
#include "sdk/facade/AdPlacements.h"

namespace play {

// The SDK facade's placements.
using VIDEO_INDEX = ::VIDEO_INDEX;
using InterstitialPlacement = ::INTERSTITIAL_INDEX;
// "skip", "shopcoin"; the number for a value outside the placements.
std::string VideoIndexName(VIDEO_INDEX index);

// Where a coin change comes from: the economy's one list.
using CoinLocation = ::CoinLocation;

class PlayNeighbours {
  public:
    virtual ~PlayNeighbours() = default;

    // The instance in use (a default one until something else is installed).
    static PlayNeighbours& Get();
    // Replaces the instance; null puts the default back.
    static void Install(std::unique_ptr<PlayNeighbours> neighbours);

    // ---- set-up
    // Remote-control conditions at level start (position 0 start, 2 item).
    virtual void CCConditionDetermination(int position);
    // Progress bars recomputed for the level (the monetise variant when asked).
    virtual void SetProgress(bool monetize);
    // Remote control's per-level restart bookkeeping.
    virtual void CloudCtrlGameInit();
    // Coin balance at level start; the level's coin counters reset.
    virtual void InitLevelCoinInfo();
    // Per-level prop use counts emptied.
    virtual void ClearLevelUsePropCount();
    // A level started today (SDK counter).
    virtual void AddDayStartLevel();
    // The leaderboard shows ranks and its switch is on.
    virtual bool IsShowRankAndSwitch();
    // As IsShowRankAndSwitch, while a leaderboard event is running too.
    virtual bool IsRankingShownAndSwitch();
    // The level-start event of a new normal level.

    // ---- level report
    virtual void AddDayCompleteLevel();
    virtual void SucPassLevel();
    // At highest serial 4: the remote A/B key is read and kept.
    virtual void FetchLeaderboardABTestGroup();
    // The newbie-gift group's pack is readied between serials 20 and 60.
    virtual void CheckNewPlayerPack(int maxSerial);
    // The stored total play time in seconds, with the seconds counted since it
    // was last stored added once.
    virtual long long BankPlayTime();
    // Country decision, its ad rule and the characteristic events.
    virtual void CountryRulesAndCharacteristicEvents();
    virtual void SessionLevelCompleted();
    // The seasonal festival is ready; a score to the focused one.
    virtual bool FestivalIsReady();
    virtual void FestivalAddScore();
    // New level: local-rank flags; a score unless skipped or on a daily level.
    virtual void LocalRankOnLevel(bool isNewLevel, bool skip, bool dailyOpen);
    virtual void TryGetExtraReward();
    virtual void SetRestartIntersIntervalCD();
    virtual void TryRefreshRestartCD();
    // Props: used on this level (any mode), used on a normal level's serial,
    // cleared for a serial, used in normal play of this level.
    // The arena player's round (its level serial), 0 without one.
    virtual int ArenaPlayerLevelSerial();
    virtual int PropUseCount(int propType);
    virtual int PropUsedCount(int serial, int propType);
    virtual void ClearPropUsedCount(int serial, int propType);
    virtual int PropUsedCountInNormalGame(int propType);
    // Coins at level start, earned in the level, and the balance.
    virtual int LvStartCoinCount();
    virtual int LvGetCoinCount();
    virtual int CoinCount();
    virtual void RefreshCoinBar();
    // Hand-over of a finished special level.
    virtual void CyclicalLevelCompleted();
    virtual void DailyLevelCompleted();
    virtual void ArenaLevelCompleted(int score);
    virtual void NormalLevelCompletedForArena();
    // Festival resources for the highest serial (from 51).
    virtual void CyclicalCheckLevel();
    // Local notifications rescheduled for a cleared level.
    virtual void RescheduleNotifications();
    // Daily-challenge guide: the unlock level and its counters.
    virtual int DailyUnlockLevel();
    virtual void DailyGuideInit();
    virtual void DailyGuideCountDailyClear();
    virtual void DailyGuideCountLevelClear();
    virtual void LeaderboardOnLevelComplete(bool skip);
    // The main bar's reward still to be granted.
    virtual void SetForgetRewardData(int reward);
    // Items of the main (beta) progress bar: 1 reward level, 2 reward, 3 flag.
    virtual int MainProgressData(int item);

    // ---- coins (the economy's balance and bars)
    // The coin-bar switch: on, props the player lacks are bought with coins.
    virtual bool CoinSwitch();
    // Changes the balance and rolls the coin bars to it.
    virtual void ChangeCoin(int add, CoinLocation location);
    // Changes the balance; the bars are left for a later roll.
    virtual void ChangeCoinData(int add, CoinLocation location);
    // Every coin bar rolls to the balance.
    virtual void ChangeCoinView();
    // Opens the in-game coin shop, unseen, while the play screen slides away.
    virtual void OpenGameShopLayer_Later();
    // Opens the in-game coin shop after the play screen slid away; false when
    // there is none to open.
    virtual bool OpenGameShopLayer();

    // ---- rewarded videos (the SDK facade's video placements)
    // True, and the tap remembered, unless the placement was tapped less than 3 s ago.
    virtual bool SendVideoTap(VIDEO_INDEX index);
    // The player reached the placement's trigger (reported to the SDK).
    virtual void TriggerPlacementRewardVideo(VIDEO_INDEX index);
    // A video is ready for the placement.
    virtual bool CanShowRewardVideo(VIDEO_INDEX index);
    // Shows the video; the SDK facade grants its reward once it has been watched.
    virtual void ShowRewardVideo(VIDEO_INDEX index);
    // A video should be offered at the placement: the SDK is told and may load one.
    virtual void CheckVideoShow(VIDEO_INDEX index);
    // The reward of a watched video, routed by placement to the screens' messages.
    virtual void RewardVideoWatched(VIDEO_INDEX index);
    // The SDK's debug line.
    virtual void SdkDebugLog(const std::string& line);

    // ---- unlimited-use rewards (buffs of the bubble rewards)
    // The buff's reward name ("undo"); "error" for a key without one.
    virtual std::string BuffName(int key);
    // Seconds until the buff ends (0 when it is not running).
    virtual long long BuffSecondsLeft(int key);

    // ---- restart
    virtual void TryPlayRestartAD(InterstitialPlacement placement);
    // Coins granted by a restart, and how they are shown (1 panel, 2 free-coins offer).
    virtual int TryGetRestartCoins();
    virtual int RestartCoinState();
    virtual int RestartTimer();

    // ---- hand-off and other screens
    // The SDK facade's interstitial at the placement (true: wait for it).
    virtual bool ShowInterstitial(InterstitialPlacement placement);
    // Remote control's level-end interstitial.
    virtual bool TryPlayEvenEndAD(int placement);
    // The daily challenge's completion after a daily level.
    virtual void DcLevelCompelte();
    // The daily guide: the pop-up calendar, or home on its calendar page.
    virtual bool DailyGuideShown();
    virtual void CilckToDaily();
    // The settlement screen after a normal level. Until it exists the next
    // level is set up on the play screen after 0.3 s, as its next button does.
    virtual void OpenSettlementBetaLayer();
    virtual void StoreCyclicalFestival();
    virtual int CyclicalLayerStackTop();
    virtual void SetCyclicalClearLevelIndex(int index);
    virtual void OpenCyclicalFestivalPlayLayer();
    virtual void CloseGameLayer();
    // The save uploaded to the cloud when the player is logged in for it.
    virtual void UploadCloudSave();
    virtual void OpenArenaHomeLayer();
    virtual bool IsNeedAnrBoard();
    virtual bool IsAnrBoardOpen();
    virtual void OpenAnrBoardLayer();
    virtual void CloseAnrBoardLayer();
};

}  // namespace play
