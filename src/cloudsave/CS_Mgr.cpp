/*
 * Carries a cloud-sync run through a chain of state components that start one another through
 * CS_Mgr::AddState. Login enters at a platform sign-in and Start at a network check; both meet at
 * the remote switch, go on to the user id, and then either ask which side is newer or fetch the
 * cloud summary straight away. The download is a separate leg, begun once a run has ended.
 * Progress is a shared number, 0 when idle and 1 to 4 under way, and a state moves it on before it
 * starts the next one. Results reach the game through the callback slots of CloudSyncManager.
 */
#include "cloudsave/CS_Mgr.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "cloudsave/CS_ConfigTable.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/facade/MySdkTool.h"

namespace MyCloudSync {

namespace {

using GameFrameWork::GameDef;
using GameFrameWork::UserFileData;

constexpr const char* kGameName = CS_ConfigTable::cs_gameName;
constexpr const char* kSwitchKey = CS_ConfigTable::cs_serverDataAndroid;

// An empty slot is skipped, so the game may leave out any callback it does not need.
template <class F>
void Invoke(const F& slot) {
    if (slot) slot();
}
void InvokeFail(int code) {
    if (CloudSyncManager::InstanceFailPanel) CloudSyncManager::InstanceFailPanel(code);
}
void InvokeSuccess() {
    Invoke(CloudSyncManager::LoginSuccessCallback);
}

CS_Mgr* Mgr() {
    return CS_Mgr::GetInstance();
}
std::string ArchivePath() {
    return CS_ConfigTable::GetCloudSyncFilePath();
}
std::string StagingPath() {
    return CS_ConfigTable::GetCloudSyncTempFilePath();
}
CS_MyData LocalSummary() {
    CS_MyData data;
    data.InitData();
    return data;
}
// A version text read as a whole number; anything else reads as 0.
long long VersionNumber(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
// Stops the waits of the state made last; the answer handlers do this.
void StopInstanceWaits() {
    if (CS_State::Instance) CS_State::Instance->StopAllRoutines();
}
// A question to the SDK that must not break a caller when no SDK is there.
bool Ask(bool (*query)()) {
    try {
        return query();
    } catch (const engine::NativeCallError&) {
        return false;
    }
}
VNSDKCallBackHelper& Receiver() {
    return *VNSDKCallBackHelper::GetInstance();
}

}  // namespace

// There is no default case, so a compiler can warn when a new enumerator is not handled. None, and
// a value outside the enum, reach the return after the switch.
const char* LoginTypeName(CSLoginType type) {
    switch (type) {
        case CSLoginType::FaceBook:
            return "FaceBook";
        case CSLoginType::Google:
            return "Google";
        case CSLoginType::AppID:
            return "AppID";
        case CSLoginType::None:
            break;
    }
    return "None";
}

// Month and day get two digits each, so a later day always gives a larger number, also across a
// month or year end. The constructor relies on this when it compares days with a plain less-than.
int LocalDayNumber() {
    const engine::DateTime today = engine::DateTime::Now();
    return today.Year() * 10000 + today.Month() * 100 + today.Day();
}

// Runs once per component, when it is made. A state that AddStateNamed starts again does not
// become Instance again.
CS_State::CS_State() {
    Instance = this;
}

// ------------------------------------------------------------------ states

namespace {

// The three sign-in states differ only in their platform.
struct Platform {
    const char* name;  // class name, logged
    const char* platform;
    int failCode;
    bool (*signedIn)();
    void (*login)();
    // Pointers to the receiver's callback lists, not to one callback: StartWork appends its
    // handler to whichever list the platform names here.
    std::vector<std::function<void()>> VNSDKCallBackHelper::*success;
    std::vector<std::function<void()>> VNSDKCallBackHelper::*failure;
    const char *already, *signingIn, *ok, *failed;  // log lines; a null line is not written
};

// GetCurLoginType reports the first signed-in platform in the order Facebook, Google, Apple. A
// Facebook session left over would hide a new Google one, so the platforms other than the chosen
// one are signed out first.
void SignOutOthers(CSLoginType keep) {
    if (keep != CSLoginType::FaceBook && Ask(&VNSDK::isFacebookAlreadyLogin))
        VNSDK::logoutFacebook();
    if (keep != CSLoginType::Google && Ask(&VNSDK::isGoogleAlreadyLogin)) VNSDK::logoutGoogle();
    if (keep != CSLoginType::AppID && Ask(&VNSDK::isAppleIDAlreadyLogin)) VNSDK::logoutAppleID();
}

class CS3_FBaseCfgState;

template <CSLoginType Type>
class CS1_LoginState : public CS_State {
  public:
    static const Platform& P();
    void StartWork() override;
};

class CS1_StartState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS1_StartState";
    void StartWork() override;
};
class CS2_NetState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS2_NetState";
    void StartWork() override {
        CS_Mgr::Log("CS2_NetState");
        StartRoutine(Wait());
    }

