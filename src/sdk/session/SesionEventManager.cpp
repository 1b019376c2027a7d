#include "sdk/session/SesionEventManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/session/SessionStringToJson.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

std::string LocalTimeText() {
    return engine::DateTime::Now().ToString();
}

// Whole seconds, truncated.
std::int64_t Whole(double seconds) {
    return static_cast<std::int64_t>(seconds);
}

std::string FloatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool ParseFloat(std::string_view text, float& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

// ---------------------------------------------------------------- ad hooks

void SesionEventManager::VNSDKShowRewardVideo(const std::string& adHealthStr) {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Reward;
    VNSDK::showRewardVideoGroup(adHealthStr);
}
void SesionEventManager::VNSDKShowRewardVideo() {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Reward;
    VNSDK::showRewardVideoGroup();
}
void SesionEventManager::VNSDKShowInterstitial(const std::string& adHealthStr) {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Interstitial;
    VNSDK::showInterstitialGroup(adHealthStr);
}
void SesionEventManager::VNSDKShowInterstitial() {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Interstitial;
    VNSDK::showInterstitialGroup();
}

// ---------------------------------------------------------------- senders

void SesionEventManager::TGAEventWithAmazonFirebase(
    const std::string& eventStr, const std::vector<std::string>& keyProperty,
    const std::vector<Json::JsonValue>& valueProperty) {
    const bool minutes = eventStr == "gga_session_10_min" || eventStr == "gga_session_30_min";
    const bool length = eventStr == "gga_session_length";
    const std::vector<std::string>* keys = &keyProperty;
    const std::vector<Json::JsonValue>* values = &valueProperty;
    if (keys->empty()) {
        if (minutes) keys = &commonKeys1;
        if (length) keys = &commonKeys2;
    }
    if (values->empty()) {
        if (minutes) values = &defaultValue1;
        if (length) values = &defaultValue2;
    }
    if (keys->empty() || values->empty()) {
        engine::Log::Error("SesionEvent: " + eventStr + " needs its keys and values");
        return;
    }
    TGAEventWithAmazonFirebase(eventStr, SessionStringToJson::ToJson(*keys, *values, true));
}

void SesionEventManager::TGAEventWithAmazonFirebase(const std::string& eventStr,
                                                    const std::string& propertyStr) {
    VNSDK::TGAEvent(eventStr, propertyStr);
    VNSDK::AmazonKDSEvent(eventStr, propertyStr);
    DebugEventLog(eventStr, propertyStr);
    if (eventStr.find("gga_") == std::string::npos) VNSDK::firebaseEvent(eventStr, propertyStr);
}

void SesionEventManager::TGAEventWithAmazonFirebase(const std::string& eventStr,
                                                    const std::string& keyProperty,
                                                    const Json::JsonValue& valueProperty) {
    const bool given =
        !keyProperty.empty() && !std::holds_alternative<std::monostate>(valueProperty.Get());
    TGAEventWithAmazonFirebase(
        eventStr, given ? SessionStringToJson::ToJson(keyProperty, valueProperty, true) : "");
}

void SesionEventManager::DebugEventLog(const std::string& tag, const std::string& str) {
    if (OpenLog) engine::Log::Info("SesionEvent: " + tag + ": " + str);
}

void SesionEventManager::SendGgaSession10Min(double secCount, GgaSession10MinKind kind,
                                             float sessionLengthCount,
                                             float sessionLengthNoadsCount) {
    const int count = Store()->GetIntForKey(GGA_SESSION_10_MIN_DAYTIME, 0) + 1;
    Store()->SetIntForKey(GGA_SESSION_10_MIN_DAYTIME, count, true);
    TGAEventWithAmazonFirebase(
        "gga_session_10_min", commonKeys1,
        {Whole(secCount), kind == GgaSession10MinKind::resume ? "resume" : "restart", count,
         Whole(sessionLengthCount), Whole(sessionLengthNoadsCount)});
    ggaSesion10MinLengthSec = 0;
    ggaSesion10MinLengthNoAdsSec = 0;
    Store()->SetStringForKey(GGA_SESSION_10_MIN_LENSEC, "", true);
}

void SesionEventManager::SendGgaSession30Min(double secCount, GgaSession30MinKind kind,
                                             float sessionLengthCount,
                                             float sessionLengthNoadsCount) {
    const int count = Store()->GetIntForKey(GGA_SESSION_30_MIN_DAYTIME, 0) + 1;
    Store()->SetIntForKey(GGA_SESSION_30_MIN_DAYTIME, count, true);
    TGAEventWithAmazonFirebase(
        "gga_session_30_min", commonKeys1,
        {Whole(secCount), kind == GgaSession30MinKind::resume ? "resume" : "restart", count,
         Whole(sessionLengthCount), Whole(sessionLengthNoadsCount)});
    ggaSesion30MinLengthSec = 0;
    ggaSesion30MinLengthNoAdsSec = 0;
    Store()->SetStringForKey(GGA_SESSION_30_MIN_LENSEC, "", true);
}

// ---------------------------------------------------------------- creation

void SesionEventManager::OnCreate() {
    interGameTime = LocalTimeText();
    CheckIsNewDay();
    InitAll();
    GameStartEvent();
    StartRoutine(CheckNewDayCorAndSetLocalData());
}

void SesionEventManager::CheckIsNewDay() {
    todayDay = engine::DateTime::Today();
    const std::int64_t stored = Store()->GetLongForKey(LAST_SESSION_DAY, 0);
    if (stored != 0 && stored == todayDay.Ticks()) return;
    if (stored < 0 || stored > engine::DateTime::MaxTicks)
        engine::Log::Error("SessionEventManager Error In CheckIsNewDay the stored day " +
                           std::to_string(stored) + " is no date");
    Store()->SetLongForKey(LAST_SESSION_DAY, todayDay.Ticks(), true);
    CleanAndResetLocalData();
}

void SesionEventManager::RestorePair(const char* key, const char* error, float& withAds,
                                     float& noAds) {
    withAds = 0;
    noAds = 0;
    const std::string text = Store()->GetStringForKey(key, "");
    if (text.empty()) return;
    const size_t hash = text.find(SEC_SPLIT_SYMBOL);
    float a = 0, b = 0;
    if (hash != std::string::npos && ParseFloat(std::string_view(text).substr(0, hash), a) &&
        ParseFloat(std::string_view(text).substr(hash + 1), b)) {
        withAds = a;
        noAds = b;
        return;
    }
    engine::Log::Error(std::string(error) + "no lengths in \"" + text + "\"");
    Store()->SetStringForKey(key, "", true);
}

void SesionEventManager::StorePair(const char* key, float withAds, float noAds) {
    Store()->SetStringForKey(key, FloatText(withAds) + SEC_SPLIT_SYMBOL + FloatText(noAds), true);
}

void SesionEventManager::InitAll() {
    ggaSesionReturnGameLastSendTime = engine::DateTime::UtcNow();
    ggaSesionMinToBackTime = engine::DateTime::UtcNow();
    ggaSesionLengthSec = 0;
    ggaSesionLengthNoAdsSec = 0;
    RestorePair(GGA_SESSION_10_MIN_LENSEC, "InitAll Parse ggaSesion10Min Fail ",
                ggaSesion10MinLengthSec, ggaSesion10MinLengthNoAdsSec);
    RestorePair(GGA_SESSION_30_MIN_LENSEC, "InitAll Parse ggaSesion30Min Fail ",
                ggaSesion30MinLengthSec, ggaSesion30MinLengthNoAdsSec);
    ggaSesionLengthToBackTime = engine::DateTime::UtcNow();
    pauseReason = ToPauseReason::None;
    stopSesionLengthNoAdsCount = false;
    startIgnorePause = true;
}

void SesionEventManager::GameStartEvent() {
    SetSesionReturnGameCount(GgaSessionReturnGameKind::restart);
    if (GetUnusedSrgInfoCount() > 5) {
        SendGgaSessionReturnGameEvent();
        ggaSesionReturnGameLastSendTime = engine::DateTime::UtcNow();
    }
    SendGgaSession10Min(0, GgaSession10MinKind::restart, ggaSesion10MinLengthSec,
                        ggaSesion10MinLengthNoAdsSec);
    SendGgaSession30Min(0, GgaSession30MinKind::restart, ggaSesion30MinLengthSec,
                        ggaSesion30MinLengthNoAdsSec);
}

engine::Routine SesionEventManager::CheckNewDayCorAndSetLocalData() {
    for (;;) {
        co_await engine::WaitSeconds(10);
        CheckNewDayInRunAndOperate();
    }
}

void SesionEventManager::CheckNewDayInRunAndOperate() {
    const engine::DateTime today = engine::DateTime::Today();
    if (today != todayDay) {
        todayDay = today;
        Store()->SetLongForKey(LAST_SESSION_DAY, todayDay.Ticks(), true);
        CleanAndResetLocalData();
    }
    StorePair(GGA_SESSION_10_MIN_LENSEC, ggaSesion10MinLengthSec, ggaSesion10MinLengthNoAdsSec);
    StorePair(GGA_SESSION_30_MIN_LENSEC, ggaSesion30MinLengthSec, ggaSesion30MinLengthNoAdsSec);
}

void SesionEventManager::CleanAndResetLocalData() {
    Store()->SetIntForKey(GGA_SESSION_10_MIN_DAYTIME, 0, true);
    Store()->SetIntForKey(GGA_SESSION_30_MIN_DAYTIME, 0, true);
    SrgLists lists = GetSessionReturnGameInfoList();
    if (!lists[0].empty()) lists[0] = RemoveNotTodayAlreadyUseSRG(lists[0], lists[1]);
    SetSessionReturnGameInfoList(lists[0], lists[1]);
}

// ---------------------------------------------------------------- frames, pause, resume

void SesionEventManager::Update() {
    if (paused_) return;
    const float dt = engine::Time::DeltaTime();
    ggaSesionLengthSec += dt;
    ggaSesionLengthNoAdsSec += dt;
    ggaSesion10MinLengthSec += dt;
    ggaSesion10MinLengthNoAdsSec += dt;
    ggaSesion30MinLengthSec += dt;
    ggaSesion30MinLengthNoAdsSec += dt;
}

void SesionEventManager::OnApplicationPause(bool pause) {
    paused_ = pause;
    if (pause)
        OnPause();
    else
        OnResume();
}

void SesionEventManager::OnPause() {
    ggaSesionMinToBackTime = engine::DateTime::UtcNow();
    if (pauseReason == ToPauseReason::None) {
        pauseReason = ToPauseReason::Normal;
        const std::int64_t length = Whole(ggaSesionLengthSec);
        const std::int64_t noAds = Whole(ggaSesionLengthNoAdsSec);
        ggaSesionLengthSec = 0;
        ggaSesionLengthNoAdsSec = 0;
        TGAEventWithAmazonFirebase("gga_session_length", commonKeys2,
                                   {length, noAds, interGameTime, LocalTimeText()});
    }
    ggaSesionLengthToBackTime = engine::DateTime::UtcNow();
}

void SesionEventManager::OnResume() {
    if (startIgnorePause) {
        startIgnorePause = false;
        return;
    }
    if (pauseReason == ToPauseReason::Normal) interGameTime = LocalTimeText();
    CheckNewDayInRunAndOperate();
    const engine::DateTime now = engine::DateTime::UtcNow();
    const bool ad =
        pauseReason == ToPauseReason::Interstitial || pauseReason == ToPauseReason::Reward;
    if (ad) {
        const double away = (now - ggaSesionLengthToBackTime).TotalSeconds();
        const double cap = pauseReason == ToPauseReason::Interstitial ? 45 : 75;
        const float credit = static_cast<float>(std::min(away, cap));
        ggaSesionLengthSec += credit;
        ggaSesion10MinLengthSec += credit;
        ggaSesion30MinLengthSec += credit;
    }
    SetSesionReturnGameCount(ad ? GgaSessionReturnGameKind::ads : GgaSessionReturnGameKind::resume);
    const double sinceBatch = (now - ggaSesionReturnGameLastSendTime).TotalSeconds();
    if (sinceBatch > ggaSesionReturnGameLimitTimeSec) {
        if (OpenLog)
            engine::Log::Info("SesionEvent: ggaSesionReturnGameTimeSpanSec is " +
                              std::to_string(sinceBatch));
        SendGgaSessionReturnGameEvent();
        ggaSesionReturnGameLastSendTime = now;
    }
    const double absent = (now - ggaSesionMinToBackTime).TotalSeconds();
    if (OpenLog)
        engine::Log::Info("SesionEvent: ggaSesion10MinTimeSpanSec is " + std::to_string(absent));
    if (absent > ggaSesion10MinLimitTimeSec)
        SendGgaSession10Min(absent, GgaSession10MinKind::resume, ggaSesion10MinLengthSec,
                            ggaSesion10MinLengthNoAdsSec);
    if (OpenLog)
        engine::Log::Info("SesionEvent: ggaSesion10MinTimeSpanSec is " + std::to_string(absent));
    if (absent > ggaSesion30MinLimitTimeSec)
        SendGgaSession30Min(absent, GgaSession30MinKind::resume, ggaSesion30MinLengthSec,
                            ggaSesion30MinLengthNoAdsSec);
    pauseReason = ToPauseReason::None;
}
