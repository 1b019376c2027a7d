#pragma once
// The stage-gift bar: a table of rows, each a level (a completed-level count)
// and one reward item, the bar segment of the level being played, and the
// reward a won level completed and the player has not yet collected.
//
// The table comes from the bundle csvconfig/progressreward; reads requested
// while one is under way run one after another, in order.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
}

class ProgressRewardManager : public GameFrameWork::MonoSingleton<ProgressRewardManager> {
  public:
    // Completes the table name with the remote table id and reads it.
    void Init() override;
    // Reads the start-up table named DefaultConfigName.
    void FirebaseInit();
    // Reads "ProgressRewardConfig" + config (nothing for an empty one).
    void CustomInit(const std::string& config);
    // The read step of CustomInit, with the bundle at hand: that table, or
    // "ProgressRewardConfig0" when the bundle lacks it.
    void LoadProgressReward(const std::string& config);
    // Reads a table's text into the row maps (emptied first); rows whose key
    // is no number, that are short, repeat a key or whose level or count is no
    // number are logged and skipped.
    void ReadRows(const std::string& content);

    // The bar segment of the level being set up (with monetisation removed:
    // no bar past the table).
    void SetProgress();
    void SetProgressMonetize();
    // The remembered reward as {item name, count}; two empty texts when
    // nothing is owed. Past level 450 a skin may replace it; a skin the player
    // owns turns into coins.
    std::array<std::string, 2> GetRewardDate();
    // Grants a stage gift of any kind but coins (each screen shows coins on its
    // own bars): a prop, spin chances for the wheel, a skin by its index `n`.
    // False, granting nothing, for coins and for a kind it does not know.
    static bool GrantReward(const std::string& kind, int n);

    // Segment start, segment end, reward row key, last flag (1: no further bar).
    static inline int ProgressData[4] = {};
    // Rows read from the current table.
    static inline int maxRewardIndex = 0;
    static inline const char* const itemNames[8] = {"spin",   "hint",       "shuffle", "undo",
                                                    "bottle", "background", "faucet",  "coins"};

    std::shared_ptr<GameFrameWork::CSVTable> ProgressConfig;
    std::map<int, int> PrgLevelConfigDic;
    std::map<int, std::string> PrgNameConfigDic;
    std::map<int, int> PrgCountConfigDic;
    // The count of the last row of each item that a walk visited.
    std::map<std::string, int> LatestItemCountDic{{"spin", 0}, {"hint", 0},   {"shuffle", 0},
                                                  {"undo", 0}, {"faucet", 0}, {"coins", 0}};
    int UnlockLevel = 5;
    std::string DefaultConfigName = "ProgressRewardConfig";

  private:
    void Walk(bool monetize);
    // Reads `table` (or `fallback` when missing) with the bundle loaded, then
    // unloads it and runs the next waiting read.
    void ReadFromBundle(const std::string& table, const std::string& fallback);
    void RunNext();
    std::deque<std::function<void()>> actions;
};