  private:
    engine::Routine Wait();
    // Last connection reading; 0 means no network, and other values count as connected.
    int net_ = 0;
};
class CS3_FBaseCfgState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS3_FBaseCfgState";
    void StartWork() override {
        // Reached from a finished sign-in or from CS2_NetState, both of which leave progress at 2.
        // After End it is 0, so a stale start does nothing.
        if (Mgr()->GetLoginState() != 2) return;
        CS_Mgr::Log("CS3_FBaseCfgState");
        StartRoutine(Wait());
    }

  private:
    engine::Routine Wait();
    // Last reading of the switch: 1 is on, 0 is no value yet, and anything else counts as off.
    std::int64_t value_ = 0;
};
class CS4_FBIDState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS4_FBIDState";
    void StartWork() override;

  private:
    engine::Routine WaitFacebookId();
    void Identified(const char* loginLine, const char* startLine);
    std::string id_;
};
class CS5_NewDataState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS5_NewDataState";
    void StartWork() override;
    // -1 means no answer yet. Wait polls it and Answered fills it.
    int NeedDownload = -1;

  private:
    engine::Routine Wait();
    void Answered(int answer);
};
class CS6_SeverDataState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS6_SeverDataState";
    void StartWork() override;

  private:
    engine::Routine Wait();
    void Arrived(const std::string& text);
    void NotFetched();
};
class CS7_DownLoadState : public CS_State {
  public:
    static constexpr const char* TypeName = "MyCloudSync.CS7_DownLoadState";
    void StartWork() override;

  private:
    engine::Routine Wait();
    engine::Routine Refresh();
    void Downloaded();
    void NotDownloaded(const std::string& code);
};

// The record is a function-local static, so the reference to it that the sign-in handlers capture
// stays valid for as long as the receiver keeps them.
template <>
const Platform& CS1_LoginState<CSLoginType::FaceBook>::P() {
    static const Platform p{"CS1_LoginFaceBookState",
                            "facebook",
                            CSFail::FacebookLogin,
                            &VNSDK::isFacebookAlreadyLogin,
                            &VNSDK::loginFacebook,
                            &VNSDKCallBackHelper::delFacebookLoginSuccess,
                            &VNSDKCallBackHelper::delFacebookLoginFailed,
                            "login++++++Facebook已经登陆成功!",
                            "login++++++Facebook登陆中...",
                            "login++++++Facebook登陆成功!",
                            "login++++++Facebook登陆失败!"};
    return p;
}
template <>
const Platform& CS1_LoginState<CSLoginType::Google>::P() {
    static const Platform p{"CS1_LoginGoogleState",
                            "google",
                            CSFail::GoogleLogin,
                            &VNSDK::isGoogleAlreadyLogin,
                            [] { VNSDK::loginGoogle(CS_ConfigTable::GetGoogleClientID()); },
                            &VNSDKCallBackHelper::delGoogleLoginSuccess,
                            &VNSDKCallBackHelper::delGoogleLoginFailed,
                            nullptr,
                            "login++++++Google登陆中...",
                            "login++++++Google登陆成功!",
                            "login++++++Google登陆失败!"};
    return p;
}
template <>
const Platform& CS1_LoginState<CSLoginType::AppID>::P() {
    static const Platform p{"CS1_LoginAppleState",
                            "apple",
                            CSFail::AppleLogin,
                            &VNSDK::isAppleIDAlreadyLogin,
                            &VNSDK::loginAppleID,
                            &VNSDKCallBackHelper::delAppleLoginSuccess,
                            &VNSDKCallBackHelper::delAppleLoginFailed,
                            "login++++++Apple已经登陆成功!",
                            "login++++++Apple登陆中...",
                            "login++++++Apple登陆成功!",
                            "login++++++Apple登陆失败!"};
    return p;
}

// The named structs add the TypeName under which AddStateNamed registers a state; the template
// itself has none. Each platform thus gets its own component.
struct CS1_LoginFaceBookState : CS1_LoginState<CSLoginType::FaceBook> {
    static constexpr const char* TypeName = "MyCloudSync.CS1_LoginFaceBookState";
};
struct CS1_LoginGoogleState : CS1_LoginState<CSLoginType::Google> {
    static constexpr const char* TypeName = "MyCloudSync.CS1_LoginGoogleState";
};
struct CS1_LoginAppleState : CS1_LoginState<CSLoginType::AppID> {
    static constexpr const char* TypeName = "MyCloudSync.CS1_LoginAppleState";
};

