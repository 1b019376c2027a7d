#pragma once
// The player's coin balance: read once from the store and cached, changed by
// every gain and spend with its bookkeeping (lifetime gain, the level's gain
// and spend, analytics), and shown on every registered coin bar, at once or
// with a rolling number.
//
// A coin bar is a screen object with the descendants "Text_Count",
// "Text_CountNeed" (texts), "Button_AddCoin" (a button) and "Image_Bg". The
// manager holds bars weakly: a destroyed bar is dropped at the next update.

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace engine {
class SceneObject;
}

// The source of a coin change, reported with every gain; spends pass NULL.
enum class CoinLocation : int {
    none = 0,
    timegift = 1,
    stagegift = 2,
    pickgift = 3,
    dailygift = 4,
    spin = 5,
    gameshop = 6,
    homeshop = 7,
    eventreward = 8,
    seasonreward = 9,
    arenareward = 10,
    focusfacebook = 11,
    deeplink = 12,
    hardlvlreward = 13,
    restartclick = 14,
    NULL_ = 15,
};
// The member name ("gameshop", "NULL"); a value outside the list as its number.
std::string CoinLocationName(int location);

class CoinManager : public GameFrameWork::MonoSingleton<CoinManager> {
  public:
    static constexpr const char* PlayCoinCount = "PLAY_COIN_NOW_COUNT";
    static constexpr const char* OldPlayCoinCount = "PLAY_COIN_COUNT";
    static constexpr const char* PlayCoinHistoryGetCount = "PLAY_COIN_HISTORY_GET_COUNT";

    // Moves the balance of older versions ("PLAY_COIN_COUNT") into the balance.
    void Init() override;

    // The balance (read from the store on first use).
    int CoinCount();
    // Sets the balance with all bookkeeping and stores it; the bars are not touched.
    void SetCoinCount(int value);
    int CoinHistoryGetCount();
    void SetCoinHistoryGetCount(int value);

    // Event, animated bars, then balance + add.
    void ChangeCoin(int add, int location);
    // Event and balance + add; the bars are not touched.
    void ChangeCoinData(int add, int location);
    // "gga_coin" for gains of 2 coins and more.
    void SendEvent(int add, int location);
    // The CoinLocation of the screen now open.
    int GetLocation();

    // Rolls the bars up by `add` to the shown balance, `func` at each roll's end.
    void ChangeCoinView(int add, std::function<void()> func);
    // Rolls every bar from what it shows to the shown balance (at most 3 s; fast: 1.5 s).
    void ChangeCoinView();
    void ChangeCoinView_Fast();
    // Writes the shown balance into every bar at once.
    void RefreshCoinBar();
    // Registers a bar: its add button opens the shop; without `isShowCoin` the
    // button hides; visible exactly while monetisation is not removed.
    void SetCoinBar(engine::SceneObject* obj, bool isShowCoin);
    void RemoveCoinBar(engine::SceneObject* obj);
    // Over a reward box or a reward animation the bar's own canvas sorts above
    // the pop-up (`lift`), and back under its screen afterwards.
    static void LiftCoinBar(engine::SceneObject* bar, bool lift);
    void RemoveEmptyBar();
    // The level's counters start: gain and spend 0, the start balance taken.
    void InitLevelCoinInfo();
    void SaveCoinMemory();
    // After the save was replaced: the stored balance, rolled up on the bars.
    void RefreshCoinMemory();
    // Minus the shop coins the recurring festival holds back (0 when none).
    int OffsetCoinsView();
    // The balance as the bars show it.
    int ShownCoins() { return CoinCount() - CoinsOffest + OffsetCoinsView(); }
    void SetLock(int /*isLock*/) {}

    std::vector<engine::Handle<engine::SceneObject>> CoinBars;
    bool Switch = false;
    int CoinsOffest = 0;
    int CoinMemory = -1;
    int LvStartCoinCount = 0;
    int LvUseCoinCount = 0;
    int LvGetCoinCount = 0;

  private:
    void RollFromShown(float maxSeconds);
};
