// Device services of the facade: network time, version and identifiers, the
// mails, the privacy page and the deletion it can ask for, the social page,
// rating, store, the support chat and the exception upload.

#include <regex>

#include "cloudsave/CloudSyncManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Preferences.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/consent/HelpshiftWrapper.h"
#include "sdk/consent/PrivacyDeleteDialog.h"
#include "sdk/consent/WebViewTools.h"
#include "sdk/facade/MySdkTool.h"

namespace {

constexpr const char* kNotificationClass = "com.velunor.FCMMessage.notificationTools";
constexpr double kQuitAfterDeleteSeconds = 3.5;

// "_delete" and digits ending at a word boundary: an id already changed by a deletion.
const std::regex& DeletedMark() {
    static const std::regex marked(R"(_delete(\d+)\b)");
    return marked;
}

}  // namespace

// ---------------------------------------------------------------- network time

engine::DateTime MySdkTool::ConvertToNormalDateTime(std::int64_t sdkTime) {
    constexpr std::int64_t perSecond = engine::TimeSpan::TicksPerSecond;
    constexpr std::int64_t epoch = engine::DateTime::UnixEpochTicks;
    if (sdkTime < -epoch / perSecond || sdkTime > (engine::DateTime::MaxTicks - epoch) / perSecond)
        return engine::DateTime(0);
    return engine::DateTime(epoch + sdkTime * perSecond, engine::DateTimeKind::Utc);
}

engine::DateTime MySdkTool::GetRealNetUTCDateTime() const {
    const std::int64_t seconds = VNSDK::getRealNetUTCTimeSec();
    const engine::DateTime device = engine::DateTime::UtcNow();
    const int connected = VNSDK::isNetworkConnected();
    const engine::DateTime candidate =
        seconds >= 2 && connected == 1 ? ConvertToNormalDateTime(seconds) : device;
    return candidate.Ticks() > 0 ? candidate : engine::DateTime::UtcNow();
}

std::int64_t MySdkTool::GetRealNetUTCTimeSec() const {
    return VNSDK::isNetworkConnected() == 1 ? VNSDK::getRealNetUTCTimeSec() : 0;
}

std::int64_t MySdkTool::GetRealNetLocalTimeSec() const {
    const engine::DateTime local = engine::DateTime::Now();
    const engine::DateTime utc = engine::DateTime::UtcNow();
    const auto offset = static_cast<std::int64_t>((local - utc).TotalSeconds());
    return GetRealNetUTCTimeSec() + offset;
}

bool MySdkTool::IsNetworkConnected() const {
    return VNSDK::isNetworkConnected() != 0 && VNSDK::getRealNetUTCTimeSec() != 0;
}

// ---------------------------------------------------------------- version and identifiers

std::string MySdkTool::GetInternalPath() {
    return engine::Application::PersistentDataPath();
}

int MySdkTool::GetVersion() const {
    return VNSDK::getVersion();
}

std::string MySdkTool::GetVersionName() const {
    return VNSDK::getVersionName();
}

std::string MySdkTool::GetTGADistinctID() const {
    std::string id = VNSDK::getTGADistinctID();
    return id.empty() ? "test_tga_id" : id;
}

std::string MySdkTool::GetDeviceID() const {
    return VNSDK::getDeviceID();
}

std::string MySdkTool::GetBiDid() const {
    return VNSDK::getBiDid();
}

std::string MySdkTool::GetEmailBody() const {
    return VNSDK::getEmailBody();
}

// ---------------------------------------------------------------- mails

std::string MySdkTool::EmailSubject(const std::string& suffix) const {
    return "Flaskwise_Android_" + VNSDK::getVersionName() + suffix;
}

void MySdkTool::OpenEmail() {
    VNSDK::emailTo(GetEmailBody(), VelunorEmailAddress, EmailSubject("_Feedback"));
}

void MySdkTool::OpenPrivacyEmail(const std::string& /*str*/) {
    VNSDK::emailTo(GetEmailBody(), PrivacyEmailAddress, EmailSubject("_PrivacyFeedBack"));
}

void MySdkTool::OpenEmergenEmail(const std::vector<std::string>& attachPath) {
    VNSDK::mailWithMultiAttach(EmergencyEmailAddress, EmailSubject("_Emergency"), GetEmailBody(),
                               attachPath);
}

void MySdkTool::OpenEmergenEmail() {
    VNSDK::emailTo(GetEmailBody(), EmergencyEmailAddress, EmailSubject("_Emergency"));
}

// ---------------------------------------------------------------- privacy page

void MySdkTool::OpenPrivacyWeb() {
    if (auto* web = m_WebViewTools.Get())
        web->OpenPrivacyWeb("#", VNSDK::isGDPRRegion() ? "1" : "0", "#", VelunorPrivacyPolicy);
}