// Signs in on one platform and moves progress from 1 to 2. An existing session skips the SDK
// dialog and goes straight to the switch check. Otherwise two handlers are queued, and whichever
// runs first takes the answer: it sets progress to 2, so the other handler, or a second copy of
// the same one, finds something other than 1 and returns.
template <CSLoginType Type>
void CS1_LoginState<Type>::StartWork() {
    const Platform& p = P();
    if (Mgr()->GetLoginState() != 1) return;
    CS_Mgr::Log(p.name);
    SignOutOthers(Type);
    if (Ask(p.signedIn)) {
        Mgr()->SetLoginState(2);
        if (p.already) CS_Mgr::Log(p.already);  // Google says nothing here
        Mgr()->AddState<CS3_FBaseCfgState>();
        return;
    }
    (Receiver().*p.success).push_back([&p] {
        CS_Mgr* mgr = Mgr();
        if (mgr->GetLoginState() != 1) return;
        mgr->SetLoginState(2);
        // Progress has already moved on here, so an answer that arrives with sync switched off is
        // used up without starting the next state.
        if (!mgr->cloudSyncFlag()) return;
        CS_Mgr::Log(p.ok);
        CS_Mgr::MyTGAEvent("gga_cloud_login", {"platform"}, {p.platform});
        mgr->AddState<CS3_FBaseCfgState>();
    });
    (Receiver().*p.failure).push_back([&p] {
        CS_Mgr* mgr = Mgr();
        if (mgr->GetLoginState() != 1) return;
        mgr->SetLoginState(2);
        if (!mgr->cloudSyncFlag()) return;
        CS_Mgr::Log(p.failed);
        InvokeFail(p.failCode);
        mgr->setCloudSyncFlag(false);
        mgr->End();
    });
    p.login();
    CS_Mgr::Log(p.signingIn);
}

// Moves progress to 2 without signing in, because Start has already found a signed-in platform.
// CS3_FBaseCfgState later insists on that 2.
void CS1_StartState::StartWork() {
    if (Mgr()->GetLoginState() != 1) return;
    Mgr()->SetLoginState(2);
    CS_Mgr::Log("CS1_StartState");
    Mgr()->AddState<CS2_NetState>();
}

// Asks up to 15 times with a one-second pause after each failed try. If the network appears on the
// third query, the run goes on after about two seconds; if it never does, it ends with NoNetwork
// after about 15.
engine::Routine CS2_NetState::Wait() {
    for (int round = 0; round < 15; ++round) {
        net_ = VNSDK::isNetworkConnected();
        if (net_ != 0) break;
        co_await engine::WaitSeconds{1.0};
        CS_Mgr::Log("login++++++获取网络中...");
    }
    CS_Mgr* mgr = Mgr();
    // The pauses give the game time to switch sync off, so the flag is read again before the run
    // continues or an error is shown.
    if (!mgr->cloudSyncFlag()) co_return;
    if (net_ != 0) {
        CS_Mgr::Log("login++++++获取网络成功!");
        mgr->AddState<CS3_FBaseCfgState>();
    } else {
        CS_Mgr::Log("login++++++获取网络失败!");
        mgr->Fail(CSFail::NoNetwork);
    }
}

// Polls the remote switch up to five times, because 0 may only mean that the value has not been
// fetched yet. A value of 1 continues and a lasting 0 ends as TimeOut. Any other value, such as 2,
// leaves the loop at once and ends as SwitchedOff.
engine::Routine CS3_FBaseCfgState::Wait() {
    Invoke(CloudSyncManager::InstanceLoadingPanel);
    for (int round = 0; round < 5; ++round) {
        value_ = VNSDK::getFireBaseCfgLong(kSwitchKey);
        if (value_ != 0) break;
        co_await engine::WaitSeconds{1.0};
        CS_Mgr::Log("login++++++获取firebase中...");
    }
    CS_Mgr* mgr = Mgr();
    if (!mgr->cloudSyncFlag()) co_return;
    if (value_ == 1) {
        CS_Mgr::Log("login++++++获取firebase开关:开");
        mgr->AddState<CS4_FBIDState>();
    } else if (value_ == 0) {
        CS_Mgr::Log("login++++++获取firebase失败:超时");
        mgr->Fail(CSFail::TimeOut);
    } else {
        CS_Mgr::Log("login++++++获取firebase开光:关");
        mgr->Fail(CSFail::SwitchedOff);
    }
}

// Chooses the next leg. A Login run skips the question of which side is newer and raises progress
// to 3 itself, since CS6_SeverDataState refuses any other value. A Start run keeps progress at 2,
// which CS5_NewDataState needs.
void CS4_FBIDState::Identified(const char* loginLine, const char* startLine) {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetIsLogin()) {
        CS_Mgr::Log(loginLine);
        mgr->SetLoginState(3);
        mgr->AddState<CS6_SeverDataState>();
    } else {
        CS_Mgr::Log(startLine);
        mgr->AddState<CS5_NewDataState>();
    }
}

