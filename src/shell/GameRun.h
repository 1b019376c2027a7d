#pragma once
// The start-up object of the first scene. Its creation brings the framework
// up, starts the play-time counter, arms a 15-second load watchdog and asks for
// the three bundles without which no screen can be shown ("frameworkdependencies",
// "loadpercentagelayer", "background"). The first frame on which all three are
// in (the screen root counts 2.25 s after it arrived, while the splash shows),
// it opens the loading screen in its cold-start mode and the broadcast layer,
// wires the cloud-save callbacks, starts the resource downloads and sends two
// analytics events. A watchdog that runs out first stops start-up and opens the
// emergency help screen. Afterwards it forwards pause, focus and quit.

#include <array>
#include <string>

#include "engine/Component.h"

class GameRun : public engine::Component {
  public:
    // Seconds of frame time the watchdog allows between start-up arrivals.
    static constexpr float WatchdogSeconds = 15;
    // The screen root counts this long after it arrived, so the splash can play.
    static constexpr float SplashSeconds = 2.25f;

    // Arrival flags of the start-up bundles; slots 0, 1 and 2 are used.
    std::array<bool, 8> _loadIndex{};
    // Set once the start-up sequence ran, or when the watchdog expired.
    bool _ifLoadSuc = false;

    void OnCreate() override;
    void Update() override { CheckLoadSuc(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    void CheckLoadSuc();
    void RegistCloudSyncCallBack();
    void ResDownloadManagerCallback();
    // Restarts the watchdog.
    void SetEmergencyMailTimer();

  private:
    void OnWatchdogExpired();
};
