/*
 * Keeps the list of pending reminders in memory and mirrors it to a JSON file in the data folder.
 * Call, PendingList and FellDue take the lock and load the file first, so whichever comes first in
 * a run does the sorting into pending and already due. A recognised Call then changes the list and
 * writes it back whole. Nothing here shows a reminder at its time: one that falls due is logged at
 * the next run's load.
 */
#include "native/DesktopNotifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace native {

using engine::NativeArg;
using engine::NativeValue;

DesktopNotifications::DesktopNotifications(std::function<std::string()> folder)
    : folder_(folder ? std::move(folder)
                     : [] { return engine::Application::PersistentDataPath(); }) {}

std::int64_t DesktopNotifications::NowMs() {
    return (engine::DateTime::UtcNow() -
            engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc))
               .ticks /
           engine::TimeSpan::TicksPerMillisecond;
}

// The caller holds lock_. The flag is set before the file is read, so a missing or damaged file is
// not tried again in this run.
void DesktopNotifications::LoadLocked() {
    if (loaded_) return;
    loaded_ = true;
    const std::string path = folder_() + "/" + FileName;
    auto text = engine::Files::ReadText(path);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions off, a failed parse gives a discarded value, which is no array either, so
    // this one test covers both broken text and a wrong shape.
    if (!j.is_array()) {
        engine::Log::Error("DesktopNotifications: " + path + " is damaged; no reminders pending");
        return;
    }
    const std::int64_t now = NowMs();
    for (const auto& item : j) {
        if (!item.is_object()) continue;
        Pending p;
        p.id = item.value("id", 0);
        p.title = item.value("title", "");
        p.body = item.value("body", "");
        p.dueUtcMs = item.value("due", std::int64_t{0});
        p.resend = item.value("resend", false);
        if (p.dueUtcMs <= now) {
            engine::Log::Info("DesktopNotifications: shown while the game was closed: " + p.title +
                              " - " + p.body);
            fellDue_.push_back(std::move(p));
        } else {
            pending_.push_back(std::move(p));
        }
    }
    // The file still lists the reminders just moved to fellDue_; without this write the next run
    // would log them again.
    if (!fellDue_.empty()) SaveLocked();
}

void DesktopNotifications::SaveLocked() const {
    nlohmann::json j = nlohmann::json::array();
    for (const Pending& p : pending_)
        j.push_back({{"id", p.id},
                     {"title", p.title},
                     {"body", p.body},
                     {"due", p.dueUtcMs},
                     {"resend", p.resend}});
    const std::string path = folder_() + "/" + FileName;
    if (!engine::Files::WriteAtomic(path, j.dump(1)))
        engine::Log::Error("DesktopNotifications: cannot write " + path);
}

NativeValue DesktopNotifications::Call(std::string_view method, const engine::NativeArgs& args) {
    std::lock_guard lock(lock_);
    LoadLocked();
    if (method == "sendOnceNotification") {
        Pending p;
        p.id = NativeArg<std::int32_t>(args, 0);
        p.title = NativeArg<std::string>(args, 1);
        p.body = NativeArg<std::string>(args, 2);
        // The delay becomes an absolute time, so it keeps counting while the game is closed: 60000
        // gives a moment one minute from now.
        p.dueUtcMs = NowMs() + NativeArg<std::int64_t>(args, 3);
        p.resend = NativeArg<bool>(args, 4);
        auto same = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const Pending& q) { return q.id == p.id; });
        // A replaced reminder keeps its old place in the list; only a new id goes to the end.
        if (same != pending_.end())
            *same = std::move(p);
        else
            pending_.push_back(std::move(p));
    } else if (method == "cancelNotification") {
        const std::int32_t id = NativeArg<std::int32_t>(args, 0);
        std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    } else if (method == "cancelAllNotifications") {
        pending_.clear();
    } else {
        // Thrown before the save below, so an unknown method leaves list and file as they were.
        throw engine::NativeCallError("DesktopNotifications has no method " + std::string(method));
    }
    SaveLocked();
    return {};
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::PendingList() {
    std::lock_guard lock(lock_);
    LoadLocked();
    return pending_;
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::FellDue() {
    std::lock_guard lock(lock_);
    LoadLocked();
    return fellDue_;
}

std::shared_ptr<DesktopNotifications> RegisterDesktopNotifications() {
    auto tools = std::make_shared<DesktopNotifications>();
    engine::NativeBridge::RegisterClass(DesktopNotifications::ClassName, tools);
    return tools;
}

}  // namespace native
