#include "settlement/ProgressRewardBetaManager.h"

#include "engine/Log.h"
#include "framework/store/UserFileData.h"
#include "remote/MonetizeManager.h"

void ProgressRewardBetaManager::SetForgetRewardData(int index) {
    if (MonetizeManager::GetInstance()->IsRemoveMonetiza) return;
    if (index < 1) {
        engine::Log::Error("ProgressRewardBetaManager: no card reward at index " +
                           std::to_string(index));
        return;
    }
    IsForgerMainReward = index;
    GameFrameWork::UserFileData::Instance()->SetIntForKey("ForgetMainReawrd", index, true);
}

void ProgressRewardBetaManager::ClearForgetRewardData() {
    IsForgerMainReward = 0;
    GameFrameWork::UserFileData::Instance()->SetIntForKey("ForgetMainReawrd", 0, true);
}
