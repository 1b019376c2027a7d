#pragma once
// Session events: when the session began and whether a new day has begun.
// Its creation replaces the manager base's hook: no duplicate check, no Init.

#include <string>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

class SesionEventManager : public GameFrameWork::MonoSingleton<SesionEventManager> {
  public:
    // Why the coming or current pause happens; an ad pause sends no session length.
    enum class ToPauseReason : int { None = 0, Interstitial = 1, Reward = 2 };

    engine::DateTime SessionStartTime() const { return sessionStart_; }

    // Marks the coming pause as an ad pause, then asks the SDK for the ad.
    void VNSDKShowInterstitial(const std::string& adHealthStr);
    void VNSDKShowRewardVideo(const std::string& adHealthStr);

    // Set while an ad requested through this manager is up.
    bool stopSesionLengthNoAdsCount = false;
    ToPauseReason pauseReason = ToPauseReason::None;

  protected:
    // Records the start of the session; this first use of the player store brings it up.
    void OnCreate() override;

  private:
    engine::DateTime sessionStart_;
};
