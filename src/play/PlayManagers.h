#pragma once
// Short names for the managers that every part of the play screen reads.

#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"

namespace play {

inline LevelManager* LM() {
    return LevelManager::GetInstance();
}
inline GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::GetInstance();
}
inline MySdkTool* Sdk() {
    return MySdkTool::GetInstance();
}

}  // namespace play
