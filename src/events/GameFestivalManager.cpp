#include "events/GameFestivalManager.h"

namespace {
engine::Routine FestivalClock(int* ticks) {
    for (;;) {
        co_await engine::WaitRealSeconds{1.0};
        ++*ticks;
    }
}
}  // namespace

void GameFestivalManager::Init() {
    // No festival is configured on this build, so there are no units to make.
    if (clock_) StopRoutine(clock_);
    clock_ = StartRoutine(FestivalClock(&clockTicks_));
}
