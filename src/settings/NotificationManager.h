#pragma once
// The schedule of local reminders: five kinds read from the table
// "NotificationConfig" (csvconfig/notification), planned for the coming days,
// kept 30 minutes apart and out of the night (before 09:00, after 21:30),
// ranked when they collide, and handed to the device's notification class.
// The plan is made once per run at login, adjusted after every completed
// level, and re-sent in the new language when the player changes language.
// A reminder due while the game is being played is withdrawn 10 minutes
// before it would show.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
class CSVDataObject;
}  // namespace GameFrameWork

enum class NotificationType : std::uint8_t {
    None = 0,
    Login = 1,
    ClearLevel = 2,
    SetLanguage = 3,
    CFShowedNotifi = 4,
    CFClear = 5,
};

// One scheduled reminder.
struct RegisterNotification {
    std::int32_t RegisId = 0;  // month * 1000000 + day * 10000 + hour * 100 + minute
    engine::DateTime RegisTime;
    std::int32_t TableId = 2;
    std::string Title, Content;
    std::int64_t DelaySeconds = 0;  // milliseconds from the sending to RegisTime
    bool IsResend = false;
    std::optional<std::string> ReplaceTexts;
    std::int32_t Day = 0, Hour = 0, Minute = 0;
};

// The static bridge to the device's notification class.
class NotificationTools {
  public:
    static constexpr const char* ClassName = "com.velunor.FCMMessage.notificationTools";
    static void SendOnceNotification(std::int32_t id, const std::string& title,
                                     const std::string& body, std::int64_t delayMs, bool resend);
    static void CancelNotification(std::int32_t id);
    static void CancelAllNotifications();
};

class NotificationManager : public GameFrameWork::MonoSingleton<NotificationManager> {
  public:
    static constexpr const char* TableBundleGroup = "csvconfig";
    static constexpr const char* TableBundle = "notification";
    static constexpr const char* TableAsset = "NotificationConfig";

    // Asks for the table's bundle; with the remote switch on, the login plan
    // follows the table.
    void Init() override;
    // Takes a loaded table (the bundle's, or a test's): rows by kind, the
    // first row of a kind wins; LoginTime becomes now.
    void SetTable(std::shared_ptr<GameFrameWork::CSVTable> table);
    // The remote switch turned on or off; the first "on" with the table loaded
    // makes the login plan of this run.
    void SetLocalNotice(bool on);

    void InitNotification(NotificationType type);
    void RegisterNotification(int kind);
    // Builds the reminder of `kind` for `time` and sends it.
    void RegistryNotificationCallBack(int kind, engine::DateTime time);
    // Sends a scheduled reminder again in the current language.
    void RegistryNotificationCallBack(const ::RegisterNotification& entry);
    int GetNotificationPriority(int kind, std::int32_t regisId);
    void CancelNotification(int kind);
    void ModifyNotification(int kind);
    void SetNotificationTimer(const ::RegisterNotification& entry);
    void RemoveNotificationTimer(const ::RegisterNotification& entry);
    void RestoreNearlyNotification(engine::DateTime time);

    // The device id of a reminder time.
    static std::int32_t IdOf(engine::DateTime time);
    // Before 09:00 or after 21:30 (09:00:00 and 21:30:00 themselves pass).
    static bool InQuietHours(engine::DateTime time);

    std::shared_ptr<GameFrameWork::CSVTable> NotificationTable;
    std::map<int, std::shared_ptr<GameFrameWork::CSVDataObject>> NotifiCSVData;
    std::vector<::RegisterNotification> NotifiList;
    std::vector<::RegisterNotification> NotifiCancalList;
    engine::DateTime LoginTime;
    bool isInitDone = false;
    bool isLoginInitDone = false;

  private:
    static bool On();
    // The first-day reminder's conditions: login day 1 and top level 10 or less.
    static bool NewPlayerReminder();
    // UTC seconds of the running festival's end, when one runs and network time is known.
    static std::optional<double> FestivalSecondsLeft();
    std::string Text(int kind, const char* prefix) const;
    void Send(::RegisterNotification entry);
    void OnTableLoaded();
};
