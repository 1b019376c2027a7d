#pragma once
// The stage-gift bar: a table of rows, each a level (completed-level count)
// and one reward item, and the bar segment of the level being played.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

class ProgressRewardManager : public GameFrameWork::MonoSingleton<ProgressRewardManager> {
  public:
    // Appends the remote progress-table id to the default table name and empties
    // the pending actions.
    void Init() override;
    const std::string& TableName() const { return tableName_; }

    // Segment start, segment end, reward row key, last flag (1: no further bar).
    static inline int ProgressData[4] = {};

    // Row key to level, item name and count.
    std::map<int, int> PrgLevelConfigDic;
    std::map<int, std::string> PrgNameConfigDic;
    std::map<int, int> PrgCountConfigDic;
    // Rows read from the current table.
    static inline int maxRewardIndex = 0;

    // The remembered stage-gift reward as {item name, count}; two empty texts
    // when nothing is owed.
    std::array<std::string, 2> GetRewardDate();

  private:
    std::string tableName_;
    std::vector<std::function<void()>> pendingActions_;
};
