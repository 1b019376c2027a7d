#include "remote/OverwriteManager.h"

#include "framework/store/UserFileData.h"

void OverwriteManager::Init() {
    auto* store = GameFrameWork::UserFileData::Instance();
    IsSwitchVersion = store->GetBoolForKey("IsSwitchVersion", false);
    IsSecondLoad = store->GetBoolForKey("IsSecondLoad", false);
}
