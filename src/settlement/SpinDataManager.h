#pragma once
// The spin wheel's data: the free face (eight slots, each a ladder of twenty
// prize steps that climbs during the day) and the premium face (six fixed
// slots), their alias tables for weighted draws, the day's chances, the
// player weight that steers the draw, the prize grants and the saved state.
//
// Draws, upgrade choices and upgrade steps each take a fresh generator from
// SeedSource, which tests replace with a seeded one.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
}

class SpinDataManager : public GameFrameWork::MonoSingleton<SpinDataManager> {
  public:
    enum class itemType : int {
        None = 0,
        coins = 1,
        undo = 2,
        faucet = 3,
        upgradeSpin = 4,
        upgradeReward = 5
    };
    enum class SpinState : int {
        None = 0,
        Normal = 1,
        UpgradeReward = 2,
        UpgradeSpin = 3,
        FreeSpin = 4,
        VideoSpin = 5,
        PaySpin = 6,
        Normal_Player = 7,
        Error_Player = 8,
    };
    enum class ClearDataType : int {
        None = 0,
        All = 1,
        FreeSpin = 2,
        PaySpin = 3,
        ForgetReward = 4
    };

    static constexpr int FreeItemNum = 8;
    static constexpr int PayItemNum = 6;
    static constexpr int LevelCount = 20;
    static constexpr int USED = 1;
    static constexpr int NOT_USED = 0;
    // Redraws of a slot choice before the fallback takes the first slot that qualifies.
    static constexpr int MaxRedraws = 64;

    inline static const std::map<itemType, std::string> ItemNameDic{
        {itemType::undo, "undo"},
        {itemType::faucet, "faucet"},
        {itemType::coins, "coins"},
        {itemType::upgradeSpin, "upgradeSpin"},
        {itemType::upgradeReward, "upgradeReward"}};
    inline static const std::map<SpinState, int> PlayerWeightsDic{{SpinState::FreeSpin, 4},
                                                                  {SpinState::VideoSpin, -1},
                                                                  {SpinState::PaySpin, 0},
                                                                  {SpinState::Normal_Player, 20},
                                                                  {SpinState::Error_Player, 25}};

    // ---- initialisation and the day
    // A new spin day: six chances, the weight reset every fifteenth login day, the table.
    void FirstInit();
    // A locked wheel: as FirstInit with no chance.
    void ErrorInit();
    // The same spin day: the stored wheel.
    void ReInit();
    // The day refresh while the game runs.
    void ReflashSpinData();
    // The reload after a cloud download replaced the player store.
    void RefreshSpinData();
    void OnCloudSyncSuccess();
    void CheckState();
    // ForgetReward empties the uncollected premium prize; All reloads the table.
    void ClearSpinData(ClearDataType type);

    // ---- table and state
    void SetTurnTable(bool deMonetize, bool replace, const std::string& suffix);
    // Loads the table named by the stored "SpinLastConfig" (default "SpinConfig50").
    void SetSpinDataFromCSV();
    // Applies a loaded table: the faces, the alias tables, the store.
    void ApplyTable(const GameFrameWork::CSVTable& table);
    // Reads SpinData and OtherSpinData; an unreadable SpinData reloads the table.
    void SetSpinDataFromSaved();
    void SetPlayerDataFromSave();
    void SaveSpinData();
    void ResetFreeCountLevelData();
    // Builds both faces' alias tables from their probabilities divided by their
    // sum; a face whose probabilities sum to 0 (or less) is refused and logged.
    void SetAliasMethod();

    // ---- draws and grants
    int GetFreeSpinProb();
    int GetPaySpinProb();
    int GetFreeSpinProb_Error();
    // The spin screen's prize draw. Premium: a premium slot. Free, with
    // `lastFreeId` the previous free draw of the screen (updated): a normal
    // player's first spin of the day is never the upgrade spin, a heavy player's
    // takes the fallback draw; the last chance is never the upgrade reward nor
    // the previous slot; once the upgrade spin is used it is not drawn again.
    // Redraws are bounded (MaxRedraws); then the first slot that fits, in order.
    int GetRewardID(bool premium, int& lastFreeId);
    bool CheckPlayerWitghtsState() const;
    void SetPlayerWitghts(SpinState kind);
    SpinState GetFreeSpinReward(int slot);
    void GetPaySpinReward(int slot);
    void UpgradeData(SpinState kind, int slot);
    bool IsCanUpgrade(int slot) const;
    // A slot that can be upgraded below step 17; after MaxRedraws the first such
    // slot in order, else the first upgradable one, else -1.
    int GetRandomUpgradeID();
    int GetRandomUpgradeLevle();
    void SendRewardData(int coins, int undos, int faucets, int kind, int ordinal);

    // ---- state
    std::vector<std::string> FreeCountLevelData;
    std::vector<int> FreeLevel;
    std::vector<std::string> FreeName;
    std::vector<std::string> FreeCount;
    std::vector<float> FreeProb;
    std::array<float, FreeItemNum> FreeAliasProb{};
    std::array<int, FreeItemNum> FreeAlias{};
    std::vector<std::string> PayName;
    std::vector<std::string> PayCount;
    std::vector<float> PayProb;
    std::array<float, PayItemNum> PayAliasProb{};
    std::array<int, PayItemNum> PayAlias{};

    int Spinchance = 0;  // today's chances; see SpinsLeft
    int DailySpinChance = 0;
    int IsUsedUpgradeSpin = NOT_USED;
    int PalyerWeights = 0;
    int PalyerSpinLockState = 0;  // 1 unlocked
    // Until the next local midnight; kept by the broadcast layer.
    engine::TimeSpan ReflashTime;
    bool IsNotifiedPlayer = false;
    int IsPlayerReflashReward = 0;
    std::optional<std::pair<int, int>> UpgraderRewadId;
    std::string UnCollectSpinRewardData;
    std::string SpinData;
    std::string OtherSpinData;
    std::string PlayerData;
    std::shared_ptr<GameFrameWork::CSVTable> SpinConfig;
    bool AssetLoading = false;
    std::string ConfigName = "SpinConfig50";
    bool DeMonetize = true;
    // The wheel is switched on (remote tuning); the run's own, so every run starts on.
    bool Switch = true;

    // The spins the wheel gives now: today's chances while the wheel is unlocked, and
    // the spins won elsewhere (stage gifts, leaderboard rewards), which keep over days
    // until spent. The wheel and every badge on its buttons read this one count.
    int SpinsLeft() const;
    // Spins won elsewhere and not yet spent (the saved spin count).
    static int WonSpins();
    // The next spin costs no video: a won spin, or the first of the day.
    bool NextSpinFree() const;
    // Spends one spin: a won one first, else one of today's.
    void SpendSpin();

    // Reads the saved state from the store and starts the wheel's day by it: a
    // new day once the local time has reached `spinLoginTime` (the last second
    // of the saved spin day, ms), the same day before it, locked otherwise.
    void LoadSaved(std::int64_t spinLoginTime);

    // A fresh seed for each draw.
    std::function<unsigned()> SeedSource;
    // A uniform number in [0, 100] of the engine's shared source (the fallback draw).
    std::function<float()> SharedRandom;

  private:
    // A fresh wheel from the table with `chances` spins left today.
    void StartFresh(int chances);
    int Draw(const float* prob, const int* alias, int n);
    void RaiseSlot(int slot, int steps);
    static long long LastSecondOfToday();
};
