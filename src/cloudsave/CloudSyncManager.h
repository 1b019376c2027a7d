#pragma once
// The cloud-save facade the rest of the game talks to: sign-in, log-out, the
// throttled upload, the player's choice, and the callback slots through which
// a sync run opens and closes the sync screens (filled once by start-up).

#include <functional>
#include <string>

#include "cloudsave/CS_Mgr.h"
#include "cloudsave/CS_MyData.h"

namespace MyCloudSync {

class CloudSyncManager {
  public:
    // Fail code of the sync error screen when no complete archive could be made
    // (after the state machine's own codes).
    static constexpr int FailUploadNotMade = 15;

    static inline std::function<void()> InstanceLoginPanel;
    static inline std::function<void()> InstanceLoadingPanel;
    static inline std::function<void()> CloseLoadingPanel;
    static inline std::function<void(int)> InstanceFailPanel;
    static inline std::function<void(const CS_MyData&)> InstanceSelectPanel;
    static inline std::function<void()> LoginSuccessCallback;
    static inline std::function<void()> CloudSyncSucCallback;
    static inline std::function<void()> CloudSyncEndCallback;
    // Real time since start of the last upload that passed the throttle.
    static inline double lastUpLoadTime = 0;

    // Summaries compared by cloud sync: the cloud copy, the local save, the one
    // kept and the one given up.
    static inline CS_MyData Sync_CloudData, Sync_LocalData, Sync_KeepData, Sync_DeleteData;

    static void StartCloudSync(CSLoginType type) { CS_Mgr::GetInstance()->Start(type); }
    static void LoginCloudSync(CSLoginType type) { CS_Mgr::GetInstance()->Login(type); }
    static void Logout() { CS_Mgr::GetInstance()->LogOut(); }
    static void ReCloudSync() { CS_Mgr::GetInstance()->ReStart(); }
    static void SkipCloudSync() { CS_Mgr::GetInstance()->SkipCloudSync(); }
    static void SaveData(bool keepLocal) { CS_Mgr::GetInstance()->SaveData(keepLocal); }
    static CSLoginType GetCurLoginType() { return CS_Mgr::GetInstance()->GetCurLoginType(); }
    static std::string GetUserName(CSLoginType type) {
        return CS_Mgr::GetInstance()->GetUserName(type);
    }
    // The six key fields as text, in order; version and date are left out.
    static bool DataCompare(const CS_MyData& cloud, const CS_MyData& local);
    // Uploads when more than 5.0 s of real time passed since the last upload
    // that went through (and since start); sooner calls are dropped.
    static void UploadData();
    // Uploads that passed the throttle in this process.
    static int UploadCount() { return uploads_; }
    static void ResetUploads() { uploads_ = 0; }

  private:
    static inline int uploads_ = 0;
};

}  // namespace MyCloudSync
