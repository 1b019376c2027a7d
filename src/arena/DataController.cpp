#include "arena/DataController.h"

#include "framework/store/UserFileData.h"

namespace MyLeaderboard {

using GameFrameWork::UserFileData;

int DataController::IsOldPlayer() const {
    return UserFileData::Instance()->GetIntForKey("IsOldPlayer13", 0);
}

void DataController::SetIsOldPlayer(int value) {
    UserFileData::Instance()->SetIntForKey("IsOldPlayer13", value, true);
}

bool DataController::RankUnlockEventHelper() const {
    return UserFileData::Instance()->GetBoolForKey("RankUnlockEventHelper", false);
}

void DataController::SetRankUnlockEventHelper(bool value) {
    UserFileData::Instance()->SetBoolForKey("RankUnlockEventHelper", value, true);
}

bool DataController::IsShowNewPlayerPackLayer() const {
    return UserFileData::Instance()->GetBoolForKey("IsShowNewPlayerPackLayer", false);
}

void DataController::SetIsShowNewPlayerPackLayer(bool value) {
    UserFileData::Instance()->SetBoolForKey("IsShowNewPlayerPackLayer", value, true);
}

}  // namespace MyLeaderboard
