/*
 * Runs countdown timers and delayed actions. Timer::Create hands each timer to the TimerManager,
 * whose Tick calls Run on the listed timers in order and drops finished ones marked isDestroy. Run
 * fires the callbacks as time passes, so they can be attached after Create. DelayExecutor is
 * separate: it waits in a routine on its own persistent scene object.
 */
#include "framework/Timer.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace GameFrameWork {

std::shared_ptr<Timer> Timer::Create(int id, float totalTime, bool isDestroy, bool isPause) {
    auto timer = std::make_shared<Timer>();
    timer->id = id;
    timer->totalTime = totalTime;
    timer->isDestroy = isDestroy;
    timer->isPause = isPause;
    // With no manager the timer is still returned, but nothing ticks it.
    if (TimerManager* manager = TimerManager::GetInstance()) manager->AddTimer(timer);
    return timer;
}

std::shared_ptr<Timer> Timer::Create(TimerType type, float totalTime, bool isDestroy,
                                     bool isPause) {
    return Create(IdOf(type), totalTime, isDestroy, isPause);
}

void Timer::Run() {
    if (isPause || !isActive) return;
    // The flag is set before the call and stays set until Reset, so onEnter fires once per run.
    if (onEnter && !isOnEnter) {
        isOnEnter = true;
        onEnter();
    }
    if (onStay) onStay();
    const float dt = engine::Time::DeltaTime();
    curtime += dt;
    if (onInterval) {
        curInterval += dt;
        // Fires at most once per Run and drops the excess: with an interval of 1 and steps of 0.4
        // it fires at 1.2 and counts again from 0.
        if (curInterval > intervalTime) {
            onInterval(args);
            curInterval = 0;
        }
    }
    if (curtime > totalTime) {
        // State is cleared before onEnd, so onEnd may call Reset to start over, and Tick then
        // keeps the timer.
        isActive = false;
        curtime = 0;
        if (onEnd) onEnd();
    }
}

void Timer::SetInterval(float interval, IntervalAct action, void* arguments) {
    intervalTime = interval;
    onInterval = std::move(action);
    args = arguments;
    curInterval = 0;
}

void Timer::Reset() {
    isOnEnter = false;
    curInterval = 0;
    isPause = false;
    isActive = true;
    curtime = 0;
}

void TimerManager::Init() {
    instance = this;
    timerList.clear();
}

void TimerManager::AddTimer(std::shared_ptr<Timer> timer) {
    bool replaced = false;
    for (auto& t : timerList)
        if (t->id == timer->id) {
            t = timer;
            replaced = true;
        }
    if (!replaced) timerList.push_back(std::move(timer));
}

void TimerManager::HandlesDestroy(int id) {
    for (size_t i = 0; i < timerList.size(); ++i)
        if (timerList[i]->id == id) {
            timerList.erase(timerList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TimerManager::HandlesDestroy(TimerType type) {
    HandlesDestroy(Timer::IdOf(type));
}

void TimerManager::Tick() {
    size_t i = 0;
    while (i < timerList.size()) {
        auto timer = timerList[i];  // a callback may replace or remove it
        timer->Run();
        // Callbacks can shrink or change the list, so the slot is checked again before erasing.
        // After an erase i stays put, because the next timer has moved into this slot.
        if (i < timerList.size() && timerList[i] == timer && !timer->isActive && timer->isDestroy) {
            timerList.erase(timerList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

DelayExecutor* DelayExecutor::Instance() {
    if (!instance) {
        engine::SceneObject* object = engine::CreateObject("DelayExecutor");
        object->AddComponent<DelayExecutor>();
    }
    return instance.Get();
}

void DelayExecutor::OnCreate() {
    // The first component to be created becomes the shared one; a later one destroys its own scene
    // object.
    if (!instance) {
        instance = this;
        Owner()->MarkDontDestroyOnLoad();
    } else if (instance.Get() != this) {
        engine::Destroy(Owner());
    }
}

namespace {
// Parameters are taken by value so that the coroutine owns the action while it waits, after
// ExecuteAfterDelay has returned.
engine::Routine RunAfter(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}
}  // namespace

void DelayExecutor::ExecuteAfterDelay(float delay, std::function<void()> action) {
    StartRoutine(RunAfter(delay, std::move(action)));
}

void DelayExecutor::BubbleSort(std::vector<int>& a) {
    if (a.size() < 2) return;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < a.size() - i; ++j)
            if (a[j] > a[j + 1]) std::swap(a[j], a[j + 1]);
}

size_t DelayExecutor::DrawIndex(size_t n) {
    return static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(n)));
}

}  // namespace GameFrameWork
