#include "events/GameFestivalUnit.h"

#include "framework/store/UserFileData.h"

engine::DateTime GameFestivalUnit::EndTime() {
    if (!endTime_) {
        auto ticks = GameFrameWork::UserFileData::Instance()->GetLongForKey(
            "CUR_Festival_ISSUE_END_TIME" + name_, 0);
        endTime_ = engine::DateTime(ticks);
    }
    return *endTime_;
}

void GameFestivalUnit::TempGetReward(int index) {
    if (index < 0 || index >= static_cast<int>(FestivalInfoList.size())) return;
    FestivalInfoList[static_cast<size_t>(index)].Collected = true;
    curGetRewardIndex = index + 1;
}

void GameFestivalUnit::ApplyGetReward(int index) {
    const int target = index - 1;
    if (target < 0 || target >= static_cast<int>(FestivalInfoList.size())) return;
    Granted += Product(FestivalInfoList[static_cast<size_t>(target)].RewardCountList);
}
