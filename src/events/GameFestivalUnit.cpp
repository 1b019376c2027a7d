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
