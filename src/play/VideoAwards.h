#pragma once
// The timed coin video beside the board: it slides in from the left edge at
// intervals, counts down "mm:ss" while it is out, and plays the "Time"
// rewarded video when tapped (the 40 coins come with the video's end).
//
// States: -1 stopped or paused, 0 first delay, 1 shown, 2 hidden between
// offers, 3 waiting for a video after a tap, 4 ready to show. One routine
// wakes once per second (not started while the daily challenge runs as a
// pop-up); it dies with the widget.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace play {

// "mm:ss" of whole seconds, each field padded to two digits.
std::string CountDownText(float seconds);

}  // namespace play

class VideoAwards : public engine::Component {
  public:
    static constexpr int DelayTime = 15;
    static constexpr int DisplayTime = 40;
    // Seconds between offers, by the coin balance: 10 up to 1000, 20 to 5000, 30 above.
    static int IntervalTime();

    engine::Handle<engine::SceneObject> TimeText, Loading;
    engine::Vector2 BasePos{}, OutPos{};
    int State = -1;
    int LastSate = -1;
    float CountDown = 0;
    int LoadingTime = 15;

    void Init();
    void Show();
    void Hide();
    void ShowLoading();
    // The wait ended without a video: the widget is back and says so ("b26").
    void HideLoading();
    void Pause();
    void Resume();
    void Stop();
    // The widget's own tap: counted only in state 1 with time left.
    void ShowRewardVideo();
    // One second of the count-down routine.
    void Tick();
    void RefreshText();

    static void RegisterLayoutType();

  protected:
    void Start() override;

  private:
    // Leaves the loading state, the widget's time shown again.
    void EndLoading();
    engine::Routine CountDownRoutine();
    void SetTimeShown(bool shown);
    bool started_ = false;
};
