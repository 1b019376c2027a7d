#pragma once
// Session events: when the session began and whether a new day has begun.
// Its creation replaces the manager base's hook: no duplicate check, no Init.

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

class SesionEventManager : public GameFrameWork::MonoSingleton<SesionEventManager> {
  public:
    engine::DateTime SessionStartTime() const { return sessionStart_; }

  protected:
    // Records the start of the session; this first use of the player store brings it up.
    void OnCreate() override;

  private:
    engine::DateTime sessionStart_;
};
