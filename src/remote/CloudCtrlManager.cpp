#include "remote/CloudCtrlManager.h"

#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"

bool CloudCtrlManager::CanSetRestartIntersIntervalCD() const {
    return LevelManager::GetInstance()->MaxLevelSerial > 19;
}

void CloudCtrlManager::SetRestartIntersIntervalCD() {
    auto* sdk = MySdkTool::GetInstance();
    sdk->RestartIntersIntervalCD = RestartIntersIntervalCD_CC;
    sdk->RestartIntersTimer = static_cast<float>(RestartIntersIntervalCD_CC);
    sdk->RestartShouldTimer = static_cast<float>(RestartIntersIntervalCD_CC);
}
