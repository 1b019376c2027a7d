#include "settlement/SpinDataManager.h"

#include "engine/DateTime.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "shell/DataManager.h"

void SpinDataManager::ReflashSpinData() {
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Today().AddDays(1);
}

void SpinDataManager::LoadSaved(std::int64_t spinLoginTime) {
    auto* store = GameFrameWork::UserFileData::Instance();
    SpinData = store->GetStringForKey("SpinData", SpinData);
    OtherSpinData = store->GetStringForKey("OtherSpinData", OtherSpinData);
    UnCollectSpinRewardData =
        store->GetStringForKey("UnCollectSpinRewardData", UnCollectSpinRewardData);
    PlayerData = store->GetStringForKey("PlayerData", PlayerData);
    PalyerSpinLockState = store->GetIntForKey("PalyerSpinLockState", PalyerSpinLockState);

    const std::int64_t nowLocalMs =
        GameFrameWork::Tool::ConvertDateTimeToLong(engine::DateTime::Now());
    if (PalyerSpinLockState == 1) {
        if (nowLocalMs >= spinLoginTime)
            FirstInit();
        else
            ReInit();
    } else {
        MyLog("DataManager", "==newSpin== 未解锁转盘，载入初始数据");
        ErrorInit();
    }
}

void SpinDataManager::RefreshSpinData() {
    LoadSaved(GameFrameWork::UserFileData::Instance()->GetLongForKey("SpinLoginTime", 0));
}
