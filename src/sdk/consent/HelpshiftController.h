#pragma once
// The support chat's manager: on its first frame it subscribes its three
// session handlers, which only log.

#include <string>

#include "framework/MonoSingleton.h"

class HelpshiftController : public GameFrameWork::MonoSingleton<HelpshiftController> {
  public:
    void onSessionBeganListener(const std::string& msg);
    void onSessionEndedListener(const std::string& msg);
    void onDidReceiveNotificationListener(const std::string& count);

  protected:
    void Start() override;
};
