#pragma once
// Session analytics of the application's runs.

#include "framework/MonoSingleton.h"

class MySessionEventManager : public GameFrameWork::MonoSingleton<MySessionEventManager> {
  public:
    // On the very first run stores the current Unix milliseconds under
    // "SessionFirstLoginTime".
    void Init() override;
    // Loads the downloaded session-event configuration (least form: nothing yet).
    void OnConfigDownload() {}

    // Activity counters raised by the facade's ad callbacks (least form: the
    // counts; the threshold events come with the session table).
    void OnInterShowed() { ++Inter; }
    void OnVideoFinished() { ++Video; }
    void OnAdsSuccessShowed() { ++Success_Ads; }
    int Inter = 0;
    int Video = 0;
    int Success_Ads = 0;
};
