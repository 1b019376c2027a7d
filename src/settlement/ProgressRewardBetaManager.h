#pragma once
// The card bar's rewards: a bar every ten levels whose reward is a row of four
// gift boxes. Its table (csvconfig/progressrewardbeta) comes with the bars.

#include "framework/MonoSingleton.h"

class ProgressRewardBetaManager : public GameFrameWork::MonoSingleton<ProgressRewardBetaManager> {
  public:
    // Row key of the card reward still to be granted ("ForgetMainReawrd"); 0 none.
    int IsForgerMainReward = 0;

    // Segment start, segment end, reward row key, last flag.
    static inline int ProgressData[4] = {};

    // Remembers the reward of a completed bar (nothing with monetisation
    // removed; an index below 1 is refused with an error).
    void SetForgetRewardData(int index);
    // The remembered reward was granted.
    void ClearForgetRewardData();
};
