#pragma once
// Countdown timers in game time, ticked every frame by TimerManager.
//
//   auto t = Timer::Create(TimerType::GameStartLoadRes, 15.0f, true, false);
//   t->onEnd = [] { ... };

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {

enum class TimerType : int { none = 0, GameStartLoadRes = 1 };

class Timer {
  public:
    using IntervalAct = std::function<void(void* args)>;

    // Create and register with TimerManager (a timer with the same id is replaced in place).
    static std::shared_ptr<Timer> Create(int id, float totalTime, bool isDestroy, bool isPause);
    // Only GameStartLoadRes has an id; other types throw std::out_of_range, nothing registered.
    static std::shared_ptr<Timer> Create(TimerType type, float totalTime, bool isDestroy,
                                         bool isPause);

    // Id of a typed timer; std::out_of_range for a type without one.
    static int IdOf(TimerType type) { return TimerIdDic.at(type); }

    void Run();
    void SetInterval(float interval, IntervalAct action, void* args);
    void Reset();
    float GetRemainTime() const { return totalTime - curtime; }

    int id = 0;
    float totalTime = 0;
    float curtime = 0;
    bool isActive = true;
    bool isDestroy = false;
    bool isPause = false;
    std::function<void()> onEnter;
    bool isOnEnter = false;
    std::function<void()> onStay;
    IntervalAct onInterval;
    float intervalTime = 0;
    float curInterval = 0;
    void* args = nullptr;
    std::function<void()> onEnd;

    // The id of each typed timer; the same for every timer.
    static inline const std::map<TimerType, int> TimerIdDic{{TimerType::GameStartLoadRes, 10001}};
};

class TimerManager : public MonoSingleton<TimerManager> {
  public:
    // The manager registered by Init.
    static TimerManager* I() { return instance.Get(); }

    void Init() override;
    void AddTimer(std::shared_ptr<Timer> timer);
    void HandlesDestroy(int id);
    // Only GameStartLoadRes has an id; other types throw std::out_of_range.
    void HandlesDestroy(TimerType type);
    const std::vector<std::shared_ptr<Timer>>& Timers() const { return timerList; }

    void Tick();

  protected:
    void Update() override { Tick(); }

  private:
    std::vector<std::shared_ptr<Timer>> timerList;
    static inline engine::Handle<TimerManager> instance;
};

// Runs an action after a delay; a stand-alone helper that survives scene loads.
class DelayExecutor : public engine::Component {
  public:
    static DelayExecutor* Instance();
    void ExecuteAfterDelay(float delay, std::function<void()> action);
    static void BubbleSort(std::vector<int>& array);
    // Swaps every position with one drawn from the whole list (the shared generator).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) std::swap(list[i], list[DrawIndex(n)]);
    }

  protected:
    void OnCreate() override;

  private:
    static size_t DrawIndex(size_t n);
    static inline engine::Handle<DelayExecutor> instance;
};

}  // namespace GameFrameWork
