/*
 * Stores the first login time once; a stored 0 counts as not yet set, so later runs leave the
 * first value alone.
 */
#include "sdk/MySessionEventManager.h"

#include "engine/DateTime.h"
#include "framework/store/UserFileData.h"

void MySessionEventManager::Init() {
    auto* store = GameFrameWork::UserFileData::Instance();
    if (store->GetLongForKey("SessionFirstLoginTime", 0) == 0) {
        auto now = engine::DateTime::UtcNow();
        store->SetLongForKey("SessionFirstLoginTime",
                             (now.Ticks() - engine::DateTime::UnixEpochTicks) /
                                 engine::TimeSpan::TicksPerMillisecond,
                             true);
    }
}
