#include "settlement/ProgressRewardManager.h"

#include "remote/CloudCtrlManager.h"

void ProgressRewardManager::Init() {
    tableName_ =
        std::string("ProgressRewardConfig") + CloudCtrlManager::Instance()->ProgressConfigID_CC;
    pendingActions_.clear();
}
