#pragma once
// Desktop form of the local-notification class the game schedules reminders
// with: "sendOnceNotification" (id, title, body, delay in ms, resend flag),
// "cancelNotification" (id) and "cancelAllNotifications". The pending
// notifications live in "notifications.json" in the data folder (same id
// replaces, written whole by atomic replace); the first call of a run logs
// those that fell due while the game was closed and drops them.
//
// Thread-safe: calls may come from any thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace native {

class DesktopNotifications : public engine::NativeClass {
  public:
    static constexpr const char* ClassName = "com.velunor.FCMMessage.notificationTools";
    static constexpr const char* FileName = "notifications.json";

    struct Pending {
        std::int32_t id = 0;
        std::string title, body;
        std::int64_t dueUtcMs = 0;  // milliseconds since 1970 (UTC)
        bool resend = false;
    };

    // `folder` answers the data folder; by default the application's.
    explicit DesktopNotifications(std::function<std::string()> folder = {});

    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override;

    // What is pending now, in the order it was scheduled.
    std::vector<Pending> PendingList();
    // The notifications the first call found already due (and logged).
    std::vector<Pending> FellDue();

  private:
    void LoadLocked();
    void SaveLocked() const;
    static std::int64_t NowMs();

    std::function<std::string()> folder_;
    std::mutex lock_;
    bool loaded_ = false;
    std::vector<Pending> pending_;
    std::vector<Pending> fellDue_;
};

// Registers the stand-in under its class name and returns it.
std::shared_ptr<DesktopNotifications> RegisterDesktopNotifications();

}  // namespace native
