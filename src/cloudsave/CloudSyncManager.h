#pragma once
// The cloud-save facade: the login platform, log-out, upload, and the callback
// slots through which the cloud-save states reach the screens (set by start-up).
// Least form: nobody is logged in and nothing is uploaded until the cloud-save
// state machine lands.

#include <functional>
#include <string>

#include "engine/Time.h"

namespace MyCloudSync {

enum class CSLoginType : int { FaceBook = 0, Google = 1, AppID = 2, None = 3 };

// Summary record of a cloud copy.
struct CS_MyData {
    std::string version;
    int coins = 0;
    int maxLevel = 0;
    // Resets the record to its empty values.
    void InitData() { *this = CS_MyData{}; }
    std::string ToString() const {
        return "version " + version + " coins " + std::to_string(coins) + " level " +
               std::to_string(maxLevel);
    }
};

class CloudSyncManager {
  public:
    static inline std::function<void()> InstanceLoginPanel;
    static inline std::function<void()> InstanceLoadingPanel;
    static inline std::function<void()> CloseLoadingPanel;
    static inline std::function<void(int)> InstanceFailPanel;
    static inline std::function<void(const CS_MyData&)> InstanceSelectPanel;
    static inline std::function<void()> LoginSuccessCallback;
    static inline std::function<void()> CloudSyncSucCallback;
    static inline std::function<void()> CloudSyncEndCallback;

    // The cloud copy's summary handed to the select screen (the design keeps it
    // among GameDef's hand-over values; it lives here so the framework names no
    // cloud-save type).
    static inline CS_MyData Sync_CloudData;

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
