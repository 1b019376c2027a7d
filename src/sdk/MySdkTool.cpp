/*
 * Gives the game one place to reach the native SDK: it builds property texts, fans each event out
 * to the analytics channels, and keeps small once-only facts in the player store. Event methods
 * turn their key and value lists into one JSON text first, and the same text then goes to each
 * channel and to the log. Init also lends the framework a clock, which OnDestroy takes back. The
 * test group fields are plain members that ResumeFirebaseKey copies into the store.
 */
#include "sdk/MySdkTool.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/Timer.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "remote/CloudCtrlManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"

void MySdkTool::Init() {
    // The SDK's callback core (its queue first), made here on the main thread
    // before any native event can arrive.
    VNSDKCallBackHelper::GetInstance();
    // The lambda captures nothing and looks for the instance at each call, so a countdown that
    // asks while the facade is absent gets the device's UTC time instead of reaching through a
    // missing object.
    GameFrameWork::Tool::SetNetUtcTimeSource([] {
        return MySdkTool::HasInstance() ? MySdkTool::Instance()->GetRealNetUTCDateTime()
                                        : engine::DateTime::UtcNow();
    });
}

void MySdkTool::OnDestroy() {
    // The clock source is withdrawn before the base class tears the instance down, so the
    // framework holds no callback of this facade afterwards.
    GameFrameWork::Tool::SetNetUtcTimeSource(nullptr);
    MonoSingleton<MySdkTool>::OnDestroy();
}

std::string MySdkTool::GetInternalPath() {
    return engine::Application::PersistentDataPath();
}

int MySdkTool::GetVersion() const {
    return VNSDK::getVersion();
}

std::string MySdkTool::GetTGADistinctID() const {
    // The fallback text also ends up in the support mail, because GetEmailBody takes its Id line
    // from here.
    std::string id = VNSDK::getTGADistinctID();
    return id.empty() ? "test_tga_id" : id;
}

bool MySdkTool::IsOverwriteDone() const {
    // One true condition is enough, tested from left to right. The group must equal 50 exactly; 49
    // or 51 does not count.
    return OverwriteManager::Instance()->IsSwitchVersion ||
           GameFrameWork::GameDef::IsFirstLoad_Overwrite || OverwriteInstallFirebaseGroup == 50;
}

std::string MySdkTool::GetDeviceID() const {
    return VNSDK::getDeviceID();
}

std::string MySdkTool::GetBiDid() const {
    return VNSDK::getBiDid();
}

// The first country that becomes known is kept for good. With nothing stored and CountryCode "US",
// the call stores "US", sends the event and returns "US"; if CountryCode is "DE" later, the stored
// "US" is still returned and no event goes out. While both are empty it returns an empty text and
// tries again next time.
std::string MySdkTool::GetCountryByMax() {
    auto* store = GameFrameWork::UserFileData::Instance();
    std::string stored = store->GetStringForKey("CountryMaxCode", "");
    const std::string& country = CloudCtrlManager::Instance()->CountryCode;
    if (stored.empty() && !country.empty()) {
        stored = country;
        // Stored before the event is sent, so an exception from the event call cannot make the
        // next call report the country again.
        store->SetStringForKey("CountryMaxCode", stored, true);
        // The name holds "gga_", so SendFirebase drops it whatever the batching flag says; the
        // other channels still get it.
        MyTGAEvent("gga_countrymax", {"country"}, {stored}, true, false);
    }
    return stored;
}

std::string MySdkTool::GetEmailBody() const {
    return "Platform: " + engine::Application::Platform() +
           "\nVersion: " + std::to_string(GetVersion()) + "\nId: " + GetTGADistinctID();
}

engine::DateTime MySdkTool::GetRealNetUTCDateTime() const {
    return engine::DateTime::UtcNow();
}

void MySdkTool::UploadFirebaseExceptionFile(const std::string& appName, const std::string& path) {
    MyLog("UploadFirebaseExceptionFile", appName + " " + path);
}

void MySdkTool::MyTGAEvent(const std::string& eventName, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values, bool newFirebase, bool yandex) {
    const std::string properties = TextPairs(keys, values);
    VNSDK::TGAEvent(eventName, properties);
    VNSDK::AmazonKDSEvent(eventName, properties);
    if (yandex) VNSDK::YAMEvent(eventName, properties);
    // Logged before the Firebase step, so events which SendFirebase filters out by name still show
    // in the log.
    LogEvent(eventName, properties);
    SendFirebase(eventName, properties, newFirebase);
}

void MySdkTool::MySetTGAUserProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values) {
    // Lists of unequal length drop the whole update: three keys with two values send nothing.
    // Events differ, as TextPairs cuts them to the shorter list.
    if (keys.size() != values.size()) return;
    const std::string properties = TextPairs(keys, values);
    VNSDK::setTGAUserProperties(properties);
    VNSDK::AmazonKDSUserProperty(properties);
}