// Goes by the platform chosen for the run, not by whoever is signed in. Google and Apple are
// settled at once by a sign-in query, while Facebook has to wait for its user id.
void CS4_FBIDState::StartWork() {
    CS_Mgr* mgr = Mgr();
    CS_Mgr::Log(std::string("CS4_FBIDState:") + LoginTypeName(mgr->userLoginType()));
    switch (mgr->userLoginType()) {
        case CSLoginType::FaceBook:
            StartRoutine(WaitFacebookId());
            return;
        case CSLoginType::Google:
            if (!mgr->cloudSyncFlag()) return;
            if (Ask(&VNSDK::isGoogleAlreadyLogin))
                return Identified("login++++++登录google成功!", "login++++++启动google成功!");
            CS_Mgr::Log("login++++++登录google失败!");
            return mgr->Fail(CSFail::NotSignedIn);
        case CSLoginType::AppID:
            if (!mgr->cloudSyncFlag()) return;
            if (Ask(&VNSDK::isAppleIDAlreadyLogin))
                return Identified("login++++++登录Apple成功!", "login++++++启动Apple成功!");
            CS_Mgr::Log("login++++++登录Apple失败!");
            return mgr->Fail(CSFail::NotSignedIn);
        case CSLoginType::None:
            return mgr->Fail(CSFail::NotSignedIn);
    }
}

// The id may come some time after the sign-in, so an empty one is asked for again, up to 15 times
// at one-second steps, before the run ends as TimeOut.
engine::Routine CS4_FBIDState::WaitFacebookId() {
    for (int round = 0; round < 15; ++round) {
        id_ = VNSDK::getFacebookUserID();
        CS_Mgr::Log("login++++++获取FacebookUserID中..." + id_);
        if (!id_.empty()) break;
        co_await engine::WaitSeconds{1.0};
    }
    if (!Mgr()->cloudSyncFlag()) co_return;
    if (id_.empty()) {
        CS_Mgr::Log("login++++++获取FacebookUserID失败!");
        Mgr()->Fail(CSFail::TimeOut);
        co_return;
    }
    Identified("login++++++登录FacebookUserID成功!", "login++++++启动FacebookUserID成功!");
}

void CS5_NewDataState::StartWork() {
    if (Mgr()->GetLoginState() != 2) return;
    CS_Mgr::Log("CS5_NewDataState");
    // The component is reused between runs, so the answer of an earlier run must be cleared or
    // Wait would take it for a new one.
    NeedDownload = -1;
    Receiver().delFirebaseIsNeedDownloadFile.push_back(
        [self = engine::Handle<CS5_NewDataState>(this)](int answer) {
            if (self) self->Answered(answer);
        });
    VNSDK::isNeedDownloadFirebaseFile(kGameName, ArchivePath());
    StartRoutine(Wait());
}

// A watchdog of about 15 seconds. The answer itself is handled in Answered; this loop only notices
// it and leaves quietly.
engine::Routine CS5_NewDataState::Wait() {
    for (int round = 0; round < 15; ++round) {
        CS_Mgr::Log("login++++++获取NeedDown..." + std::to_string(NeedDownload));
        co_await engine::WaitSeconds{1.0};
        // Tested after the pause, so an answer that came during the pause, even in the last round,
        // still prevents the timeout.
        if (NeedDownload != -1) co_return;
    }
    if (!Mgr()->cloudSyncFlag()) co_return;
    CS_Mgr::Log("login++++++获取needdown超时");
    Mgr()->Fail(CSFail::TimeOut);
}

// Decides from the SDK's code. 1 means the cloud is newer, so its summary is fetched; 0 or 3 means
// the local save is current, so it is uploaded and the run ends. Any other code, such as 2, ends
// the run without an upload but still reports success, because the cloud may simply hold no save.
void CS5_NewDataState::Answered(int answer) {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 2) return;
    NeedDownload = answer;
    mgr->SetLoginState(3);
    StopInstanceWaits();
    if (!mgr->cloudSyncFlag()) return;
    if (answer == 1) {
        CS_Mgr::Log("login++++++NeedDownload == 1 服务器是最新版本");
        mgr->AddState<CS6_SeverDataState>();
    } else if (answer == 0 || answer == 3) {
        CS_Mgr::Log("login++++++NeedDownload == 0 本地是最新版本");
        // This calls the manager directly and so bypasses the five-second throttle of
        // CloudSyncManager::UploadData.
        mgr->UploadData();
        mgr->End();
        InvokeSuccess();
    } else {
        CS_Mgr::Log("login++++++获取下载版本失败:" + std::to_string(answer));
        CS_Mgr::Log("login++++++有可能服务没有存档,可能拉取失败");
        mgr->End();
        InvokeSuccess();
    }
}

