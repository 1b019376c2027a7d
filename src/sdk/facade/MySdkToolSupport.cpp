// The mail, store, social and support pages the settings, pause and rating
// screens open.

#include "engine/Log.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

using VELUNOR::Tools::Wrapper::VNSDK;

void MySdkTool::OpenEmail() {
    VNSDK::emailTo(GetEmailBody(), VelunorEmailAddress,
                   "Flaskwise_Android_" + VNSDK::getVersionName() + "_Feedback");
}

void MySdkTool::RateApp() {
    if (VNSDK::isCanRatePopup())
        VNSDK::rateAppPopup(AppStoreName, AppStoreID);
    else
        VNSDK::rateAppSystem(AppStoreName, AppStoreID);
}

void MySdkTool::StartFacebook() {
    VNSDK::startFacebook(FacebookPage);
}

void MySdkTool::OpenHelpshift() {
    MyLog("OpenHelpshift");
}

void MySdkTool::OpenPrivacyWeb() {
    engine::Log::Info("MySdkTool: privacy settings page");
    VNSDK::openUrl(VelunorPrivacyPolicy);
}
