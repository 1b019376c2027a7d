#pragma once
// The cloud-save facade: the login platform, log-out, upload, and the callback
// slots through which the cloud-save states reach the screens (set by start-up).
// Least form: nobody is logged in and nothing is uploaded until the cloud-save
// state machine lands.

#include <functional>
#include <string>

#include "cloudsave/CS_MyData.h"
#include "engine/Time.h"

namespace MyCloudSync {

enum class CSLoginType : int { FaceBook = 0, Google = 1, AppID = 2, None = 3 };

class CloudSyncManager {
  public:
    // Fail codes of the sync error screen for the store's own refusals (after the
    // state machine's 0 to 14): no complete archive could be made, and a
    // downloaded save that does not unpack or check out.
    static constexpr int FailUploadNotMade = 15;
    static constexpr int FailRestoreNotMade = 16;

    static inline std::function<void()> InstanceLoginPanel;
    static inline std::function<void()> InstanceLoadingPanel;
    static inline std::function<void()> CloseLoadingPanel;
    static inline std::function<void(int)> InstanceFailPanel;
    static inline std::function<void(const CS_MyData&)> InstanceSelectPanel;
    static inline std::function<void()> LoginSuccessCallback;
    static inline std::function<void()> CloudSyncSucCallback;
    static inline std::function<void()> CloudSyncEndCallback;

    // Summaries compared by cloud sync: the cloud copy, the local save, the one
    // kept and the one given up. (The game's other sync flags sit in GameDef; these
    // stay with the record type, which belongs to cloud save.)
    static inline CS_MyData Sync_CloudData, Sync_LocalData, Sync_KeepData, Sync_DeleteData;

    static CSLoginType GetCurLoginType() { return loginType_; }
    // Set by a finished login.
    static void SetCurLoginType(CSLoginType type) { loginType_ = type; }
    static void Logout() { loginType_ = CSLoginType::None; }
    // Uploads the save, at most once per 5 s of real time (a request sooner is
    // dropped). Least form: counts the uploads it took; the transfer comes with
    // the cloud-save states.
    static void UploadData() {
        const double now = engine::Time::RealtimeSinceStartup();
        if (uploads_ > 0 && now - lastUpload_ < 5) return;
        lastUpload_ = now;
        ++uploads_;
    }
    static int UploadCount() { return uploads_; }
    static void ResetUploads() { uploads_ = 0; }

  private:
    static inline CSLoginType loginType_ = CSLoginType::None;
    static inline int uploads_ = 0;
    static inline double lastUpload_ = 0;
};

}  // namespace MyCloudSync
