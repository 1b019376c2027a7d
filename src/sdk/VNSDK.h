#pragma once
// Static facade over the vendor's native SDK class. On the desktop the calls
// are answered by the native stand-in; until the bridge is wired these answer
// the values a device without the SDK's services reports.

#include <string>

class VNSDK {
public:
    // The banner's height in pixels; 0 when no banner size is known.
    static int getBannerHeightPx();
    // The application's version number.
    static int getVersionCode();
    // The analytics distinct id of this installation; empty when unknown.
    static std::string getTGADistinctID();
};