void CS6_SeverDataState::StartWork() {
    if (Mgr()->GetLoginState() != 3) return;
    CS_Mgr::Log("CS6_SeverDataState");
    const engine::Handle<CS6_SeverDataState> self(this);
    Receiver().delFirebaseGetMetaDataSuccess.push_back([self](const std::string& text) {
        if (self) self->Arrived(text);
    });
    Receiver().delFirebaseGetMetaDataFailed.push_back([self] {
        if (self) self->NotFetched();
    });
    // Both handlers are in place before the request goes out, so an early answer finds them.
    VNSDK::getFirebaseMetaData(kGameName, ArchivePath(), LocalSummary().ToJson());
    StartRoutine(Wait());
}

// The loop has no exit of its own. An answer has to stop this routine, through StopInstanceWaits
// or End, or the run fails as TimeOut after about 15 seconds.
engine::Routine CS6_SeverDataState::Wait() {
    for (int round = 0; round < 15; ++round) {
        CS_Mgr::Log("login++++++获取数据中...");
        co_await engine::WaitSeconds{1.0};
    }
    CS_Mgr::Log("获取数据超时");
    Mgr()->Fail(CSFail::TimeOut);
}

// Weighs the cloud summary against the local one in a fixed order: unreadable, empty, from a newer
// game, different, equal. Each outcome ends the run, and only a difference is put to the player.
void CS6_SeverDataState::Arrived(const std::string& text) {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 3) return;
    mgr->SetLoginState(4);
    StopInstanceWaits();
    if (!mgr->cloudSyncFlag()) return;
    CS_Mgr::Log(text);
    const std::optional<CS_MyData> cloud = CS_MyData::FromJson(text);
    if (!cloud) {
        InvokeFail(CSFail::BadSummary);
        mgr->setCloudSyncFlag(false);
        mgr->End();
        CS_Mgr::Log("解析数据失败:not a summary record");
        return;
    }
    // Must come before the comparison, or an empty cloud record could be offered to the player as
    // a save to choose.
    if (cloud->IsDataNull()) {
        CS_Mgr::Log("login++++++服务器无存档");
        // Goes through the throttled entry, so it sends nothing if an upload was started within
        // the last five seconds.
        CloudSyncManager::UploadData();
        InvokeSuccess();
        mgr->End();
        return;
    }
    // Built afresh rather than kept from StartWork, so the comparison uses the local values at the
    // time of the answer.
    const CS_MyData local = LocalSummary();
    // Only a strictly newer cloud save is refused: cloud "105" against local "104" stops here,
    // while equal or older versions go on to the comparison.
    if (VersionNumber(cloud->GameVersion) > VersionNumber(local.GameVersion)) {
        CS_Mgr::Log("login++++++服务器游戏版本号高于本地游戏版本号,不能使用云同步!");
        InvokeFail(CSFail::NewerVersion);
        mgr->setCloudSyncFlag(false);
        mgr->End();
        return;
    }
    if (!CloudSyncManager::DataCompare(*cloud, local)) {
        CS_Mgr::Log("login++++++服务器存在数据,且与本地不同,让玩家选择存档");
        if (CloudSyncManager::InstanceSelectPanel) CloudSyncManager::InstanceSelectPanel(*cloud);
        Invoke(CloudSyncManager::CloseLoadingPanel);
        // Brings progress back to 0, which the download state requires if the player then picks
        // the cloud save.
        mgr->End();
    } else {
        CS_Mgr::Log("login++++++服务器数据与本地数据相同,无需选择");
        InvokeSuccess();
        mgr->End();
    }
}

void CS6_SeverDataState::NotFetched() {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 3) return;
    mgr->SetLoginState(4);
    StopInstanceWaits();
    if (!mgr->cloudSyncFlag()) return;
    CS_Mgr::Log("login++++++获取数据失败!");
    mgr->Fail(CSFail::SummaryNotFetched);
}

// Starts only from progress 0, after the run that led to the choice has ended. Jumping to 4 claims
// the manager, so Start and Login refuse to begin while the download is running.
void CS7_DownLoadState::StartWork() {
    engine::Log::Info("Login+++++  StartWork 1");
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 0) return;
    engine::Log::Info("Login+++++  StartWork 2");
    mgr->SetLoginState(4);
    CS_Mgr::Log("CS7_DownLoadState");
    Invoke(CloudSyncManager::InstanceLoadingPanel);
    const engine::Handle<CS7_DownLoadState> self(this);
    Receiver().delFirebaseDownloadFileSuccess.push_back([self] {
        if (self) self->Downloaded();
    });
    Receiver().delFirebaseDownloadFileFailed.push_back([self](const std::string& code) {
        if (self) self->NotDownloaded(code);
    });
    // The file is fetched to the staging path, apart from the archive; Downloaded then has the
    // store put it in place.
    VNSDK::forceDownloadFirebaseFile(kGameName, ArchivePath(), StagingPath());
    StartRoutine(Wait());
}

