/*
 * Plans local reminders and keeps NotifiList in step with what has been handed to the device. Init
 * loads the table, SetTable indexes its rows by kind, and SetLocalNotice starts the login plan
 * once table and switch are both there. RegisterNotification works out candidate times, settles
 * clashes through GetNotificationPriority and passes the survivors to
 * RegistryNotificationCallBack, which fills in the texts and ends in Send. Reminders of kinds 1 to
 * 3 withdrawn through CancelNotification wait in NotifiCancalList, where RestoreNearlyNotification
 * can pick one up again when a reminder of kind 4 or 5 near its time is removed.
 */
#include "settings/NotificationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVDataObject.h"
#include "framework/CSVTable.h"
#include "framework/TextFormat.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/LocalizationManager.h"
#include "settlement/SpinDataManager.h"

using engine::DateTime;
using engine::TimeSpan;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

constexpr TimeSpan kApart = TimeSpan{30 * TimeSpan::TicksPerMinute};

void Log(const std::string& text) {
    NotificationManager::MyLog("NotificationManager", text);
}

// The comparison is strict and works in both directions: 19:00 and 19:29 are near each other,
// 19:00 and 19:30 are not.
bool Near(DateTime a, DateTime b) {
    return (a - b).Duration() < kApart;
}

}  // namespace

// ---------------------------------------------------------------- bridge

void NotificationTools::SendOnceNotification(std::int32_t id, const std::string& title,
                                             const std::string& body, std::int64_t delayMs,
                                             bool resend) {
    engine::NativeBridge::Call(ClassName, "sendOnceNotification", id, title, body, delayMs, resend);
}

void NotificationTools::CancelNotification(std::int32_t id) {
    engine::NativeBridge::Call(ClassName, "cancelNotification", id);
}

void NotificationTools::CancelAllNotifications() {
    engine::NativeBridge::Call(ClassName, "cancelAllNotifications");
}

// ---------------------------------------------------------------- table

void NotificationManager::Init() {
    // The callback holds a handle instead of the bare pointer and tests it before use, so a bundle
    // that arrives after the manager has gone does nothing.
    engine::Handle<NotificationManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(
        TableBundleGroup, TableBundle, [self](const std::string& key) {
            if (key == AssetManager::BundleKey(TableBundleGroup, TableBundle))
                if (NotificationManager* live = self.Get()) live->OnTableLoaded();
        });
}

void NotificationManager::OnTableLoaded() {
    auto table = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
        TableBundleGroup, TableBundle, TableAsset, false);
    // The bundle is released only after the table has been read out of it.
    AssetManager::GetInstance()->DisposeAssetBundle(TableBundleGroup, TableBundle, true);
    SetTable(std::move(table));
    // The remote switch is on by default: the login plan needs no remote answer.
    if (isInitDone && On()) SetLocalNotice(true);
}

// Replaces the rows of an earlier table completely. With a null table the index stays empty and
// isInitDone is not set here, so a first load that fails leaves planning switched off.
void NotificationManager::SetTable(std::shared_ptr<GameFrameWork::CSVTable> table) {
    NotifiCSVData.clear();
    NotificationTable = std::move(table);
    if (!NotificationTable) {
        engine::Log::Error("NotificationManager: no table " + std::string(TableAsset));
        return;
    }
    for (const auto& [key, row] : NotificationTable->DataObjDic()) {
        int id = 0;
        try {
            std::size_t used = 0;
            std::stoi(key, &used);
            // The whole key must be a number. A key such as "12a" parses as 12 with two characters
            // used out of three, so the row is skipped; keys that do not parse at all end in the
            // catch below.
            if (used != key.size()) continue;
            id = std::stoi(row->GetValue("ID"));
        } catch (const std::exception&) {
            continue;
        }
        NotifiCSVData.emplace(id, row);
    }
    LoginTime = DateTime::Now();
    isInitDone = true;
}

void NotificationManager::SetLocalNotice(bool on) {
    CloudCtrlManager::GetInstance()->IsUseLocalNotice_CC = on;
    // Table and switch may come in either order. A switch that comes first is only remembered, and
    // OnTableLoaded calls this again; isLoginInitDone then keeps the login plan from being made
    // twice in one run.
    if (on && isInitDone && !isLoginInitDone) {
        isLoginInitDone = true;
        InitNotification(NotificationType::Login);
    }
}

bool NotificationManager::On() {
    return CloudCtrlManager::GetInstance()->IsUseLocalNotice_CC;
}

// ---------------------------------------------------------------- rules

std::int32_t NotificationManager::IdOf(DateTime t) {
    // Gives 3071930 for 7 March 19:30. Year and seconds are not part of the id, so two times
    // within the same minute share one, and Send then overwrites the earlier entry.
    return t.Month() * 1000000 + t.Day() * 10000 + t.Hour() * 100 + t.Minute();
}

