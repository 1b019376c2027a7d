#include "sdk/SesionEventManager.h"

#include "framework/store/UserFileData.h"

void SesionEventManager::OnCreate() {
    sessionStart_ = engine::DateTime::Now();
    GameFrameWork::UserFileData::Instance();
}
