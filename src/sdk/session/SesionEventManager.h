#pragma once
// Play-session lengths and returns to the game, reported to TGA and Amazon KDS:
// "gga_session_length" at a normal leave, "gga_session_10_min" and
// "gga_session_30_min" at every cold start and after long absences, and the
// batched "gga_session_return_game". The facade's ad requests pass through
// here so that the pause they cause is known as an ad pause. Its creation
// replaces the manager base's hook: no duplicate check, no Init.
//
// Contents: lengths, pause and resume, day bookkeeping (SesionEventManager.cpp);
// return records and their batch (SesionEventManagerReturn.cpp).

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "framework/JsonModel.h"
#include "framework/MonoSingleton.h"

class SesionEventManager : public GameFrameWork::MonoSingleton<SesionEventManager> {
  public:
    // Why the coming or current pause happens; an ad pause sends no session length.
    enum class ToPauseReason : int { None = 0, Normal = 1, Interstitial = 2, Reward = 3 };
    enum class GgaSessionReturnGameKind : int { resume = 1, restart = 2, ads = 3 };
    enum class GgaSession10MinKind : int { resume = 1, restart = 2 };
    enum class GgaSession30MinKind : int { resume = 1, restart = 2 };

    static constexpr const char* GGA_SESSION_RETURN_GAME = "GGA_SESSION_RETURN_GAME";
    static constexpr const char* LAST_SESSION_DAY = "LAST_SESSION_DAY";
    static constexpr const char* GGA_SESSION_10_MIN_DAYTIME = "GGA_SESSION_10_MIN_DAYTIME";
    static constexpr const char* GGA_SESSION_30_MIN_DAYTIME = "GGA_SESSION_30_MIN_DAYTIME";
    static constexpr const char* GGA_SESSION_10_MIN_LENSEC = "GGA_SESSION_10_MIN_LENSEC";
    static constexpr const char* GGA_SESSION_30_MIN_LENSEC = "GGA_SESSION_30_MIN_LENSEC";
    static constexpr char FIR_SPLIT_SYMBOL = '^';
    static constexpr char SEC_SPLIT_SYMBOL = '#';
    static constexpr double ggaSesionReturnGameLimitTimeSec = 300;
    static constexpr double ggaSesion10MinLimitTimeSec = 600;
    static constexpr double ggaSesion30MinLimitTimeSec = 1800;
    // Debug lines to the engine log; nothing turns it on.
    static inline bool OpenLog = false;

    // ---- ad hooks: mark the coming pause as an ad pause, then ask the SDK for the ad.
    void VNSDKShowRewardVideo(const std::string& adHealthStr);
    void VNSDKShowRewardVideo();
    void VNSDKShowInterstitial(const std::string& adHealthStr);
    void VNSDKShowInterstitial();
    void PauseIOSSesionNoAdsLength(bool pause) { stopSesionLengthNoAdsCount = pause; }

    // ---- senders. Empty keys or values take the event's common keys or defaults.
    void TGAEventWithAmazonFirebase(const std::string& eventStr,
                                    const std::vector<std::string>& keyProperty,
                                    const std::vector<Json::JsonValue>& valueProperty);
    void TGAEventWithAmazonFirebase(const std::string& eventStr, const std::string& propertyStr);
    void TGAEventWithAmazonFirebase(const std::string& eventStr, const std::string& keyProperty,
                                    const Json::JsonValue& valueProperty);
    static void DebugEventLog(const std::string& tag, const std::string& str);
    void SendGgaSession10Min(double secCount, GgaSession10MinKind kind, float sessionLengthCount,
                             float sessionLengthNoadsCount);
    void SendGgaSession30Min(double secCount, GgaSession30MinKind kind, float sessionLengthCount,
                             float sessionLengthNoadsCount);

    // ---- return records: element 0 the used records, element 1 the waiting ones.
    using SrgLists = std::vector<std::vector<std::string>>;
    SrgLists GetSessionReturnGameInfoList();
    void SetSessionReturnGameInfoList(const std::vector<std::string>& alreadyUseList,
                                      const std::vector<std::string>& waitUseList);
    int GetUnusedSrgInfoCount();
    void SetSesionReturnGameCount(GgaSessionReturnGameKind kind);
    std::vector<std::string> RemoveNotTodayAlreadyUseSRG(
        const std::vector<std::string>& alreadyUseSrgList,
        const std::vector<std::string>& waitUsedSrgList);
    void SendGgaSessionReturnGameEvent();
    // A TGA event whose values may be lists (sent as arrays).
    void TGAEventGroup(const std::string& eventStr, const std::vector<std::string>& keyProperty,
                       const std::vector<Json::JsonValue>& arrayList);
    // Flat JSON to Amazon KDS, and to Firebase unless the name holds "gga_".
    void OnlyAmazonFirebase(const std::string& eventStr,
                            const std::vector<std::string>& keyProperty,
                            const std::vector<Json::JsonValue>& valueProperty);

    // ---- state, read by the facade and by tests.
    bool startIgnorePause = true;
    engine::DateTime ggaSesionReturnGameLastSendTime;
    engine::DateTime ggaSesionMinToBackTime;
    float ggaSesionLengthSec = 0, ggaSesionLengthNoAdsSec = 0;
    float ggaSesion10MinLengthSec = 0, ggaSesion10MinLengthNoAdsSec = 0;
    float ggaSesion30MinLengthSec = 0, ggaSesion30MinLengthNoAdsSec = 0;
    engine::DateTime ggaSesionLengthToBackTime;
    // Set while an ad requested through this manager is up.
    bool stopSesionLengthNoAdsCount = false;
    engine::DateTime todayDay;
    std::string interGameTime;
    ToPauseReason pauseReason = ToPauseReason::None;

    const std::vector<std::string> commonKeys2 = {"session_length", "session_length_noads",
                                                  "session_interGame_time", "session_pause_time"};
    const std::vector<Json::JsonValue> defaultValue2 = {-2, -2, "default2", "default2"};
    const std::vector<std::string> commonKeys1 = {"interval", "kind", "day_times", "session_length",
                                                  "session_length_noads"};
    const std::vector<Json::JsonValue> defaultValue1 = {-2, "default2", -2, -2, -2};

  protected:
    // The creation step: day check, state, start events, the 10-second routine.
    void OnCreate() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

  private:
    void CheckIsNewDay();
    void InitAll();
    void GameStartEvent();
    engine::Routine CheckNewDayCorAndSetLocalData();
    void CheckNewDayInRunAndOperate();
    void CleanAndResetLocalData();
    void OnPause();
    void OnResume();
    // Restores one stored pair of lengths ("a#b"); a bad text is logged and cleared.
    void RestorePair(const char* key, const char* error, float& withAds, float& noAds);
    static void StorePair(const char* key, float withAds, float noAds);

    // On a phone no frame runs in the background; the desktop keeps stepping.
    bool paused_ = false;
};