engine::Routine CS7_DownLoadState::Wait() {
    for (int round = 0; round < 15; ++round) {
        CS_Mgr::Log("login++++++下载云数据...");
        co_await engine::WaitSeconds{1.0};
    }
    Mgr()->Fail(CSFail::TimeOut);
}

// Runs after End, when progress is already 0. The analytics id is settled before the game hears of
// the restore, and the login success callback follows a second later.
engine::Routine CS7_DownLoadState::Refresh() {
    co_await engine::WaitSeconds{1.0};
    Mgr()->ResetTgaDistinctID();
    Invoke(CloudSyncManager::CloudSyncSucCallback);
    co_await engine::WaitSeconds{1.0};
    InvokeSuccess();
}

void CS7_DownLoadState::Downloaded() {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 4) return;
    StopInstanceWaits();
    if (!mgr->cloudSyncFlag()) return;
    // A refused archive or a cut replacement leaves the live save as it was (the
    // store puts the previous archive back): the run ends with its code, and
    // nothing counts it as a restore.
    if (!UserFileData::Instance()->SetReplaceCloudData()) {
        CS_Mgr::Log("login++++++同步失败 the downloaded save was not restored");
        // The download stands in only where no archive is left; the store has
        // put the previous one back, so this copy seldom has anything to do.
        std::error_code error;
        // With copy_options::none an existing archive is not overwritten: copy_file returns false
        // and sets error. The error_code overload reports file system failures this way instead of
        // throwing.
        if (std::filesystem::copy_file(StagingPath(), ArchivePath(),
                                       std::filesystem::copy_options::none, error))
            CS_Mgr::Log("login++++++Copy成功");
        else
            CS_Mgr::Log("login++++++Copy失败" + error.message());
        mgr->Fail(CSFail::RestoreFailed);
        return;
    }
    CS_Mgr::Log("login++++++同步成功");
    mgr->End();
    // Must follow End, which stops the routines of the registered states and would cancel Refresh
    // as well.
    if (CS_State::Instance) CS_State::Instance->StartRoutine(Refresh());
}

void CS7_DownLoadState::NotDownloaded(const std::string& code) {
    CS_Mgr* mgr = Mgr();
    if (mgr->GetLoginState() != 4) return;
    StopInstanceWaits();
    if (!mgr->cloudSyncFlag()) return;
    CS_Mgr::Log("login++++++同步失败errorCode:" + code);
    InvokeFail(CSFail::DownloadFailed);
    mgr->setCloudSyncFlag(false);
    mgr->End();
}

}  // namespace

// ------------------------------------------------------------------ manager

CS_Mgr* CS_Mgr::GetInstance() {
    // One manager per application run: its host object lives as long as the
    // engine runtime, so a dead host means a new run.
    static std::unique_ptr<CS_Mgr> instance;
    if (!instance || !instance->canvasTransfrom) {
        // The throttle compares against time since startup. A leftover value of 300 with a new
        // clock at 10 gives -290, which is not above 5, so uploads would be refused until the
        // clock caught up.
        CloudSyncManager::lastUpLoadTime = 0;
        // The old manager is destroyed before the new one is constructed, so the two never exist
        // side by side.
        instance.reset();
        instance.reset(new CS_Mgr());
    }
    return instance.get();
}

// Creates the host object first, because GetInstance takes a manager without a live host for one
// of a finished run.
CS_Mgr::CS_Mgr() {
    CreateCSMono();
    Receiver();  // subscribed before the first question is asked
    UserFileData* store = UserFileData::Instance();
    // Only an empty entry is filled, so the first id stays stored and ResetTgaDistinctID can later
    // compare it with the SDK's. If the SDK call throws, the entry stays empty and the next
    // construction tries again.
    if (store->GetStringForKey(keyTGADistinctID).empty()) {
        try {
            store->SetStringForKey(keyTGADistinctID, VNSDK::getTGADistinctID());
        } catch (const engine::NativeCallError&) {
        }
    }
    const int today = LocalDayNumber();
    // The first construction on a later day allows the sign-in hint again. A missing entry reads
    // as 0 and so counts as an earlier day; a clock set back changes nothing.
    if (store->GetIntForKey(keyLastDay, 0) < today) {
        store->SetIntForKey(keyLastDay, today);
        setCanShowLoginHint(true);
    }
}

