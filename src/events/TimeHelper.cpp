/*
 * Keeps countdown labels current from one table of timers keyed by id. Registering writes the
 * label and runs the timer's action at once; a routine started in OnCreate then calls Refresh,
 * waiting one second between passes. Each pass rewrites the countdown labels from the network
 * clock and drops timers whose label is gone. A festival timer differs only in where its end time
 * comes from.
 */
#include "events/TimeHelper.h"

#include "events/GameFestivalUnit.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"

namespace GameFrameWork {

// Asked again on every pass, so a changed festival end time reaches the label without registering
// again.
engine::DateTime FestivalITimer::EndTime() {
    return festival ? festival->EndTime() : mEndTime;
}

namespace {
engine::Routine RefreshEverySecond(TimeHelper* helper) {
    for (;;) {
        helper->Refresh();
        co_await engine::WaitRealSeconds{1.0};
    }
}
}  // namespace

void TimeHelper::OnCreate() {
    StartRoutine(RefreshEverySecond(this));
}

engine::DateTime TimeHelper::CurTime() {
    engine::DateTime now = MySdkTool::Instance()->GetRealNetUTCDateTime();
    // Negative ticks never reach the comparison in TimeLeftText; a default DateTime stands in.
    return now.Ticks() < 0 ? engine::DateTime() : now;
}

std::string TimeHelper::TimeLeftText(engine::DateTime end) {
    // Strict comparison: at exactly the end time the label still shows the remaining time.
    return CurTime() > end ? LocalizationManager::Instance()->GetText("b35")
                           : Tool::GetRemainingTime(end);
}

void TimeHelper::RegisterTimer(const std::string& id, engine::ui::Text* text,
                               engine::DateTime endTime,
                               std::function<void(engine::ui::Text*)> action, bool isCountDown) {
    auto timer = std::make_unique<ITimer>();
    timer->ID = id;
    timer->mNeedText = text;
    timer->mEndTime = endTime;
    timer->mAct = action;
    timer->mIsCountDown = isCountDown;
    // An id already in use has its old timer destroyed and replaced.
    TimetextList[id] = std::move(timer);
    if (text) text->text = TimeLeftText(endTime);
    // Runs after the timer is stored, so the action can already remove it by id; text may be null
    // here.
    if (action) action(text);
}

void TimeHelper::RegisterTimer(const std::string& id, engine::ui::Text* text,
                               GameFestivalUnit* festival,
                               std::function<void(engine::ui::Text*)> action, bool isCountDown) {
    auto timer = std::make_unique<FestivalITimer>();
    timer->ID = id;
    timer->mNeedText = text;
    timer->festival = festival;
    timer->mAct = action;
    timer->mIsCountDown = isCountDown;
    // Must come before the move below, which leaves timer empty.
    if (text) text->text = TimeLeftText(timer->EndTime());
    TimetextList[id] = std::move(timer);
    if (action) action(text);
}

void TimeHelper::RemoveTimer(const std::string& id) {
    if (TimetextList.erase(id) == 0)
        Mydebug::Log("RemoveTimer：*****************无效的计时器ID： " + id + "*****************");
}

void TimeHelper::Refresh() {
    // An action may register or remove timers, its own among them: walk the ids
    // as they were, look each one up again, and call a copy of the action.
    refreshIds_.clear();
    for (const auto& entry : TimetextList) refreshIds_.push_back(entry.first);
    for (const std::string& id : refreshIds_) {
        auto it = TimetextList.find(id);
        if (it == TimetextList.end()) continue;
        ITimer& timer = *it->second;
        engine::ui::Text* text = timer.mNeedText.Get();
        // Tested before the countdown flag, so timers that don't count down are cleaned up too.
        // One registered with a null text lasts only until this pass.
        if (!text) {
            CleanList.push_back(id);
            continue;
        }
        // These keep the text written at registration, and their action isn't repeated.
        if (!timer.mIsCountDown) continue;
        text->text = TimeLeftText(timer.EndTime());
        if (timer.mAct) {
            std::function<void(engine::ui::Text*)> act = timer.mAct;
            act(text);
        }
    }
    for (const auto& id : CleanList) RemoveTimer(id);
    CleanList.clear();
}

}  // namespace GameFrameWork
