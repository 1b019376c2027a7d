#pragma once
// Lifetime activity counters and the downloaded table of threshold events:
// every counter change runs the table against the new values and sends the
// rows that are due to Firebase, Tenjin, Amazon KDS and (per row) Facebook.
// Until the table has been downloaded, changes wait in a stored resend queue
// and are judged when it arrives. A manager that lives for the whole run.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"
#include "sdk/session/SessionEvent.h"

class MySessionEventManager : public GameFrameWork::MonoSingleton<MySessionEventManager> {
  public:
    static constexpr const char* TableName = "SessionDownload";
    static constexpr const char* TableFolder = "LocalResConfig";
    // Snapshots kept per counter while the table is missing.
    static constexpr size_t QueueLimit = 100;

    // First start time, queue, counters, table; then counts this start.
    void Init() override;
    // The table's download finished: reads it again (replacing the rows) and replays the queue.
    void OnConfigDownload();

    // Counter raises: store the counters and judge the change.
    void OnStartApp();
    void OnSessionLenthAdded();
    void OnFirstLoginToday();
    void OnLevelCompleted();
    void OnLevelSuccessCompleted();
    void OnVideoFinished();
    void OnInterShowed();
    void OnAdsSuccessShowed();

    // The live counters (all 0 before Init).
    const SessionData& Counters() const { return _sessionData; }
    const std::vector<SessionEvent>& Events() const { return _events; }

    // Milliseconds from the Unix epoch to the local date-time `dt`, both read as local time.
    static std::int64_t ConvertDateTimeToLong(engine::DateTime dt);

  protected:
    void Update() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }

  private:
    void Raise(SessionKey key);
    void SendSessionEvent(SessionKey key, const SessionData& sd);
    void SendEvent(SessionKey key, const SessionData& sd);
    void SendYetSentEvents();
    void SaveYetSentEvents();
    // Appends to the key's list, dropping its oldest snapshots beyond QueueLimit.
    void Enqueue(SessionKey key, SessionData sd);
    void LoadYetSentEvents();
    void LoadSessionData();
    void SaveSessionData();
    void LoadSessionDownload();
    void CheckLogin();
    static std::string GetInternalPath();

    void MyFirebaseEvent(const std::string& eventStr, bool newFirebase);
    void MyTenjinEvent(const std::string& strEvent);
    void MyAmazonEvent(const std::string& strEvent);
    void MyFacebookEvent(const std::string& strEvent);

    SessionData _sessionData;
    bool loaded_ = false;  // _sessionData has been read
    std::vector<SessionEvent> _events;
    // Keys in the order they were first queued.
    std::vector<std::pair<SessionKey, std::vector<SessionData>>> _yetSentEvents;
    bool queueFullLogged_ = false;
    std::int64_t _lastLoginTime = 0;
    float t = 0;
    float t1 = 0;
    // On a phone no frame runs while the game is in the background; the desktop
    // keeps stepping, so paused frames are not counted.
    bool paused_ = false;
};