bool NotificationManager::InQuietHours(DateTime t) {
    const TimeSpan tod = t - t.Date();
    const TimeSpan nine{9 * TimeSpan::TicksPerHour};
    const TimeSpan late{21 * TimeSpan::TicksPerHour + 30 * TimeSpan::TicksPerMinute};
    const TimeSpan last{24 * TimeSpan::TicksPerHour - TimeSpan::TicksPerSecond};
    return (tod.ticks > 0 && tod < nine) || (tod > late && tod < last);
}

bool NotificationManager::NewPlayerReminder() {
    return GameFrameWork::UserFileData::GetInstance()->GetIntForKey("LoginDays", 0) == 1 &&
           LevelManager::GetInstance()->MaxLevelSerial <= 10;
}

// The result is the time still left in seconds, not a point in time. It is empty without a current
// festival and before or after its run, so a caller that got a value may use CurCF.
std::optional<double> NotificationManager::FestivalSecondsLeft() {
    const CyclicalFestivalManager* cf = CyclicalFestivalManager::GetInstance();
    if (!cf->CurCF || cf->CurCF->Status == CFStatus::Before || cf->CurCF->Status == CFStatus::After)
        return std::nullopt;
    // Offline the SDK answers 0: the end would land decades ahead, so nothing is planned.
    const std::int64_t net = VELUNOR::Tools::Wrapper::VNSDK::getRealNetUTCTimeSec();
    if (net <= 0) return std::nullopt;
    return static_cast<double>(cf->CurCF->EndTime - net);
}

std::string NotificationManager::Text(int kind, const char* prefix) const {
    auto it = NotifiCSVData.find(kind);
    if (it == NotifiCSVData.end()) return {};
    // The column name is the prefix plus the language code, for example "T_DE" for a German title.
    // A kind without a row gives an empty text.
    return it->second->GetValue(prefix + LocalizationManager::GetInstance()->CurLanguageCode());
}

// ---------------------------------------------------------------- plan

void NotificationManager::InitNotification(NotificationType type) {
    if (!On() || !isInitDone) return;
    switch (type) {
        case NotificationType::Login:
            NotificationTools::CancelAllNotifications();
            // The order matters: kinds 5 and 4 come after the everyday kinds so that they can push
            // those out of a shared slot, and 4 comes last because it also outranks 5.
            for (int kind : {1, 2, 3, 5, 4}) RegisterNotification(kind);
            break;
        case NotificationType::ClearLevel:
            // Up to top level 10 the cancel takes the reminder off the device but leaves its entry
            // in the list, which is where ModifyNotification finds the time to send it again with
            // a new level count. From level 11 the entry is gone and the modify step has nothing
            // to do.
            CancelNotification(4);
            ModifyNotification(4);
            RegisterNotification(5);
            break;
        case NotificationType::SetLanguage: {
            // Works on a copy because each resend can overwrite or erase entries of NotifiList,
            // which would upset a loop over the list itself.
            const std::vector<::RegisterNotification> scheduled = NotifiList;
            for (const auto& entry : scheduled) RegistryNotificationCallBack(entry);
            break;
        }
        case NotificationType::CFShowedNotifi:
            CancelNotification(5);
            break;
        default:
            break;
    }
}