void MySdkTool::MySetTGAUserPropertiesOnce(const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    const std::string properties = TextPairs(keys, values);
    VNSDK::setTGAUserPropertiesOnce(properties);
    // The second channel gets the same call as in MySetTGAUserProperties; only the first channel
    // has a separate once form.
    VNSDK::AmazonKDSUserProperty(properties);
}

void MySdkTool::MySetTGAEventPublicProperties(const std::vector<std::string>& keys,
                                              const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    const std::string properties = TextPairs(keys, values);
    VNSDK::setTGAEventPublicProperties(properties);
    VNSDK::AmazonKDSPublicEventProperty(properties);
}

void MySdkTool::SendIntersComplete(bool /*feedback*/) {
    auto* store = GameFrameWork::UserFileData::Instance();
    if (!store->GetStringForKey("IntersCompleteValueStr", "").empty())
        store->SetStringForKey("IntersCompleteValueStr", "", true);
}

void MySdkTool::SendEvent_TrytoPlay() {}

void MySdkTool::SendEvent_FollowFaceBook() {
    auto* store = GameFrameWork::UserFileData::Instance();
    if (!store->GetBoolForKey("FollowFaceBook", false)) return;
    MyTGAEvent("gga_fb_lead", {"click"}, {"no"});
    // The flag is cleared after the event, so if sending throws it stays set and the event is
    // tried again on the next call.
    store->SetBoolForKey("FollowFaceBook", false, true);
}

void MySdkTool::gameLoadFinish() {
    VNSDK::gameLoadFinish();
}
void MySdkTool::MyShowBanner() {}
void MySdkTool::MyHideBanner() {}
void MySdkTool::OpenHelpshift2() {
    MyLog("OpenHelpshift2");
}

void MySdkTool::OpenEmergenEmail(const std::vector<std::string>& attachPath) {
    // Without files the composer opens the same mail with nothing attached.
    VNSDK::mailWithMultiAttach(EmergencyEmailAddress, EmailSubject, GetEmailBody(), attachPath);
}

namespace {
// Works like TextPairs, but the values keep their JSON kind, so numbers and lists are not turned
// into text. Pairs beyond the shorter list are left out.
std::string EventObject(const std::vector<std::string>& keys,
                        const std::vector<Json::JsonValue>& values) {
    Json::JsonObject object;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) object.Set(keys[i], values[i]);
    return object.ToString();
}
}  // namespace

void MySdkTool::TGAEventGroup(const std::string& eventStr, const std::vector<std::string>& keys,
                              const std::vector<Json::JsonValue>& values) {
    const std::string text = EventObject(keys, values);
    VNSDK::TGAEvent(eventStr, text);
    LogEvent(eventStr, text);
}

void MySdkTool::TGAEventGroup2(const std::string& eventStr, const std::vector<std::string>& keys,
                               const std::vector<Json::JsonValue>& values,
                               bool isSendAmazonKDSEvent) {
    const std::string text = EventObject(keys, values);
    VNSDK::TGAEvent(eventStr, text);
    LogEvent(eventStr, text);
    // The flag adds the second channel and one more log line after it; neither group method sends
    // to Firebase.
    if (isSendAmazonKDSEvent) {
        VNSDK::AmazonKDSEvent(eventStr, text);
        engine::Log::Info("-----amazon eventStr: " + eventStr +
                          " + ----------- eventProperties: " + text);
    }
}

int MySdkTool::GetFirebaseKey() const {
    return CloudCtrlManager::Instance()->GroupKey_CC;
}

// Writes the current group values into the store under their field names; nothing is read back
// here. A group still at 0 is written as 0 over an older value. LevelFirebaseGroup and ColorGroups
// are not part of the list.
void MySdkTool::ResumeFirebaseKey() const {
    auto* store = GameFrameWork::UserFileData::Instance();
    const std::pair<const char*, int> groups[] = {
        {"ColorFirebaseGroup", ColorFirebaseGroup},
        {"PropFirebaseGroup", PropFirebaseGroup},
        {"SpinFirebaseGroup", SpinFirebaseGroup},
        {"ProgressBarFirebaseGroup", ProgressBarFirebaseGroup},
        {"MobileRewardFirebaseGroup", MobileRewardFirebaseGroup},
        {"OverwriteInstallFirebaseGroup", OverwriteInstallFirebaseGroup},
        {"LevelTest2304AndroidFirebaseGroup", LevelTest2304AndroidFirebaseGroup},
        {"LevelColor2307AndroidFirebaseGroup", LevelColor2307AndroidFirebaseGroup},
    };
    for (const auto& [key, group] : groups) store->SetIntForKey(key, group, true);
}
