#include "sdk/MySdkTool.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Timer.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/VNSDK.h"

void MySdkTool::Init() {
    GameFrameWork::Tool::SetNetUtcTimeSource([] {
        return MySdkTool::HasInstance() ? MySdkTool::Instance()->GetRealNetUTCDateTime()
                                        : engine::DateTime::UtcNow();
    });
}

void MySdkTool::OnDestroy() {
    GameFrameWork::Tool::SetNetUtcTimeSource(nullptr);
    MonoSingleton<MySdkTool>::OnDestroy();
}

std::string MySdkTool::GetInternalPath() {
    return engine::Application::PersistentDataPath();
}

int MySdkTool::GetVersion() const {
    return VNSDK::getVersionCode();
}

std::string MySdkTool::GetTGADistinctID() const {
    std::string id = VNSDK::getTGADistinctID();
    return id.empty() ? "test_tga_id" : id;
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

namespace {
std::string Pairs(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    std::string text = "{";
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (i) text += ",";
        text += "\"" + keys[i] + "\": \"" + values[i] + "\"";
    }
    return text + "}";
}
}  // namespace

void MySdkTool::MyTGAEvent(const std::string& eventName, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values, bool /*newFirebase*/,
                           bool /*yandex*/) {
    engine::Log::Info("MySdkTool event " + eventName + " " + Pairs(keys, values));
    const bool firebase = eventName.find("gga_") == std::string::npos;
    SendAnalytics(eventName, firebase ? "tga,kds,firebase" : "tga,kds", TextPairs(keys, values));
}

void MySdkTool::MySetTGAUserProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    engine::Log::Info("MySdkTool user properties " + Pairs(keys, values));
}

void MySdkTool::MySetTGAUserPropertiesOnce(const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    engine::Log::Info("MySdkTool user properties once " + Pairs(keys, values));
}

void MySdkTool::MySetTGAEventPublicProperties(const std::vector<std::string>& keys,
                                              const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    engine::Log::Info("MySdkTool public properties " + Pairs(keys, values));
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
    store->SetBoolForKey("FollowFaceBook", false, true);
}

void MySdkTool::gameLoadFinish() {
    MyLog("gameLoadFinish");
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
    engine::Log::Info("----- eventStr: " + eventStr + " + ----------- eventProperties: " + text);
    SendAnalytics(eventStr, "tga", text);
}

void MySdkTool::TGAEventGroup2(const std::string& eventStr, const std::vector<std::string>& keys,
                               const std::vector<Json::JsonValue>& values,
                               bool isSendAmazonKDSEvent) {
    const std::string text = EventObject(keys, values);
    engine::Log::Info("----- eventStr: " + eventStr + " + ----------- eventProperties: " + text);
    if (isSendAmazonKDSEvent) engine::Log::Info("----- KDS eventStr: " + eventStr + " " + text);
    SendAnalytics(eventStr, isSendAmazonKDSEvent ? "tga,kds" : "tga", text);
}

int MySdkTool::GetFirebaseKey() const {
    return CloudCtrlManager::Instance()->GroupKey_CC;
}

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
