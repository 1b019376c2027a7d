#pragma once
// Static facade over the vendor's native SDK class. On the desktop the calls
// are answered by the native stand-in; until the bridge is wired these answer
// the values a device without the SDK's services reports.

#include <cstdint>
#include <string>
#include <vector>

class VNSDK {
  public:
    // The banner's height in pixels; 0 when no banner size is known.
    static int getBannerHeightPx();
    // The application's version number.
    static int getVersionCode();
    // The analytics distinct id of this installation; empty when unknown.
    static std::string getTGADistinctID();
    // The application's version name.
    static std::string getVersionName();
    // One user property of the second analytics service.
    static void firebaseSetUserProperty(const std::string& name, const std::string& value);
    // Whether the player counts as new.
    static void setIsNewUser(bool isNew);
    // Vibrates for that many milliseconds (the count is not passed on).
    static void vibrate(std::int64_t milliseconds, int count);

    // ---- Through the native class (absent off the device: nothing happens).
    static constexpr const char* AndroidClass = "com.pwzt.sdk.base.VNSDK";
    // Hands a file with its metadata text to the SDK's cloud files; the SDK
    // answers the cloud-save states later.
    static void uploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                                   const std::string& strMetaDataKeys);
    // The same, replacing the cloud copy whatever it holds.
    static void forceUploadFirebaseFile(const std::string& strGameName,
                                        const std::string& strFilePath,
                                        const std::string& strMetaDataKeys);
    // The downloaded save has replaced the local one.
    static void setFirebaseReplaceDataComplete();
    // A mail with several attachments, through the device's mail composer.
    static void mailWithMultiAttach(const std::string& address, const std::string& subject,
                                    const std::string& body,
                                    const std::vector<std::string>& attachPath);
};
