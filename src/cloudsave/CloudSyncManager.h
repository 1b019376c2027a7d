#pragma once
// The cloud-save facade: the login platform, log-out, upload, and the callback
// slots through which the cloud-save states reach the screens (set by start-up).
// Least form: nobody is logged in and nothing is uploaded until the cloud-save
// state machine lands.

#include <functional>
#include <string>

#include "cloudsave/CS_MyData.h"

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

    static CSLoginType GetCurLoginType() { return loginType_; }
    static void Logout() { loginType_ = CSLoginType::None; }
    // Uploads the save (at most once per 5 s of real time).
    static void UploadData() {}

  private:
    static inline CSLoginType loginType_ = CSLoginType::None;
};

}  // namespace MyCloudSync