bool CS_Mgr::canShowLoginHint() const {
    return UserFileData::Instance()->GetBoolForKey(keyCanShowLoginHint, true);
}
void CS_Mgr::setCanShowLoginHint(bool on) {
    UserFileData::Instance()->SetBoolForKey(keyCanShowLoginHint, on);
}

// Begins a run without a sign-in dialog and is ignored while another is under way. With nobody
// signed in it ends at once and shows the login panel, at most once per allowance given by the
// constructor.
void CS_Mgr::Start(CSLoginType type) {
    if (LoginIntState != 0) return;
    userLoginType_ = type;
    cloudSyncFlag_ = true;
    isLogin = false;
    LoginIntState = 1;
    if (GetCurLoginType() == CSLoginType::None) {
        // Ended before the panel opens, so progress is 0 again and a Login started from the panel
        // is accepted.
        End();
        if (canShowLoginHint()) {
            setCanShowLoginHint(false);
            Invoke(CloudSyncManager::InstanceLoginPanel);
        } else {
            Log("今日已经弹出过提示登录面板");
        }
        return;
    }
    CreateCSMono();
    AddState<CS1_StartState>();
}

// Begins a run with a sign-in on the given platform. isLogin stays set for the whole run, is read
// by CS4_FBIDState::Identified, and also tells ReStart which entry to repeat.
void CS_Mgr::Login(CSLoginType type) {
    if (LoginIntState != 0) return;
    isLogin = true;
    LoginIntState = 1;
    CreateCSMono();
    userLoginType_ = type;
    cloudSyncFlag_ = true;
    switch (type) {
        case CSLoginType::FaceBook:
            AddState<CS1_LoginFaceBookState>();
            break;
        case CSLoginType::Google:
            AddState<CS1_LoginGoogleState>();
            break;
        case CSLoginType::AppID:
            AddState<CS1_LoginAppleState>();
            break;
        case CSLoginType::None:
            // No platform to sign in with: a run left open would refuse every later sign-in.
            Fail(CSFail::NotSignedIn);
            break;
    }
}

void CS_Mgr::ReStart() {
    // Without this, progress could still be above 0 and both Login and Start would return at once.
    // End leaves isLogin and userLoginType_ alone, so the same kind of run is repeated.
    End();
    if (isLogin)
        Login(userLoginType_);
    else
        Start(userLoginType_);
}

// Closes a run from any point. Progress goes to 0 before the callbacks, so they may begin a new
// run. The sync flag is left as it is, which lets uploads continue after a run that went well.
void CS_Mgr::End() {
    LoginIntState = 0;
    for (auto& [name, state] : cS_States)
        if (state) state->StopAllRoutines();
    Invoke(CloudSyncManager::CloseLoadingPanel);
    Invoke(CloudSyncManager::CloudSyncEndCallback);
}

// Progress is already 0 when the error callback runs, so a retry from the error screen is not
// refused.
void CS_Mgr::Fail(int code) {
    cloudSyncFlag_ = false;
    End();
    InvokeFail(code);
}

void CS_Mgr::SkipCloudSync() {
    Fail(CSFail::Skipped);
}

// Needs the sync flag and a signed-in platform, but no particular progress, so it also works
// between runs. When it refuses, it also ends whatever run is open.
void CS_Mgr::UploadData() {
    if (cloudSyncFlag_ && GetCurLoginType() != CSLoginType::None) {
        GameDef::Sync_IsFoceUpload = false;
        UserFileData::Instance()->UploadZipData();
        return;
    }
    engine::Log::Info("Login+++++ 云同步没通过，无法上传数据");
    End();
}

void CS_Mgr::ForceUploadData() {
    engine::Log::Info("Login+++++ 玩家选择，所以强制上传数据");
    // Raised only around the upload call, so that later ordinary uploads are not treated as
    // forced.
    GameDef::Sync_IsFoceUpload = true;
    UserFileData::Instance()->UploadZipData();
    GameDef::Sync_IsFoceUpload = false;
    End();
}

// Relies on the state the comparison run left behind: progress must be 0 or the state does not
// start, and the sync flag must still be on or Downloaded drops the finished file.
void CS_Mgr::StartDownData() {
    AddState<CS7_DownLoadState>();
}

void CS_Mgr::SaveData(bool keepLocal) {
    if (!keepLocal) {
        engine::Log::Info("Login+++++ 选择云端数据,开始下载");
        MyTGAEvent("gga_data_choose", {"choose"}, {"cloud"});
        CreateCSMono();
        StartDownData();
    } else {
        engine::Log::Info("Login+++++ 选择本地数据,强制上传本地数据");
        MyTGAEvent("gga_data_choose", {"choose"}, {"local"});
        ForceUploadData();
        InvokeSuccess();
    }
}

