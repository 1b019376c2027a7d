#pragma once
// Static facade over the vendor's native SDK class. On the desktop the calls
// are answered by the native stand-in; until the bridge is wired these answer
// the values a device without the SDK's services reports.

#include <cstdint>
#include <string>

class VNSDK {
  public:
    // The banner's height in pixels; 0 when no banner size is known.
    static int getBannerHeightPx();
    // The application's version number.
    static int getVersionCode();
    // The analytics distinct id of this installation; empty when unknown.
    static std::string getTGADistinctID();
    // The device id; empty when unknown.
    static std::string getDeviceID();
    // The analytics device id of the second analytics service; empty when unknown.
    static std::string getBiDid();
    // Whether the native SDK has an interstitial ready for the placement name;
    // false when no native SDK answers.
    static bool isInterstitialReady(const std::string& placement);
    // Shows the interstitial of the placement name.
    static void showInterstitial(const std::string& placement);
    // The application's version name.
    static std::string getVersionName();
    // One user property of the second analytics service.
    static void firebaseSetUserProperty(const std::string& name, const std::string& value);
    // Whether the player counts as new.
    static void setIsNewUser(bool isNew);
    // Vibrates for that many milliseconds (the count is not passed on).
    static void vibrate(std::int64_t milliseconds, int count);
};
