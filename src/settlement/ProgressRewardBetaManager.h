#pragma once
// The main progress bar's rewards. Its table (csvconfig/progressrewardbeta) and
// its loading come with the progress bars.

#include <string>

#include "framework/MonoSingleton.h"
#include "framework/store/UserFileData.h"

class ProgressRewardBetaManager : public GameFrameWork::MonoSingleton<ProgressRewardBetaManager> {
  public:
    // Flag of the main bar's reward still to be granted, restored from "ForgetMainReawrd".
    int IsForgerMainReward = 0;
    // The reward text of the current main progress reward ("#"-separated
    // fields; fields 1 to 4 each a name, "^" and a count). Empty until the
    // progress bars land.
    std::string RewardText;
    std::string GetRewardDate() const { return RewardText; }
    // Clears the forgotten-reward mark, stored too.
    void ClearForgetRewardData() {
        IsForgerMainReward = 0;
        GameFrameWork::UserFileData::Instance()->SetIntForKey("ForgetMainReawrd", 0, true);
    }
};
