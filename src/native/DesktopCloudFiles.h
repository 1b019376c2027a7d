#pragma once
// Desktop form of the SDK's cloud files and mail composer:
//
// - an uploaded file is copied into the cloud folder "CloudFiles/<game>/" of
//   the data folder, with its metadata text beside it ("<file>.meta");
// - every call (uploads, the restore's completion, mails with their
//   attachments) is appended as one JSON line to "desktop_sdk.jsonl":
//
//   {"time":1772445600000,"call":"mailWithMultiAttach","address":"...",
//    "subject":"...","body":"...","attachments":["/data/.../vnuserdata"]}
//
// Thread-safe; each line is flushed before the call returns.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace native {

class DesktopCloudFiles : public engine::NativeClass {
  public:
    static constexpr const char* ClassName = "com.pwzt.sdk.base.VNSDK";
    static constexpr const char* JournalName = "desktop_sdk.jsonl";
    static constexpr const char* CloudFolder = "CloudFiles";

    // `folder` answers the data folder; by default the application's.
    explicit DesktopCloudFiles(std::function<std::string()> folder = {});

    // "ulFiF"/"fUlFiF"(game, file path, metadata), "sFiRpDC"(),
    // "mlWMA"(address, subject, body, attachment paths).
    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override;

  private:
    void Upload(const std::string& game, const std::string& path, const std::string& metadata,
                bool forced);
    void Append(const std::string& line);

    std::function<std::string()> folder_;
    std::mutex lock_;
};

void RegisterDesktopCloudFiles(std::function<std::string()> folder = {});

// The journal's lines of `folder` (the data folder when empty), in order.
std::vector<std::string> ReadDesktopSdkJournal(const std::string& folder = {});

}  // namespace native
