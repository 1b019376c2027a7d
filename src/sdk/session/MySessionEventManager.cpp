#include "sdk/session/MySessionEventManager.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/CSVTable.h"
#include "framework/store/UserFileData.h"
#include "remote/ResDownloadManager.h"
#include "sdk/bridge/VNSDK.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

std::vector<std::string> Split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

std::int64_t NowMs() {
    return MySessionEventManager::ConvertDateTimeToLong(engine::DateTime::Now());
}

// The local date-time of the Unix epoch, the origin of every stored time here.
engine::DateTime LocalEpoch() {
    return engine::DateTime::ToLocal(
        engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc));
}

}  // namespace

std::int64_t MySessionEventManager::ConvertDateTimeToLong(engine::DateTime dt) {
    return (dt.Ticks() - LocalEpoch().Ticks()) / engine::TimeSpan::TicksPerMillisecond;
}

std::string MySessionEventManager::GetInternalPath() {
    return engine::Application::PersistentDataPath();
}

// ---------------------------------------------------------------- life cycle

void MySessionEventManager::Init() {
    if (Store()->GetLongForKey("SessionFirstLoginTime", 0) == 0)
        Store()->SetLongForKey("SessionFirstLoginTime", NowMs(), true);
    LoadYetSentEvents();
    LoadSessionData();
    SendYetSentEvents();
    LoadSessionDownload();
    OnStartApp();
}

void MySessionEventManager::OnConfigDownload() {
    LoadSessionDownload();
}

void MySessionEventManager::Update() {
    if (!loaded_ || paused_) return;
    const float dt = engine::Time::DeltaTime();
    t += dt;
    if (t >= 60) {
        t -= 60;
        OnSessionLenthAdded();
    }
    t1 += dt;
    if (t1 >= 1) {
        t1 -= 1;
        CheckLogin();
    }
}

void MySessionEventManager::CheckLogin() {
    if (_lastLoginTime == 0) _lastLoginTime = Store()->GetLongForKey("SessionLastLoginTime", 0);
    const engine::DateTime last =
        LocalEpoch() + engine::TimeSpan{_lastLoginTime * engine::TimeSpan::TicksPerMillisecond};
    const engine::DateTime now = engine::DateTime::Now();
    if (last.Date() == now.Date()) return;
    // A last login stored in the future (a clock set back) counts nothing.
    if (last < now) {
        _lastLoginTime = ConvertDateTimeToLong(now);
        Store()->SetLongForKey("SessionLastLoginTime", _lastLoginTime, true);
        OnFirstLoginToday();
    }
}

// ---------------------------------------------------------------- counters

void MySessionEventManager::OnStartApp() {
    Raise(SessionKey::Session_Num);
}
void MySessionEventManager::OnSessionLenthAdded() {
    Raise(SessionKey::Session_Length);
}
void MySessionEventManager::OnFirstLoginToday() {
    Raise(SessionKey::Login_Day);
}
void MySessionEventManager::OnLevelCompleted() {
    Raise(SessionKey::Play_Game);
}
void MySessionEventManager::OnLevelSuccessCompleted() {
    Raise(SessionKey::Success_Game);
}
void MySessionEventManager::OnVideoFinished() {
    Raise(SessionKey::Video);
}
void MySessionEventManager::OnInterShowed() {
    Raise(SessionKey::Inter);
}
void MySessionEventManager::OnAdsSuccessShowed() {
    Raise(SessionKey::Success_Ads);
}

void MySessionEventManager::Raise(SessionKey key) {
    _sessionData.Raise(key);
    SaveSessionData();
    SendSessionEvent(key, SessionData(_sessionData.GetStringData()));
}

void MySessionEventManager::LoadSessionData() {
    _sessionData = SessionData(Store()->GetStringForKey("SessionData", ""));
    loaded_ = true;
}

void MySessionEventManager::SaveSessionData() {
    Store()->SetStringForKey("SessionData", _sessionData.GetStringData(), true);
}

// ---------------------------------------------------------------- sending

void MySessionEventManager::SendSessionEvent(SessionKey key, const SessionData& sd) {
    if (!_events.empty()) {
        SendEvent(key, sd);
        SendYetSentEvents();
        return;
    }
    Enqueue(key, sd);
    SaveYetSentEvents();
}

void MySessionEventManager::Enqueue(SessionKey key, SessionData sd) {
    auto it = std::find_if(_yetSentEvents.begin(), _yetSentEvents.end(),
                           [key](const auto& entry) { return entry.first == key; });
    if (it == _yetSentEvents.end()) {
        _yetSentEvents.emplace_back(key, std::vector<SessionData>{});
        it = std::prev(_yetSentEvents.end());
    }
    auto& snapshots = it->second;
    // A build that never gets the table would queue a minute of play every
    // minute for ever. The newest snapshots carry the highest counters, which
    // is what the once-only rows test, so the oldest make room.
    if (snapshots.size() >= QueueLimit) {
        snapshots.erase(
            snapshots.begin(),
            snapshots.begin() + static_cast<std::ptrdiff_t>(snapshots.size() - QueueLimit + 1));
        if (!queueFullLogged_) {
            queueFullLogged_ = true;
            engine::Log::Warning("MySessionEventManager: the resend queue of " +
                                 std::string(SessionKeyName(key)) + " holds " +
                                 std::to_string(QueueLimit) +
                                 " snapshots; the oldest are dropped until the event table "
                                 "arrives");
        }
    }
    snapshots.push_back(std::move(sd));
}

