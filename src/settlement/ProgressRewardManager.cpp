#include "settlement/ProgressRewardManager.h"

#include <cstdlib>

#include "remote/CloudCtrlManager.h"
#include "settings/PlayerSavedSetManager.h"

void ProgressRewardManager::Init() {
    tableName_ =
        std::string("ProgressRewardConfig") + CloudCtrlManager::Instance()->ProgressTableID_CC;
    pendingActions_.clear();
}

std::array<std::string, 2> ProgressRewardManager::GetRewardDate() {
    std::array<std::string, 2> r;
    const int f =
        std::atoi(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward).c_str());
    if (f == 0) return r;
    // Keys past the table read the two tail rows by parity.
    const int key = f < maxRewardIndex ? f : (f % 2 == 0 ? 450 : 451);
    auto name = PrgNameConfigDic.find(key);
    auto count = PrgCountConfigDic.find(key);
    if (name == PrgNameConfigDic.end() || count == PrgCountConfigDic.end()) return r;
    r = {name->second, std::to_string(count->second)};
    return r;
}