void NotificationManager::RegisterNotification(int kind) {
    if (!On()) return;
    Log("plan kind " + std::to_string(kind));
    const DateTime epoch(2023, 7, 1);
    // Whole days since the fixed date, rounded to the nearest: a login 3.4 days after it counts as
    // 3, one 3.6 days after it as 4. Only the parity is used, to share out the days between kinds
    // 1 and 2.
    const long long d = std::llround(std::nearbyint((LoginTime - epoch).TotalDays()));
    const bool odd = d % 2 != 0;
    std::vector<DateTime> candidates;
    auto it = NotifiCSVData.find(kind);
    if (it == NotifiCSVData.end()) return;  // a kind the table leaves out has no texts
    int h = 0, m = 0, s = 0;
    // Hours and minutes are required and seconds are optional, so "19:30" is accepted with s left
    // at 0. The check comes before the switch, so kind 5 needs a readable time too, although its
    // candidate is not built from it.
    if (std::sscanf(it->second->GetValue("Time").c_str(), "%d:%d:%d", &h, &m, &s) < 2) {
        engine::Log::Error("NotificationManager: kind " + std::to_string(kind) +
                           " has no time of day: " + it->second->GetValue("Time"));
        return;
    }
    const DateTime anchor = DateTime::Today().Add(TimeSpan{
        h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond});
    auto days = [&](int first, int last, int step) {
        for (int n = first; n <= last; n += step) candidates.push_back(anchor.AddDays(n));
    };
    switch (kind) {
        case 1:
            // Kinds 1 and 2 take opposite days. With an odd count kind 1 gets days 1, 3 ... 29 and
            // kind 2 gets 2, 4 ... 30; with an even count they swap.
            odd ? days(1, 29, 2) : days(2, 30, 2);
            break;
        case 2:
            odd ? days(2, 30, 2) : days(1, 29, 2);
            break;
        case 3:
            days(1, 7, 1);
            break;
        case 4:
            if (NewPlayerReminder()) days(1, 1, 1);
            break;
        case 5:
            // The reminder is aimed at 10800 seconds, three hours, before the festival ends. With
            // 50000 seconds left it falls 39200 seconds from now; with less than 10800 left it
            // lies in the past and is dropped below.
            if (auto left = FestivalSecondsLeft())
                candidates.push_back(DateTime::Now().AddSeconds(*left - 10800));
            break;
        default:
            break;
    }
    const DateTime now = DateTime::Now();
    for (DateTime t : candidates) {
        if (InQuietHours(t) || t < now) continue;
        // Ends up at the last listed entry near t. The pointer is read only to pass the id on,
        // because GetNotificationPriority may erase from the list it points into.
        const ::RegisterNotification* collision = nullptr;
        for (const auto& entry : NotifiList)
            if (Near(entry.RegisTime, t)) collision = &entry;
        if (!collision || GetNotificationPriority(kind, collision->RegisId) == kind)
            RegistryNotificationCallBack(kind, t);
    }
}

// Returns the kind that gets the slot, and the caller goes ahead only if that is its own. Kind 4
// beats the others, 5 yields only to 4, and 1 to 3 yield to 4 and 5 but replace one another. When
// the new kind wins, this call has already withdrawn the other kind through CancelNotification.
int NotificationManager::GetNotificationPriority(int kind, std::int32_t regisId) {
    auto it = std::find_if(NotifiList.begin(), NotifiList.end(),
                           [regisId](const auto& e) { return e.RegisId == regisId; });
    if (it == NotifiList.end()) return kind;
    const int other = it->TableId;
    switch (kind) {
        case 1:
        case 2:
        case 3:
            if (other == 4 || other == 5) return other;
            CancelNotification(other);
            return kind;
        case 4:
            CancelNotification(other);
            return 4;
        case 5:
            if (other == 4) return 4;
            CancelNotification(other);
            return 5;
        default:
            return -1;
    }
}

void NotificationManager::RegistryNotificationCallBack(int kind, DateTime t) {
    // While the spin feature is switched off, a reminder of kind 2 goes out as kind 1, with that
    // kind's texts and TableId.
    if (kind == 2 && !SpinDataManager::GetInstance()->Switch) kind = 1;
    ::RegisterNotification entry;
    entry.TableId = kind;
    if (kind >= 1 && kind <= 3) {
        entry.Title = Text(kind, "T_");
        entry.Content = Text(kind, "C_");
    } else if (kind == 4) {
        if (!NewPlayerReminder()) return;
        // Levels still to go until 11: at top level 8 the text receives "3". The check above keeps
        // the level at 10 or less, so the number is at least 1.
        entry.ReplaceTexts = std::to_string(11 - LevelManager::GetInstance()->MaxLevelSerial);
    } else if (kind == 5) {
        if (!FestivalSecondsLeft()) return;
        entry.ReplaceTexts = CyclicalFestivalManager::GetInstance()->CurCF->Name;
    }
    if (entry.ReplaceTexts) {
        entry.Title = Text(kind, "T_");
        entry.Content = GameFrameWork::TextFormat::Format(Text(kind, "C_"), {*entry.ReplaceTexts});
    }
    entry.IsResend = kind >= 1 && kind <= 4;
    const DateTime now = DateTime::Now();
    // Checked again here because ModifyNotification calls this with stored times that have not
    // passed through RegisterNotification's filter.
    if (InQuietHours(t) || t < now) return;
    entry.RegisTime = t;
    entry.RegisId = IdOf(t);
    Send(std::move(entry));
}

// The argument must not be an element of NotifiList itself, since erase_if moves elements while
// the id is still being compared. Both callers pass copies.
void NotificationManager::RegistryNotificationCallBack(const ::RegisterNotification& scheduled) {
    const DateTime now = DateTime::Now();
    // A reminder whose time passed while the game was away is dropped, not sent
    // with a negative delay.
    if (scheduled.RegisTime < now) {
        RemoveNotificationTimer(scheduled);
        std::erase_if(NotifiList, [&](const auto& e) { return e.RegisId == scheduled.RegisId; });
        return;
    }
    ::RegisterNotification entry = scheduled;
    entry.Title = Text(entry.TableId, "T_");
    entry.Content = Text(entry.TableId, "C_");
    if (entry.ReplaceTexts)
        entry.Content = GameFrameWork::TextFormat::Format(entry.Content, {*entry.ReplaceTexts});
    Send(std::move(entry));
}