void MySessionEventManager::SendEvent(SessionKey key, const SessionData& sd) {
    if (_events.empty()) return;
    std::vector<std::string> sent = Split(Store()->GetStringForKey("SessionSentEvents", ""), "^");
    const float hours =
        static_cast<float>(NowMs() - Store()->GetLongForKey("SessionFirstLoginTime", 0)) / 1000.0f /
        3600.0f;
    for (const SessionEvent& row : _events) {
        if (hours > static_cast<float>(row.Hour_Limit)) continue;
        const std::vector<SessionKey> keys = row.GetLimitSessionKeys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        const bool alreadySent = std::find(sent.begin(), sent.end(), row.Event_Str) != sent.end();
        bool failed = false;
        for (SessionKey k : keys) {
            const int value = sd.GetIntValue(k);
            const int threshold = row.GetIntValue(k);
            if (row.Repeat == 0)
                failed = failed || alreadySent || value < threshold;
            else if (row.Repeat == 1)
                failed = failed || value % threshold != 0;
        }
        if (failed) continue;
        MyFirebaseEvent("tff_" + row.Event_Str, true);
        MyTenjinEvent("tft_" + row.Event_Str);
        MyAmazonEvent("tfz_" + row.Event_Str);
        if (row.Facebook == 1) MyFacebookEvent("tfm_" + row.Event_Str);
        if (!alreadySent) sent.push_back(row.Event_Str);
    }
    std::string joined;
    for (size_t i = 0; i < sent.size(); ++i) joined += (i ? "^" : "") + sent[i];
    Store()->SetStringForKey("SessionSentEvents", joined, true);
}

void MySessionEventManager::MyFirebaseEvent(const std::string& eventStr, bool newFirebase) {
    if (eventStr.find("gga_") != std::string::npos) return;
    if (newFirebase)
        VNSDK::firebaseEventBatch(eventStr);
    else
        VNSDK::firebaseEvent(eventStr);
}
void MySessionEventManager::MyTenjinEvent(const std::string& strEvent) {
    VNSDK::tenjinEvent(strEvent);
}
void MySessionEventManager::MyAmazonEvent(const std::string& strEvent) {
    VNSDK::AmazonKDSEvent(strEvent, "");
}
void MySessionEventManager::MyFacebookEvent(const std::string& strEvent) {
    VNSDK::FacebookEvent(strEvent);
}

// ---------------------------------------------------------------- resend queue

void MySessionEventManager::SaveYetSentEvents() {
    std::string text;
    for (const auto& [key, snapshots] : _yetSentEvents) {
        text += std::string(SessionKeyName(key)) + ":";
        for (const SessionData& sd : snapshots) text += sd.GetStringData() + "||";
        text += "&&";
    }
    Store()->SetStringForKey("SessionYetSentKeys", text, true);
}

void MySessionEventManager::LoadYetSentEvents() {
    const std::string text = Store()->GetStringForKey("SessionYetSentKeys", "");
    if (text.empty()) return;
    for (const std::string& part : Split(text, "&&")) {
        const std::vector<std::string> pieces = Split(part, ":");
        if (pieces.size() != 2) continue;
        const std::optional<SessionKey> key = SessionKeyFromName(pieces[0]);
        if (!key) continue;
        for (const std::string& snapshot : Split(pieces[1], "||"))
            Enqueue(*key, SessionData(snapshot));
    }
}

void MySessionEventManager::SendYetSentEvents() {
    if (_events.empty() || _yetSentEvents.empty()) return;
    // Taken out first: a send never queues, but the queue is emptied whatever was sent.
    const auto queued = std::move(_yetSentEvents);
    _yetSentEvents.clear();
    for (const auto& [key, snapshots] : queued)
        for (const SessionData& sd : snapshots) SendEvent(key, sd);
    Store()->SetStringForKey("SessionYetSentKeys", "", true);
}

// ---------------------------------------------------------------- the table

void MySessionEventManager::LoadSessionDownload() {
    const std::string folder = engine::Files::Combine(GetInternalPath(), TableFolder);
    if (!engine::Files::Exists(engine::Files::Combine(folder, std::string(TableName) + ".csv")))
        return;
    const auto table = ResDownloadManager::LoadCSV(TableName, folder);
    if (!table) return;
    const std::vector<std::string>& columns = table->AtrributeKeys();
    const auto has = [&](std::string_view column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    std::vector<SessionEvent> rows;
    if (has("Event_Str")) {
        for (const auto& [id, row] : *table) {
            if (id == "int" || id == "Version") continue;
            SessionEvent ev;
            try {
                size_t used = 0;
                ev.ID = std::stoi(id, &used);
                if (used != id.size()) continue;
            } catch (const std::exception&) {
                continue;
            }
            ev.Event_Str = row->GetValue("Event_Str");
            // The table is downloaded content: a cell that is no integer reads as 0
            // (GetIntForKey logs it) and the rest of the row stays usable.
            const auto cell = [&](SessionKey key) {
                const std::string_view name = SessionKeyName(key);
                return has(name) ? row->GetIntForKey(name, 0) : 0;
            };
            for (size_t i = 0; i < SessionCounterKeys.size(); ++i)
                ev.thresholds[i] = cell(SessionCounterKeys[i]);
            ev.Hour_Limit = cell(SessionKey::Hour_Limit);
            ev.Repeat = cell(SessionKey::Repeat);
            ev.Facebook = cell(SessionKey::Facebook);
            rows.push_back(std::move(ev));
        }
    }
    // A reload replaces the rows: appending would judge every row twice.
    _events = std::move(rows);
    SendYetSentEvents();
}
