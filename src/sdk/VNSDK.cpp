#include "sdk/VNSDK.h"

int VNSDK::getBannerHeightPx() {
    return 0;
}

int VNSDK::getVersionCode() {
    return 1;
}

std::string VNSDK::getTGADistinctID() {
    return {};
}

std::string VNSDK::getDeviceID() {
    return {};
}

std::string VNSDK::getBiDid() {
    return {};
}

std::string VNSDK::getVersionName() {
    return "1.0." + std::to_string(getVersionCode());
}

void VNSDK::firebaseSetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}

void VNSDK::setIsNewUser(bool /*isNew*/) {}

void VNSDK::vibrate(std::int64_t /*milliseconds*/, int /*count*/) {}
