#pragma once
// On-screen countdown texts of events, registered by id and refreshed once per
// second of real time against the network time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/ui/Graphic.h"
#include "framework/MonoSingleton.h"

class GameFestivalUnit;

namespace GameFrameWork {

class ITimer {
  public:
    virtual ~ITimer() = default;
    virtual engine::DateTime EndTime() { return mEndTime; }

    std::string ID;
    bool mIsCountDown = true;
    engine::DateTime mEndTime;
    engine::Handle<engine::ui::Text> mNeedText;
    std::function<void(engine::ui::Text*)> mAct;
};

// Its end time is always the festival's current end time.
class FestivalITimer : public ITimer {
  public:
    engine::DateTime EndTime() override;
    GameFestivalUnit* festival = nullptr;  // owned by the festival manager, outlives the timer
};

class TimeHelper : public MonoSingleton<TimeHelper> {
  public:
    void RegisterTimer(const std::string& id, engine::ui::Text* text, engine::DateTime endTime,
                       std::function<void(engine::ui::Text*)> action, bool isCountDown = true);
    void RegisterTimer(const std::string& id, engine::ui::Text* text, GameFestivalUnit* festival,
                       std::function<void(engine::ui::Text*)> action, bool isCountDown = true);
    void RemoveTimer(const std::string& id);
    // Network UTC time; the zero date when it would be negative.
    static engine::DateTime CurTime();

    const std::map<std::string, std::unique_ptr<ITimer>>& Timers() const { return TimetextList; }
    // One refresh of every registered text (the routine runs it every second).
    void Refresh();

  protected:
    // Replaces the base's creation hook: no duplicate check, no Init.
    void OnCreate() override;

  private:
    // The time left to `end`, or the ended word ("b35") once it has passed: a
    // text shows it from its registration on, as every refresh does.
    static std::string TimeLeftText(engine::DateTime end);

    std::map<std::string, std::unique_ptr<ITimer>> TimetextList;
    std::vector<std::string> CleanList;
    std::vector<std::string> refreshIds_;  // kept between refreshes, so a refresh allocates nothing
};

}  // namespace GameFrameWork