std::string MySdkTool::NextDeletedDistinctId(const std::string& id) {
    std::smatch mark;
    if (!std::regex_search(id, mark, DeletedMark())) return id + "_delete1";
    // The count is the number the id ends in; an id that ends otherwise
    // counts on from its last mark.
    static const std::regex trailing(R"((\d+)$)");
    std::smatch digits;
    std::string count;
    if (std::regex_search(id, digits, trailing)) {
        count = digits[1].str();
    } else {
        for (auto it = std::sregex_iterator(id.begin(), id.end(), DeletedMark());
             it != std::sregex_iterator(); ++it)
            count = (*it)[1].str();
    }
    long long next = 1;
    try {
        next = std::stoll(count) + 1;
    } catch (const std::exception&) {
        next = 1;  // more digits than a number holds
    }
    return std::regex_replace(id, DeletedMark(), "_delete" + std::to_string(next));
}

void MySdkTool::DeletePlayerDate(const std::string& /*str*/) {
    using GameFrameWork::GameDef;
    using Cleared = GameFrameWork::UserFileData::ClearOutcome;
    GameDef::IsHandleDelteData = true;
    const Cleared cleared = GameFrameWork::UserFileData::Instance()->ClearAll();
    if (cleared == Cleared::CannotWrite || cleared == Cleared::NotOpen) {
        // The save stays whole, and so does everything else of the player's:
        // a deletion half done would leave the save without its cloud copy.
        // The game plays on as before and says why nothing was deleted.
        GameDef::IsHandleDelteData = false;
        engine::Log::Error("the player's data was not deleted: the save could not be cleared");
        PrivacyDeleteDialog::Tell(cleared == Cleared::CannotWrite
                                      ? PrivacyDeleteDialog::CannotWriteKey
                                      : PrivacyDeleteDialog::NotOpenKey);
        return;
    }
    VNSDK::clearVNSDKAllData();
    engine::Preferences::DeleteAll();
    VNSDK::TGAEvent("gga_delete", "");
    VNSDK::AmazonKDSEvent("gga_delete", "");
    VNSDK::DeleteFirebaseFile("flaskwise", "PlayerData.zip");
    engine::NativeBridge::Call(kNotificationClass, "cancelAllNotifications");

    const std::string oldId = VNSDK::getTGADistinctID();
    const std::string newId = NextDeletedDistinctId(oldId);
    VNSDK::setTGADistinctID(newId);
    if (std::regex_search(oldId, DeletedMark())) {
        engine::Log::Info("tga id 类型1 " + oldId);
        engine::Log::Info("tga id 类型1 tmpTGAId" + newId + " nowTGAid" +
                          VNSDK::getTGADistinctID());
    } else {
        engine::Log::Info("tga id 类型2 " + oldId);
    }
    // The logout comes at once, not with the quit: however the game ends from
    // here (the notice's OK, the window's close, a signal) the deletion ends
    // the same way.
    MyCloudSync::CloudSyncManager::Logout();
    if (cleared == Cleared::Incomplete) {
        // Not done while copies of the save stay: the player is told which,
        // and the game closes only once they have read it.
        std::string left;
        for (const std::string& path : GameFrameWork::UserFileData::Instance()->LeftAfterClear())
            left += "\n" + path;
        engine::Log::Error("the player's data was deleted but for copies of the save that stay");
        PrivacyDeleteDialog::Tell(PrivacyDeleteDialog::CopiesLeftKey, {left},
                                  [] { engine::Application::Quit(); });
        return;
    }
    engine::Log::Info("完成数据删除");
    GameFrameWork::Loom::Instance()->QueueOnMainThread([] { engine::Application::Quit(); },
                                                       static_cast<float>(kQuitAfterDeleteSeconds));
}

// ---------------------------------------------------------------- pages, store, support

void MySdkTool::StartFacebook() {
    VNSDK::startFacebook(VelunorSocialPage);
}

void MySdkTool::RateApp() {
    if (VNSDK::isCanRatePopup())
        VNSDK::rateAppPopup(AppStoreName, AppStoreID);
    else
        VNSDK::rateAppSystem(AppStoreName, AppStoreID);
}

void MySdkTool::OpenStore() {
    VNSDK::openStoreApp(AppStoreName);
}

void MySdkTool::OpenHelpshift() {
    HelpshiftWrapper::ShowFAQsWithMetadata(1, {"userid"}, {VNSDK::getTGADistinctID()}, 1, {}, 0);
}

void MySdkTool::OpenHelpshift2() {
    HelpshiftWrapper::ShowConversationMetadata({"userid"}, {VNSDK::getTGADistinctID()}, 1, {}, 0);
}

void MySdkTool::UploadFirebaseExceptionFile(const std::string& appName, const std::string& path) {
    VNSDK::uploadFirebaseExceptionFile(appName, path);
}

void MySdkTool::gameLoadFinish() {
    VNSDK::gameLoadFinish();
}
