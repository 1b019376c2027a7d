#pragma once
// The remote-controlled progress rewards.

#include <functional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

class ProgressRewardManager : public GameFrameWork::MonoSingleton<ProgressRewardManager> {
  public:
    // Appends the remote progress-table id to the default table name and empties
    // the pending actions.
    void Init() override;
    const std::string& TableName() const { return tableName_; }

    // Shared progress flags; element 3 is set when the player is past the level table.
    static inline int ProgressData[8] = {};

  private:
    std::string tableName_;
    std::vector<std::function<void()>> pendingActions_;
};
