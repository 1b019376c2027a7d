#pragma once
// The main progress bar's reward table, read from csvconfig/progressrewardbeta.

#include <memory>

#include "framework/CSVTable.h"
#include "framework/MonoSingleton.h"

class ProgressRewardBetaManager : public GameFrameWork::MonoSingleton<ProgressRewardBetaManager> {
public:
    void Init() override;
    const GameFrameWork::CSVTable* Table() const { return table_.get(); }
    // Flag of the main bar's reward still to be granted, restored from "ForgetMainReawrd".
    int IsForgerMainReward = 0;

private:
    std::shared_ptr<GameFrameWork::CSVTable> table_;
};
