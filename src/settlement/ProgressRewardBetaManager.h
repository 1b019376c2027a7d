#pragma once
// The main progress bar's rewards. Its table (csvconfig/progressrewardbeta) and
// its loading come with the progress bars.

#include "framework/MonoSingleton.h"

class ProgressRewardBetaManager : public GameFrameWork::MonoSingleton<ProgressRewardBetaManager> {
  public:
    // Flag of the main bar's reward still to be granted, restored from "ForgetMainReawrd".
    int IsForgerMainReward = 0;
};