// Checks all three platforms, since more than one may be signed in. With the flag off, UploadData
// refuses until the next Start or Login turns it on again.
void CS_Mgr::LogOut() {
    if (Ask(&VNSDK::isGoogleAlreadyLogin)) VNSDK::logoutGoogle();
    if (Ask(&VNSDK::isAppleIDAlreadyLogin)) VNSDK::logoutAppleID();
    if (Ask(&VNSDK::isFacebookAlreadyLogin)) VNSDK::logoutFacebook();
    cloudSyncFlag_ = false;
    MyTGAEvent("gga_cloud_logout");
    End();
}

CSLoginType CS_Mgr::GetCurLoginType() const {
    if (Ask(&VNSDK::isFacebookAlreadyLogin)) return CSLoginType::FaceBook;
    if (Ask(&VNSDK::isGoogleAlreadyLogin)) return CSLoginType::Google;
    if (Ask(&VNSDK::isAppleIDAlreadyLogin)) return CSLoginType::AppID;
    return CSLoginType::None;
}

// Only Google and Facebook have a name to ask for; AppID and None give an empty text.
std::string CS_Mgr::GetUserName(CSLoginType type) const {
    if (type == CSLoginType::Google) return VNSDK::getGoogleUserName();
    if (type == CSLoginType::FaceBook) return VNSDK::getFacebookUserName();
    return {};
}

// Looks the state up by its TypeName. A live component is started again with its fields as the
// last run left them, so StartWork has to reset what matters. A missing or destroyed one is made
// anew on the host.
void CS_Mgr::AddStateNamed(const std::string& key, CS_State* (*make)(engine::SceneObject*)) {
    auto known = cS_States.find(key);
    if (known != cS_States.end() && known->second) {
        known->second->StartWork();
        return;
    }
    CreateCSMono();
    CS_State* state = make(canvasTransfrom.Get());
    state->StartWork();
    cS_States[key] = state;
}

// Does nothing while the host is alive, so callers may call it freely. The host is kept across
// scene loads, because the states and their waits live on it.
void CS_Mgr::CreateCSMono() {
    if (canvasTransfrom) return;
    engine::SceneObject* host = engine::CreateObject(HostName);
    host->MarkDontDestroyOnLoad();
    canvasTransfrom = host;
}

void CS_Mgr::Log(const std::string& text) {
    engine::Log::Info("MyCloudSync:" + text);
}

// Makes the SDK use the id kept in the store. With device id "A" and stored id "B", the first
// event goes out under A and names B, then the SDK switches to B, and the second event names A, so
// the two can be linked. The restore count rises even when the ids already match.
void CS_Mgr::ResetTgaDistinctID() {
    UserFileData* store = UserFileData::Instance();
    const std::string device = VNSDK::getTGADistinctID();
    const std::string stored = store->GetStringForKey(keyTGADistinctID);
    engine::Log::Info("cloudSync before tga id" + device + ",after tga id" + stored);
    if (device != stored) {
        VNSDK::addTGAUserProperties(R"({"transfer_before":1})");
        MyTGAEvent("gga_transfer_before", {"user_id"}, {stored});
        VNSDK::setTGADistinctID(stored);
        VNSDK::addTGAUserProperties(R"({"transfer_success":1})");
        MyTGAEvent("gga_transfer_success", {"user_id"}, {device});
    }
    const int count = store->GetIntForKey(keyCloudCount, 0) + 1;
    store->SetIntForKey(keyCloudCount, count);
    MySdkTool::Instance()->MySetTGAUserProperties({"cloud_count"}, {std::to_string(count)});
}

void CS_Mgr::MyTGAEvent(const std::string& eventName, const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    MySdkTool::Instance()->MyTGAEvent(eventName, names, values);
}

// ------------------------------------------------------------------ facade

bool CloudSyncManager::DataCompare(const CS_MyData& cloud, const CS_MyData& local) {
    return cloud.maxlevel == local.maxlevel && cloud.propUndo == local.propUndo &&
           cloud.propFaucet == local.propFaucet && cloud.coins == local.coins &&
           cloud.bestscore == local.bestscore && cloud.levelTime == local.levelTime;
}

void CloudSyncManager::UploadData() {
    CS_Mgr* mgr = CS_Mgr::GetInstance();  // a new run starts its throttle afresh
    const double now = engine::Time::RealtimeSinceStartup();
    // With the last upload at 100 seconds, a call at 104 is dropped and one at 106 goes through.
    // As the mark starts at 0, calls in the first five seconds after startup are dropped too.
    if (now - lastUpLoadTime <= 5.0) return;
    engine::Log::Info("Login+++++++++ UploadData");
    // Set before the manager decides, so an upload it refuses also starts the five-second pause
    // and is counted in uploads_.
    lastUpLoadTime = now;
    ++uploads_;
    mgr->UploadData();
}

}  // namespace MyCloudSync
