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
};