void NotificationManager::Send(::RegisterNotification entry) {
    const DateTime now = DateTime::Now();
    // Counted in milliseconds, as the bridge expects: a reminder two hours away gives 7200000.
    entry.DelaySeconds = static_cast<std::int64_t>((entry.RegisTime - now).TotalMilliseconds());
    // Counts calendar dates, not spans of 24 hours: sent at 23:00 for 09:00 the next morning, Day
    // is 1.
    entry.Day = static_cast<std::int32_t>((entry.RegisTime.Date() - now.Date()).Days());
    entry.Hour = entry.RegisTime.Hour();
    entry.Minute = entry.RegisTime.Minute();
    auto same = std::find_if(NotifiList.begin(), NotifiList.end(),
                             [&](const auto& e) { return e.RegisId == entry.RegisId; });
    if (same != NotifiList.end())
        *same = entry;
    else
        NotifiList.push_back(entry);
    SetNotificationTimer(entry);
    NotificationTools::SendOnceNotification(entry.RegisId, entry.Title, entry.Content,
                                            entry.DelaySeconds, entry.IsResend);
}

// ---------------------------------------------------------------- withdrawal

void NotificationManager::CancelNotification(int kind) {
    auto it = std::find_if(NotifiList.begin(), NotifiList.end(),
                           [kind](const auto& e) { return e.TableId == kind; });
    if (kind < 1 || kind > 5) {
        for (const auto& e : NotifiList)
            if (e.TableId == kind) NotificationTools::CancelNotification(e.RegisId);
        return;
    }
    if (it == NotifiList.end()) return;
    // Copied before the erase below, which invalidates the iterator; the timer and the restore
    // step still need the id and the time.
    const ::RegisterNotification entry = *it;
    NotificationTools::CancelNotification(entry.RegisId);
    if (kind <= 3) {
        // Kept so that the reminder can return if the one that displaced it is withdrawn later.
        NotifiCancalList.push_back(entry);
        NotifiList.erase(it);
        RemoveNotificationTimer(entry);
    } else if (kind == 4) {
        if (LevelManager::GetInstance()->MaxLevelSerial < 11) return;
        NotifiList.erase(it);
        RemoveNotificationTimer(entry);
        RestoreNearlyNotification(entry.RegisTime);
    } else {
        NotifiList.erase(it);
        RemoveNotificationTimer(entry);
        RestoreNearlyNotification(entry.RegisTime);
    }
}

void NotificationManager::ModifyNotification(int kind) {
    // The times are gathered first because every resend writes to NotifiList.
    std::vector<DateTime> times;
    for (const auto& e : NotifiList)
        if (e.TableId == kind) times.push_back(e.RegisTime);
    for (DateTime t : times) RegistryNotificationCallBack(kind, t);
}

void NotificationManager::RestoreNearlyNotification(DateTime t) {
    auto it = std::find_if(NotifiCancalList.begin(), NotifiCancalList.end(),
                           [t](const auto& e) { return Near(e.RegisTime, t); });
    if (it == NotifiCancalList.end()) return;
    const ::RegisterNotification entry = *it;
    // Taken off the waiting list before the resend, so one withdrawn reminder comes back at most
    // once. If its time has passed by now, the resend drops it.
    NotifiCancalList.erase(it);
    RegistryNotificationCallBack(entry);
}

void NotificationManager::SetNotificationTimer(const ::RegisterNotification& entry) {
    // Runs until 600 seconds before the reminder. For one due at 10:00 the timer set at 09:30
    // lasts 1200 seconds; set at 09:55 the difference is negative and is raised to 0.
    const double seconds =
        std::trunc((entry.RegisTime.AddSeconds(-600) - DateTime::Now()).TotalSeconds());
    auto timer = GameFrameWork::Timer::Create(
        entry.RegisId, static_cast<float>(std::max(0.0, seconds)), true, false);
    engine::Handle<NotificationManager> self(this);
    // The id is copied for the callback, which can run long after the entry reference has ended.
    const std::int32_t id = entry.RegisId;
    timer->onEnd = [self, id] {
        NotificationTools::CancelNotification(id);
        if (NotificationManager* live = self.Get())
            std::erase_if(live->NotifiList, [id](const auto& e) { return e.RegisId == id; });
    };
}

void NotificationManager::RemoveNotificationTimer(const ::RegisterNotification& entry) {
    // There may be no timer manager, in which case there is nothing to stop.
    if (GameFrameWork::TimerManager* timers = GameFrameWork::TimerManager::I())
        timers->HandlesDestroy(entry.RegisId);
}
