#pragma once
// The owner of a cloud-sync run: its progress, the chosen platform, the switch
// that abandons a run and stops uploads, and the state components that carry
// a run from sign-in through the comparison to an upload, a choice or a
// download. One run at a time; every SDK answer checks the progress it
// expects, so a late or doubled answer of an ended run does nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cloudsave/CS_MyData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace MyCloudSync {

enum class CSLoginType : int { FaceBook = 0, Google = 1, AppID = 2, None = 3 };

// "FaceBook", "Google", "AppID" or "None".
const char* LoginTypeName(CSLoginType type);

// Fail codes of the sync error screen.
namespace CSFail {
constexpr int NotSignedIn = -1;
constexpr int GoogleLogin = 0;
constexpr int FacebookLogin = 1;
constexpr int AppleLogin = 2;
constexpr int NoNetwork = 3;
constexpr int TimeOut = 6;
constexpr int BadSummary = 8;
constexpr int NewerVersion = 9;
constexpr int SummaryNotFetched = 10;
constexpr int DownloadFailed = 11;
constexpr int RestoreFailed = 12;
constexpr int SwitchedOff = 13;
constexpr int Skipped = 14;
}  // namespace CSFail

// A step of a run; made once per application run on the host object and reused.
class CS_State : public engine::Component {
  public:
    CS_State();
    virtual void StartWork() {}
    // The state made most recently (not necessarily the one running).
    static inline CS_State* Instance = nullptr;
};

class CS_Mgr {
  public:
    static constexpr const char* keyCanShowLoginHint = "id_cs_canshowloginhint";
    static constexpr const char* keyTGADistinctID = "id_cs_TGADistinctID";
    static constexpr const char* keyLastDay = "id_cs_lastday";
    static constexpr const char* keyCloudCount = "CloudCount";
    static constexpr const char* HostName = "VelunorMyCloudSync";

    // The single instance of this application run (a new engine runtime is a new run).
    static CS_Mgr* GetInstance();

    void Start(CSLoginType type);
    void Login(CSLoginType type);
    void ReStart();
    void End();
    void SkipCloudSync();
    void UploadData();
    void ForceUploadData();
    void StartDownData();
    void SaveData(bool keepLocal);
    void LogOut();
    CSLoginType GetCurLoginType() const;
    std::string GetUserName(CSLoginType type) const;

    int GetLoginState() const { return LoginIntState; }
    void SetLoginState(int state) { LoginIntState = state; }
    bool GetIsLogin() const { return isLogin; }
    bool cloudSyncFlag() const { return cloudSyncFlag_; }
    void setCloudSyncFlag(bool on) { cloudSyncFlag_ = on; }
    CSLoginType userLoginType() const { return userLoginType_; }
    bool canShowLoginHint() const;
    void setCanShowLoginHint(bool on);

    // Runs the state T: the registered one again, or a new one on the host.
    template <class T>
    void AddState() {
        AddStateNamed(T::TypeName, [](engine::SceneObject* host) -> CS_State* {
            return host->AddComponent<T>();
        });
    }
    void CreateCSMono();
    static void Log(const std::string& text);
    void ResetTgaDistinctID();
    static void MyTGAEvent(const std::string& eventName, const std::vector<std::string>& names = {},
                           const std::vector<std::string>& values = {});

    // Fail with a code: sync off, the run ended, then the error screen.
    void Fail(int code);

  private:
    CS_Mgr();
    void AddStateNamed(const std::string& key, CS_State* (*make)(engine::SceneObject*));

    std::map<std::string, engine::Handle<CS_State>> cS_States;
    CSLoginType userLoginType_ = CSLoginType::FaceBook;
    int LoginIntState = 0;
    bool cloudSyncFlag_ = true;
    bool isLogin = false;
    engine::Handle<engine::SceneObject> canvasTransfrom;
};

// Today's local date as year * 10000 + month * 100 + day.
int LocalDayNumber();

}  // namespace MyCloudSync
