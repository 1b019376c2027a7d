/*
 * Sets the ad kind and the stop flag before asking the SDK for the advert, so both already hold if
 * the application pauses during the show call.
 */
#include "sdk/SesionEventManager.h"

#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"

void SesionEventManager::OnCreate() {
    sessionStart_ = engine::DateTime::Now();
    GameFrameWork::UserFileData::Instance();
}

void SesionEventManager::VNSDKShowInterstitial(const std::string& adHealthStr) {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Interstitial;
    VNSDK::showInterstitialGroup(adHealthStr);
}

void SesionEventManager::VNSDKShowRewardVideo(const std::string& adHealthStr) {
    stopSesionLengthNoAdsCount = true;
    pauseReason = ToPauseReason::Reward;
    VNSDK::showRewardVideoGroup(adHealthStr);
}
