#include "settlement/SpinDataManager.h"

#include "shell/DataManager.h"

void SpinDataManager::ReflashSpinData() {
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Today().AddDays(1);
}
