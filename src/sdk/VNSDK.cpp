#include "sdk/VNSDK.h"

#include "engine/NativeBridge.h"

namespace {
constexpr const char* kClass = "com.pwzt.sdk.base.VNSDK";
}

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
    return engine::NativeBridge::Call<std::string>(kClass, "getDeviceID");
}

std::string VNSDK::getBiDid() {
    return engine::NativeBridge::Call<std::string>(kClass, "getBiDid");
}

bool VNSDK::isInterstitialReady(const std::string& placement) {
    return engine::NativeBridge::Call<bool>(kClass, "isInterstitialReady", placement);
}

void VNSDK::showInterstitial(const std::string& placement) {
    engine::NativeBridge::Call(kClass, "showInterstitial", placement);
}

std::string VNSDK::getVersionName() {
    return "1.0." + std::to_string(getVersionCode());
}

void VNSDK::firebaseSetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}

void VNSDK::setIsNewUser(bool /*isNew*/) {}

void VNSDK::vibrate(std::int64_t /*milliseconds*/, int /*count*/) {}
